// The recent files' own file: its form, the order of the list, its length, full paths, and
// runs side by side changing it at once.
#include "app/RecentFiles.h"
#include "platform/FileNames.h"
#include "tests/support/ScopedConfigHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks RecentFiles on two levels: the plain tests turn lists into bytes and back in memory,
// while the fixture's tests go through Add, Read and Clear on a real store. Config is declared
// before Home because Home is built from its path, and so it also outlives Home. Each fixture test
// therefore starts with an empty list in a temporary folder of its own, which forked children
// share with their parent.
class RecentFilesTest : public ::testing::Test {
protected:
    QTemporaryDir Config;
    ScopedConfigHome Home{Config.path()};
    QString Path(int N) const { return QStringLiteral("/docs/file%1.txt").arg(N); }
};

TEST(RecentFilesFormat, TheFileIsOneNameALineAndOnlyWhatCanBeReadBackIsWritten) {
    // A lone 0xE9 is not valid UTF-8, so the name has to survive the trip through QString and come
    // out as the same byte.
    const QString bytes = DecodeFileName("/docs/caf\xE9.txt");
    struct Case {
        const char* What;
        QStringList Paths;
        QByteArray Text;
        QStringList Back;
    };
    // A repeated name keeps its first place. A name holding a line break is dropped whole, since
    // it would be read back as two names.
    const Case cases[] = {
        {"empty", {}, "", {}},
        {"two", {"/a", "/b c"}, "/a\n/b c\n", {"/a", "/b c"}},
        {"repeated", {"/a", "/b", "/a"}, "/a\n/b\n", {"/a", "/b"}},
        {"a line break in a name", {"/a\nb", "/c"}, "/c\n", {"/c"}},
        {"bytes that are not UTF-8", {bytes}, "/docs/caf\xE9.txt\n", {bytes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(RecentFiles::Format(c.Paths), c.Text);
        EXPECT_EQ(RecentFiles::Parse(c.Text), c.Back);
    }
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("/f%1").arg(i);
    // The cut is made at the end of the list: /f0 to /f9 stay, /f10 and /f11 go.
    EXPECT_EQ(RecentFiles::Parse(RecentFiles::Format(twelve)), twelve.mid(0, 10));
    EXPECT_EQ(RecentFiles::Parse("/a\r\n\n\n/b"), (QStringList{"/a\r", "/b"})) << "empty lines are nothing";
}

TEST_F(RecentFilesTest, TheNewestComesFirstAnOldOneMovesUpAndTenAreKept) {
    for (int i = 1; i <= 12; ++i)
        RecentFiles::Add(Path(i));
    // file5 is still listed, so it moves up without pushing file3 out: 5, 12, 11, 10, 9, 8, 7, 6,
    // 4, 3.
    RecentFiles::Add(Path(5));
    QStringList expected{Path(5)};
    for (int i = 12; i >= 3; --i)
        if (i != 5) expected << Path(i);
    EXPECT_EQ(RecentFiles::Read(), expected);
    EXPECT_EQ(RecentFiles::StoreFile(), Config.path() + QStringLiteral("/Scribora/RecentFiles"));
    RecentFiles::Clear();
    EXPECT_EQ(RecentFiles::Read(), QStringList());
}

TEST_F(RecentFilesTest, ARelativeNameIsKeptAsAFullPath) {
    QTemporaryDir docs;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(docs.path()));
    RecentFiles::Add(QStringLiteral("notes.txt"));
    // The current folder belongs to the whole process, so it is put back before docs is removed.
    QDir::setCurrent(before);
    EXPECT_EQ(RecentFiles::Read(), QStringList{docs.path() + QStringLiteral("/notes.txt")});
}

TEST_F(RecentFilesTest, RunsAddingAtOnceLoseNoneOfEachOthersFiles) {
    // Five runs add two files each at the same moment, twenty times over: every change reads the
    // list another run may just have written.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        RecentFiles::Clear();
        std::vector<pid_t> children;
        // Run 3 adds file6 and file7; together the runs name file0 to file9, exactly the ten that
        // are kept, so a missing name means a lost update and not the length limit.
        for (int run = 0; run < 5; ++run) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            // The child must end in _exit: otherwise it would fork runs of its own and go on with
            // the parent's tests.
            if (pid == 0) {
                RecentFiles::Add(Path(run * 2));
                RecentFiles::Add(Path(run * 2 + 1));
                ::_exit(0);
            }
            children.push_back(pid);
        }
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        QStringList got = RecentFiles::Read();
        // Which run finishes first is up to the scheduler, so only the set of names is compared.
        got.sort();
        QStringList all;
        for (int i = 0; i < 10; ++i)
            all << Path(i);
        all.sort();
        ASSERT_EQ(got, all);
    }
}

} // namespace
