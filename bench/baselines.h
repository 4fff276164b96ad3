#pragma once
// The two bare widgets every figure is compared with: a QPlainTextEdit given the decoded text
// with setPlainText, and a QsciScintilla filled the tuned way (a document sized for the text,
// modification events and undo off while filling). Each does the benchmark's work with no more
// than its own documented calls.

#include "bench/measure.h"
#include "bench/workloads.h"

#include <memory>

namespace Bench {

class TBare {
public:
    virtual ~TBare() = default;
    virtual QWidget* Widget() = 0;
    // The file's Windows-1251 bytes, decoded and set as the whole text.
    virtual void Load(const QByteArray& Ansi) = 0;
    virtual bool FindFromStart(const QByteArray& Text) = 0;
    // Replace All from the start; returns the number of replacements.
    virtual qsizetype ReplaceAll(const QByteArray& Text, const QByteArray& By) = 0;
    // The whole text out, converted, and set anew.
    virtual void Convert(int Tag) = 0;
    virtual void GoToEnd() = 0;
    virtual qsizetype Length() = 0;
};

std::unique_ptr<TBare> MakeBare(TWidget Widget);
void ShowBare(TBare& Bare, QSize Size);
// Measures Request's work on the bare widget it names, in this process.
TOutcome BareWork(const TRequest& Request);

} // namespace Bench
