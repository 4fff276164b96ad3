// The main window and its document tabs, driven as the user drives them.
#include "components/kelMenuBar.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/ShellAPI.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/MainFormFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <utility>

namespace {

// Runs the main form in-process and checks that its tab strip, window caption and active memo
// agree after keys, clicks, drops, menu commands and command-line files. A test builds the form
// with CreateMainForm first, since Form is used directly afterwards, then acts and reads the state
// back through DocList, PageControl1 and ActiveMemo. Dropped files open from a posted message, so
// their tabs appear only after DeliverPosted has run. Questions the form asks are answered from
// Interaction.Answers, which has to be filled before the step that asks.
class MainWindowTest : public MainFormFixture {
protected:
    // The local QFile closes as the function returns, which flushes the bytes, so the returned
    // path can be opened at once. A name used twice in one test overwrites the earlier file.
    QString MakeFile(const QString& Name, const QByteArray& Bytes = "text") {
        const QString path = Dir.filePath(Name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return path;
    }
    // Takes every document away the way closing its tab does.
    void RemoveAllDocuments() {
        // The loop ends only because Free takes the document out of DocList; going from the back
        // leaves the indexes of the rest unchanged.
        while (!Form->DocList.empty()) {
            Form->DocList.Free(Form->DocList.back());
        }
        // Freeing a document raises no change event, so the handler is called by hand; it brings
        // the caption back to the bare program name once no tab is left.
        Form->PageControl1Change(Form);
    }
    // Drops and then runs the posted work, so the files are open on return. DropOn's result is
    // discarded here; tests that need it, or the state between the two steps, call DropOn
    // themselves.
    void Drop(const QList<QUrl>& Urls) {
        DropOn(Form->Handle(), Urls);
        DeliverPosted();
    }
    // GoogleTest builds a new fixture object for each test, so equal file names in different tests
    // do not meet; the folder and its files go with the object.
    QTemporaryDir Dir;
};

TEST_F(MainWindowTest, StartsWithOneEmptyUntitledDocument) {
    CreateMainForm();
    ASSERT_EQ(Form->PageControl1->PageCount(), 1);
    EXPECT_EQ(TabCaption(0), QStringLiteral("Untitled1"));
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));
    EXPECT_EQ(Form->ActiveMemo(), Form->DocList[0]->Memo);
    EXPECT_FALSE(Form->ActiveMemo()->Modified());
}

TEST_F(MainWindowTest, ThreeCtrlNPressesGiveUntitled4Active) {
    CreateMainForm();
    // The start-up document has number 1, so the three presses add Untitled2, 3 and 4 at indexes
    // 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Form->PageControl1->PageCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(TabCaption(i), QStringLiteral("Untitled%1").arg(i + 1));
    EXPECT_EQ(ActiveIndex(), 3);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled4"));
    EXPECT_EQ(Form->ActiveMemo(), Form->DocList[3]->Memo);
}

TEST_F(MainWindowTest, FilesOnTheCommandLineOpenInOrderWithTheLastActive) {
    const QString a = MakeFile(QStringLiteral("first.txt"));
    const QString b = MakeFile(QStringLiteral("a name with blanks.txt"));
    CreateMainForm({a, b});
    // Two pages, not three: with files given, no empty Untitled1 is made beside them.
    ASSERT_EQ(Form->PageControl1->PageCount(), 2);
    EXPECT_EQ(TabCaption(0), QStringLiteral("first.txt"));
    EXPECT_EQ(TabCaption(1), QStringLiteral("a name with blanks.txt"));
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - ") + b);
}

TEST_F(MainWindowTest, OpeningAFileUsesUpAnUntitledNumber) {
    CreateMainForm();
    // The dialog is not shown; OpenFile takes the name set here. The start-up document used number
    // 1 and the opened file uses 2, so the New that follows gives Untitled3.
    Form->OpenDialog->SetFileName(MakeFile(QStringLiteral("x.txt")));
    Form->OpenFile();
    Form->FileNew1->Execute();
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
    // With three tabs the indexes run 0 to 2: forward from 2 wraps to 0 and back from 0 wraps to
    // 2, while F6 from 1 to 2 is a plain step.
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
        // Setting the page from code raises no change event, so the handler is called to make the
        // caption match From before the move.
        Form->PageControl1Change(Form);
        Form->ActiveMemo()->SetFocus();
        c.Move();
        EXPECT_EQ(ActiveIndex(), c.To);
        EXPECT_EQ(Form->ActiveMemo(), Form->DocList[std::size_t(c.To)]->Memo);
        // Index and number differ by one because no tab was closed: index 2 is Untitled3.
        EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled%1").arg(c.To + 1));
    }
}

