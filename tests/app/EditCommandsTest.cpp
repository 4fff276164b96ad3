// Undo, Cut, Copy, Paste, Delete and Select All: their enabled states and what they do, from
// the keyboard, the tool bar and the memo's context menu.
#include "components/kelMenuBar.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/MainFormFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Drives the edit actions in a shown main form and checks when they are enabled and what they do
// to the text, the clipboard and the focus. A test sets up text, selection, clipboard and focus,
// lets the program fall idle so that the actions refresh, then fires a command by key, click or
// direct call. Cut, Copy and Paste go to the focused edit control, while Undo, Delete and Select
// All reach the active memo even when the tab row has the focus. The clipboard is shared between
// tests, so the fixture empties it before and after.
struct TEnabled {
    bool Cut, Copy, Paste, Delete;
    // Compares all four flags at once, so one EXPECT_EQ covers the whole state.
    friend bool operator==(const TEnabled&, const TEnabled&) = default;
    // Googletest uses this to print both sides of a failed comparison by name instead of as raw
    // bytes.
    friend std::ostream& operator<<(std::ostream& os, const TEnabled& e) {
        return os << "cut " << e.Cut << ", copy " << e.Copy << ", paste " << e.Paste << ", delete "
                  << e.Delete;
    }
};

class EditCommandsTest : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Text left on the clipboard from before would enable Paste and spoil the cases that
        // expect it disabled.
        QGuiApplication::clipboard()->clear();
        CreateMainForm();
        // The window has to be visible before FocusMemo, since a hidden widget cannot receive the
        // keyboard focus.
        Form->Show();
        FocusMemo();
    }
    void TearDown() override {
        QGuiApplication::clipboard()->clear();
        MainFormFixture::TearDown();
    }
    void FocusMemo() {
        QApplication::setActiveWindow(Form->Handle());
        Memo()->SetFocus();
        // Focus may arrive only after events are processed, hence the wait of up to two seconds.
        // On a timeout the assertion leaves only this helper; when SetUp made the call, googletest
        // also skips the test body.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Memo()->Editor(); }, 2000))
            << "the memo never got the focus";
    }
    // Offsets count characters of the memo's text: Select(6, 5) on "Hello world" takes "world",
    // and a length of 0 just places the caret.
    void Select(qsizetype Start, qsizetype Length) {
        Memo()->SetSelStart(Start);
        Memo()->SetSelLength(Length);
    }
    // Sends real key events, so the text can be undone, unlike text put in with SetTextBuf.
    void Type(const QString& Text) { QTest::keyClicks(Memo()->Editor(), Text); }
    // Runs the idle step first, because the actions' states are brought up to date there; without
    // it the flags could describe the previous selection or clipboard.
    TEnabled Enabled() {
        Idle();
        return {Form->EditCut1->Enabled(), Form->EditCopy1->Enabled(), Form->EditPaste1->Enabled(),
                Form->EditDelete1->Enabled()};
    }
    QWidget* ToolButton(const char* Name) const {
        // The cast gives null both for a name that is not found and for a component of another
        // type; either way the failure is recorded with the name.
        auto* button = dynamic_cast<TToolButton*>(Form->FindComponent(QLatin1String(Name)));
        EXPECT_NE(button, nullptr) << Name;
        return button ? button->Handle() : nullptr;
    }
    void RemoveAllDocuments() {
        while (!Form->DocList.empty()) {
            Form->DocList.Free(Form->DocList.back());
        }
        // Called once the list is empty so that the form takes note that no page is left; the test
        // that uses this then expects ActiveMemo to be null.
        Form->PageControl1Change(Form);
    }
};

TEST_F(EditCommandsTest, CutCopyAndDeleteNeedASelectionAndPasteNeedsTextOnTheClipboard) {
    struct TCase {
        bool Selection;
        const char* Clipboard;
        TEnabled Expected;
    };
    const TCase cases[] = {
        {false, nullptr, {false, false, false, false}},
        {true, nullptr, {true, true, false, true}},
        {false, "text", {false, false, true, false}},
        {true, "text", {true, true, true, true}},
        // An empty text is still text.
        {false, "", {false, false, true, false}},
    };
    Memo()->SetTextBuf("Hello world");
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selection " << c.Selection << ", clipboard "
                                          << (c.Clipboard ? c.Clipboard : "(nothing)"));
        // A null pointer means an empty clipboard, while "" puts an empty text on it, and Paste
        // must tell the two apart.
        if (c.Clipboard)
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        else
            QGuiApplication::clipboard()->clear();
        Select(6, c.Selection ? 5 : 0);
        EXPECT_EQ(Enabled(), c.Expected);
    }
    // Clipboard contents other than text do not count.
    auto* image = new QMimeData;
    image->setImageData(QImage(2, 2, QImage::Format_RGB32));
    // The clipboard takes ownership of the object, so the test does not delete it.
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_FALSE(Enabled().Paste);
}

