// Writing files at the file system's edges: links, hard links, ACLs and extended attributes,
// read-only files, folders that take no new file, the file-size limit, and every step of a
// write failing in turn (through the tests' fault injector).
#include "platform/FileWriter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FaultShim.h"
#include "tests/support/FileFixture.h"

#include <QProcess>

#include <sys/xattr.h>

using namespace FileWriter;

namespace {

bool IsRoot() { return ::geteuid() == 0; }

class FileWriterTest : public FileFolderFixture {
protected:
    // The child's exit code is 1 for a written file and 0 for a refused one, the reverse of the
    // shell's habit. Dropped privileges and size limits apply to the child alone, and callers rule
    // out an unreachable folder before they compare the code.
    int WriteInChild(const QString& path, const QByteArray& text, const TChildOptions& options) {
        return RunInChild(options, [&] { return Write(path, text).Ok ? 1 : 0; });
    }

    // A tool's output, or nothing when it fails (a file system without ACLs).
    static std::optional<QString> Run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        // waitForFinished is also false when the program could not be started, so a missing tool
        // gives nothing, just like one that fails or takes over 10 seconds.
        if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    std::optional<QString> Acl(const QString& name) const {
        // The header holds the file's name, owner and group; without it the text is the ACL
        // entries alone and can be compared before and after a write.
        return Run(QStringLiteral("getfacl"), {QStringLiteral("--omit-header"), Path(name)});
    }
    std::optional<QString> Attributes(const QString& name) const {
        // The pattern "-" takes in attributes of every namespace, where getfattr by itself would
        // show only those under "user.".
        return Run(QStringLiteral("getfattr"), {QStringLiteral("--absolute-names"), QStringLiteral("-d"),
                                                QStringLiteral("-m"), QStringLiteral("-"), Path(name)});
    }
    // Gives the file an ACL entry and a user attribute; false where the file system has neither.
    bool Decorate(const QString& name) {
        // The rw- entry for a group also widens the ACL mask, which stat shows as the file's group
        // bits. A test that compares modes must therefore read the mode after this call.
        return Run(QStringLiteral("setfacl"),
                   {QStringLiteral("-m"), QStringLiteral("u:daemon:r--,g:daemon:rw-"), Path(name)}) &&
               Run(QStringLiteral("setfattr"), {QStringLiteral("-n"), QStringLiteral("user.origin"),
                                                QStringLiteral("-v"), QStringLiteral("kept"), Path(name)});
    }
};

TEST_F(FileWriterTest, WriteStoresExactlyTheBytesGivenOverALongerAndAShorterFile) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // The last case is 258 bytes, every byte value and then two NULs, so a line-break conversion
    // or a stop at the first NUL would show.
    const QByteArray cases[] = {"", "no line break at the end", "lone\nbreaks\rare not touched",
                                all + QByteArray("\0\0", 2)};
    for (const QByteArray& text : cases) {
        // Every text is shorter than 1000 bytes, so over the larger file a writer that did not cut
        // off the rest would leave 'o's at the end.
        for (const qsizetype oldSize : {qsizetype(0), qsizetype(1000)}) {
            SCOPED_TRACE(text.left(40).toHex().toStdString() + " over " + std::to_string(oldSize));
            Put("doc.txt", QByteArray(oldSize, 'o'));
            const TWriteResult result = Write(Path("doc.txt"), text);
            EXPECT_TRUE(result.Ok) << result.Reason.toStdString();
            EXPECT_EQ(Contents("doc.txt"), text);
            // The document alone in the folder means no temporary file stayed behind.
            EXPECT_EQ(Entries(), QStringList{"doc.txt"});
        }
    }
}

TEST_F(FileWriterTest, WriteKeepsTheModeAndOwnerOfAFileAndGivesANewOneTheUsualMode) {
    // 0604 is not what a usual umask gives a new file (022 gives 0644), so finding it afterwards
    // shows that the mode was carried over.
    Put("old.txt", "old", 0604);
    ASSERT_TRUE(Write(Path("old.txt"), "new").Ok);
    EXPECT_EQ(ModeOf("old.txt") & 07777, 0604u);
    if (IsRoot()) {
        EXPECT_EQ(StatOf("old.txt").st_uid, NobodyUid);
        EXPECT_EQ(StatOf("old.txt").st_gid, NobodyGid);
    }
    // umask can be read only by setting it, so the second call puts the old value straight back.
    // With 022 the new file is expected to have 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(Write(Path("new.txt"), "new").Ok);
    EXPECT_EQ(ModeOf("new.txt") & 07777, 0666u & ~mask);
}