TEST_F(MainWindowTest, WithOneTabNextAndPreviousChangeNothing) {
    CreateMainForm();
    // The change handler rewrites the caption, so a surviving marker proves it did not run; the
    // index alone would be 0 either way.
    Form->SetCaption(QStringLiteral("marker"));
    Form->NextFile1Click(Form);
    Form->PreviousFile1Click(Form);
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(Form->Caption(), QStringLiteral("marker")) << "no change handler ran";
}

TEST_F(MainWindowTest, ClickingATabMakesItActiveAndNamesItInTheCaption) {
    CreateMainForm();
    Form->FileNew1->Execute();
    Form->Show();
    QTabBar* bar = Form->PageControl1->TabWidget()->tabBar();
    // New left tab 1 active, so clicking tab 0 is a real change. The rectangle is read after Show,
    // when the tab bar has been laid out.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_EQ(Form->ActiveMemo(), Form->DocList[0]->Memo);
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - Untitled1"));
}

TEST_F(MainWindowTest, ATabShowsItsNameAsItIsTakesNoAccessKeyAndALongOneIsShortened) {
    CreateMainForm();
    // 120 + 1 + 116 + 4 makes 241 characters, under the usual 255-byte limit for one file name.
    const QString longName = QString(120, u'n') + u'-' + QString(116, u'm') + QStringLiteral(".txt");
    // The "&" stands before h and f, the letters of the "&Help" and "&File" menus, so a tab that
    // took an access key would compete for Alt+H or Alt+F.
    const QString help = MakeFile(QStringLiteral("&help.txt")),
                  file = MakeFile(QStringLiteral("my&file.txt")), big = MakeFile(longName);
    Form->SetBounds(100, 100, 700, 400);
    Drop({QUrl::fromLocalFile(help), QUrl::fromLocalFile(file), QUrl::fromLocalFile(big)});
    Form->Show();
    ASSERT_EQ(Form->PageControl1->PageCount(), 4);
    EXPECT_EQ(TabCaption(1), QStringLiteral("&help.txt"));

    // Alt and the letter after a name's "&" is the menu bar's, not a jump to that tab.
    auto* bar = static_cast<TToolBar*>(Form->KelMenuBar1);
    for (const auto& [key, menu] : {std::pair{Qt::Key_H, "&Help"}, std::pair{Qt::Key_F, "&File"}}) {
        SCOPED_TRACE(menu);
        PressKey(Form, key, Qt::AltModifier);
        // The long name was dropped last, so tab 3 is active; a jump by access key would show as 1
        // for H or 2 for F.
        EXPECT_EQ(ActiveIndex(), 3);
        ASSERT_NE(bar->TrackedButton(), nullptr);
        EXPECT_EQ(bar->TrackedButton()->Caption(), QString::fromLatin1(menu));
        // Ends tracking before the next key, so the F pass does not start with the Help button
        // still tracked.
        bar->EndMenuTracking();
    }

    // The long name takes no more than a tab of its own width, the whole name in its hint; the
    // short ones need none.
    QTabBar* tabs = Form->PageControl1->TabWidget()->tabBar();
    const QFontMetrics metrics(tabs->font());
    // Measured in the tab bar's own font, so the bound holds whatever font the desktop gives.
    EXPECT_LT(tabs->tabRect(3).width(), metrics.horizontalAdvance(longName) / 3);
    EXPECT_LT(tabs->tabRect(3).width(), tabs->width() / 2);
    EXPECT_TRUE(tabs->tabToolTip(3).contains(longName)) << tabs->tabToolTip(3).toStdString();
    EXPECT_TRUE(tabs->tabToolTip(2).isEmpty());
    // A name that looks like markup is shown in the hint as it is.
    const QString marked = QStringLiteral("<b>") + longName + QStringLiteral("</b>");
    Form->DocList[3]->Sheet->SetCaption(marked);
    // Qt would render a hint that looks like rich text, so the tags must arrive escaped, "<b>" as
    // "&lt;b&gt;", to be read literally.
    EXPECT_TRUE(tabs->tabToolTip(3).contains(marked.toHtmlEscaped()));
}

