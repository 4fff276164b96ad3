// The memo's printing: the edit engine lays the text out on the printer's pages itself; the
// header is drawn on each page before it.
#include "platform/qt/MemoPrinter.h"
#include "platform/qt/MemoHandle.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

MemoPrinter::MemoPrinter() : QsciPrinter(QPrinter::HighResolution) {}

void MemoPrinter::formatPage(QPainter& Painter, bool Drawing, QRect& Area, int Page) {
    QFont font = Painter.font();
    font.setPointSizeF(9);
    const QFontMetrics metrics(font, Painter.device());
    const int height = metrics.height();
    const int gap = height / 2;
    if (Drawing) {
        Painter.save();
        Painter.setFont(font);
        Painter.setPen(Qt::black);
        const QRect line(Area.left(), Area.top(), Area.width(), height);
        const QString number = QCoreApplication::translate("TPrinter", "Page %1").arg(Page);
        const int numberWidth = metrics.horizontalAdvance(number);
        const QString name =
            metrics.elidedText(Header, Qt::ElideMiddle, std::max(0, Area.width() - numberWidth - 2 * height));
        Painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, name);
        Painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, number);
        const int rule = Area.top() + height + gap / 2;
        Painter.drawLine(Area.left(), rule, Area.right(), rule);
        Painter.restore();
    }
    Area.setTop(Area.top() + height + gap);
}

bool MemoHandle::Print(MemoPrinter& Printer, bool SelectionOnly) {
    // In the font and wrapped as shown; black on white paper, whatever the screen's colours. The
    // view's zoom is the screen's alone.
    Printer.setWrapMode(wrapMode());
    Printer.setMagnification(0);
    // The painter is begun here: the engine's printer reports a printer that cannot take the
    // pages (a PDF that cannot be written) as a success.
    const auto print = [&Printer](QsciScintillaBase* Text) {
        QPainter painter;
        if (!painter.begin(&Printer)) return false;
        const bool printed = Printer.printRange(Text, painter) != 0;
        return painter.end() && printed;
    };
    if (!SelectionOnly || Sci(SCI_GETSELECTIONEMPTY)) {
        Sci(SCI_SETPRINTCOLOURMODE, SC_PRINT_BLACKONWHITE);
        return print(this);
    }
    // The selection alone, from its first character to its last, as a text of its own in the same
    // form: the engine prints whole lines only.
    MemoHandle selection;
    selection.setWrapMode(wrapMode());
    selection.ApplyFont(font(), color(), paper());
    selection.SetTextForm(FUnicode ? teUtf8 : teAnsi);
    const qsizetype start = Sci(SCI_GETSELECTIONSTART), end = Sci(SCI_GETSELECTIONEND);
    if (!selection.SetUtf8Text(QByteArrayView(RangePointer(start, end - start), end - start), false))
        return false;
    selection.Sci(SCI_SETPRINTCOLOURMODE, SC_PRINT_BLACKONWHITE);
    return print(&selection);
}
