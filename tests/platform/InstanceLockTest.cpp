// The instance lock tells a live owner from a dead one, whatever way the owner ended, and a
// program the owner starts never keeps it alive; private files are written whole or not at all.
#include "platform/InstanceLock.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Keeps the permission bits with setuid, setgid and sticky, and masks off the file type. A failed
// stat gives -1, which equals no mode, so a missing file fails the comparison too.
int ModeOf(const QString& Path) {
    struct stat st {};
    return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(InstanceLockTest, ALiveOwnerKeepsItAndADeadOneHoweverItEndedDoesNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lock"));
    TInstanceLock mine;
    ASSERT_TRUE(mine.Acquire(path));
    EXPECT_EQ(ModeOf(path), 0600);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The lock file holds its owner's process id as decimal text; trimming lets a line break
    // follow it.
    EXPECT_EQ(file.readAll().trimmed(), QByteArray::number(qint64(::getpid())));
    TInstanceLock other;
    // Both objects live in this one process, so the refusal has to work between two holders in a
    // process as well as between processes.
    EXPECT_FALSE(other.Claim(path));
    mine.Release();
    EXPECT_TRUE(other.Claim(path));
    other.Release();

    // An owner killed with SIGKILL lets go of it too.
    int ready[2];
    // The pipe tells the parent when the child has tried the lock: the read below blocks until '1'
    // or '0' arrives, so the claim after it can't run too early.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        TInstanceLock held;
        const char ok = held.Acquire(path) ? '1' : '0';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    EXPECT_FALSE(other.Claim(path)) << "the child holds it";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL runs no destructor, so only the kernel's cleanup can free the lock. waitpid has
    // returned by now, so that cleanup can't still be under way.
    EXPECT_TRUE(other.Claim(path));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(InstanceLockTest, AProgramTheOwnerStartsDoesNotKeepItAliveAfterTheOwner) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lock"));
    auto mine = std::make_unique<TInstanceLock>();
    ASSERT_TRUE(mine->Acquire(path));
    QProcess program;
    // Sleeps far longer than the test needs, so the program is still running when the lock is
    // claimed again. A lock descriptor it had inherited would still be open then.
    program.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(program.waitForStarted());
    mine.reset();
    TInstanceLock next;
    EXPECT_TRUE(next.Claim(path));
    program.kill();
    program.waitForFinished();
}

TEST(PrivateFilesTest, AFileIsWrittenWholeForItsUserAloneAndAFailureLeavesNothing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    ASSERT_TRUE(ForcePrivateFolder(folder).Ok);
    EXPECT_EQ(ModeOf(folder), 0700);
    // An existing folder is narrowed to its user.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_TRUE(ForcePrivateFolder(folder).Ok);
    EXPECT_EQ(ModeOf(folder), 0700);

    const QString path = folder + QStringLiteral("/copy");
    // The pieces are written one after another. The explicit length 5 keeps the NUL, which a plain
    // C string would lose.
    ASSERT_TRUE(WritePrivateFile(path, {"head\n", QByteArray("body\0", 5), ""}).Ok);
    ASSERT_TRUE(WritePrivateFile(path, {"head\n", QByteArray("new body\0", 9)}).Ok);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The second write replaces the first: 5 bytes of head and 9 of body make 14, the NUL
    // included.
    EXPECT_EQ(file.readAll(), QByteArray("head\nnew body\0", 14));
    EXPECT_EQ(ModeOf(path), 0600);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"copy"}) << "no temporary file left";

    // Nothing has made the folder "missing", so the write has to fail and give a reason.
    const TPrivateResult failed = WritePrivateFile(dir.filePath(QStringLiteral("missing/copy")), {"x"});
    EXPECT_FALSE(failed.Ok);
    EXPECT_FALSE(failed.Reason.isEmpty());
    Q_UNUSED(file);
}

TEST(PrivateFilesTest, TheStateFolderFollowsXdgStateHomeAndDefaultsUnderTheHome) {
    const QByteArray old = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(GetStateFolder(QStringLiteral("Scribora")), "/somewhere/state/Scribora");
    // A relative value is ignored, giving the same folder as an unset variable.
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(GetStateFolder(QStringLiteral("Scribora")), QDir::homePath() + "/.local/state/Scribora");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(GetStateFolder(QStringLiteral("Scribora")), QDir::homePath() + "/.local/state/Scribora");
    qputenv("XDG_STATE_HOME", old);
}

} // namespace
