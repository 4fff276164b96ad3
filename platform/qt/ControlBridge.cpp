#include "platform/qt/ControlBridge.h"
#include "platform/Controls.h"
#include "platform/FileNames.h"
#include "platform/Guard.h"
#include "platform/ShellAPI.h"

#include <QDropEvent>
#include <QMimeData>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// The bits are combined, so the left button held with Shift gives 0x0005. On a release Qt no
// longer reports the released button among the held ones.
WPARAM MouseKeys(const QMouseEvent* e) {
    WPARAM keys = 0;
    if (e->buttons() & Qt::LeftButton) keys |= 0x0001;
    if (e->buttons() & Qt::RightButton) keys |= 0x0002;
    if (e->modifiers() & Qt::ShiftModifier) keys |= 0x0004;
    if (e->modifiers() & Qt::ControlModifier) keys |= 0x0008;
    return keys;
}
} // namespace

void ControlBridge::PostDropFiles(const QStringList& Files) {
    // The drop is finished first, so the source hears at once that the files were taken; the
    // window opens them afterwards, from a posted WM_DROPFILES, and a question it asks then
    // holds no other program. A drop handle that finds its window gone is released here.
    auto* drop = new TDropHandle{Files};
    QTimer::singleShot(0, qApp, [self = QPointer<ControlBridge>(this), drop] {
        TControl* control = self ? self->FControl : nullptr;
        if (!control || control->ComponentState().Contains(csDestroying)) {
            DragFinish(drop);
            return;
        }
        Guarded(control, [&] { control->Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0); });
    });
}

ControlBridge::ControlBridge(TControl* Control, QObject* Parent) : QObject(Parent), FControl(Control) {
    // The bridge is a child of the object it filters, so Qt deletes it along with that object;
    // Parent must not be null.
    Parent->installEventFilter(this);
}

void ControlBridge::Watch(QObject* Widget) { Widget->installEventFilter(this); }

bool ControlBridge::eventFilter(QObject* Watched, QEvent* Event) {
    if (!FControl || FControl->ComponentState().Contains(csDestroying)) return false;
    TMessage m;
    bool input = false; // an input event is consumed when the handler says so (Result != 0)
    const bool onHandle = Watched == FControl->Handle();
    switch (Event->type()) {
    case QEvent::Resize:
        if (!onHandle) return false;
        m.Msg = WM_SIZE;
        break;
    case QEvent::Move:
        if (!onHandle) return false;
        m.Msg = WM_MOVE;
        break;
    case QEvent::ApplicationPaletteChange:
        // The desktop's colours changed. Qt tells the windows alone; a form passes it on to its
        // controls as a system colour change.
        if (!onHandle) return false;
        m.Msg = CM_SYSCOLORCHANGE;
        break;
    case QEvent::Enter: m.Msg = CM_MOUSEENTER; break;
    case QEvent::Leave: m.Msg = CM_MOUSELEAVE; break;
    case QEvent::FocusIn: m.Msg = WM_SETFOCUS; break;
    case QEvent::FocusOut: m.Msg = WM_KILLFOCUS; break;
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(Event);
        m.Msg = WM_CONTEXTMENU;
        m.LParam = MakeLParam(e->globalPos().x(), e->globalPos().y());
        input = true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(Event);
        const bool left = e->button() == Qt::LeftButton;
        switch (Event->type()) {
        case QEvent::MouseButtonPress: m.Msg = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN; break;
        case QEvent::MouseButtonRelease: m.Msg = left ? WM_LBUTTONUP : WM_RBUTTONUP; break;
        case QEvent::MouseButtonDblClick: m.Msg = left ? WM_LBUTTONDBLCLK : WM_RBUTTONDOWN; break;
        default: m.Msg = WM_MOUSEMOVE; break;
        }
        QPoint p = e->position().toPoint();
        if (!onHandle) p = FControl->Handle()->mapFromGlobal(e->globalPosition().toPoint());
        m.WParam = MouseKeys(e);
        m.LParam = MakeLParam(p.x(), p.y());
        input = true;
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Only local files are taken, and only by a window that accepts them.
        if (!onHandle || !AcceptsFiles(FControl->Handle())) return false;
        auto* e = static_cast<QDropEvent*>(Event);
        QStringList files;
        if (e->mimeData()->hasUrls())
            for (const QUrl& u : e->mimeData()->urls())
                // By the bytes the address spells, also those that are not UTF-8, which
                // toLocalFile would turn into another name.
                if (u.isLocalFile())
                    files << DecodeFileName(
                        QByteArray::fromPercentEncoding(u.path(QUrl::FullyEncoded).toLatin1()));
        if (files.isEmpty()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        if (Event->type() == QEvent::Drop) PostDropFiles(files);
        return true;
    }
    case QEvent::Close:
        if (!onHandle) return false;
        m.Msg = WM_CLOSE;
        input = true;
        break;
    case QEvent::ActivationChange:
        if (!onHandle || !FControl->Handle()->isWindow()) return false;
        m.Msg = WM_NCACTIVATE;
        m.WParam = FControl->Handle()->isActiveWindow() ? WA_ACTIVE : WA_INACTIVE;
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (!onHandle) return false;
        m.Msg = WM_SHOWWINDOW;
        m.WParam = Event->type() == QEvent::Show;
        break;
    default: return false;
    }
    bool consumed = false;
    TControl* control = FControl;
    Guarded(control, [&] {
        control->WindowProc(m);
        consumed = input && m.Result != 0;
    });
    if (m.Msg == WM_CLOSE) {
        // The form decides whether and how it goes; Qt never closes it on its own.
        Event->ignore();
        return true;
    }
    return consumed;
}