TEST_F(MainWindowTest, ThreeDroppedFilesOpenAfterTheExistingTabsWithTheLastActive) {
    CreateMainForm();
    Form->Show();
    const QString a = MakeFile(QStringLiteral("a.txt")), b = MakeFile(QStringLiteral("b.txt")),
                  c = MakeFile(QStringLiteral("c.txt"));
    Drop({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(c)});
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
    Drop({QUrl(QStringLiteral("https://example.invalid/remote.txt"))});
    EXPECT_EQ(Form->PageControl1->PageCount(), 1);
}

TEST_F(MainWindowTest, FilesDroppedAnywhereOnTheWindowOpen) {
    CreateMainForm();
    Form->Show();
    struct Case {
        const char* Name;
        // Looked up when its case runs, not when the table is built, because each drop before it
        // changes the active memo.
        std::function<QWidget*()> Target;
    };
    const std::vector<Case> cases = {
        {"the text area", [&] { return Form->ActiveMemo()->Editor()->viewport(); }},
        {"the tab strip", [&] { return Form->PageControl1->TabWidget()->tabBar(); }},
        {"the tool bar", [&] { return Form->ToolBar->Handle(); }},
        {"the menu bar", [&] { return Form->KelMenuBar1->Handle(); }},
        {"the window", [&] { return Form->Handle(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = MakeFile(QStringLiteral("dropped%1.txt").arg(++n));
        EXPECT_TRUE(DropOn(c.Target(), {QUrl::fromLocalFile(path)})) << "the drop was refused";
        DeliverPosted();
        // The start-up tab plus one for each drop so far: after the third case, 1 + 3 = 4.
        ASSERT_EQ(Form->PageControl1->PageCount(), 1 + n);
        EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - ") + path);
        EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("text"));
    }
}

TEST_F(MainWindowTest, ADropIsFinishedBeforeItsFilesOpenAndLongPathsAreTakenWhole) {
    CreateMainForm();
    Form->Show();
    // Folders of 60 characters until the path is past 300: each name is short enough for the
    // file system, the whole is longer than any fixed name buffer.
    QString folder = Dir.path();
    // Each pass adds 61 characters, the slash included, so a 20-character start grows to 264, then
    // 325, and stops there.
    while (folder.size() < 300)
        folder += QLatin1Char('/') + QString(60, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString present = folder + QStringLiteral("/present.txt");
    const QString missing = folder + QStringLiteral("/missing.txt");
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("long");
    // Closed by hand because f lives until the test ends, and the bytes must be in the file before
    // the drop opens it.
    f.close();

    EXPECT_TRUE(DropOn(Form->ActiveMemo()->Editor()->viewport(),
                       {QUrl::fromLocalFile(present), QUrl::fromLocalFile(missing)}));
    EXPECT_EQ(Form->PageControl1->PageCount(), 1) << "the files were opened inside the drop";
    EXPECT_TRUE(Interaction.Messages.empty()) << "a question was asked inside the drop";
    // Answers the question about the missing file. No takes its new tab away again, which leaves
    // the start-up tab and present.txt: two pages.
    Interaction.Answers = {IDNO};
    DeliverPosted();
    ASSERT_EQ(Form->PageControl1->PageCount(), 2);
    EXPECT_EQ(TabCaption(1), QStringLiteral("present.txt"));
    EXPECT_EQ(Form->DocList[1]->FileName, present);
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("long"));
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, QStringLiteral("Cannot find the ") + missing +
                                                QStringLiteral(" file.\nDo you want to create a new file?"));
}

// The window releases the drop once its files are open; the message then goes on to the inherited
// handling, which must not be handed the released handle.
TEST_F(MainWindowTest, TheDropMessageGoesOnWithoutTheHandleItReleased) {
    CreateMainForm();
    const QString path = MakeFile(QStringLiteral("dropped.txt"));
    TMessage message;
    message.Msg = WM_DROPFILES;
    // Allocated with new and not deleted here: the window that handles the message releases it.
    message.WParam = reinterpret_cast<WPARAM>(new TDropHandle{{path}});
    Form->Dispatch(message);
    EXPECT_EQ(Form->DocList.back()->FileName, path);
    EXPECT_EQ(message.WParam, WPARAM(0));
}

TEST_F(MainWindowTest, TypedTextReachesTheActiveDocumentWhateverMadeItActive) {
    CreateMainForm();
    Form->Show();
    auto typeAndCheck = [&](char Letter, const QString& Active) {
        // The key goes to the top-level window, not to a memo, so it lands wherever the focus
        // really is; that is what each step puts to the test.
        QTest::keyClick(Form->Handle()->windowHandle(), Letter);
        EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora - ") + Active);
        ASSERT_NE(Form->ActiveMemo(), nullptr);
        EXPECT_TRUE(Form->ActiveMemo()->GetTextBuf().endsWith(Letter)) << "typed text went nowhere";
    };
    struct Step {
        const char* Name;
        std::function<void()> Do;
        const char* Active;
    };
    // The steps run in order on one form and build on each other. Closing Untitled2 does not free
    // its number, so the next New gives Untitled3, and the one after Close All gives Untitled4.
    const std::vector<Step> steps = {
        {"start-up", [] {}, "Untitled1"},
        {"New", [&] { PressKey(Form, Qt::Key_N, Qt::ControlModifier); }, "Untitled2"},
        {"closing a changed tab without saving",
         [&] {
             // Untitled2 holds the letter typed in the step before, so closing it asks whether to
             // save.
             Interaction.Answers = {IDNO};
             PressKey(Form, Qt::Key_F4, Qt::ControlModifier);
         },
         "Untitled1"},
        {"New", [&] { PressKey(Form, Qt::Key_N, Qt::ControlModifier); }, "Untitled3"},
        {"clicking a tab",
         [&] {
             QTabBar* bar = Form->PageControl1->TabWidget()->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
         },
         "Untitled1"},
        {"Ctrl+Tab", [&] { PressKey(Form, Qt::Key_Tab, Qt::ControlModifier); }, "Untitled3"},
        {"New after the last tab closed",
         [&] {
             // Two answers, one each for Untitled1 and Untitled3, which both hold typed letters by
             // now.
             Interaction.Answers = {IDNO, IDNO};
             Form->FileCloseAll1->Execute();
             ASSERT_EQ(Form->PageControl1->PageCount(), 0);
             PressKey(Form, Qt::Key_N, Qt::ControlModifier);
         },
         "Untitled4"},
    };
    // A new letter for each step, so endsWith cannot be satisfied by a letter left in the same
    // memo earlier.
    char letter = 'a';
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Do();
        typeAndCheck(letter++, QLatin1String(s.Active));
    }
}

