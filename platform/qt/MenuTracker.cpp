#include "platform/qt/MenuTracker.h"
#include "platform/CoolBar.h"
#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/ToolBar.h"
#include "platform/qt/AccessibleNotice.h"
#include "platform/qt/KeyLetters.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

namespace {
bool HasSubItems(const TToolButton* Button) {
    TMenuItem* item = Button ? Button->MenuItem() : nullptr;
    if (!item) return false;
    for (int i = 0; i < item->Count(); ++i)
        if (item->Items(i)->Visible()) return true;
    return false;
}

// Selects the first entry as the first Down does: setActiveAction would open a submenu there.
void SelectFirstEntry(QMenu* Menu) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(Menu, &down);
}
} // namespace

MenuTracker::MenuTracker(TToolBar* Bar) : FBar(Bar) {}

MenuTracker::~MenuTracker() {
    Listen(false);
    if (FMenu) delete FMenu.data();
}

TToolButton* MenuTracker::Current() const {
    if (!FCurrent || FState == TState::Idle) return nullptr;
    for (int i = 0; i < FBar->ButtonCount(); ++i)
        if (FBar->Buttons(i)->Handle() == FCurrent) return FBar->Buttons(i);
    return nullptr;
}

void MenuTracker::SetCurrent(TToolButton* Button, bool Pressed) {
    if (TToolButton* old = Current(); old && old != Button) old->SetTrackingLook(false, false);
    FCurrent = Button ? Button->Handle() : nullptr;
    if (Button) Button->SetTrackingLook(true, Pressed);
}

void MenuTracker::BringIntoView(TToolButton* Button) {
    // A bar wider than its window scrolls in its page scroller: the button the keyboard reaches
    // comes into view, and so does its drop-down, which opens under it. The mouse only reaches
    // buttons in view; scrolling under it would move the next button under the pointer.
    for (TWinControl* p = FBar->Parent(); p; p = p->Parent())
        if (auto* scroller = dynamic_cast<TPageScroller*>(p)) scroller->ScrollInView(Button);
}

