// A mapped file that another program cuts or changes: reading it never ends the program, and
// the memo takes what the file holds now, never the zeros a cut mapping reads as.
#include "platform/MappedFile.h"
#include "platform/StdCtrls.h"
#include "platform/TextFile.h"
#include "tests/support/FaultShim.h"
#include "tests/support/MemoFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qsizetype Size = 3 * 1024 * 1024 + 123;
constexpr qsizetype CutTo = 1024 * 1024 + 7; // not on a page boundary

QByteArray Text() {
    QByteArray text;
    text.reserve(Size);
    for (qsizetype i = 0; text.size() < Size; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    return text.left(Size);
}

void Put(const QString& Path, const QByteArray& Bytes) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(Bytes), Bytes.size());
}

// Another process cuts the file, as a program that truncates it would.
void CutInAnotherProcess(const QString& Path, qsizetype Length) {
    const QByteArray name = QFile::encodeName(Path);
    const pid_t child = ::fork();
    if (child == 0) _exit(::truncate(name.constData(), off_t(Length)) == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class MappedFileTest : public ::testing::Test {
protected:
    // On a memory file system where there is one: the case the question is most about, as
    // nothing there stays once a file is cut.
    QTemporaryDir Dir{QFile::exists(QStringLiteral("/dev/shm"))
                          ? QStringLiteral("/dev/shm/scribora-map-XXXXXX")
                          : QString()};
    QString Path = Dir.path() + QStringLiteral("/text.txt");
};

TEST_F(MappedFileTest, AFileCutByAnotherProcessWhileMappedReadsAsZerosPastItsNewEnd) {
    const QByteArray text = Text();
    Put(Path, text);
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        const TMappedFile map(fd, Size);
        ASSERT_TRUE(map.Mapped());
        EXPECT_EQ(map.Bytes(), text);
        EXPECT_FALSE(map.Cut());
        CutInAnotherProcess(Path, CutTo);
        // Every byte read: past the new end the pages are gone from the file, and a read there
        // faults.
        const QByteArray read = map.Bytes().toByteArray();
        EXPECT_TRUE(map.Cut());
        EXPECT_EQ(read.left(CutTo), text.left(CutTo));
        EXPECT_EQ(read.mid(CutTo), QByteArray(Size - CutTo, '\0'));
    }
    ::close(fd);
}

TEST_F(MappedFileTest, TheBytesTellWhenTheFileChangedOrWasCutAndNeverWhenItStayed) {
    const QByteArray text = Text();
    for (const char* change : {"none", "cut", "rewritten"}) {
        SCOPED_TRACE(change);
        Put(Path, text);
        const TextFile::TFileBytes file = TextFile::OpenBytes(Path, Size);
        ASSERT_EQ(file.Status, TextFile::rsOpened);
        ASSERT_TRUE(file.Mapped());
        if (!std::strcmp(change, "cut")) CutInAnotherProcess(Path, CutTo);
        if (!std::strcmp(change, "rewritten")) {
            QFile f(Path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(10));
            ASSERT_EQ(f.write("X"), 1);
        }
        EXPECT_EQ(file.Changed(), std::strcmp(change, "none") != 0);
        // A copy of the program's own never changes.
        const TextFile::TFileBytes copy = TextFile::OpenBytes(Path, Size, false);
        EXPECT_FALSE(copy.Mapped());
        EXPECT_FALSE(copy.Changed());
    }
}

TEST(MappedFileDeathTest, ABusErrorOutsideAMappingStillEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer's handler was there first: it reports the fault and aborts, as without ours.
    const int dies = SIGABRT;
#else
    const int dies = SIGBUS;
#endif
    EXPECT_EXIT(
        {
            QTemporaryDir dir;
            const QString path = dir.path() + QStringLiteral("/a");
            Put(path, "some bytes");
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            const TMappedFile map(fd, 10); // the handler is in place from now on
            ::raise(SIGBUS);
        },
        ::testing::KilledBySignal(dies), "");
}

// A file cut the moment it is mapped, as another program may cut it while it opens: the memo
// holds the file as it is after the cut, read again, and the program goes on.
class MemoOpenFaultTest : public MemoFixture {};

TEST_F(MemoOpenFaultTest, AFileCutWhileItOpensIsReadAgainAsItIsNow) {
    SKIP_WITHOUT_FAULT_INJECTOR();
    QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm"))
                          ? QStringLiteral("/dev/shm/scribora-map-XXXXXX")
                          : QString());
    const QByteArray text = Text();
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"ASCII with CR LF, copied from the mapping", text},
        {"LF breaks, made CR LF", QByteArray(text).replace("\r\n", "\n")},
        {"Windows-1251, decoded", QByteArray(text).replace("line", "\xF1\xF2\xF0\xEE\xEA\xE0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.path() + QStringLiteral("/cut.txt");
        Put(path, c.Bytes);
        const TFault cut("mmap", 1, "cut", path);
        Memo->Lines()->LoadFromFile(path);
        EXPECT_EQ(TFault::Hits(), 1);
        QByteArray now = c.Bytes.left(c.Bytes.size() / 2);
        TextFile::NormalizeLineBreaks(now);
        EXPECT_TRUE(Memo->GetTextBuf() == now);
        EXPECT_FALSE(Memo->GetTextBuf().contains('\0'));
    }
}

} // namespace
