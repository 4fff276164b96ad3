#include "platform/TextFile.h"
#include "platform/CodePage.h"
#include "platform/MemoText.h"
#include "tests/support/AnsiText.h"
#include "tests/support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TextFile;
using namespace MemoText;

namespace {

// The rule, one byte at a time; the fast version must agree with it everywhere.
QByteArray ReferenceNormalize(QByteArrayView in) {
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += "\r\n";
            ++i;
        } else if (in[i] == '\r' || in[i] == '\n') {
            out += "\r\n";
        } else {
            out += in[i];
        }
    }
    return out;
}

QByteArray Normalized(QByteArray text) {
    NormalizeLineBreaks(text);
    return text;
}

TEST(LineBreaksTest, EachLoneCrOrLfBecomesCrLfAndPairsStay) {
    struct TCase {
        QByteArray In, Out;
    };
    const QByteArray all = AllBytes();
    const TCase cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"\n", "\r\n"},
        {"x\r", "x\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"\r\r\n", "\r\n\r\n"},
        {"\r\n\n", "\r\n\r\n"},
        {"\r\n\r", "\r\n\r\n"},
        {"\n\n\r\r", "\r\n\r\n\r\n\r\n"},
        {QByteArray("a\0\nb\0", 5), QByteArray("a\0\r\nb\0", 6)},
        {all, all.left(10) + "\r\n\x0b\x0c\r\n" + all.mid(14)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.In.toHex().toStdString());
        EXPECT_EQ(Normalized(c.In), c.Out);
        EXPECT_EQ(NormalizedLength(c.In), c.Out.size());
    }
}

TEST(LineBreaksTest, AgreesWithTheByteByByteRuleOnRandomAndLongTexts) {
    std::mt19937 random(20240601);
    const char alphabet[] = {'a', '\r', '\n', '\0', '\xff'};
    std::vector<QByteArray> texts;
    for (int n = 0; n < 3000; ++n) {
        QByteArray text(random() % 200, Qt::Uninitialized);
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        texts.push_back(text);
    }
    // Long runs of breaks of one kind take the longest jumps through the text.
    texts.push_back(QByteArray(200000, '\r'));
    texts.push_back(QByteArray(200000, '\n'));
    texts.push_back(QByteArray("\n\r").repeated(100000));
    texts.push_back(QByteArray("line\r\n").repeated(100000) + "last\n");
    for (const QByteArray& text : texts) {
        const QByteArray expected = ReferenceNormalize(text);
        ASSERT_EQ(Normalized(text), expected) << text.left(200).toHex().toStdString();
        ASSERT_EQ(NormalizedLength(text), expected.size());
    }
}

// The memo's form must be exactly the normalised text in UTF-8, copied only when it differs.
void ExpectMemoText(const QByteArray& raw) {
    const QByteArray normal = ReferenceNormalize(raw);
    const bool ascii =
        std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const TMemoText fits = ToMemoText(raw, normal.size());
    ASSERT_FALSE(fits.TooLarge);
    EXPECT_EQ(fits.Ascii, ascii);
    EXPECT_EQ(fits.Unchanged, ascii && normal == raw);
    EXPECT_EQ(fits.Unchanged ? raw : fits.Utf8, CodePage::AnsiToUtf8(normal));
    if (!normal.isEmpty()) {
        EXPECT_TRUE(ToMemoText(raw, normal.size() - 1).TooLarge);
    }
}

TEST(MemoTextTest, IsTheNormalisedTextInUtf8AndCountsItsCharactersAgainstTheCapacity) {
    const QByteArray cases[] = {
        "",
        "plain\r\ntext",
        "lone\nbreak",
        "\r",
        "\n\r",
        "text\r\n\xC6",               // one letter of two bytes at the very end
        "\xCF\xF0\xE8\r\xE2\xE5\xF2", // a lone CR among Cyrillic letters
        QByteArray("\0a\0\r\n\0", 6),
        AllBytes(),
        QByteArray(100000, '\x88'), // three bytes each: more than the first guess of room
        QByteArray("\x88\n").repeated(50000),
    };
    for (const QByteArray& raw : cases) {
        SCOPED_TRACE(raw.left(40).toHex().toStdString());
        ExpectMemoText(raw);
    }
}