void MenuTracker::Listen(bool On) {
    if (On == FListening) return;
    FListening = On;
    // Installed after the application's own filter, so it sees each event first.
    if (On)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void MenuTracker::CloseMenu() {
    // Our own closing: the menu forgets us before it hides, so that its hiding is not taken
    // for the user's.
    QMenu* menu = FMenu;
    FMenu = nullptr;
    if (!menu) return;
    menu->hide();
    menu->deleteLater();
}

void MenuTracker::MenuHidden(QMenu* Menu) {
    // The user closed the menu (an entry chosen, a click elsewhere, the window left).
    if (Menu != FMenu) return;
    // Not deleted here: the menu hides from inside its own key or mouse handler, before it runs
    // the chosen entry (which may show a modal form). The next drop-down deletes it.
    FMenu = nullptr;
    Leave();
}

void MenuTracker::Leave() {
    const bool tracking = FState != TState::Idle;
    CloseMenu();
    if (TToolButton* b = Current()) b->SetTrackingLook(false, false);
    FCurrent = nullptr;
    FState = TState::Idle;
    Listen(false);
    // The keyboard is back where the focus is, which never moved: assistive technology, told of
    // the highlighted menu buttons, hears of it again.
    if (QWidget* focus = QApplication::focusWidget(); tracking && focus && AccessibilityListening()) {
        QAccessibleEvent event(focus, QAccessible::Focus);
        NotifyAccessibility(event);
    }
}

void MenuTracker::EnterKeyboardMode(TToolButton* Button) {
    CloseMenu();
    FState = TState::Keyboard;
    SetCurrent(Button, false);
    if (Button) BringIntoView(Button);
    Listen(true);
}

void MenuTracker::DropDown(TToolButton* Button, bool ByKeyboard) {
    if (!Button || !Button->MenuItem()) return;
    CloseMenu();
    FState = TState::Dropped;
    SetCurrent(Button, true);
    Listen(true);
    TMenuItem* item = Button->MenuItem();
    try {
        item->Click();
    } catch (...) {
        Leave();
        throw;
    }
    // The item's OnClick may have changed the menu and with it the buttons.
    Button = Current();
    if (!Button || Button->MenuItem() != item || !HasSubItems(Button)) {
        Leave();
        return;
    }
    // Drop-downs the user closed earlier go now, when none of their handlers can be running.
    for (QMenu* old : FBar->Handle()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (!old->isVisible()) old->deleteLater();
    if (ByKeyboard) BringIntoView(Button);
    QMenu* menu = TMenu::CreateQtMenu(item, FBar->Handle());
    FMenu = menu;
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { MenuHidden(menu); });
    menu->popup(Button->Handle()->mapToGlobal(QPoint(0, Button->Height())));
    if (ByKeyboard) SelectFirstEntry(menu);
}

void MenuTracker::MoveTo(TToolButton* Button, bool ByKeyboard) {
    if (!Button || Button == Current()) return;
    // A button without sub-items has nothing to drop down: it is only highlighted.
    if (HasSubItems(Button))
        DropDown(Button, ByKeyboard);
    else
        EnterKeyboardMode(Button);
}

bool MenuTracker::OurMenu(const QObject* Object) const {
    for (const QObject* o = Object; o; o = o->parent())
        if (o == FMenu) return true;
    return false;
}

TToolButton* MenuTracker::ButtonAt(const QPoint& Global) const {
    for (int i = 0; i < FBar->ButtonCount(); ++i) {
        TToolButton* b = FBar->Buttons(i);
        QWidget* w = b->Handle();
        if (w->isVisible() && w->rect().contains(w->mapFromGlobal(Global))) return b;
    }
    return nullptr;
}

bool MenuTracker::eventFilter(QObject* Watched, QEvent* Event) {
    bool consumed = false;
    Guarded(FBar, [&] { consumed = Filter(Watched, Event); });
    return consumed;
}

bool MenuTracker::Filter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(Event);
        if (FState == TState::Dropped) {
            QWidget* popup = QApplication::activePopupWidget();
            if (Watched->isWindowType()) {
                // A key sent to another window than the open menu's goes to the menu, before
                // the form's shortcuts could take it.
                if (!popup || Watched == popup->windowHandle()) return false;
                QCoreApplication::sendEvent(popup->focusWidget() ? popup->focusWidget() : popup, Event);
                return true;
            }
            auto* menu = qobject_cast<QMenu*>(Watched);
            return Event->type() == QEvent::KeyPress && menu && OurMenu(menu) && MenuKey(menu, key);
        }
        if (FState == TState::Keyboard && Watched->isWindowType()) {
            if (Watched != FBar->Handle()->window()->windowHandle()) {
                Leave();
                return false;
            }
            return Event->type() == QEvent::KeyPress && ModeKey(key);
        }
        return false;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (FState == TState::Keyboard && Event->type() != QEvent::MouseMove) {
            Leave();
            return false;
        }
        if (FState == TState::Dropped && qobject_cast<QMenu*>(Watched) && OurMenu(Watched))
            return MenuMouse(static_cast<QMouseEvent*>(Event));
        return false;
    case QEvent::WindowDeactivate:
        if (FState == TState::Keyboard && Watched == FBar->Handle()->window()) Leave();
        return false;
    case QEvent::ApplicationDeactivate: Leave(); return false;
    default: return false;
    }
}

