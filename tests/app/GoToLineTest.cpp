// Search > Go to Line: the dialog shows the line count, takes only a line of the document, and the
// caret goes to the start of the line chosen, in view.
#include "app/GoToLine.h"
#include "platform/ActnList.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/MainFormFixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

class GoToLineTest : public MainFormFixture {
protected:
    // A document of Lines lines, "line 1" to "line N", each ended by a line break but the last;
    // the caret at the start of line Current (from 1).
    void OpenLines(int Lines, int Current) {
        CreateMainForm();
        QByteArray text;
        for (int i = 1; i <= Lines; ++i)
            text += "line " + QByteArray::number(i) + (i < Lines ? "\r\n" : "");
        Memo()->SetTextBuf(text);
        Memo()->SetCaretPos(QPoint(3, Current - 1));
        Form->Show();
    }
    // Ctrl+G, the dialog answered by Step.
    void GoToLine(std::function<int(TGoToLineF&)> Step) {
        Interaction.Forms.push_back([Step](TCustomForm& f) { return Step(dynamic_cast<TGoToLineF&>(f)); });
        PressKey(Form, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(Interaction.Forms.empty()) << "Ctrl+G showed no dialog";
    }
};

TEST_F(GoToLineTest, TheDialogShowsTheLineCountAndTakesOnlyALineOfTheDocument) {
    OpenLines(250, 7);
    GoToLine([](TGoToLineF& box) {
        EXPECT_EQ(box.Caption(), QStringLiteral("Go to Line"));
        EXPECT_EQ(box.Prompt->Caption(), QStringLiteral("&Line number (1 to 250):"));
        EXPECT_EQ(box.LineEdit->Text(), QStringLiteral("7"));
        EXPECT_EQ(box.LineEdit->SelLength(), 1) << "the current line is selected, so typing replaces it";
        for (const char* refused : {"", "0", "251", "00", "99999999999999999999"}) {
            SCOPED_TRACE(refused);
            box.LineEdit->SetText(QLatin1String(refused));
            EXPECT_FALSE(box.OkBtn->Enabled());
            EXPECT_EQ(box.Line(), 0);
        }
        // What is not a digit is not taken at all.
        box.LineEdit->SetText(QString());
        QTest::keyClicks(box.LineEdit->Editor(), QStringLiteral("-2x5"));
        EXPECT_EQ(box.LineEdit->Text(), QStringLiteral("25"));
        // Enter does nothing while the number is out of range, and accepts one in range.
        box.Show();
        box.LineEdit->SetText(QStringLiteral("300"));
        QTest::keyClick(box.Handle()->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(box.ModalResult(), mrNone);
        box.LineEdit->SetText(QStringLiteral("0250"));
        EXPECT_TRUE(box.OkBtn->Enabled());
        QTest::keyClick(box.Handle()->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(box.ModalResult(), mrOk);
        return box.ModalResult();
    });
    EXPECT_EQ(Memo()->CaretPos(), QPoint(0, 249));
    EXPECT_EQ(Memo()->SelLength(), 0);
}

TEST_F(GoToLineTest, TheCaretGoesToTheLinesStartInViewAndCancelLeavesItWhereItWas) {
    OpenLines(5000, 1);
    for (int line : {4321, 2, 5000}) {
        SCOPED_TRACE(line);
        GoToLine([line](TGoToLineF& box) {
            box.LineEdit->SetText(QString::number(line));
            return mrOk;
        });
        EXPECT_EQ(Memo()->CaretPos(), QPoint(0, line - 1));
        EXPECT_EQ(Memo()->SelStart(), Memo()->LineIndex(line - 1));
        const qsizetype first = Memo()->FirstVisibleLine();
        const qsizetype shown = Memo()->Editor()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        EXPECT_LE(first, line - 1);
        EXPECT_GT(first + shown, line - 1) << "the line is not in view";
    }
    GoToLine([](TGoToLineF& box) {
        box.LineEdit->SetText(QStringLiteral("10"));
        return mrCancel;
    });
    EXPECT_EQ(Memo()->CaretPos(), QPoint(0, 4999));
}

TEST_F(GoToLineTest, WithNoDocumentTheCommandIsDisabled) {
    CreateMainForm();
    Form->FileClose1->Execute();
    Idle();
    EXPECT_FALSE(Form->SearchGoToLine1->Enabled());
    PressKey(Form, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(Interaction.DialogsShown.empty());
}

} // namespace