TEST(MemoTextTest, AgreesWithNormalisingThenDecodingOnRandomTexts) {
    std::mt19937 random(20240602);
    const char alphabet[] = {'a', ' ', '\r', '\n', '\0', '\xC0', '\x88', '\x98', '\xFF'};
    const char* const defects[] = {"\r", "\n", "\xE9", "\n\r"};
    for (int n = 0; n < 3000; ++n) {
        QByteArray text;
        if (n % 3 == 2) {
            // Words and CR LF pairs, which may stretch across the blocks the check skips at a
            // time, then at most one thing that needs a change anywhere among them.
            while (text.size() < int(random() % 120))
                text += random() % 4 ? "word" : "\r\n";
            if (random() % 4) text.insert(random() % (text.size() + 1), defects[random() % 4]);
        } else {
            text.resize(random() % 100);
            for (char& c : text)
                c = alphabet[random() % (n % 3 ? 4 : sizeof alphabet)]; // every third text all ASCII
        }
        SCOPED_TRACE(text.toHex().toStdString());
        ExpectMemoText(text);
        if (HasFailure()) return;
    }
}

// ---------------------------------------------------------------------------------------------
// What access rights forbid is checked by an ordinary user, in a child process.
constexpr int ChildCannotReachTheFiles = 125;

bool IsRoot() { return ::geteuid() == 0; }

struct TChildOptions {
    bool Unprivileged = false;
    rlim_t FileSizeLimit = RLIM_INFINITY;
    QString MustReach; // a folder the child needs; when it cannot get there the test is skipped
};

// Runs body in a child process and gives its exit code, or 128 + the signal that ended it. The
// child dies at a deadline, so a read or write that blocks fails the test instead of hanging it.
int RunInChild(const TChildOptions& options, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(30);
        if (options.FileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{options.FileSizeLimit, options.FileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(ChildCannotReachTheFiles);
        }
        // The child ends without coming back to root.
        const TAsOrdinaryUser user(options.Unprivileged);
        if (!user.Ok()) ::_exit(ChildCannotReachTheFiles);
        if (!options.MustReach.isEmpty() && ::access(QFile::encodeName(options.MustReach), X_OK) != 0)
            ::_exit(ChildCannotReachTheFiles);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // The unprivileged child must be able to work in the folder.
        ASSERT_EQ(::chmod(QFile::encodeName(Dir.path()), 0755), 0);
        GiveAway(Dir.path());
    }

    QString Path(const QString& name) const { return Dir.filePath(name); }
    static QByteArray Native(const QString& path) { return QFile::encodeName(path); }

    void Put(const QString& name, QByteArrayView bytes, mode_t mode = 0644) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes.data(), bytes.size()), bytes.size());
        file.close();
        ASSERT_EQ(::chmod(Native(Path(name)), mode), 0);
        GiveAway(Path(name));
    }

    void MakeFolder(const QString& name, mode_t mode) {
        ASSERT_TRUE(QDir(Dir.path()).mkdir(name));
        ASSERT_EQ(::chmod(Native(Path(name)), mode), 0);
        GiveAway(Path(name));
    }

    QByteArray Contents(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    mode_t ModeOf(const QString& name) const {
        struct stat st {};
        ::lstat(Native(Path(name)), &st);
        return st.st_mode;
    }

    // Hands a path to the user the unprivileged child runs as.
    static void GiveAway(const QString& path) { GiveToOrdinaryUser(path); }

    int ReadInChild(const QString& path, const TChildOptions& options = {}) {
        return RunInChild(options, [&] { return int(Read(path, 1 << 20).Status); });
    }
    int WriteInChild(const QString& path, const QByteArray& text, const TChildOptions& options) {
        return RunInChild(options, [&] { return Write(path, text).Ok ? 1 : 0; });
    }

    QTemporaryDir Dir;
};

#define SKIP_IF_UNREACHABLE(code)                                                                            \
    if ((code) == ChildCannotReachTheFiles) {                                                                \
        GTEST_SKIP() << "the unprivileged child cannot reach the temporary folder";                          \
    }