bool MenuTracker::MenuKey(QMenu* Menu, QKeyEvent* Key) {
    const bool top = Menu == FMenu;
    switch (Key->key()) {
    case Qt::Key_Left:
        // In a submenu Left goes back to its parent entry, as the menu does by itself.
        if (!top) return false;
        MoveTo(FBar->NextGroupedButton(Current(), false), true);
        return true;
    case Qt::Key_Right: {
        // Right opens the submenu of the entry that has one.
        QAction* active = Menu->activeAction();
        if (active && active->menu() && active->isEnabled()) return false;
        MoveTo(FBar->NextGroupedButton(Current(), true), true);
        return true;
    }
    case Qt::Key_Escape: {
        if (!top) return false;
        // However the menu was opened, Escape steps back to its button, highlighted; the next
        // Escape leaves the menu bar.
        if (TToolButton* button = Current())
            EnterKeyboardMode(button);
        else
            Leave();
        return true;
    }
    case Qt::Key_Alt:
    case Qt::Key_F10: Leave(); return true;
    default: return OtherLayoutAccessKey(Menu, Key);
    }
}

namespace {
// Whether a shown entry of Menu has Letter as its access letter, as the menu itself matches
// them.
bool HasAccessLetter(const QMenu* Menu, QChar Letter) {
    const auto actions = Menu->actions();
    return std::any_of(actions.begin(), actions.end(), [&](const QAction* a) {
        return a->isVisible() && !a->isSeparator() &&
               (QKeySequence::mnemonic(a->text())[0].toCombined() & 0xFFFF) == Letter.toUpper().unicode();
    });
}
} // namespace

bool MenuTracker::OtherLayoutAccessKey(QMenu* Menu, QKeyEvent* Key) {
    // The menu matches an access letter by the character typed; in a layout whose letters no
    // entry has, a letter the same key carries in another layout answers instead.
    const QString typed = Key->text();
    if (typed.size() != 1 || !typed[0].isLetterOrNumber() || HasAccessLetter(Menu, typed[0])) return false;
    const QString letters = LettersOfKey(Key->nativeScanCode());
    const auto letter =
        std::find_if(letters.begin(), letters.end(), [&](QChar l) { return HasAccessLetter(Menu, l); });
    if (letter == letters.end()) return false;
    QKeyEvent retyped(QEvent::KeyPress, letter->unicode(), Key->modifiers(), Key->nativeScanCode(),
                      Key->nativeVirtualKey(), Key->nativeModifiers(), QString(letter->toLower()),
                      Key->isAutoRepeat(), quint16(Key->count()));
    QCoreApplication::sendEvent(Menu, &retyped);
    return true;
}

bool MenuTracker::ModeKey(QKeyEvent* Key) {
    const int k = Key->key();
    switch (k) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (TToolButton* next = FBar->NextGroupedButton(Current(), k == Qt::Key_Right)) {
            SetCurrent(next, false);
            BringIntoView(next);
        }
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (TToolButton* b = Current())
            DropDown(b, true);
        else
            Leave();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Alt:
    case Qt::Key_F10: Leave(); return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta: return false;
    default: break;
    }
    if (k > 0 && k <= 0xFFFF && QChar(char16_t(k)).isLetterOrNumber()) {
        // A letter without a menu of its own does nothing, as in the host's menu mode. The
        // letter typed first, then the letters of the same key in other layouts, as for Alt and
        // a letter.
        TToolButton* b = FBar->FindAccelButton(QChar(char16_t(k)));
        for (const QChar letter : LettersOfKey(Key->nativeScanCode()))
            if (!b) b = FBar->FindAccelButton(letter);
        if (b) DropDown(b, true);
        return true;
    }
    // Any other key leaves the menu and does what it does.
    Leave();
    return false;
}

bool MenuTracker::MenuMouse(QMouseEvent* Mouse) {
    TToolButton* b = ButtonAt(Mouse->globalPosition().toPoint());
    const bool switchable = b && b->Grouped() && b->Visible() && b->Enabled() && b->MenuItem();
    if (Mouse->type() == QEvent::MouseMove) {
        // The menu the move was meant for is gone once another one has opened.
        if (!switchable || b == Current() || !HasSubItems(b)) return false;
        DropDown(b, false);
        return true;
    }
    if (!b) return false;
    // A press on the open menu's own button closes it; on another menu button it opens that one.
    if (b == Current())
        Leave();
    else if (switchable)
        DropDown(b, false);
    else
        return false;
    return true;
}
