// File > Print and Print Preview as the window runs them: the print dialog offers the selection
// only when there is one, the document's name heads the pages and names the job, the pages reach
// the printer chosen, a printer that cannot take them is said so; with no document both wait.
#include "platform/ActnList.h"
#include "platform/Printers.h"
#include "tests/app/SaveFixture.h"

#include <QFileInfo>

namespace {

class PrintCommandTest : public SaveFixture {
protected:
    // The next print dialog: records what it offered and prints into Pdf, or is cancelled.
    void AnswerPrintDialog(const QString& Pdf, TPrintRange Range = prAllPages) {
        Interaction.Dialogs.push_back([this, Pdf, Range](TCommonDialog& d) {
            auto& dialog = dynamic_cast<TPrintDialog&>(d);
            Offered = dialog.Options();
            Title = dialog.Printer()->Title();
            if (Pdf.isEmpty()) return false;
            dialog.Printer()->SetOutputFileName(Pdf);
            dialog.Printer()->SetPrintRange(Range);
            return true;
        });
    }
    TPrintDialogOptions Offered;
    QString Title;
};

TEST_F(PrintCommandTest, CtrlPOffersTheSelectionOnlyWhenThereIsOneAndPrintsToThePrinterChosen) {
    TDoc* doc = FileDoc(Path("notes.txt"), "one\r\ntwo\r\nthree");
    Form->Show();
    AnswerPrintDialog(QString());
    PressKey(Form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Offered, TPrintDialogOptions{poPageNums});
    EXPECT_EQ(Title, QStringLiteral("notes.txt"));
    EXPECT_FALSE(QFileInfo::exists(Path("all.pdf")));

    doc->Memo->SetSelection(5, 8);
    AnswerPrintDialog(Path("selection.pdf"), prSelection);
    PressKey(Form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Offered, (TPrintDialogOptions{poPageNums, poSelection}));
    EXPECT_GT(QFileInfo(Path("selection.pdf")).size(), 0);
    EXPECT_TRUE(Interaction.Messages.empty());
    EXPECT_FALSE(doc->Memo->Modified()) << "printing changed the document";
}

TEST_F(PrintCommandTest, APrinterThatCannotTakeThePagesIsSaidSo) {
    FileDoc(Path("notes.txt"), "text");
    AnswerPrintDialog(Path("no such folder/out.pdf"));
    Interaction.Answers.push_back(IDOK);
    Form->FilePrint1->Execute();
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, QStringLiteral("Cannot print the notes.txt file."));
    EXPECT_EQ(Interaction.Messages[0].Flags, MB_OK | MB_ICONERROR);
}

TEST_F(PrintCommandTest, ThePreviewDrawsThePagesOnItsPrinter) {
    FileDoc(Path("notes.txt"), "text");
    Interaction.Dialogs.push_back([this](TCommonDialog& d) {
        auto& preview = dynamic_cast<TPrintPreviewDialog&>(d);
        EXPECT_EQ(preview.Printer()->Title(), QStringLiteral("notes.txt"));
        // The preview asks for its pages as Qt's does, here onto a PDF.
        preview.Printer()->SetOutputFileName(Path("preview.pdf"));
        preview.OnPrint(&preview);
        return true;
    });
    Form->FilePrintPreview1->Execute();
    EXPECT_GT(QFileInfo(Path("preview.pdf")).size(), 0);
}

TEST_F(PrintCommandTest, WithNoDocumentPrintAndPreviewAreDisabled) {
    Form->FileClose1->Execute();
    Idle();
    EXPECT_FALSE(Form->FilePrint1->Enabled());
    EXPECT_FALSE(Form->FilePrintPreview1->Enabled());
    PressKey(Form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(Interaction.DialogsShown.empty());
}

} // namespace