// The active memo is the active tab's, whatever made the tab active, even a road that raises no
// change event (the page control stepping on when a sheet goes, the program setting the page):
// there is no second record of it to fall behind.
TEST_F(MainWindowTest, TheActiveMemoIsTheActiveTabsWhicheverRoadMadeItActive) {
    CreateMainForm();
    Form->FileNew1->Execute();
    Form->FileNew1->Execute();
    ASSERT_EQ(Form->DocList.size(), 3u);
    const auto memoOfTab = [&](int Index) { return Form->DocList[std::size_t(Index)]->Memo; };
    // Set by the program, with no change event.
    Form->PageControl1->SetActivePage(Form->DocList[0]->Sheet);
    EXPECT_EQ(Form->ActiveMemo(), memoOfTab(0));
    // A document freed while its tab is active: the page control steps on to the next tab.
    Form->PageControl1->SetActivePage(Form->DocList[1]->Sheet);
    Form->DocList.Free(Form->DocList[1]);
    // Found through the active page rather than by index, since the freed document has left the
    // list and the ones behind it have moved down.
    EXPECT_EQ(Form->ActiveMemo(), Form->DocOf(Form->PageControl1->ActivePage())->Memo);
    EXPECT_NE(Form->ActiveMemo(), nullptr);
    Form->DocList.Clear();
    EXPECT_EQ(Form->ActiveMemo(), nullptr);
}

