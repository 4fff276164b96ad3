#pragma once
// The edit engine's own printer for a memo: each page headed by the document's name on the left
// and its number on the right, over a rule, the text below.

#include <Qsci/qsciprinter.h>

class MemoPrinter : public QsciPrinter {
public:
    MemoPrinter();
    void formatPage(QPainter& Painter, bool Drawing, QRect& Area, int Page) override;

    QString Header;
};
