// The main window's menu bar as the user drives it: real key presses through the window, and
// mouse presses and moves into the real widgets.

#include "components/kelMenuBar.h"
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "tests/support/MainFormFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

namespace {
// The entries of the menu on screen without their shortcut text; empty when none is open.
QStringList OpenMenu() {
    // With a submenu open, the active popup is the submenu, so its entries are listed and not
    // those of the menu beneath. A popup that is no QMenu fails the cast and counts as no menu.
    // Each text is cut at its first tab, while the "&" of the access letter stays in it.
    QStringList entries;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) entries << a->text().section(QLatin1Char('\t'), 0, 0);
    return entries;
}

QString OpenMenuFirst() {
    // front() on an empty list is undefined, hence the test; the null string returned instead
    // equals none of the captions the tests expect.
    const QStringList entries = OpenMenu();
    return entries.isEmpty() ? QString() : entries.front();
}

// A mouse event as the open menu receives it while it holds the mouse.
void SendToOpenMenu(QEvent::Type Type, TToolButton* Over) {
    // A failed assertion here leaves only this helper; the calling test runs on.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    // While a popup holds the mouse, events reach the popup even when the pointer is over the bar.
    // The button's centre therefore goes through global coordinates into the popup's own, where it
    // may well lie outside the popup's rectangle.
    const QPoint global = Over->Handle()->mapToGlobal(Over->Handle()->rect().center());
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(Type, popup->mapFromGlobal(global), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(popup, &e);
}
} // namespace

class MenuBarTrackingTest : public MainFormFixture {
protected:
    void SetUp() override {
        // The form must exist before it is shown and before its menu bar can be fetched.
        MainFormFixture::SetUp();
        CreateMainForm();
        Form->Show();
        Bar = Form->KelMenuBar1;
    }
    void TearDown() override {
        // A test may end with a menu still open, as the Alt and F10 test does with View, so
        // tracking ends while the form is still there for it.
        Bar->EndMenuTracking();
        MainFormFixture::TearDown();
    }
    TToolButton* Button(const char* Caption) const {
        // Captions are compared whole, "&" included: "&Edit" finds the button, "Edit" gives null.
        // Callers use the result unchecked.
        for (int i = 0; i < Bar->ButtonCount(); ++i)
            if (Bar->Buttons(i)->Caption() == QLatin1String(Caption)) return Bar->Buttons(i);
        return nullptr;
    }
    int Tabs() const { return Form->PageControl1->PageCount(); }

    TKelMenuBar* Bar = nullptr;
};

TEST_F(MenuBarTrackingTest, AltFThenNMakesANewDocument) {
    PressKey(Form, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&New"));
    PressKey(Form, Qt::Key_N);
    // The form starts with one document, so a single New makes two.
    EXPECT_EQ(Tabs(), 2);
    EXPECT_EQ(TabCaption(1), QStringLiteral("Untitled2"));
    EXPECT_TRUE(OpenMenu().isEmpty());
    EXPECT_EQ(Bar->TrackedButton(), nullptr);
}

TEST_F(MenuBarTrackingTest, ShortcutsWorkWhileNoMenuIsOpenAndKeysBelongToAnOpenMenu) {
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Tabs(), 2);

    PressKey(Form, Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(OpenMenuFirst(), QStringLiteral("&Undo"));
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    // Still 2: the open Edit menu took Ctrl+N, and the shortcut made no third document.
    EXPECT_EQ(Tabs(), 2);
    // Opened from the keyboard: the first Escape goes back to the highlighted button, the
    // second leaves the menu bar.
    PressKey(Form, Qt::Key_Escape);
    EXPECT_TRUE(OpenMenu().isEmpty());
    EXPECT_EQ(Bar->TrackedButton(), Button("&Edit"));
    PressKey(Form, Qt::Key_Escape);
    EXPECT_EQ(Bar->TrackedButton(), nullptr);

    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Tabs(), 3);
    PressKey(Form, Qt::Key_F6);
    EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(MenuBarTrackingTest, LeftAndRightMoveTheDropDownToTheNeighbourWrappingAround) {
    struct Step {
        int Key;
        const char* First; // the first entry of the menu then open
    };
    // The steps build on each other: each key acts on the menu the step before left open, so their
    // order matters.
    const Step steps[] = {
        {Qt::Key_Left, "&About..."},   // from File round to Help
        {Qt::Key_Right, "&New"},       // and back
        {Qt::Key_Right, "&Undo"},      // Edit
        {Qt::Key_Right, "&Next File"}, // View
    };
    PressKey(Form, Qt::Key_F, Qt::AltModifier);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.First);
        PressKey(Form, s.Key);
        EXPECT_EQ(OpenMenuFirst(), QLatin1String(s.First));
    }
    // A disabled menu is passed over.
    dynamic_cast<TMenuItem*>(Form->FindComponent(QStringLiteral("Search1")))->SetEnabled(false);
    // View is open after the last step. With Search disabled, one Right has to land on the menu
    // after it.
    PressKey(Form, Qt::Key_Right);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("WIN->&DOS"));
}

