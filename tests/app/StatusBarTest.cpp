// The status bar's figures at the idle moment after each change: the caret's line and column from
// 1, the selection's characters with a line break as one, the format, "Modified", nothing with no
// document; and whether it is shown, stored on its own.
#include "platform/StatusBar.h"
#include "platform/ActnList.h"
#include "platform/StdCtrls.h"
#include "tests/support/MainFormFixture.h"

#include <QLabel>
#include <QSettings>
#include <QTest>

namespace {

class StatusBarTest : public MainFormFixture {
protected:
    QStringList Shown() {
        Idle();
        QStringList texts;
        for (int i = 0; i < Form->StatusBar1->Panels()->Count(); ++i)
            texts << Form->StatusBar1->ShownText(i);
        return texts;
    }
};

TEST_F(StatusBarTest, TheFiguresFollowTheCaretTheSelectionAndTheDocument) {
    CreateMainForm();
    // CR LF breaks, the memo's own: two positions each, one character to the user.
    Memo()->SetTextBuf("first\r\nsecond line\r\n\r\nlast");
    Memo()->SetModified(false);
    struct Case {
        qsizetype Start, Length;
        QStringList Expected;
    };
    const Case cases[] = {
        {0, 0, {"Line 1, Column 1", "", "Windows-1251", "CR LF", ""}},
        {5, 0, {"Line 1, Column 6", "", "Windows-1251", "CR LF", ""}},
        {7, 0, {"Line 2, Column 1", "", "Windows-1251", "CR LF", ""}},
        {9, 4, {"Line 2, Column 7", "4 selected", "Windows-1251", "CR LF", ""}},
        // "st", the break, "second line", the break, the empty line's break, "la".
        {3, 21, {"Line 4, Column 3", "18 selected", "Windows-1251", "CR LF", ""}},
        {20, 0, {"Line 3, Column 1", "", "Windows-1251", "CR LF", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        Memo()->SetSelection(c.Start, c.Start + c.Length);
        EXPECT_EQ(Shown(), c.Expected);
    }
    PressKey(Form, Qt::Key_X);
    EXPECT_EQ(Shown(), (QStringList{"Line 3, Column 2", "", "Windows-1251", "CR LF", "Modified"}));
    Memo()->Lines()->SetEncoding(teUtf8);
    Memo()->Lines()->SetLineBreak(lbLf);
    EXPECT_EQ(Shown(), (QStringList{"Line 3, Column 2", "", "UTF-8", "LF", "Modified"}));
    Memo()->SetModified(false);
    Form->FileClose1->Execute();
    EXPECT_EQ(Shown(), (QStringList{"", "", "", "", ""}));
}

TEST_F(StatusBarTest, AColumnCountsCharactersAndIsCheapAtTheEndOfALongLine) {
    CreateMainForm();
    Memo()->Lines()->SetEncoding(teUtf8);
    // Two bytes a character in the engine, a million of them on one line.
    QByteArray line;
    for (int i = 0; i < 1000000; ++i)
        line += "\xD0\xB6";
    Memo()->SetTextBuf("a\r\n" + line);
    Memo()->SetSelStart(Memo()->GetTextLen());
    EXPECT_EQ(Shown().first(), QStringLiteral("Line 2, Column 1000001"));
    // Shown whole, not cut off at the panel's width (made narrow here, so that any font shows it).
    Form->StatusBar1->Panels()->Items(0)->SetWidth(40);
    Form->Show();
    QCoreApplication::processEvents();
    const auto* panel = Form->StatusBar1->Handle()->findChild<QLabel*>(QStringLiteral("Panel0"));
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()));
}

TEST_F(StatusBarTest, ViewStatusBarHidesItAndTheChoiceIsStoredOnItsOwn) {
    CreateMainForm();
    Idle();
    EXPECT_TRUE(Form->StatusBar1->Visible());
    EXPECT_TRUE(Form->ViewStatusBar1->Checked());
    Form->ViewStatusBar1->Execute();
    Idle();
    EXPECT_FALSE(Form->StatusBar1->Visible());
    EXPECT_FALSE(Form->ViewStatusBar1->Checked());
    Form->Close();
    ASSERT_TRUE(QTest::qWaitFor([] { return MainF == nullptr; }));
    Form = nullptr;
    QSettings file(ConfigFolder.path() + QStringLiteral("/Scribora/Scribora.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("View/StatusBar")).toString(), QStringLiteral("0"));
    CreateMainForm();
    EXPECT_FALSE(Form->StatusBar1->Visible());
}

} // namespace
