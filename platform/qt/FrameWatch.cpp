/*
 * Listens to raw X events through an application-wide native event filter and calls back when one
 * shows that the watched window was framed. The filter goes in only once there is a connection and
 * the atom is known, so a nonzero FFrameExtents marks a working watch. It never consumes an event:
 * Qt still handles whatever it saw.
 */
#include "platform/qt/FrameWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#ifdef SCRIBORA_HAVE_XCB
#include "platform/qt/XConnection.h"
#endif

FrameWatch::FrameWatch(QWidget* Window, std::function<void()> Framed)
    : FWindow(Window), FFramed(std::move(Framed)) {
#ifdef SCRIBORA_HAVE_XCB
    xcb_connection_t* c = XConnection();
    if (!c) return;
    FFrameExtents = XAtom(c, "_NET_FRAME_EXTENTS", true);
    if (FFrameExtents != 0) QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

FrameWatch::~FrameWatch() {
    // The application object may already be gone at exit. Qt ignores the removal of a filter that
    // was not installed.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool FrameWatch::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) {
#ifdef SCRIBORA_HAVE_XCB
    // The native window only while it is there: asking for it would make one.
    if (EventType != "xcb_generic_event_t" || !FFramed || !FWindow->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(Message);
    const auto window = xcb_window_t(FWindow->winId());
    bool framed = false;
    // The top bit marks an event another client sent; without the mask, a sent property notice (28
    // + 128 = 156) would match no case.
    switch (e->response_type & 0x7F) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        framed = p->window == window && p->atom == FFrameExtents;
        break;
    }
    case XCB_REPARENT_NOTIFY:
        framed = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window == window;
        break;
    default: break;
    }
    if (framed) QTimer::singleShot(0, FWindow, [this] { FFramed(); });
#else
    Q_UNUSED(EventType);
    Q_UNUSED(Message);
#endif
    return false;
}