TEST_F(MenuBarTrackingTest, RightOnAnEntryWithASubmenuOpensTheSubmenu) {
    PressKey(Form, Qt::Key_E, Qt::AltModifier);
    auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(edit);
    // Goes down until the highlighted entry has a submenu. The limit of 12 presses turns a menu
    // without one into a failed assertion instead of an endless loop.
    for (int i = 0; i < 12 && !(edit->activeAction() && edit->activeAction()->menu()); ++i)
        PressKey(Form, Qt::Key_Down);
    ASSERT_TRUE(edit->activeAction() && edit->activeAction()->menu());
    // Highlighting the entry must not open its submenu yet, or the Right below would prove
    // nothing.
    EXPECT_EQ(QApplication::activePopupWidget(), edit);

    PressKey(Form, Qt::Key_Right);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("Date and Time"));
    // Left closes the submenu only; on the Edit menu itself it moves on to File.
    PressKey(Form, Qt::Key_Left);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&Undo"));
    PressKey(Form, Qt::Key_Left);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&New"));
}

TEST_F(MenuBarTrackingTest, AltOrF10AloneEntersTheKeyboardMenu) {
    // Both keys run on the same bar, so the second round relies on the first having left the
    // keyboard menu.
    for (int key : {int(Qt::Key_Alt), int(Qt::Key_F10)}) {
        SCOPED_TRACE(key == Qt::Key_Alt ? "Alt" : "F10");
        PressKey(Form, key);
        EXPECT_EQ(Bar->TrackedButton(), Bar->Buttons(0));
        EXPECT_TRUE(OpenMenu().isEmpty());
        PressKey(Form, Qt::Key_Left);
        EXPECT_EQ(Bar->TrackedButton(), Button("&Help"));
        PressKey(Form, Qt::Key_Right);
        // From Help the first Right wraps round to File and the second reaches Edit.
        PressKey(Form, Qt::Key_Right);
        EXPECT_EQ(Bar->TrackedButton(), Button("&Edit"));
        PressKey(Form, Qt::Key_Down);
        EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&Undo"));
        // Escape closes only the drop-down and leaves Edit highlighted; the same key that entered
        // the keyboard menu then leaves it.
        PressKey(Form, Qt::Key_Escape);
        PressKey(Form, key);
        EXPECT_EQ(Bar->TrackedButton(), nullptr);
        EXPECT_TRUE(OpenMenu().isEmpty());
    }
    // In the keyboard menu an access letter opens its menu without Alt.
    PressKey(Form, Qt::Key_Alt);
    PressKey(Form, Qt::Key_V);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&Next File"));
}