TEST_F(EditCommandsTest, WithoutAFocusedEditControlOnlyUndoDeleteAndSelectAllActAndTheyActOnTheActiveMemo) {
    Type(QStringLiteral("Hello world"));
    Select(6, 5);
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    // The tab row of the page control is in the main window but is no edit control.
    QWidget* tabs = static_cast<QTabWidget*>(Form->PageControl1->Handle())->tabBar();
    tabs->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tabs; }, 2000));

    // The memo still has "world" selected and the clipboard holds text, yet Cut, Copy and Paste
    // are off because the focused widget is not an edit control. Delete needs only the memo's
    // selection.
    EXPECT_EQ(Enabled(), (TEnabled{false, false, false, true}));
    EXPECT_TRUE(Form->EditUndo1->Enabled());
    EXPECT_TRUE(Form->EditSelAll1->Enabled());
    // A disabled action refuses to run and returns false, so the clipboard keeps "clip".
    EXPECT_FALSE(Form->EditCopy1->Execute());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));

    EXPECT_TRUE(Form->EditDelete1->Execute());
    EXPECT_EQ(Memo()->GetTextBuf(), "Hello ");
    EXPECT_TRUE(Form->EditSelAll1->Execute());
    EXPECT_EQ(Memo()->SelText(), "Hello ");
    // Undo takes back the deletion of "world"; selecting all in between changed no text and so is
    // no step of its own.
    EXPECT_TRUE(Form->EditUndo1->Execute());
    EXPECT_EQ(Memo()->GetTextBuf(), "Hello world");
    EXPECT_EQ(QApplication::focusWidget(), tabs) << "no command moves the focus";
}

