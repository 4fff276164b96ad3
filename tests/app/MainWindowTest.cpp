// The main window and its document tabs, driven as the user drives them.
#include "tests/support/MainFormFixture.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Each test creates the form itself, since one of them has to pass files to it. Entry i of DocList
// belongs to tab i, and the tests check that the active tab, ActiveMemo and the caption agree. The
// form is shown just where mouse, typing or drops need a visible window.
class MainWindowTest : public MainFormFixture {
protected:
    // Returns the full path, as the caption shows it. The file object is closed on return, so the
    // bytes are on disk before the form opens the file. The folder and its files go away with the
    // fixture.
    QString MakeFile(const QString& Name, const QByteArray& Bytes = "text") {
        const QString path = Dir.filePath(Name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return path;
    }
    // Takes every document away the way closing its tab does.
    void RemoveAllDocuments() {
        while (!Form->DocList.empty()) {
            delete Form->DocList.back();
            Form->DocList.pop_back();
        }
        // Called by hand so that the form catches up with the empty list: the caption falls back
        // to the bare program name and ActiveMemo becomes null.
        Form->PageControl1Change(Form);
    }
    void Drop(const QList<QUrl>& Urls) {
        // The events just point at this object and do not own it, so it must live until both have
        // been delivered.
        QMimeData data;
        data.setUrls(Urls);
        QWidget* w = Form->Handle();
        const QPoint at(w->width() / 2, w->height() / 2);
        // The enter event goes before the drop, as in a real drag, where the window first has the
        // chance to accept what is offered.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
    }
    QTemporaryDir Dir;
};

TEST_F(MainWindowTest, StartsWithOneEmptyUntitledDocument) {
    CreateMainForm();
    ASSERT_EQ(Form->PageControl1->PageCount(), 1);
    EXPECT_EQ(TabCaption(0), QStringLiteral("Untitled1"));
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));
    EXPECT_EQ(Form->ActiveMemo, Form->DocList[0]->Memo);
    EXPECT_FALSE(Form->ActiveMemo->Modified());
}

TEST_F(MainWindowTest, ThreeCtrlNPressesGiveUntitled4Active) {
    CreateMainForm();
    for (int i = 0; i < 3; ++i) PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Form->PageControl1->PageCount(), 4);
    // Tabs count from 0 but names from 1, so tab 3 is Untitled4.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TabCaption(i), QStringLiteral("Untitled%1").arg(i + 1));
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled4"));
    EXPECT_EQ(Form->ActiveMemo, Form->DocList[3]->Memo);
}

TEST_F(MainWindowTest, FilesOnTheCommandLineOpenInOrderWithTheLastActive) {
    const QString a = MakeFile(QStringLiteral("first.txt"));
    // This name sorts before first.txt but is passed second, so the tabs must follow the order of
    // the arguments. Its blanks show that a name is not split.
    const QString b = MakeFile(QStringLiteral("a name with blanks.txt"));
    CreateMainForm({a, b});
    // Two pages, not three: no untitled document is added when files are given. The tabs carry
    // bare file names, while the caption carries the whole path.
    ASSERT_EQ(Form->PageControl1->PageCount(), 2);
    EXPECT_EQ(TabCaption(0), QStringLiteral("first.txt"));
    EXPECT_EQ(TabCaption(1), QStringLiteral("a name with blanks.txt"));
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - ") + b);
}

TEST_F(MainWindowTest, OpeningAFileUsesUpAnUntitledNumber) {
    CreateMainForm();
    // The name is put into the dialog beforehand, as if the user had chosen it there.
    Form->OpenDialog->SetFileName(MakeFile(QStringLiteral("x.txt")));
    Form->OpenFile();
    Form->FileNew1->Execute();
    // The first document took number 1 and the opened file used up 2 without showing it, so the
    // next new one is Untitled3.
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled3"));
}