TEST_F(MenuBarTrackingTest, TheMouseOpensMovesAndClosesTheDropDown) {
    // Only this first press goes to a button's own widget. Once the menu is open it holds the
    // mouse, so the later events are sent to the popup.
    QTest::mousePress(Button("&File")->Handle(), Qt::LeftButton);
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&New"));
    EXPECT_EQ(Bar->TrackedButton(), Button("&File"));

    SendToOpenMenu(QEvent::MouseMove, Button("&View"));
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&Next File"));
    EXPECT_EQ(Bar->TrackedButton(), Button("&View"));

    SendToOpenMenu(QEvent::MouseButtonPress, Button("&Help"));
    EXPECT_EQ(OpenMenuFirst(), QStringLiteral("&About..."));
    // A press on another button switched menus; a second press on the button whose menu is open
    // closes it and ends tracking.
    SendToOpenMenu(QEvent::MouseButtonPress, Button("&Help"));
    EXPECT_TRUE(OpenMenu().isEmpty());
    EXPECT_EQ(Bar->TrackedButton(), nullptr);
}

TEST_F(MenuBarTrackingTest, AMousePressWhileAltIsDownCancelsTheKeyboardMenu) {
    QWindow* window = Form->Handle()->windowHandle();
    QWidget* memo = Form->PageControl1->Handle();
    struct Case {
        const char* Name;
        bool Press; // a mouse press between Alt's press and its release
    };
    for (const Case& c : {Case{"Alt alone", false}, Case{"Alt held through a click", true}}) {
        SCOPED_TRACE(c.Name);
        // Press and release are sent separately so that a click can fall between them.
        QTest::keyPress(window, Qt::Key_Alt);
        if (c.Press) QTest::mouseClick(memo, Qt::LeftButton, Qt::AltModifier, QPoint(20, 40));
        QTest::keyRelease(window, Qt::Key_Alt);
        // Alt alone must leave a button tracked, Alt with a click none: for Press false the
        // comparison is true == true, for Press true it is false == false.
        EXPECT_EQ(Bar->TrackedButton() != nullptr, !c.Press);
        // The next case has to start from a bar that tracks nothing.
        Bar->EndMenuTracking();
    }
}

TEST_F(MenuBarTrackingTest, InANarrowWindowTheKeyboardBringsTheButtonAndItsDropDownIntoView) {
    Form->SetWidth(160);
    QApplication::processEvents();
    // Without the scroll arrows the buttons would all fit, and the checks below would hold without
    // any scrolling.
    ASSERT_TRUE(Form->PageScroller1->ArrowsShown());
    const QRect window(Form->Handle()->mapToGlobal(QPoint(0, 0)), Form->Handle()->size());
    // The order forces scrolling both ways: to the last button, back to the first, then to one
    // between them.
    for (const char* caption : {"&Help", "&File", "&Convert"}) {
        SCOPED_TRACE(caption);
        TToolButton* b = Button(caption);
        // The character after the "&" serves as the key code, 'H' for "&Help". This works because
        // Qt's letter keys have the codes of the capital letters, so a caption here must start
        // with "&" and a capital.
        PressKey(Form, b->Caption().at(1).unicode(), Qt::AltModifier);
        ASSERT_EQ(Bar->TrackedButton(), b);
        const QRect button(b->Handle()->mapToGlobal(QPoint(0, 0)), b->Handle()->size());
        EXPECT_TRUE(window.contains(button))
            << "button at " << button.x() << ", window " << window.x() << " to " << window.right();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu);
        // The drop-down has to line up with the button where it stands after scrolling.
        EXPECT_EQ(menu->pos().x(), button.x());
        PressKey(Form, Qt::Key_Escape);
        // The first Escape closes the menu, the second leaves the bar, so the next caption starts
        // afresh.
        PressKey(Form, Qt::Key_Escape);
    }
    // Left and Right in the keyboard menu scroll too.
    PressKey(Form, Qt::Key_Alt);
    // Alt highlights File, the first button, and Left wraps to Help at the far end, out of view
    // until the bar scrolls.
    PressKey(Form, Qt::Key_Left);
    TToolButton* help = Button("&Help");
    EXPECT_EQ(Bar->TrackedButton(), help);
    EXPECT_TRUE(window.contains(QRect(help->Handle()->mapToGlobal(QPoint(0, 0)), help->Handle()->size())));
}
