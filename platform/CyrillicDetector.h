#pragma once
// Which Cyrillic code page an 8-bit text is in, judged by its letters: each code page's reading of
// the bytes is scored by a model of Russian, Ukrainian, Belarusian, Bulgarian, Serbian and
// Macedonian text (letter bigrams per language, the case of letters, the characters beyond
// ASCII that are no letters), learned from real text (platform/CyrillicModel.inc, made by
// bench/detect/train.py). The best reading wins only when it is plainly better than the
// Windows-1251 one and reads as text; otherwise, and for a text without Cyrillic letters, the
// answer is Windows-1251, the program's own 8-bit text.

#include "platform/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>

namespace CyrillicDetector {

struct TJudgement {
    TTextEncoding Encoding = teAnsi; // the answer
    TTextEncoding Best = teAnsi;     // the best-scored reading, however weak the evidence
    int Letters = 0;                 // its Cyrillic letters in words of Cyrillic letters alone
    double Margin = 0;               // how far it is ahead of the Windows-1251 reading, in nats
    double Cost = 0;                 // its cost per character beyond ASCII, in nats
};

// Judges the bytes of a whole file; of a long one it reads only an excerpt (Excerpt).
TJudgement Judge(QByteArrayView Bytes);

// What is read of a file: all of a short one; of a long one its first 32 KiB and eight pieces of
// 4 KiB spread evenly over the rest.
QByteArray Excerpt(QByteArrayView Bytes);

// The model's reading of a text already in characters (UTF-8; a malformed part counts as U+FFFD):
// its cost in nats over the steps that touch a character beyond ASCII, those characters, and the
// Cyrillic letters among them in words of Cyrillic letters alone.
struct TScore {
    double Cost = 0;
    int Letters = 0;
    int High = 0;
};
TScore ScoreText(QByteArrayView Utf8);
// Whether a reading reads as text at all, and how far it must be ahead of another to count as
// plainly better: the rules Judge applies.
bool ReadsAsText(const TScore& Score);
double MarginNeeded(int Letters);

} // namespace CyrillicDetector