TEST_F(FileWriterTest, WriteThroughSymbolicLinksWritesTheFileTheyLeadToAndKeepsTheLinks) {
    MakeFolder("links", 0755);
    MakeFolder("real", 0755);
    Put("real/doc.txt", "old");
    // A relative target counts from the folder of the link, not from the working folder. The chain
    // is links/doc.txt to links/first to real/doc.txt, so both links have to be followed.
    ASSERT_EQ(::symlink("../real/doc.txt", Native(Path("links/first"))), 0);
    ASSERT_EQ(::symlink("first", Native(Path("links/doc.txt"))), 0);
    ASSERT_TRUE(Write(Path("links/doc.txt"), "new").Ok);
    EXPECT_EQ(Contents("real/doc.txt"), "new");
    EXPECT_TRUE(S_ISLNK(ModeOf("links/doc.txt")));
    EXPECT_TRUE(S_ISLNK(ModeOf("links/first")));
    // A link to a file not made yet makes that file.
    ASSERT_EQ(::symlink("../real/later.txt", Native(Path("links/later"))), 0);
    ASSERT_TRUE(Write(Path("links/later"), "made").Ok);
    EXPECT_EQ(Contents("real/later.txt"), "made");
    EXPECT_TRUE(S_ISLNK(ModeOf("links/later")));
}

