// A memo printed through the edit engine's printer into a PDF, and the PDF's text read back
// (pdftotext, from poppler-utils): every page headed by the document's name and its number, the
// text in order, wrapped as the memo wraps it, the selection alone when asked.
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "tests/support/MemoFixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrintTest : public MemoFixture {
protected:
    // Prints the memo into a PDF and gives the PDF's text, the pages in order.
    QString Printed(const TMemoPrintJob& Job) {
        const QString pdf = Dir.filePath(QStringLiteral("out%1.pdf").arg(++Count));
        TPrinter printer;
        printer.SetOutputFileName(pdf);
        EXPECT_TRUE(PrintMemo(printer, *Memo, Job));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(reader.waitForFinished(30000)) << "pdftotext (poppler-utils) did not run";
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }
    static QByteArray Lines(int Count) {
        QByteArray text;
        for (int i = 1; i <= Count; ++i)
            text += "line " + QByteArray::number(i) + " of the notes\r\n";
        return text;
    }
    QTemporaryDir Dir;
    int Count = 0;
};

TEST_F(PrintTest, EveryPageIsHeadedByTheNameAndItsNumberAndTheTextComesInOrder) {
    Memo->SetTextBuf(Lines(150));
    const QString text = Printed({QStringLiteral("notes.txt"), false});
    // pdftotext ends each page with a form feed.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    qsizetype at = 0;
    int next = 1;
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const QString first = pages[page].trimmed().section(QLatin1Char('\n'), 0, 0);
        EXPECT_TRUE(first.startsWith(QLatin1String("notes.txt"))) << first.toStdString();
        EXPECT_TRUE(first.endsWith(QStringLiteral("Page %1").arg(page + 1))) << first.toStdString();
        while (next <= 150 &&
               pages[page].indexOf(QStringLiteral("line %1 of the notes").arg(next), at) >= 0) {
            at = pages[page].indexOf(QStringLiteral("line %1 of the notes").arg(next), at);
            ++next;
        }
        at = 0;
    }
    EXPECT_EQ(next, 151) << "a line is missing or out of order";
}

TEST_F(PrintTest, TheSelectionAloneIsPrintedWhenAsked) {
    Memo->SetTextBuf(Lines(20));
    // From inside line 3 to inside line 5: "3 of the notes", line 4 whole, "line 5".
    const qsizetype start = Memo->LineIndex(2) + 5;
    Memo->SetSelection(start, Memo->LineIndex(4) + 6);
    const QString text = Printed({QStringLiteral("notes.txt"), true});
    EXPECT_TRUE(text.contains(QLatin1String("3 of the notes"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("line 3")))
        << "the line's start before the selection was printed";
    EXPECT_TRUE(text.contains(QLatin1String("line 4 of the notes")));
    EXPECT_FALSE(text.contains(QLatin1String("line 5 of"))) << "past the selection's end";
    EXPECT_FALSE(text.contains(QLatin1String("line 1 ")));
    EXPECT_TRUE(text.contains(QLatin1String("Page 1")));
    // Without a selection the whole text is printed, asked for the selection or not.
    Memo->SetSelStart(0);
    EXPECT_TRUE(Printed({QStringLiteral("notes.txt"), true}).contains(QLatin1String("line 20 of the notes")));
}

TEST_F(PrintTest, ALongLineIsWrappedOnPaperAsOnScreen) {
    // A line far wider than a page, of numbered words.
    QByteArray line;
    for (int i = 1; i <= 300; ++i)
        line += "word" + QByteArray::number(i) + ' ';
    Memo->SetTextBuf(line + "\r\nend");
    Memo->SetWordWrap(true);
    const QString wrapped = Printed({QStringLiteral("long.txt"), false});
    EXPECT_TRUE(wrapped.contains(QLatin1String("word300"))) << "the wrapped line was cut";
    EXPECT_TRUE(wrapped.contains(QLatin1String("end")));
    Memo->SetWordWrap(false);
    const QString cut = Printed({QStringLiteral("long.txt"), false});
    EXPECT_TRUE(cut.contains(QLatin1String("word1 ")));
    EXPECT_FALSE(cut.contains(QLatin1String("word300"))) << "an unwrapped line was wrapped on paper";
}

TEST_F(PrintTest, APrinterThatCannotTakeThePagesIsSaidSo) {
    Memo->SetTextBuf(Lines(3));
    TPrinter printer;
    printer.SetOutputFileName(Dir.filePath(QStringLiteral("no such folder/out.pdf")));
    EXPECT_FALSE(PrintMemo(printer, *Memo, {QStringLiteral("notes.txt"), false}));
}

} // namespace
