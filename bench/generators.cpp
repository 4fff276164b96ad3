/*
 * Makes the benchmark's input texts and keeps them as files. EnsureFile returns an existing file
 * if its size fits, and otherwise has Generate build the text and writes it. Generate runs a
 * TWriter, which appends words, marks and one needle to a buffer of fixed length, drawing its
 * choices from a TRandom seeded by kind and length. The UTF-8 kinds are made from the Windows-1251
 * Cyrillic text and converted afterwards.
 */
#include "bench/generators.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdint>
#include <cstring>

namespace BenchGen {

namespace {

// xorshift64*: the standard library's distributions differ between implementations, this does not.
class TRandom {
public:
    // A xorshift state of zero would stay zero for good; the added constant keeps seed 0 away from
    // it.
    explicit TRandom(std::uint64_t Seed) : FState(Seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint32_t Next() {
        FState ^= FState >> 12;
        FState ^= FState << 25;
        FState ^= FState >> 27;
        return std::uint32_t((FState * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // Scales the 32-bit draw to 0..N-1 by taking the high half of a product: with N = 10, a draw
    // of 0x80000000 gives 5.
    int Below(int N) { return int((std::uint64_t(Next()) * std::uint64_t(N)) >> 32); }

private:
    std::uint64_t FState;
};

struct TLetters {
    unsigned char SmallFirst, CapitalFirst, Count;
};

// Windows-1251 keeps the 32 Cyrillic capitals at 0xC0-0xDF and the small letters at 0xE0-0xFF.
constexpr TLetters Latin{'a', 'A', 26};
constexpr TLetters Cyrillic{0xE0, 0xC0, 32};

class TWriter {
public:
    TWriter(TKind Kind, qsizetype Bytes)
        : FKind(Kind), FText(Bytes, Qt::Uninitialized), FOut(FText.data()), FEnd(FOut + Bytes),
          FRandom(std::uint64_t(Kind) * 1000003u + std::uint64_t(Bytes)),
          FLetters(Kind == TKind::CyrillicWords ? Cyrillic : Latin),
          FBreak(Kind == TKind::LongLine  ? ""
                 : Kind == TKind::LfLines ? "\n"
                                          : "\r\n"),
          FMarks(MarkCount(Bytes)) {}

    QByteArray Run() {
        NewLine();
        qsizetype mark = 0;
        bool needle = false;
        while (true) {
            // The next token: a mark once its even share of the text has passed, the needle once
            // the end is near, else a random word.
            char word[32];
            // Whatever goes into `word` must fit its 32 bytes, the mark and the needle included.
            qsizetype length;
            const qsizetype at = FOut - FText.data();
            // Mark k is due at k/FMarks of the text. For 10 MiB there are 100000 marks, so they
            // fall due at bytes 0, 104, 209 and so on. With no marks the first test fails and the
            // division is not reached.
            if (mark < FMarks && at >= qsizetype(double(mark) * double(FText.size()) / double(FMarks))) {
                length = qsizetype(std::strlen(ReplaceMark));
                std::memcpy(word, ReplaceMark, size_t(length));
                ++mark;
            } else if (!needle && FEnd - FOut <= 200) {
                length = qsizetype(std::strlen(FindNeedle));
                std::memcpy(word, FindNeedle, size_t(length));
                needle = true;
            } else {
                length = RandomWord(word);
            }
            const qsizetype breakLength = qsizetype(std::strlen(FBreak));
            // Room for the word, one separator and the closing break; else the text is closed.
            if (length + 2 + breakLength > FEnd - FOut) break;
            std::memcpy(FOut, word, size_t(length));
            FOut += length;
            FLine += length;
            Separator();
        }
        // Filled to the exact length with letters, ending in a whole line break.
        const qsizetype breakLength = qsizetype(std::strlen(FBreak));
        // A text without line breaks has a break length of 0 and is filled with letters to its
        // last byte.
        while (FEnd - FOut > breakLength)
            *FOut++ = Small();
        // Copies what room is left, which is less than the whole break if the text itself is
        // shorter than one.
        std::memcpy(FOut, FBreak, size_t(FEnd - FOut));
        return FText;
    }

private:
    char Small() { return char(FLetters.SmallFirst + FRandom.Below(FLetters.Count)); }

    qsizetype RandomWord(char* Word) {
        // Gives 1 to 10 letters; the sum of two draws makes middling lengths more frequent than
        // the extremes.
        const int length = 1 + FRandom.Below(5) + FRandom.Below(6);
        for (int i = 0; i < length; ++i)
            Word[i] = Small();
        // The flag is cleared only here, so a mark or needle after a full stop leaves the capital
        // to the next random word.
        if (FCapital) Word[0] = char(FLetters.CapitalFirst + FRandom.Below(FLetters.Count));
        FCapital = false;
        return length;
    }

    void NewLine() {
        FLine = 0;
        // Targets run from 55 to 165 for WrapLines and from 20 to 100 otherwise. A break comes
        // only after a whole word, so a line can exceed its target.
        FLineTarget = FKind == TKind::WrapLines ? 55 + FRandom.Below(111) : 20 + FRandom.Below(81);
    }

    void Separator() {
        const int r = FRandom.Below(16);
        if (r == 0) {
            *FOut++ = '.';
            FCapital = true;
        } else if (r == 1) {
            *FOut++ = ',';
        }
        // An empty FBreak never passes this test, so that text stays one line with blanks between
        // its words.
        if (*FBreak && FLine >= FLineTarget) {
            const qsizetype n = qsizetype(std::strlen(FBreak));
            std::memcpy(FOut, FBreak, size_t(n));
            FOut += n;
            NewLine();
        } else {
            *FOut++ = ' ';
            ++FLine;
        }
    }

    TKind FKind;
    // FText, FOut and FEnd must stay in this order: members are initialized as declared, and each
    // of these is computed from the one before.
    QByteArray FText;
    char* FOut;
    char* const FEnd;
    TRandom FRandom;
    TLetters FLetters;
    const char* FBreak;
    qsizetype FMarks;
    qsizetype FLine = 0;
    qsizetype FLineTarget = 0;
    bool FCapital = true;
};

} // namespace

const char* KindName(TKind Kind) {
    switch (Kind) {
    case TKind::CrLfWords: return "crlf";
    case TKind::CyrillicWords: return "cyrillic";
    case TKind::LfLines: return "lf";
    case TKind::LongLine: return "longline";
    case TKind::Utf8Cyrillic: return "utf8";
    case TKind::Utf8CyrillicLf: return "utf8lf";
    case TKind::WrapLines: return "wrap";
    }
    return "?";
}

// One million marks per 100 MiB, rounded to the nearest: 1 MiB gets 10000, and a text of 52 bytes
// or fewer gets none.
qsizetype MarkCount(qsizetype Bytes) { return qsizetype(double(Bytes) * 1e6 / double(100 * MiB) + 0.5); }

QByteArray Generate(TKind Kind, qsizetype Bytes) {
    if (Bytes <= 0) return {};
    if (Kind == TKind::Utf8Cyrillic || Kind == TKind::Utf8CyrillicLf) {
        // Bytes is the length before conversion; the result is longer because each Cyrillic letter
        // takes two bytes in UTF-8.
        QByteArray utf8 = CodePage::AnsiToUtf8(TWriter(TKind::CyrillicWords, Bytes).Run());
        if (Kind == TKind::Utf8CyrillicLf) utf8.replace("\r\n", "\n");
        return utf8;
    }
    return TWriter(Kind, Bytes).Run();
}

QString EnsureFile(const QString& Dir, TKind Kind, qsizetype Bytes) {
    // The generator's version is in the name, so a changed generator never reuses an old file.
    const QString path = QStringLiteral("%1/%2-%3.v1.txt").arg(Dir, QLatin1String(KindName(Kind))).arg(Bytes);
    const QFileInfo info(path);
    const bool exact = Kind != TKind::Utf8Cyrillic && Kind != TKind::Utf8CyrillicLf;
    // The exact UTF-8 size is not known without generating the text, so for those kinds any size
    // above Bytes is accepted. The content is not compared.
    if (info.isFile() && (exact ? info.size() == Bytes : info.size() > Bytes)) return path;
    if (!QDir().mkpath(Dir)) return {};
    const QByteArray text = Generate(Kind, Bytes);
    // The text reaches its final name only on commit, so an interrupted write leaves no partial
    // file that the size test could accept. Any failure returns an empty path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) return {};
    return path;
}

} // namespace BenchGen
