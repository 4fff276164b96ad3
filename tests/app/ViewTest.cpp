// The View menu's commands: the editor font, word wrap, the tool bar and stay-on-top.
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/Menus.h"
#include "platform/ShellAPI.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/MainFormFixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <Qsci/qsciscintillabase.h>

namespace {

// Tests drive the real main form through its menu. A dialog opens inside the click that chooses
// it, so its answer has to be queued with AnswerFontDialog before Choose is called. The effects
// are then read from the form, from each document's memo and, through Drawn, from the edit widget
// itself.
class ViewTest : public MainFormFixture {
protected:
    // Chooses a View menu item as the user does: the menu opens (its check marks set), then
    // the item is clicked.
    void Choose(const char* Name) {
        Form->View1->Click();
        Item(Name)->Click();
    }
    // Scripts the font dialog: it records the font it opens on, then OK with Chosen or Cancel.
    void AnswerFontDialog(TFont* Shown, const TFont* Chosen) {
        // The lambda keeps the two pointers, not the fonts, so both fonts must live until the
        // dialog has been shown. A null Shown records nothing, and a null Chosen stands for
        // Cancel.
        Interaction.Dialogs.push_back([Shown, Chosen](TCommonDialog& d) {
            // A cast to a reference throws if another kind of dialog opens, so a wrong dialog
            // cannot pass for the font dialog.
            auto& dialog = dynamic_cast<TFontDialog&>(d);
            // Recorded before the choice is assigned, since Assign overwrites the font the dialog
            // opened on.
            if (Shown) Shown->Assign(dialog.Font());
            if (!Chosen) return false;
            dialog.Font()->Assign(Chosen);
            return true;
        });
    }
    void Activate(int Index) {
        // Setting the index is followed by an explicit call of the change handler, so the form
        // takes note of the new active document.
        Form->PageControl1->SetActivePageIndex(Index);
        Form->PageControl1Change(Form);
    }
    QString MakeFile(const QString& Name) {
        const QString path = Dir.filePath(Name);
        QFile f(path);
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void. The file is
        // closed when f goes out of scope, so the contents are on disk before the caller uses the
        // path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dropped");
        return path;
    }
    // A drop from the desktop, through the window's widget as Qt delivers it.
    void DropThroughTheWindow(const QString& Path) {
        EXPECT_TRUE(DropOn(Form->Handle(), {QUrl::fromLocalFile(Path)})) << "the window refuses the drag";
        // The drop is finished by posted events, so they are delivered before the caller looks for
        // the new tab.
        DeliverPosted();
    }
    QTemporaryDir Dir;
};

// The font as the memo's edit widget draws it.
struct DrawnFont {
    long Size; // hundredths of a point
    bool Bold;
    long Fore;
};
DrawnFont Drawn(TMemo* Memo) {
    MemoHandle* e = Memo->Editor();
    return {long(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL,
                                  QsciScintillaBase::STYLE_DEFAULT)),
            e->SendScintilla(QsciScintillaBase::SCI_STYLEGETBOLD, QsciScintillaBase::STYLE_DEFAULT) != 0,
            long(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::STYLE_DEFAULT))};
}

TEST_F(ViewTest, AChosenFontChangesEveryDocumentAndTheOnesMadeLater) {
    CreateMainForm();
    Form->FileNew1->Execute();
    Form->FileNew1->Execute();
    // The middle one of three documents is active, so a change that reached only the active
    // document, or only those after it, would fail.
    Activate(1);
    TFont chosen;
    chosen.SetName(QStringLiteral("DejaVu Sans Mono"));
    chosen.SetSize(14);
    chosen.SetStyle({fsBold});
    chosen.SetColor(clNavy);
    AnswerFontDialog(nullptr, &chosen);
    Choose("Font1");
    ASSERT_EQ(Form->DocList.size(), 3u);
    // Made after the choice, so the loop also covers a document that never saw the dialog.
    Form->FileNew1->Execute();
    for (TDoc* doc : Form->DocList) {
        SCOPED_TRACE(doc->FileName.toStdString());
        EXPECT_TRUE(*doc->Memo->Font() == chosen);
        EXPECT_EQ(doc->Memo->Font()->Size(), 14);
        const DrawnFont drawn = Drawn(doc->Memo);
        EXPECT_TRUE(drawn.Bold);
        EXPECT_EQ(drawn.Fore, 0x800000) << "navy, as 0x00BBGGRR";
        // The drawn size is compared between the documents, which does not tie the test to a
        // particular number of hundredths.
        EXPECT_EQ(drawn.Size, Drawn(Form->DocList[0]->Memo).Size);
    }
    EXPECT_TRUE(*Form->FontDialog->Font() == chosen);
}

