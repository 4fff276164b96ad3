#pragma once
// The texts the benchmark opens, searches, replaces in, converts and types into. Each is fixed by
// its kind and size alone (a seeded generator whose sequence is the same on every platform), so
// figures from different days and machines compare.
//
// Every text carries two planted words that the random words can never form, since those hold
// no digits: the replace mark, spread evenly, one per 104.86 bytes (exactly 1,000,000 in
// 100 MiB), and the find needle once, within the text's last 200 bytes.

#include <QByteArray>
#include <QString>

namespace BenchGen {

enum class TKind {
    CrLfWords,     // ASCII words, lines of 20 to 100 characters, CR LF breaks
    CyrillicWords, // Windows-1251 Cyrillic words, CR LF breaks
    LfLines,       // ASCII words, LF breaks only (the program turns them into CR LF)
    LongLine,      // ASCII words on one line with no break at all
    // The Windows-1251 Cyrillic text of the same size, in UTF-8 (1.76 times the bytes), with its
    // CR LF breaks or with LF breaks: what Linux keeps.
    Utf8Cyrillic,
    Utf8CyrillicLf,
    WrapLines, // ASCII words, lines of 55 to 165 characters, CR LF breaks: text to wrap
};

inline constexpr qsizetype MiB = qsizetype(1) << 20;
inline constexpr const char* ReplaceMark = "mark42";
inline constexpr const char* FindNeedle = "needle99";

const char* KindName(TKind Kind); // "crlf", "cyrillic", "lf", "longline", "utf8", "utf8lf", "wrap"
// How often the replace mark stands in a text of this size.
qsizetype MarkCount(qsizetype Bytes);

QByteArray Generate(TKind Kind, qsizetype Bytes);

// Generate(Kind, Bytes) is Bytes long, except for the UTF-8 kinds, which are the Windows-1251
// Cyrillic text of Bytes in UTF-8.
// The text's file in Dir, written only when missing or of another length (writing 100 MiB costs
// more than most measurements). Empty when it cannot be written.
QString EnsureFile(const QString& Dir, TKind Kind, qsizetype Bytes);

} // namespace BenchGen