TEST_F(TextFileTest, ReadGivesTheWholeFileWithItsLineBreaksNormalised) {
    const QByteArray cases[] = {
        "",
        "one\ntwo\nthree\n",
        AllBytes() + QByteArray("\n\r\0\r\n\r", 6) + AllBytes(),
    };
    for (const QByteArray& raw : cases) {
        SCOPED_TRACE(raw.left(40).toHex().toStdString());
        Put("doc.txt", raw);
        const TReadResult result = Read(Path("doc.txt"), 1 << 20);
        EXPECT_EQ(result.Status, rsOpened) << result.Reason.toStdString();
        EXPECT_EQ(result.Text, ReferenceNormalize(raw));
    }
}

TEST_F(TextFileTest, ReadMeasuresTheCapacityAgainstTheNormalisedText) {
    struct TCase {
        QByteArray Raw;
        qsizetype Capacity;
        TReadStatus Expected;
    };
    // clang-format off
    const TCase cases[] = {
        {"", 0, rsOpened},
        {"a\nb", 4, rsOpened},   // exactly full
        {"a\nb", 3, rsTooLarge}, // the file's three bytes fit, its text of four does not
        {"a\nb", 2, rsTooLarge},
        {"a\r\nb", 4, rsOpened},
        {"a\r\nb", 3, rsTooLarge},
    };
    // clang-format on
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Raw.toHex().toStdString() + " in " + std::to_string(c.Capacity));
        Put("doc.txt", c.Raw);
        const TReadResult result = Read(Path("doc.txt"), c.Capacity);
        EXPECT_EQ(result.Status, c.Expected);
        if (c.Expected == rsTooLarge) {
            EXPECT_TRUE(result.Text.isEmpty());
        }
    }
}

TEST_F(TextFileTest, ReadTakesAllOfAFileThatReportsNoSize) {
    const TReadResult result = Read("/proc/self/status", 1 << 20);
    ASSERT_EQ(result.Status, rsOpened);
    EXPECT_TRUE(result.Text.startsWith("Name:"));
}

TEST_F(TextFileTest, ReadRefusesWhatIsNotAnExistingRegularFileWithoutBlocking) {
    Put("plain.txt", "text");
    ASSERT_EQ(::mkfifo(Native(Path("fifo")), 0644), 0);
    // A writer that stays open: a reader that got past the checks would wait on it for ever.
    const int writer = ::open(Native(Path("fifo")), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = Native(Path("socket"));
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const QString cases[] = {
        Path("missing.txt"),   Path("no-folder/doc.txt"),
        Path("plain.txt/doc"), Dir.path(),
        Path("fifo"),          Path("socket"),
        "/dev/zero",           QString(),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ReadInChild(path), int(rsCannotOpen));
    }
    ::close(listener);
    ::close(writer);
}

TEST_F(TextFileTest, ReadCannotOpenAFileWithoutReadAccess) {
    Put("secret.txt", "text", 0200);
    const int code = ReadInChild(Path("secret.txt"), {.Unprivileged = true, .MustReach = Dir.path()});
    SKIP_IF_UNREACHABLE(code);
    EXPECT_EQ(code, int(rsCannotOpen));
}

// ---------------------------------------------------------------------------------------------
TEST_F(TextFileTest, WriteStoresExactlyTheBytesGivenOverALongerFile) {
    const QByteArray cases[] = {
        "",
        "no line break at the end",
        "lone\nbreaks\rare not touched",
        AllBytes() + QByteArray("\0\0", 2),
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.left(40).toHex().toStdString());
        Put("doc.txt", QByteArray(1000, 'o'));
        const TWriteResult result = Write(Path("doc.txt"), text);
        EXPECT_TRUE(result.Ok) << result.Reason.toStdString();
        EXPECT_EQ(Contents("doc.txt"), text);
    }
}

TEST_F(TextFileTest, WriteKeepsTheModeAndOwnerOfAFileAndGivesANewOneTheUsualMode) {
    Put("old.txt", "old", 0604);
    ASSERT_TRUE(Write(Path("old.txt"), "new").Ok);
    EXPECT_EQ(ModeOf("old.txt") & 07777, 0604u);
    if (IsRoot()) {
        struct stat st {};
        ::stat(Native(Path("old.txt")), &st);
        EXPECT_EQ(st.st_uid, NobodyUid);
        EXPECT_EQ(st.st_gid, NobodyGid);
    }

    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_TRUE(Write(Path("new.txt"), "new").Ok);
    EXPECT_EQ(ModeOf("new.txt") & 07777, 0666u & ~mask);
}

