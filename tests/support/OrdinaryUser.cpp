#include "tests/support/OrdinaryUser.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool HandOver(const QString& Path) {
    if (lchown(QFile::encodeName(Path).constData(), kNobody, kNogroup) != 0) return false;
    QDirIterator it(Path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (lchown(QFile::encodeName(it.next()).constData(), kNobody, kNogroup) != 0) return false;
    return true;
}

// The child's exit statuses besides 0 (passed).
constexpr int kFailed = 1;
constexpr int kNoUser = 2;

} // namespace

void RunAsOrdinaryUser(const QStringList& Owned, const std::function<void()>& Body) {
    if (geteuid() != 0) {
        Body();
        return;
    }
    for (const QString& Path : Owned)
        ASSERT_TRUE(HandOver(Path)) << "could not hand " << Path.toStdString() << " to nobody";
    // What is buffered now would otherwise be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1) << "fork failed";
    if (child == 0) {
        // Groups first: after the user is dropped, root's supplementary groups could not be.
        if (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0 || geteuid() == 0)
            _exit(kNoUser);
        try {
            Body();
        } catch (...) {
            // Gone on, the child would run the rest of the tests as nobody.
            std::fputs("an exception left the part run as nobody\n", stderr);
            std::fflush(nullptr);
            _exit(kFailed);
        }
        // The child's failures are printed as they happen; the parent learns of them from the
        // status. _exit, so that nothing the parent still owns (temporary folders) is cleaned up.
        const int status = ::testing::Test::HasFailure() ? kFailed : 0;
        std::fflush(nullptr);
        _exit(status);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the part run as nobody ended by signal " << WTERMSIG(status);
    } else {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), kNoUser) << "could not become the user nobody";
        EXPECT_NE(WEXITSTATUS(status), kFailed) << "the part run as nobody failed (its failures are above)";
    }
}