TEST_F(MainWindowTest, NextAndPreviousFileWrapAround) {
    CreateMainForm();
    Form->FileNew1->Execute();
    Form->FileNew1->Execute();
    struct Case {
        const char* Name;
        int From;
        std::function<void()> Move;
        int To;
    };
    // With three documents the last index is 2, so next from 2 gives 0 and previous from 0 gives
    // 2. Qt reports Shift+Tab as Key_Backtab, hence that key in the last row.
    const std::vector<Case> cases = {
        {"Next File from the last", 2, [&] { Form->NextFile1Click(Form); }, 0},
        {"Previous File from the first", 0, [&] { Form->PreviousFile1Click(Form); }, 2},
        {"F6", 1, [&] { PressKey(Form, Qt::Key_F6); }, 2},
        {"Shift+F6", 0, [&] { PressKey(Form, Qt::Key_F6, Qt::ShiftModifier); }, 2},
        {"Ctrl+Tab in the memo", 2, [&] { PressKey(Form, Qt::Key_Tab, Qt::ControlModifier); }, 0},
        {"Ctrl+Shift+Tab in the memo", 0,
         [&] { PressKey(Form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->PageControl1->SetActivePageIndex(c.From);
        // The page was set from code, so the change handler is called by hand to bring ActiveMemo
        // and the caption to the starting tab before the move.
        Form->PageControl1Change(Form);
        // The Ctrl+Tab rows are about keys pressed in the memo, so the starting document's memo
        // needs the focus.
        Form->ActiveMemo->SetFocus();
        c.Move();
        EXPECT_EQ(ActiveIndex(), c.To);
        EXPECT_EQ(Form->ActiveMemo, Form->DocList[std::size_t(c.To)]->Memo);
        EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled%1").arg(c.To + 1));
    }
}

TEST_F(MainWindowTest, WithOneTabNextAndPreviousChangeNothing) {
    CreateMainForm();
    // The change handler rewrites the caption, so the marker survives only if it did not run.
    Form->SetCaption(QStringLiteral("marker"));
    Form->NextFile1Click(Form);
    Form->PreviousFile1Click(Form);
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(Form->Caption(), QStringLiteral("marker")) << "no change handler ran";
}

TEST_F(MainWindowTest, ClickingATabMakesItActiveAndNamesItInTheCaption) {
    CreateMainForm();
    Form->FileNew1->Execute();
    // The tab bar must be laid out before tabRect gives a place to click. The new document is
    // active here, so clicking tab 0 is a real change.
    Form->Show();
    QTabBar* bar = Form->PageControl1->TabWidget()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(Form->ActiveMemo, Form->DocList[0]->Memo);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));
}

TEST_F(MainWindowTest, ThreeDroppedFilesOpenAfterTheExistingTabsWithTheLastActive) {
    CreateMainForm();
    Form->Show();
    const QString a = MakeFile(QStringLiteral("a.txt")), b = MakeFile(QStringLiteral("b.txt")),
                  c = MakeFile(QStringLiteral("c.txt"));
    Drop({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
    // The untouched Untitled1 keeps index 0 and is not replaced; the dropped files take 1 to 3 in
    // the order of the list.
    ASSERT_EQ(Form->PageControl1->PageCount(), 4);
    EXPECT_EQ(TabCaption(1), QStringLiteral("a.txt"));
    EXPECT_EQ(TabCaption(2), QStringLiteral("b.txt"));
    EXPECT_EQ(TabCaption(3), QStringLiteral("c.txt"));
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - ") + c);
}

TEST_F(MainWindowTest, ADropOfAnythingButLocalFilesIsIgnored) {
    CreateMainForm();
    Form->Show();
    // The drop does carry a URL, but one with no local path, so no tab may be added.
    Drop({QUrl(QStringLiteral("https://example.invalid/remote.txt"))});
    EXPECT_EQ(Form->PageControl1->PageCount(), 1);
}

TEST_F(MainWindowTest, MenuStatesFollowWhetherADocumentIsOpen) {
    CreateMainForm();
    // Opening the menus is what refreshes their items, so both clicks and the popup come before
    // the states are read. The same lambda runs with and without a document, so the same items are
    // checked both ways.
    auto enabledStates = [&] {
        std::vector<bool> states;
        Form->Edit1->Click();
        Form->View1->Click();
        Form->ConvertMnu->Popup(0, 0);
        for (TMenuItem* i : {Form->TimeDate1, Form->NextFile1, Form->PreviousFile1, Form->WordWrap1})
            states.push_back(i->Enabled());
        for (TMenuItem* i : Form->ConvertItems()) states.push_back(i->Enabled());
        return states;
    };
    for (bool s : enabledStates()) EXPECT_TRUE(s);
    RemoveAllDocuments();
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora"));
    EXPECT_EQ(Form->ActiveMemo, nullptr);
    for (bool s : enabledStates()) EXPECT_FALSE(s);
}

TEST_F(MainWindowTest, TheViewMenuShowsTheToolBarsAndWordWrapsState) {
    CreateMainForm();
    Form->ActiveMemo->SetWordWrap(true);
    // Band 1 carries the tool bar, so hiding it must clear that item's tick while Word Wrap's is
    // set. Both changes bypass the menu, so the ticks must come from the actual state when View is
    // clicked.
    Form->CoolBar1->Bands()->Items(1)->SetVisible(false);
    Form->View1->Click();
    EXPECT_FALSE(Form->Toolbar1->Checked());
    EXPECT_TRUE(Form->WordWrap1->Checked());
}

TEST_F(MainWindowTest, ANewDocumentTakesTheEditorFontAndStartsWithoutWordWrap) {
    CreateMainForm();
    // The editor font is kept in the font dialog, and a new document takes it from there.
    Form->FontDialog->Font()->SetName(QStringLiteral("DejaVu Sans Mono"));
    Form->FontDialog->Font()->SetHeight(-17);
    // Switched on in the first document to show that the new one does not take it over.
    Form->ActiveMemo->SetWordWrap(true);
    Form->FileNew1->Execute();
    EXPECT_EQ(Form->ActiveMemo->Font()->Name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Form->ActiveMemo->Font()->Height(), -17);
    EXPECT_FALSE(Form->ActiveMemo->WordWrap());
    EXPECT_EQ(Form->ActiveMemo->PopupMenu(), Form->PopupMenu1);
}

TEST_F(MainWindowTest, TheMemoTakesTypingAndShortcutsAreNotTyped) {
    CreateMainForm();
    Form->Show();
    Form->ActiveMemo->SetFocus();
    // The keys go to the window, not to the editor, so they reach the memo through the focus, as
    // real typing does.
    for (char c : {'H', 'i'}) QTest::keyClick(Form->Handle()->windowHandle(), c);
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N has made the second document active, so the first is read through DocList. "Hi" with
    // no "n" after it shows that the shortcut left no character behind.
    EXPECT_EQ(Form->DocList[0]->Memo->GetTextBuf(), QByteArray("Hi"));
    EXPECT_TRUE(Form->DocList[0]->Memo->Modified());
    EXPECT_EQ(Form->PageControl1->PageCount(), 2);
}

} // namespace
