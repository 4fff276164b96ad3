#include "platform/TextFile.h"
#include "platform/CodePage.h"
#include "platform/MemoText.h"
#include "platform/TextFormat.h"
#include "tests/support/AnsiText.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileFixture.h"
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
        // The bounds test makes a CR at the very end count as lone instead of reading past the
        // text.
        if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += "\r\n";
            // Steps over the LF so that the pair counts once: "\r\r\n" is a lone CR and then a
            // pair, which gives four bytes, not six.
            ++i;
        } else if (in[i] == '\r' || in[i] == '\n') {
            out += "\r\n";
        } else {
            out += in[i];
        }
    }
    return out;
}

// Takes its text by value because NormalizeLineBreaks works in place; the caller's copy stays as
// it was for the length check.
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
    // A fixed seed, so a failing text turns up again on the next run.
    std::mt19937 random(20240601);
    // Two of the five bytes are breaks, so neighbouring breaks are frequent; NUL and a byte above
    // 0x7F must pass through like letters.
    const char alphabet[] = {'a', '\r', '\n', '\0', '\xff'};
    std::vector<QByteArray> texts;
    for (int n = 0; n < 3000; ++n) {
        // Lengths run from 0 to 199, and the loop below fills every byte left uninitialised here.
        QByteArray text(random() % 200, Qt::Uninitialized);
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        texts.push_back(text);
    }
    // Long runs of breaks of one kind take the longest jumps through the text.
    texts.push_back(QByteArray(200000, '\r'));
    texts.push_back(QByteArray(200000, '\n'));
    // Only the first LF and the last CR are lone, since every CR between them pairs with the LF of
    // the next repeat: 200000 bytes grow by just two.
    texts.push_back(QByteArray("\n\r").repeated(100000));
    // The opposite extreme: 600000 bytes of finished pairs, then one lone LF, so a single byte has
    // to be added at the far end.
    texts.push_back(QByteArray("line\r\n").repeated(100000) + "last\n");
    for (const QByteArray& text : texts) {
        const QByteArray expected = ReferenceNormalize(text);
        ASSERT_EQ(Normalized(text), expected) << text.left(200).toHex().toStdString();
        ASSERT_EQ(NormalizedLength(text), expected.size());
    }
}

// A Windows-1251 file's bytes as the memo reads them.
TSource AnsiSource(const QByteArray& raw, qsizetype capacity) {
    return TSource::ForFile(raw, TTextFormat{}, TextFormat::ScanUtf8(raw), capacity);
}

// The memo's form must be exactly the normalised text in UTF-8, counted before it is made, and
// taken as it is only when it needs no change.
void ExpectMemoText(const QByteArray& raw) {
    const QByteArray normal = ReferenceNormalize(raw);
    const bool ascii =
        std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    TSource fits = AnsiSource(raw, normal.size());
    ASSERT_FALSE(fits.TooLarge());
    EXPECT_EQ(fits.Ascii(), ascii);
    EXPECT_EQ(fits.Copies(), ascii && normal == raw);
    const QByteArray expected = CodePage::AnsiToUtf8(normal);
    EXPECT_EQ(fits.Size(), expected.size());
    EXPECT_EQ(fits.Characters(), normal.size());
    EXPECT_EQ(fits.ReadAll(), expected);
    if (!normal.isEmpty()) {
        EXPECT_TRUE(AnsiSource(raw, normal.size() - 1).TooLarge());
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
        // Several stretches, with breaks and characters of every length where one ends.
        QByteArray("\x88\r").repeated(300000) + QByteArray("\xE6\r\n").repeated(300000),
        QByteArray("a\r\n\xC6\n\r\x88").repeated(250000),
    };
    for (const QByteArray& raw : cases) {
        SCOPED_TRACE(raw.left(40).toHex().toStdString());
        ExpectMemoText(raw);
    }
}

TEST(MemoTextTest, AgreesWithNormalisingThenDecodingOnRandomTexts) {
    std::mt19937 random(20240602);
    // The order matters: the first four entries are the ASCII ones that texts with n % 3 == 1 are
    // limited to, while n % 3 == 0 draws from all nine.
    const char alphabet[] = {'a', ' ', '\r', '\n', '\0', '\xC0', '\x88', '\x98', '\xFF'};
    const char* const defects[] = {"\r", "\n", "\xE9", "\n\r"};
    for (int n = 0; n < 3000; ++n) {
        QByteArray text;
        if (n % 3 == 2) {
            // Words and CR LF pairs, which may stretch across the blocks the check skips at a
            // time, then at most one thing that needs a change anywhere among them.
            while (text.size() < int(random() % 120))
                text += random() % 4 ? "word" : "\r\n";
            // About one text in four gets no defect and must come out as Unchanged. A defect may
            // also land inside a pair: 0xE9 between CR and LF leaves both of them lone.
            if (random() % 4) text.insert(random() % (text.size() + 1), defects[random() % 4]);
        } else {
            text.resize(random() % 100);
            for (char& c : text)
                c = alphabet[random() % (n % 3 ? 4 : sizeof alphabet)]; // every third text all ASCII
        }
        SCOPED_TRACE(text.toHex().toStdString());
        ExpectMemoText(text);
        // ExpectMemoText cannot end this loop itself, so the first bad text ends it here and its
        // trace is not buried under later ones.
        if (HasFailure()) return;
    }
}

// ---------------------------------------------------------------------------------------------
class TextFileTest : public FileFolderFixture {
protected:
    int ReadInChild(const QString& path, const TChildOptions& options = {}) {
        return RunInChild(options, [&] { return int(Read(path, 1 << 20).Status); });
    }
};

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
        // A text that is too large must not come back in part.
        if (c.Expected == rsTooLarge) {
            EXPECT_TRUE(result.Text.isEmpty());
        }
    }
}

TEST_F(TextFileTest, ReadTakesAllOfAFileThatReportsNoSize) {
    // Files under /proc give their size as 0 although they have contents, so a reader that relied
    // on the size would return nothing.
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
    // bind alone creates the socket file, so nothing has to listen on it.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = Native(Path("socket"));
    // Strictly less, so that a zero from the initialisation remains behind the path.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // The paths fail in different ways: some do not exist, one leads through a regular file, and
    // /dev/zero could be opened and read without end.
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
    // Mode 0200 lets the owner write but not read.
    Put("secret.txt", "text", 0200);
    const int code = ReadInChild(Path("secret.txt"), {.Unprivileged = true, .MustReach = Dir.path()});
    SKIP_IF_UNREACHABLE(code);
    EXPECT_EQ(code, int(rsCannotOpen));
}

} // namespace