TEST_F(ViewTest, TheFontDialogOpensOnTheRememberedFontNotTheActiveDocuments) {
    CreateMainForm();
    Form->FileNew1->Execute();
    TFont first;
    first.SetName(QStringLiteral("DejaVu Serif"));
    first.SetSize(14);
    AnswerFontDialog(nullptr, &first);
    Choose("Font1");
    // A document whose memo went its own way must not decide what the dialog shows.
    Activate(0);
    // Set on the memo directly, past the dialog, so the remembered font stays DejaVu Serif 14
    // while the active document shows DejaVu Sans 9.
    Form->ActiveMemo()->Font()->SetName(QStringLiteral("DejaVu Sans"));
    Form->ActiveMemo()->Font()->SetSize(9);
    TFont shown;
    AnswerFontDialog(&shown, nullptr);
    Choose("Font1");
    EXPECT_TRUE(shown == first);
}

TEST_F(ViewTest, CancellingTheFontDialogChangesNoMemoAndNotTheRememberedFont) {
    CreateMainForm();
    Form->FileNew1->Execute();
    // One memo differs from the remembered font, so that handing that font out anyway shows.
    Form->DocList[0]->Memo->Font()->SetSize(20);
    // Kept as text, because the memo's font is a live object that would change along with the
    // memo. The string of a QFont holds its family, size and style together.
    std::vector<QString> before;
    for (TDoc* doc : Form->DocList)
        before.push_back(doc->Memo->Font()->ToQFont().toString());
    TFont remembered;
    // A copy for the same reason: the pointer would lead to the very font being tested.
    remembered.Assign(Form->FontDialog->Font());
    AnswerFontDialog(nullptr, nullptr);
    Choose("Font1");
    EXPECT_TRUE(*Form->FontDialog->Font() == remembered);
    for (std::size_t i = 0; i < Form->DocList.size(); ++i)
        EXPECT_EQ(Form->DocList[i]->Memo->Font()->ToQFont().toString(), before[i]) << i;
}

TEST_F(ViewTest, WithNoDocumentOpenTheFontCommandChangesOnlyTheRememberedFont) {
    CreateMainForm();
    // Freed from the back until the list is empty, since each Free shortens the list being read.
    while (!Form->DocList.empty()) {
        Form->DocList.Free(Form->DocList.back());
    }
    // The form has to learn that no document is active before the font command runs, or the
    // command would have a memo to act on.
    Form->PageControl1Change(Form);
    TFont chosen;
    chosen.SetSize(12);
    AnswerFontDialog(nullptr, &chosen);
    Choose("Font1");
    EXPECT_EQ(Form->FontDialog->Font()->Size(), 12);
    // The remembered font takes effect here, in the first document made after all the others were
    // closed.
    Form->FileNew1->Execute();
    EXPECT_EQ(Form->ActiveMemo()->Font()->Size(), 12);
}

TEST_F(ViewTest, TheDropDownThatChoseFontOutlivesTheDialogsEventLoop) {
    CreateMainForm();
    Form->Show();
    PressKey(Form, Qt::Key_V, Qt::AltModifier);
    // A QPointer turns null when its object is destroyed, so the test can ask whether the menu is
    // still there without touching freed memory.
    QPointer<QMenu> dropDown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(dropDown) << "Alt+V opened no menu";
    // Starts as false, so the test also fails when the dialog never opens and the lambda never
    // runs.
    bool aliveAfterLoop = false;
    Interaction.Dialogs.push_back([&](TCommonDialog&) {
        // A modal dialog runs an event loop of its own while the menu is still in the key
        // handler that chose the entry; a deferred delete of the menu must not run there.
        QEventLoop loop;
        // The zero timer lets the loop handle what is pending and then ends it.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        aliveAfterLoop = !dropDown.isNull();
        return false;
    });
    PressKey(Form, Qt::Key_F);
    // Tells a key that chose nothing apart from a menu that died too early.
    EXPECT_EQ(Interaction.DialogsShown.size(), 1u) << "F did not choose Font...";
    EXPECT_TRUE(aliveAfterLoop);
}

TEST_F(ViewTest, WordWrapChangesTheActiveDocumentOnlyAndTheMenuCheckFollowsIt) {
    CreateMainForm();
    Form->FileNew1->Execute();
    Choose("WordWrap1");
    // The new document has index 1 and is the active one, so only this memo may wrap. Wrapping
    // leaves it the vertical bar alone, and unwrapping brings both back.
    TMemo* wrapped = Form->DocList[1]->Memo;
    TMemo* plain = Form->DocList[0]->Memo;
    EXPECT_TRUE(wrapped->WordWrap());
    EXPECT_EQ(wrapped->ScrollBars(), ssVertical);
    EXPECT_FALSE(plain->WordWrap());
    EXPECT_EQ(plain->ScrollBars(), ssBoth);
    struct Case {
        int Active;
        bool Checked;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.Active);
        Activate(c.Active);
        // The check mark is brought up to date when the menu opens, so the menu is opened after
        // each switch of tabs.
        Form->View1->Click();
        EXPECT_EQ(Form->WordWrap1->Checked(), c.Checked);
    }
    Choose("WordWrap1");
    EXPECT_FALSE(wrapped->WordWrap());
    EXPECT_EQ(wrapped->ScrollBars(), ssBoth);
}

