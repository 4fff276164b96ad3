#include "platform/qt/WindowOwner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#ifdef SCRIBORA_HAVE_XCB
#include "platform/qt/XConnection.h"
#endif

namespace {
// Qt writes WM_TRANSIENT_FOR only when it maps a window; a window already on the screen gets it
// here, so that the window manager hears of its new owner now.
void TellWindowManager(QWindow* Window, QWindow* Owner) {
#ifdef SCRIBORA_HAVE_XCB
    xcb_connection_t* c = XConnection();
    if (!c || !Window->handle() || !Owner->handle()) return;
    const auto owner = xcb_window_t(Owner->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(Window->winId()), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(c);
#else
    Q_UNUSED(Window);
    Q_UNUSED(Owner);
#endif
}
// Windows the window manager frames; menus and tool tips are the program's own to place.
bool IsFramed(const QWidget* Window) {
    return Window->isWindow() && (Window->windowType() == Qt::Window || Window->windowType() == Qt::Dialog);
}
} // namespace

void SetWindowOwner(QWidget* Window, QWidget* Owner) {
    if (!Window || !Owner || Window == Owner || !IsFramed(Window)) return;
    QWidget* ownerWindow = Owner->window();
    // The owner's native window is what the owned one points at; an owner never made has none
    // to give.
    QWindow* owner = ownerWindow->windowHandle();
    if (!owner) return;
    Window->winId();
    QWindow* window = Window->windowHandle();
    if (!window) return;
    if (window->transientParent() != owner) window->setTransientParent(owner);
    // Told again also when Qt kept the owner's window object and made its native window anew.
    if (window->isVisible()) TellWindowManager(window, owner);
}

std::vector<QPointer<QWidget>> OwnedWindows(const QWidget* Owner) {
    std::vector<QPointer<QWidget>> owned;
    const QWindow* owner = Owner->windowHandle();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == Owner || !IsFramed(top)) continue;
        const QWindow* w = top->windowHandle();
        if ((owner && w && w->transientParent() == owner) || top->parentWidget() == Owner)
            owned.emplace_back(top);
    }
    return owned;
}

void GiveOwnedWindows(QWidget* Owner, const std::vector<QPointer<QWidget>>& Windows) {
    // A window never made gets its owner from Qt when it is made.
    for (const QPointer<QWidget>& w : Windows)
        if (w && w->windowHandle()) SetWindowOwner(w, Owner);
    for (const QPointer<QWidget>& w : Windows)
        if (w && w->isVisible()) w->raise();
}