TEST_F(EditCommandsTest, WithNoDocumentUndoDeleteSelectAllAndTheDateMenuAreDisabled) {
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    RemoveAllDocuments();
    ASSERT_EQ(Form->ActiveMemo(), nullptr);
    Idle();
    for (TAction* action : {Form->EditUndo1, Form->EditDelete1, Form->EditSelAll1}) {
        SCOPED_TRACE(action->Name().toStdString());
        EXPECT_FALSE(action->Enabled());
        EXPECT_FALSE(action->Execute());
    }
    EXPECT_EQ(Enabled(), (TEnabled{false, false, false, false}));
    // The date submenu is no action, so its state is refreshed through the menu update for Edit1
    // rather than by Idle.
    Form->UpdateMenus(Form->Edit1);
    EXPECT_FALSE(Form->TimeDate1->Enabled());
    // A click that comes anyway does nothing.
    for (int i = 0; i < Form->TimeDate1->Count(); ++i)
        Form->DateTimeClick(Form->TimeDate1->Items(i));
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(EditCommandsTest, DeleteRemovesTheSelectionUndoablyAndLeavesTheClipboardAsItWas) {
    Memo()->SetTextBuf("Hello world");
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    // Takes " world" with its leading blank, so exactly "Hello" is left.
    Select(5, 6);
    // Lets the button follow the new selection first; Qt ignores mouse clicks on a disabled
    // widget.
    Idle();
    QTest::mouseClick(ToolButton("DelBtn"), Qt::LeftButton);
    EXPECT_EQ(Memo()->GetTextBuf(), "Hello");
    EXPECT_EQ(Memo()->SelLength(), 0);
    EXPECT_TRUE(Memo()->Modified());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
    EXPECT_EQ(QApplication::focusWidget(), Memo()->Editor());
    EXPECT_FALSE(Enabled().Delete);
    Idle();
    ASSERT_TRUE(Form->EditUndo1->Enabled());
    PressKey(Form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Memo()->GetTextBuf(), "Hello world");
}

TEST_F(EditCommandsTest, CutCopyAndPasteMoveTextThroughTheClipboardFromKeysAndToolButtons) {
    Type(QStringLiteral("one two"));
    Select(4, 3);
    PressKey(Form, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Memo()->GetTextBuf(), "one ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two"));

    Select(0, 3);
    Idle();
    QTest::mouseClick(ToolButton("CopyBtn"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
    EXPECT_EQ(QApplication::focusWidget(), Memo()->Editor()) << "a tool button keeps the focus in the memo";

    // Moves the caret to the end and drops the selection of "one", which the paste would otherwise
    // replace. The key and then the button each add "one" to "one ", giving "one oneone".
    Memo()->SetSelStart(Memo()->GetTextLen());
    PressKey(Form, Qt::Key_V, Qt::ControlModifier);
    Idle();
    QTest::mouseClick(ToolButton("PasteBtn"), Qt::LeftButton);
    EXPECT_EQ(Memo()->GetTextBuf(), "one oneone");
}

TEST_F(EditCommandsTest, PastedLineBreaksBecomeCrLf) {
    // Covers LF, CR and CR LF in one text; the existing CR LF must come out as one break, not two.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\rc\r\nd"));
    EXPECT_TRUE(Form->EditPaste1->Execute());
    EXPECT_EQ(Memo()->GetTextBuf(), "a\r\nb\r\nc\r\nd");
}

TEST_F(EditCommandsTest, UndoIsDisabledInANewOrOpenedDocumentAndUndoesTyping) {
    Idle();
    EXPECT_FALSE(Form->EditUndo1->Enabled()) << "new document";
    Type(QStringLiteral("abc"));
    Idle();
    ASSERT_TRUE(Form->EditUndo1->Enabled());
    EXPECT_TRUE(Form->EditUndo1->Execute());
    EXPECT_EQ(Memo()->GetTextBuf(), "");

    // A text loaded as a file is: set anew, with nothing to undo.
    Type(QStringLiteral("xyz"));
    // The typing before this gives Undo something to lose, so the disabled state afterwards shows
    // that setting the text clears the history.
    Memo()->SetTextBuf("loaded\r\ntext");
    Idle();
    EXPECT_FALSE(Form->EditUndo1->Enabled()) << "opened document";
    EXPECT_FALSE(Form->EditUndo1->Execute());
    EXPECT_EQ(Memo()->GetTextBuf(), "loaded\r\ntext");
}

// The text commands write without undo: afterwards there is nothing left to undo, not even the
// typing that came before.
TEST_F(EditCommandsTest, UndoIsDisabledAfterADateInsertionOrAConversion) {
    struct TCase {
        const char* Name;
        const char* Item;
        bool Selection;
    };
    const TCase cases[] = {
        {"date at the caret", "ShortDate1", false},
        {"date over a selection", "LongTime1", true},
        {"conversion of the whole text", "Uppercase1", false},
        {"conversion of a selection", "Lowercase1", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts each round with empty text and no undo history left from the round before.
        Memo()->SetTextBuf("");
        Type(QStringLiteral("Typed Text"));
        if (c.Selection) Select(0, 5);
        Idle();
        // Guards the test's meaning: Undo must be available here, or finding it disabled after the
        // command would prove nothing.
        ASSERT_TRUE(Form->EditUndo1->Enabled());
        auto* item = dynamic_cast<TMenuItem*>(Form->FindComponent(QLatin1String(c.Item)));
        ASSERT_NE(item, nullptr);
        item->Click();
        // The date and time rows depend on the clock and locale, so the result is captured rather
        // than spelled out. The conversions give "TYPED TEXT" and "typed Text".
        const QByteArray written = Memo()->GetTextBuf();
        EXPECT_NE(written, "Typed Text");
        Idle();
        EXPECT_FALSE(Form->EditUndo1->Enabled());
        // The key must be as harmless as the disabled action: the text stays as the command wrote
        // it.
        PressKey(Form, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Memo()->GetTextBuf(), written);
    }
}

TEST_F(EditCommandsTest, UndoDeleteAndSelectAllActOnTheActiveDocumentOnly) {
    Memo()->SetTextBuf("first");
    TMemo* first = Memo();
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(Memo(), first);
    Memo()->SetTextBuf("second");
    Idle();
    // Only the caret is in the new document, so there is nothing to delete until Ctrl+A selects
    // its text.
    EXPECT_FALSE(Form->EditDelete1->Enabled());
    PressKey(Form, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Memo()->SelText(), "second");
    EXPECT_EQ(first->SelLength(), 0);
    Idle();
    EXPECT_TRUE(Form->EditDelete1->Execute());
    EXPECT_EQ(Memo()->GetTextBuf(), "");
    EXPECT_EQ(first->GetTextBuf(), "first");
}

TEST_F(EditCommandsTest, TheMemosContextMenuKeepsTheFocusInTheMemoAndItsItemsFollowTheSelection) {
    Memo()->SetTextBuf("Hello world");
    Select(0, 5);
    Idle(); // the loop has fallen idle before the user's click
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            Memo()->Editor()->viewport()->mapToGlobal(QPoint(5, 5)));
    // The event goes to the viewport, the child widget that receives mouse and context menu events
    // in a Qt scroll area.
    QApplication::sendEvent(Memo()->Editor()->viewport(), &event);
    QMenu* menu = Form->PopupMenu1->ShownMenu();
    ASSERT_NE(menu, nullptr) << "the memo's own context menu pops up";
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), Memo()->Editor());
    Idle();
    // If the popup took the focus, Copy would find no edit control and be disabled just when the
    // user wants it.
    EXPECT_TRUE(Form->EditCopy1->Enabled()) << "Copy still sees the memo as the focused edit control";

    QAction* copy = menu->findChild<QAction*>(QStringLiteral("Copy2"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("Paste2"));
    ASSERT_NE(paste, nullptr);
    EXPECT_FALSE(paste->isEnabled()) << "nothing on the clipboard";
    copy->trigger();
    // Triggering an action from code does not close the popup as a user's click would.
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello"));
}

TEST_F(EditCommandsTest, TheMenuBarsEditMenuKeepsTheFocusInTheMemoSoItsCutCutsTheMemosSelection) {
    Memo()->SetTextBuf("Hello world");
    Select(0, 6);
    Idle();
    TToolButton* edit = Form->KelMenuBar1->Buttons(1);
    // Confirms that the second button on the bar opens the Edit menu before it is clicked.
    ASSERT_EQ(edit->MenuItem(), Form->Edit1);
    QTest::mouseClick(edit->Handle(), Qt::LeftButton);
    // The popup is looked up only once it is open, since it may appear after the click has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Memo()->Editor());
    Idle();
    EXPECT_TRUE(Form->EditCut1->Enabled());
    QAction* cut = menu->findChild<QAction*>(QStringLiteral("Cut1"));
    ASSERT_NE(cut, nullptr);
    cut->trigger();
    menu->close();
    EXPECT_EQ(Memo()->GetTextBuf(), "world");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello "));
}

// The Find and Replace dialogs' text fields are plain Qt line edits in a window of their own.
TEST_F(EditCommandsTest, CutCopyAndPasteWorkOnAFocusedLineEditOfAnotherWindow) {
    QWidget dialog;
    // The layout hands the added fields to the dialog as children, so they are destroyed with it
    // at the end of the test.
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(QStringLiteral("needle"));
    auto* readOnly = new QLineEdit(QStringLiteral("fixed"));
    readOnly->setReadOnly(true);
    layout->addWidget(field);
    layout->addWidget(readOnly);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 2000));

    Memo()->SetTextBuf("memo text");
    // The memo is given a full selection on purpose: a Cut or Paste that went to it by mistake
    // would change its text.
    Memo()->SelectAll();
    field->setSelection(0, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    EXPECT_EQ(Enabled(), (TEnabled{true, true, true, true}));
    EXPECT_TRUE(Form->EditCopy1->Execute());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("nee"));
    EXPECT_TRUE(Form->EditCut1->Execute());
    EXPECT_EQ(field->text(), QStringLiteral("dle"));
    // Puts the caret after "dle", so pasting the "nee" that was just cut gives "dlenee".
    field->setCursorPosition(3);
    EXPECT_TRUE(Form->EditPaste1->Execute());
    EXPECT_EQ(field->text(), QStringLiteral("dlenee"));
    EXPECT_EQ(Memo()->GetTextBuf(), "memo text")
        << "the memo is not the target while the field has the focus";
    // The field has no selection after the paste, which turns Cut and Copy off. Delete stays on
    // because it looks at the memo, where everything is still selected.
    EXPECT_EQ(Enabled(), (TEnabled{false, false, true, true}));

    readOnly->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == readOnly; }, 2000));
    readOnly->selectAll();
    // Paste is off although the clipboard holds text, because the field cannot be changed; Delete
    // again follows the memo.
    EXPECT_EQ(Enabled(), (TEnabled{false, true, false, true})) << "a read-only field can only be copied from";
    dialog.close();
    Form->Show();
    FocusMemo();
    // With the focus back in the memo, its untouched selection and the text on the clipboard
    // enable all four.
    EXPECT_EQ(Enabled(), (TEnabled{true, true, true, true}));
}

} // namespace
