#pragma once
// Tracks a tool bar's menu buttons the way a native menu bar tracks its menus: one drop-down
// open at a time, moved to a neighbouring Grouped button by the mouse or by Left and Right,
// and the keyboard menu mode that Alt and F10 enter, with one button highlighted.
//
// While it tracks it listens to every event of the application, ahead of the form's key road:
// keys belong to the open menu (as the host's menu loop takes them), never to the form's
// shortcuts.

#include <QObject>
#include <QPointer>

class QEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPoint;
class QWidget;
class TToolBar;
class TToolButton;

class MenuTracker : public QObject {
public:
    explicit MenuTracker(TToolBar* Bar);
    ~MenuTracker() override;

    // Runs the button's item OnClick, then drops its sub-items down under the button; an open
    // drop-down of another button goes first. ByKeyboard selects the first entry.
    void DropDown(TToolButton* Button, bool ByKeyboard);
    // Highlights Button and takes the keys: Left and Right move, Down, Up or Enter open, an
    // access letter opens its menu, Escape, Alt or F10 leave.
    void EnterKeyboardMode(TToolButton* Button);
    void Leave();
    // The button dropped down or highlighted, or null.
    TToolButton* Current() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class TState { Idle, Keyboard, Dropped };
    bool Filter(QObject* Watched, QEvent* Event);
    void SetCurrent(TToolButton* Button, bool Pressed);
    void BringIntoView(TToolButton* Button);
    void CloseMenu();
    void MenuHidden(QMenu* Menu);
    void MoveTo(TToolButton* Button, bool ByKeyboard);
    bool MenuKey(QMenu* Menu, QKeyEvent* Key);
    bool OtherLayoutAccessKey(QMenu* Menu, QKeyEvent* Key);
    bool ModeKey(QKeyEvent* Key);
    bool MenuMouse(QMouseEvent* Mouse);
    bool OurMenu(const QObject* Object) const;
    TToolButton* ButtonAt(const QPoint& Global) const;
    void Listen(bool On);

    TToolBar* FBar;
    TState FState = TState::Idle;
    QPointer<QWidget> FCurrent; // the current button's widget: it goes when the button goes
    QPointer<QMenu> FMenu;
    bool FListening = false;
};