TEST_F(ViewTest, ALongLineWrapsWithOnlyTheVerticalBarAndUnwrapsWithBothBars) {
    CreateMainForm();
    Form->Show();
    struct Case {
        const char* Name;
        int Words;
    };
    // A document that fits the height once wrapped lays out no bar anew by itself: the fault
    // of a horizontal bar left standing shows only there.
    for (const Case c : {Case{"fits the height when wrapped", 40}, Case{"taller than the memo", 400}}) {
        SCOPED_TRACE(c.Name);
        QByteArray line;
        for (int i = 0; i < c.Words; ++i)
            line += "word ";
        Form->ActiveMemo()->SetTextBuf(line + "\r\nshort");
        // This pointer is used across both switches, so the test relies on the same edit widget
        // living through them.
        MemoHandle* e = Form->ActiveMemo()->Editor();
        auto displayLines = [e] { return e->SendScintilla(QsciScintillaBase::SCI_WRAPCOUNT, 0L); };
        auto horizontalBarShown = [e] { return e->horizontalScrollBar()->isVisible(); };
        auto verticalBar = [e] { return e->SendScintilla(QsciScintillaBase::SCI_GETVSCROLLBAR) != 0; };
        // Painting sizes the scroll range to the line; until then a later range change would lay
        // the bars out anew and hide the fault.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return horizontalBarShown() && e->horizontalScrollBar()->maximum() > 0;
        })) << "an unwrapped long line needs the horizontal bar";

        Choose("WordWrap1");
        EXPECT_TRUE(Form->ActiveMemo()->Handle()->isVisible()) << "the memo was not shown again";
        // Scintilla wraps lazily, not inside the call that turns wrapping on, so the results are
        // waited for and not read at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return displayLines() > 1; })) << "the line did not wrap";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !horizontalBarShown(); })) << "the horizontal bar stayed";
        EXPECT_TRUE(verticalBar());

        Choose("WordWrap1");
        EXPECT_TRUE(QTest::qWaitFor([&] { return displayLines() == 1; })) << "the line stayed wrapped";
        EXPECT_TRUE(QTest::qWaitFor(horizontalBarShown)) << "the horizontal bar did not come back";
        EXPECT_TRUE(verticalBar());
    }
}

TEST_F(ViewTest, SwitchingWordWrapKeepsTheTextAndWhetherItWasChanged) {
    CreateMainForm();
    // The last three bytes are Windows-1251 letters and not valid UTF-8, so a detour of the text
    // through another encoding would damage them.
    const QByteArray text = "first line\r\nsecond, longer line\r\n\xC0\xE1\xE2";
    for (const bool modified : {true, false}) {
        SCOPED_TRACE(modified);
        Form->ActiveMemo()->SetTextBuf(text);
        // Set after the text, so the flag has the value of this case whatever replacing the text
        // did to it.
        Form->ActiveMemo()->SetModified(modified);
        // Two switches, on and off again, so both directions are checked and the next case starts
        // unwrapped.
        for (int i = 0; i < 2; ++i) {
            Choose("WordWrap1");
            EXPECT_EQ(Form->ActiveMemo()->GetTextBuf(), text);
            EXPECT_EQ(Form->ActiveMemo()->Modified(), modified);
        }
    }
}