TEST_F(FileWriterTest, WriteAndReplaceRefuseWhatIsNotARegularFileAndLeaveItAlone) {
    MakeFolder("folder", 0755);
    ASSERT_EQ(::mkfifo(Native(Path("fifo")), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", Native(Path("device"))), 0);
    // Each kind goes wrong in its own way if it is opened blindly: a FIFO without a reader blocks
    // the writer, and /dev/null swallows the text and reports success.
    for (const char* name : {"folder", "fifo", "device"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Write(Path(name), "text").Ok);
        EXPECT_FALSE(Replace(Path(name), {"text"}, 0600).Ok);
    }
    EXPECT_TRUE(S_ISDIR(ModeOf("folder")));
    EXPECT_TRUE(S_ISFIFO(ModeOf("fifo")));
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    // Run by root, a replacement renamed over the link's target would turn the system's /dev/null
    // into a regular file.
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    EXPECT_EQ(Entries(), (QStringList{"device", "fifo", "folder"}));
}

TEST_F(FileWriterTest, WriteIntoAMissingFolderFails) {
    const TWriteResult result = Write(Path("no-folder/doc.txt"), "text");
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Reason.isEmpty());
    EXPECT_EQ(Entries(), QStringList());
}

// No one may write it, so no one does: root, who passes every permission check, included.
TEST_F(FileWriterTest, AReadOnlyFileIsRefusedForEveryUserAndLeftAsItWas) {
    Put("readonly.txt", "old", 0444);
    EXPECT_FALSE(Write(Path("readonly.txt"), "new").Ok);
    EXPECT_EQ(Contents("readonly.txt"), "old");
    // The write above may have run as root; this one runs as an ordinary user, whom the mode
    // itself shuts out. Both must end in a refusal, which the child returns as 0.
    const int code =
        WriteInChild(Path("readonly.txt"), "new", {.Unprivileged = true, .MustReach = Dir.path()});
    SKIP_IF_UNREACHABLE(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Contents("readonly.txt"), "old");
    EXPECT_EQ(ModeOf("readonly.txt") & 07777, 0444u);
}

TEST_F(FileWriterTest, AFolderWithoutWriteAccessTakesNoNewFileButItsWritableFileIsRewrittenInPlace) {
    MakeFolder("locked", 0755);
    Put("locked/doc.txt", "old");
    // The file goes in first, because 0555 then forbids creating or renaming entries while names
    // can still be looked up. What is left for doc.txt is to write into the file itself. Root
    // would pass this check, hence the unprivileged child.
    ASSERT_EQ(::chmod(Native(Path("locked")), 0555), 0);
    const TChildOptions options{.Unprivileged = true, .MustReach = Path("locked")};
    const int created = WriteInChild(Path("locked/new.txt"), "new", options);
    SKIP_IF_UNREACHABLE(created);
    EXPECT_EQ(created, 0);
    // First 21 bytes over 3, then 5 over 21: the file has to grow in one write and be cut in the
    // next.
    EXPECT_EQ(WriteInChild(Path("locked/doc.txt"), "rewritten, and longer", options), 1);
    EXPECT_EQ(Contents("locked/doc.txt"), "rewritten, and longer");
    EXPECT_EQ(WriteInChild(Path("locked/doc.txt"), "short", options), 1);
    EXPECT_EQ(Contents("locked/doc.txt"), "short");
    ::chmod(Native(Path("locked")), 0755);
    EXPECT_EQ(Entries("locked"), QStringList{"doc.txt"});
}

// Past the file-size limit: a text that a write buffer would hold, and a larger one; through a
// replacement and in place (a folder that takes no new file). The old bytes survive both ways.
TEST_F(FileWriterTest, AWriteThatFailsHalfwayIsReportedAndLeavesTheOldFileIntactOnEitherRoad) {
    MakeFolder("locked", 0755);
    Put("locked/doc.txt", "old content\r\n");
    for (const bool inPlace : {false, true}) {
        for (const qsizetype size : {qsizetype(8 * 1024), qsizetype(1 << 20)}) {
            SCOPED_TRACE(std::to_string(size) + (inPlace ? " in place" : " replaced"));
            const QString name = inPlace ? QStringLiteral("locked/doc.txt") : QStringLiteral("doc.txt");
            // Has to come before the chmod below: in the in-place passes the folder is closed to
            // the child only once the old text is there.
            Put(name, "old content\r\n");
            ASSERT_EQ(::chmod(Native(Path("locked")), inPlace ? 0555 : 0755), 0);
            const int code = WriteInChild(
                Path(name), QByteArray(size, 'x'),
                {.Unprivileged = inPlace, .FileSizeLimit = 4 * 1024, .MustReach = Path("locked")});
            ::chmod(Native(Path("locked")), 0755);
            SKIP_IF_UNREACHABLE(code);
            EXPECT_EQ(code, 0);
            EXPECT_EQ(Contents(name), "old content\r\n");
            // "old content" and its line break are 11 + 2 bytes; any other size means the failed
            // write left the file grown or cut.
            EXPECT_EQ(StatOf(name).st_size, 13);
            EXPECT_EQ(Entries(), (QStringList{"doc.txt", "locked"}));
            EXPECT_EQ(Entries("locked"), QStringList{"doc.txt"});
        }
    }
}

TEST_F(FileWriterTest, AFileWithOtherNamesKeepsThemAndItsIdentity) {
    Put("doc.txt", "old text");
    ASSERT_EQ(::link(Native(Path("doc.txt")), Native(Path("other name.txt"))), 0);
    // Renaming a new file over doc.txt would give that name another inode and leave the old text
    // under the other name. The same inode and a link count of 2 rule that out.
    const ino_t inode = StatOf("doc.txt").st_ino;
    for (const QByteArray& text : {QByteArray("new and longer text"), QByteArray("short")}) {
        ASSERT_TRUE(Write(Path("doc.txt"), text).Ok);
        EXPECT_EQ(Contents("doc.txt"), text);
        EXPECT_EQ(Contents("other name.txt"), text);
        EXPECT_EQ(StatOf("doc.txt").st_nlink, 2u);
        EXPECT_EQ(StatOf("doc.txt").st_ino, inode);
    }
    EXPECT_EQ(Entries(), (QStringList{"doc.txt", "other name.txt"}));
}

TEST_F(FileWriterTest, TheAclAndExtendedAttributesAreKeptOnEitherRoad) {
    Put("single.txt", "old");
    // The second name sends this file down the in-place road, while single.txt can be replaced by
    // a new file that needs the ACL and attributes copied to it.
    Put("linked.txt", "old");
    ASSERT_EQ(::link(Native(Path("linked.txt")), Native(Path("second.txt"))), 0);
    if (!Decorate("single.txt") || !Decorate("linked.txt"))
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs or user attributes (or the acl and "
                        "attr tools are missing)";
    for (const char* name : {"single.txt", "linked.txt"}) {
        SCOPED_TRACE(name);
        const auto acl = Acl(name), attributes = Attributes(name);
        const mode_t mode = ModeOf(name);
        // Two empty optionals compare equal, so without this check a failing getfacl would pass
        // for a kept ACL.
        ASSERT_TRUE(acl && acl->contains("user:daemon:r--"));
        ASSERT_TRUE(Write(Path(name), "new").Ok);
        EXPECT_EQ(Contents(name), "new");
        EXPECT_EQ(Acl(name), acl);
        EXPECT_EQ(Attributes(name), attributes);
        EXPECT_EQ(ModeOf(name), mode);
    }
}

TEST_F(FileWriterTest, AFileWithoutAnAclGetsNoneFromItsFoldersDefault) {
    MakeFolder("shared", 0755);
    // Made before the folder gets its default ACL, so the file has none of its own. A replacement
    // created in the folder afterwards would inherit the entry for daemon unless the writer
    // removes it.
    Put("shared/doc.txt", "old", 0640);
    if (!Run(QStringLiteral("setfacl"),
             {QStringLiteral("-d"), QStringLiteral("-m"), QStringLiteral("u:daemon:rwx"), Path("shared")}))
        GTEST_SKIP() << "the temporary folder's file system keeps no ACLs (or the acl tools are missing)";
    const auto before = Acl("shared/doc.txt");
    ASSERT_TRUE(Write(Path("shared/doc.txt"), "new").Ok);
    EXPECT_EQ(Acl("shared/doc.txt"), before);
    EXPECT_EQ(ModeOf("shared/doc.txt") & 07777, 0640u);
    // A new file there takes the default, as any new file does.
    ASSERT_TRUE(Write(Path("shared/new.txt"), "new").Ok);
    EXPECT_TRUE(Acl("shared/new.txt").value_or(QString()).contains("user:daemon:"));
}

// An ordinary user may write another user's file that is open to it, but cannot give a
// replacement that owner: the file is written in place and stays the owner's.
TEST_F(FileWriterTest, AFileOfAnotherOwnerThatTheUserMayWriteStaysItsOwners) {
    if (!IsRoot()) GTEST_SKIP() << "needs a file of another user, made by root";
    Put("theirs.txt", "old", 0666);
    // With mode 0666 and owner 0 the child may write the file but is not its owner, and only root
    // can give files away.
    ASSERT_EQ(::chown(Native(Path("theirs.txt")), 0, 0), 0);
    const int code = WriteInChild(Path("theirs.txt"), "new", {.Unprivileged = true, .MustReach = Dir.path()});
    SKIP_IF_UNREACHABLE(code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Contents("theirs.txt"), "new");
    EXPECT_EQ(StatOf("theirs.txt").st_uid, 0u);
    EXPECT_EQ(StatOf("theirs.txt").st_gid, 0u);
}

TEST_F(FileWriterTest, ANameWhoseBytesAreNotUtf8IsWrittenUnderThoseBytes) {
    // The byte 0xE9 followed by '.' is not valid UTF-8, so a plain UTF-8 conversion would lose it.
    // The decoded name must lead back to the same byte.
    const QString name = DecodeFileName("caf\xe9.txt");
    Put(name, "old");
    ASSERT_TRUE(Write(Path(name), "new").Ok);
    EXPECT_EQ(Contents(name), "new");
    EXPECT_EQ(Entries(), QStringList{name});
    // The last 8 bytes are the whole file name, counting 0xE9 as one byte.
    EXPECT_EQ(Native(Path(name)).right(8), QByteArray("caf\xe9.txt"));
}

// ---------------------------------------------------------------------------------------------
// Each step failing in turn, through the fault injector.
struct TStep {
    // The call that is made to fail, by name; Nth picks which of its calls, counted from 1.
    const char* Call;
    long Nth;
    // The name of an errno value, or "short", which is used with write only.
    const char* Error;
    bool InPlace; // a file with a second name, written in place
    // The old file has 3013 bytes, so 5000 makes it grow and 100 makes it shrink.
    qsizetype NewSize;
    bool OldKept = true; // false where the failure comes after the new file took the name
};

// GoogleTest finds this by argument lookup and uses it to show the parameter, for example
// "ftruncate#1 EIO in place 100" in place of a dump of the struct's bytes.
void PrintTo(const TStep& Step, std::ostream* Out) {
    *Out << Step.Call << '#' << Step.Nth << ' ' << Step.Error << (Step.InPlace ? " in place" : "") << ' '
         << Step.NewSize;
}

class FileWriterFaultTest : public FileWriterTest, public ::testing::WithParamInterface<TStep> {};

TEST_P(FileWriterFaultTest, EveryFailingStepIsReportedAndCostsTheOldFileNothing) {
    SKIP_WITHOUT_FAULT_INJECTOR()
    const TStep& step = GetParam();
    // 3000 bytes and a 13-byte ending of its own, so a lost or overwritten tail is seen as well as
    // a changed start.
    const QByteArray old = QByteArray(3000, 'o') + "\r\nthe old end";
    Put("doc.txt", old);
    if (step.InPlace) {
        ASSERT_EQ(::link(Native(Path("doc.txt")), Native(Path("second.txt"))), 0);
    }
    TWriteResult result;
    {
        // Lives only in this block, so that the checks below read the files without the fault.
        const TFault fault(step.Call, step.Nth, step.Error, Dir.path());
        result = Write(Path("doc.txt"), QByteArray(step.NewSize, 'n'));
        // Without a hit the write failed for some other reason, or the writer no longer makes this
        // call, and the row would prove nothing.
        EXPECT_GE(TFault::Hits(), 1) << "the step was never taken";
    }
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Reason.isEmpty());
    if (step.OldKept) {
        EXPECT_EQ(Contents("doc.txt"), old);
    }
    if (step.InPlace) {
        EXPECT_EQ(StatOf("doc.txt").st_nlink, 2u);
        // Holds whatever the text is: both names must still lead to one file, not to an old and a
        // new one.
        EXPECT_EQ(Contents("second.txt"), Contents("doc.txt"));
    }
    const QStringList expected = step.InPlace ? QStringList{"doc.txt", "second.txt"} : QStringList{"doc.txt"};
    EXPECT_EQ(Entries(), expected);
}

// The rows follow the two roads. A replacement goes through write, fdatasync, close and rename,
// and the fsync after the rename is the one failure that finds the new text already under the
// name. In place, a growing file has its space reserved with fallocate before it is written, and a
// shrinking one is cut with ftruncate. The row for the second write needs the in-place road to
// write at least twice for 5000 bytes.
const TStep Steps[] = {
    {"write", 1, "EIO", false, 5000},        {"write", 1, "ENOSPC", false, 5000},
    {"write", 1, "EDQUOT", false, 5000},     {"write", 1, "short", false, 5000},
    {"fdatasync", 1, "EIO", false, 5000},    {"close", 1, "EIO", false, 5000},
    {"close", 1, "ENOSPC", false, 5000},     {"rename", 1, "EIO", false, 5000},
    {"fsync", 1, "EIO", false, 5000, false}, {"fallocate", 1, "ENOSPC", true, 5000},
    {"fallocate", 1, "EDQUOT", true, 5000},  {"write", 1, "ENOSPC", true, 5000},
    {"write", 1, "short", true, 5000},       {"write", 2, "EIO", true, 5000},
    {"write", 1, "EIO", true, 100},          {"ftruncate", 1, "EIO", true, 100},
    {"fdatasync", 1, "EIO", true, 5000},     {"fdatasync", 1, "EIO", true, 100},
    {"close", 1, "EIO", true, 5000},
};

// Every row becomes a test of its own with a new fixture object, so what one failing step does
// cannot colour the next.
INSTANTIATE_TEST_SUITE_P(Steps, FileWriterFaultTest, ::testing::ValuesIn(Steps));

// Named for the fault injector's run (the FaultInjection tests pick the tests by "Fault").
class ReplaceFaultTest : public FileWriterTest {};

// Replace takes the text in pieces, yet a failure must not let a part of them show. The calls
// listed go no further than the rename, so the old text is the right result in each case.
TEST_F(ReplaceFaultTest, AFileReplacedWholeStaysWholeWhenAnyStepFails) {
    SKIP_WITHOUT_FAULT_INJECTOR()
    for (const char* call : {"write", "fdatasync", "close", "rename"}) {
        for (const char* error : {"EIO", "ENOSPC", "short"}) {
            // A short count makes sense only for write; the other calls either succeed or fail.
            // That leaves 9 of the 12 pairs.
            if (std::string(error) == "short" && std::string(call) != "write") continue;
            SCOPED_TRACE(std::string(call) + " " + error);
            // Old and new text have the same length and differ in one digit, so only the contents
            // can tell them apart. Writing it anew each time gives every pair the same start.
            Put("settings.ini", "[Scribora]\nLeft=1\n");
            {
                const TFault fault(call, 1, error, Dir.path());
                EXPECT_FALSE(Replace(Path("settings.ini"), {"[Scribora]\n", "Left=2\n"}, 0644).Ok);
            }
            EXPECT_EQ(Contents("settings.ini"), "[Scribora]\nLeft=1\n");
            EXPECT_EQ(Entries(), QStringList{"settings.ini"});
        }
    }
}

} // namespace