TEST_F(TextFileTest, WriteThroughASymbolicLinkWritesTheFileItPointsToAndKeepsTheLink) {
    MakeFolder("links", 0755);
    MakeFolder("real", 0755);
    Put("real/doc.txt", "old");
    ASSERT_EQ(::symlink("../real/doc.txt", Native(Path("links/doc.txt"))), 0);

    ASSERT_TRUE(Write(Path("links/doc.txt"), "new").Ok);
    EXPECT_EQ(Contents("real/doc.txt"), "new");
    EXPECT_TRUE(S_ISLNK(ModeOf("links/doc.txt")));
    EXPECT_EQ(QFile::symLinkTarget(Path("links/doc.txt")), Path("real/doc.txt"));
}

TEST_F(TextFileTest, WriteRefusesATargetThatIsNotARegularFileAndLeavesItAlone) {
    MakeFolder("folder", 0755);
    ASSERT_EQ(::mkfifo(Native(Path("fifo")), 0644), 0);
    EXPECT_FALSE(Write(Path("folder"), "text").Ok);
    EXPECT_FALSE(Write(Path("fifo"), "text").Ok);
    EXPECT_TRUE(S_ISDIR(ModeOf("folder")));
    EXPECT_TRUE(S_ISFIFO(ModeOf("fifo")));
}

TEST_F(TextFileTest, WriteIntoAMissingFolderFails) {
    const TWriteResult result = Write(Path("no-folder/doc.txt"), "text");
    EXPECT_FALSE(result.Ok);
    EXPECT_FALSE(result.Reason.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("no-folder")));
}

TEST_F(TextFileTest, WriteRefusesAReadOnlyFileAndLeavesIt) {
    // The folder would let the file be replaced; the file's own rights must still be honoured.
    Put("readonly.txt", "old", 0444);
    const int code =
        WriteInChild(Path("readonly.txt"), "new", {.Unprivileged = true, .MustReach = Dir.path()});
    SKIP_IF_UNREACHABLE(code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Contents("readonly.txt"), "old");
    EXPECT_EQ(ModeOf("readonly.txt") & 07777, 0444u);
}

TEST_F(TextFileTest, AFolderWithoutWriteAccessTakesNoNewFileButItsWritableFileIsRewrittenInPlace) {
    MakeFolder("locked", 0755);
    Put("locked/doc.txt", "old");
    ASSERT_EQ(::chmod(Native(Path("locked")), 0555), 0);
    const TChildOptions options{.Unprivileged = true, .MustReach = Path("locked")};

    const int created = WriteInChild(Path("locked/new.txt"), "new", options);
    SKIP_IF_UNREACHABLE(created);
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(QFileInfo::exists(Path("locked/new.txt")));

    EXPECT_EQ(WriteInChild(Path("locked/doc.txt"), "rewritten", options), 1);
    EXPECT_EQ(Contents("locked/doc.txt"), "rewritten");
    ::chmod(Native(Path("locked")), 0755);
}

// Past the file-size limit: a text that the file's own buffer would hold, and a larger one.
TEST_F(TextFileTest, AWriteThatFailsHalfwayIsReportedAndLeavesTheOldFileIntact) {
    for (const qsizetype size : {qsizetype(8 * 1024), qsizetype(1 << 20)}) {
        SCOPED_TRACE(size);
        Put("doc.txt", "old content\r\n");
        const int code = WriteInChild(Path("doc.txt"), QByteArray(size, 'x'),
                                      {.FileSizeLimit = 4 * 1024, .MustReach = Dir.path()});
        SKIP_IF_UNREACHABLE(code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Contents("doc.txt"), "old content\r\n");
        // Nothing of the attempt is left behind in the folder.
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"doc.txt"});
    }
}

TEST_F(TextFileTest, ARewriteInPlaceThatFailsHalfwayIsReportedAsAFailure) {
    MakeFolder("locked", 0755);
    Put("locked/doc.txt", "old");
    ASSERT_EQ(::chmod(Native(Path("locked")), 0555), 0);
    const int code =
        WriteInChild(Path("locked/doc.txt"), QByteArray(1 << 20, 'x'),
                     {.Unprivileged = true, .FileSizeLimit = 64 * 1024, .MustReach = Path("locked")});
    ::chmod(Native(Path("locked")), 0755);
    SKIP_IF_UNREACHABLE(code);
    EXPECT_EQ(code, 0);
}

} // namespace