TEST_F(ViewTest, HidingTheToolBarShrinksTheCoolBarAndTheTabsTakeTheHeight) {
    CreateMainForm();
    Form->Show();
    // Band 1 holds the tool bar. The menu bar has a band of its own, which must stay.
    TCoolBand* band = Form->CoolBar1->Bands()->Items(1);
    const int barHeight = Form->CoolBar1->Height();
    const QRect tabs = Form->PageControl1->Handle()->geometry();
    ASSERT_EQ(tabs.top(), barHeight);

    Choose("Toolbar1");
    EXPECT_FALSE(band->Visible());
    EXPECT_FALSE(Form->PageScroller2->Handle()->isVisible());
    const int shrunk = Form->CoolBar1->Height();
    // In whole pixels this means at most barHeight less the band's height: a 60 pixel bar with a
    // 30 pixel band must come down to 30 or less.
    EXPECT_LT(shrunk, barHeight - band->Height() + 1) << "the cool bar kept the band's height";
    EXPECT_GT(shrunk, 0) << "the menu bar's band went too";
    EXPECT_EQ(Form->CoolBar1->Handle()->height(), shrunk);
    const QRect grown = Form->PageControl1->Handle()->geometry();
    EXPECT_EQ(grown.top(), shrunk);
    // The bottom edge stays while the top moves up, so the tabs grow by what the bar gave up and
    // are not just shifted.
    EXPECT_EQ(grown.bottom(), tabs.bottom());
    Form->View1->Click();
    EXPECT_FALSE(Form->Toolbar1->Checked());

    Choose("Toolbar1");
    EXPECT_TRUE(band->Visible());
    EXPECT_TRUE(Form->PageScroller2->Handle()->isVisible());
    EXPECT_EQ(Form->CoolBar1->Height(), barHeight);
    // The whole rectangle must return, so a hide and show may not leave even a pixel behind.
    EXPECT_EQ(Form->PageControl1->Handle()->geometry(), tabs);
    Form->View1->Click();
    EXPECT_TRUE(Form->Toolbar1->Checked());
}

TEST_F(ViewTest, StayOnTopFollowsItsCheckAndTheWindowStillTakesDropsAfterEachChange) {
    CreateMainForm();
    Form->Show();
    struct Case {
        const char* Name;
        TFormStyle Before; // the style the window has when the menu opens, as settings may set it
        TFormStyle After;
    };
    const Case cases[] = {
        {"first choice", fsNormal, fsStayOnTop},
        {"second choice", fsStayOnTop, fsNormal},
        {"restored from the settings", fsStayOnTop, fsNormal},
    };
    // Numbers the file names, so a tab left by an earlier case cannot be taken for the new one.
    int dropped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // In the second case the window already has this style. In the third it goes from normal
        // to on top without the command, so the check mark is out of date until Choose opens the
        // menu.
        Form->SetFormStyle(c.Before);
        // The host forgets a window's drop registration when it makes a new window; the new
        // window must register again.
        DragAcceptFiles(Form, false);
        Choose("StayOnTop1");
        const bool onTop = c.After == fsStayOnTop;
        EXPECT_EQ(Form->FormStyle(), c.After);
        EXPECT_EQ(Form->StayOnTop1->Checked(), onTop);
        EXPECT_EQ(Form->Handle()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(Form->Handle()->isVisible());
        // Opening the menu once more sets the marks from the window's state, which must agree with
        // what the click left.
        Form->View1->Click();
        EXPECT_EQ(Form->StayOnTop1->Checked(), onTop);

        const QString byQt = MakeFile(QStringLiteral("qt%1.txt").arg(++dropped));
        DropThroughTheWindow(byQt);
        EXPECT_EQ(TabCaption(Form->PageControl1->PageCount() - 1), QFileInfo(byQt).fileName());

        const QString byMessage = MakeFile(QStringLiteral("message%1.txt").arg(dropped));
        // The same drop delivered as the Windows message. The test keeps no pointer to the handle
        // it allocates; it goes over with the message.
        Form->Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(new TDropHandle{{byMessage}}));
        EXPECT_EQ(TabCaption(Form->PageControl1->PageCount() - 1), QFileInfo(byMessage).fileName());
    }
}

TEST_F(ViewTest, TheFontTheToolBarAndStayOnTopChosenHereAreThereAtTheNextStart) {
    CreateMainForm();
    Form->Show();
    TFont chosen;
    chosen.SetName(QStringLiteral("DejaVu Serif"));
    chosen.SetSize(14);
    AnswerFontDialog(nullptr, &chosen);
    Choose("Font1");
    Choose("Toolbar1");
    Choose("StayOnTop1");
    Form->Close();
    // The window goes away only after Close has returned, so the test waits for MainF to become
    // null before it makes another.
    ASSERT_TRUE(QTest::qWaitFor([] { return MainF == nullptr; })) << "the window did not close";
    // The fixture's pointer leads to the destroyed window and must not be used until
    // CreateMainForm sets it again.
    Form = nullptr;

    CreateMainForm();
    Form->View1->Click();
    // The second form was given no choices, so the hidden band, the style and the font can only
    // come from what the first one stored.
    EXPECT_FALSE(Form->CoolBar1->Bands()->Items(1)->Visible());
    EXPECT_FALSE(Form->Toolbar1->Checked());
    EXPECT_EQ(Form->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(Form->StayOnTop1->Checked());
    EXPECT_EQ(Form->ActiveMemo()->Font()->Name(), chosen.Name());
    EXPECT_EQ(Form->ActiveMemo()->Font()->Size(), 14);
}

} // namespace
