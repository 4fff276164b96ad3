#pragma once
// Deterministic texts for the benchmarks: lines of words in Latin or in Windows-1251 Cyrillic
// letters, with CR LF or LF line breaks. The same spec always gives the same bytes, so runs on
// different days compare.

#include <QByteArray>
#include <QString>

namespace BenchText {

enum class TScript { Latin, Cyrillic };
enum class TBreaks { CrLf, Lf };

struct TTextSpec {
    qsizetype Bytes = 0; // the exact length of the text
    TScript Script = TScript::Latin;
    TBreaks Breaks = TBreaks::CrLf;
    int MeanLineLength = 60; // lines vary from half to one and a half times this
    unsigned Seed = 1;
};

QByteArray Generate(const TTextSpec& Spec);

// Writes the text to `Path` unless a file of that length is already there (generating and
// writing 100 MiB costs more than the measurement itself). False when it cannot be written.
bool EnsureFile(const QString& Path, const TTextSpec& Spec);

} // namespace BenchText