// A file opens in the tab the New command makes, or nowhere: when the command does not run, no
// other document is taken for it (the one open is neither renamed nor filled with the file).
TEST_F(MainWindowTest, AFileOpensOnlyInTheTabTheNewCommandMade) {
    const QString path = MakeFile(QStringLiteral("opened.txt"), "the file's text");
    CreateMainForm();
    QTest::keyClicks(Form->ActiveMemo()->Editor(), QStringLiteral("typed"));
    // A disabled action does not run when OpenFile executes it, so no tab is made for the file.
    Form->FileNew1->SetEnabled(false);
    Form->OpenDialog->SetFileName(path);
    Form->OpenFile();
    ASSERT_EQ(Form->DocList.size(), 1u);
    EXPECT_EQ(Form->DocList[0]->FileName, QStringLiteral("Untitled1"));
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("typed"));
    Form->FileNew1->SetEnabled(true);
    // The dialog still holds the name set before, so the same file opens now that the command
    // runs.
    Form->OpenFile();
    ASSERT_EQ(Form->DocList.size(), 2u);
    EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), QByteArray("the file's text"));
}

TEST_F(MainWindowTest, MenuStatesFollowWhetherADocumentIsOpen) {
    CreateMainForm();
    // The states are worked out as a menu opens, so all three menus are opened before the items
    // are read; otherwise the second call would read what the first left.
    auto enabledStates = [&] {
        std::vector<bool> states;
        Form->Edit1->Click();
        Form->View1->Click();
        Form->ConvertMnu->Popup(0, 0);
        for (TMenuItem* i : {Form->TimeDate1, Form->NextFile1, Form->PreviousFile1, Form->WordWrap1})
            states.push_back(i->Enabled());
        for (TMenuItem* i : Form->ConvertItems())
            states.push_back(i->Enabled());
        return states;
    };
    // One document is enough: Next and Previous File are enabled even with no other tab to go to.
    for (bool s : enabledStates())
        EXPECT_TRUE(s);
    RemoveAllDocuments();
    EXPECT_EQ(Form->Caption(), QStringLiteral("Scribora"));
    EXPECT_EQ(Form->ActiveMemo(), nullptr);
    for (bool s : enabledStates())
        EXPECT_FALSE(s);
}

TEST_F(MainWindowTest, TheViewMenuShowsTheToolBarsAndWordWrapsState) {
    CreateMainForm();
    Form->ActiveMemo()->SetWordWrap(true);
    // Hides the band directly, not through the menu item, so the check mark can only come from the
    // View menu reading the band as it opens.
    Form->CoolBar1->Bands()->Items(1)->SetVisible(false);
    Form->View1->Click();
    EXPECT_FALSE(Form->Toolbar1->Checked());
    EXPECT_TRUE(Form->WordWrap1->Checked());
}

TEST_F(MainWindowTest, ANewDocumentTakesTheEditorFontAndStartsWithoutWordWrap) {
    CreateMainForm();
    Form->FontDialog->Font()->SetName(QStringLiteral("DejaVu Sans Mono"));
    Form->FontDialog->Font()->SetHeight(-17);
    // Set on the first document only, to show that the new one does not inherit it.
    Form->ActiveMemo()->SetWordWrap(true);
    Form->FileNew1->Execute();
    EXPECT_EQ(Form->ActiveMemo()->Font()->Name(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Form->ActiveMemo()->Font()->Height(), -17);
    EXPECT_FALSE(Form->ActiveMemo()->WordWrap());
    EXPECT_EQ(Form->ActiveMemo()->PopupMenu(), Form->PopupMenu1);
}

TEST_F(MainWindowTest, TheMemoTakesTypingAndShortcutsAreNotTyped) {
    CreateMainForm();
    Form->Show();
    Form->ActiveMemo()->SetFocus();
    for (char c : {'H', 'i'})
        QTest::keyClick(Form->Handle()->windowHandle(), c);
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    // Read through DocList[0], as Ctrl+N has made the new tab active. Exactly "Hi" shows that the
    // shortcut left no character behind.
    EXPECT_EQ(Form->DocList[0]->Memo->GetTextBuf(), QByteArray("Hi"));
    EXPECT_TRUE(Form->DocList[0]->Memo->Modified());
    EXPECT_EQ(Form->PageControl1->PageCount(), 2);
}

} // namespace
