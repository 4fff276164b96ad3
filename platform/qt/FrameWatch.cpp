#include "platform/qt/FrameWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#ifdef SCRIBORA_HAVE_XCB
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

FrameWatch::FrameWatch(QWidget* Window, std::function<void()> Framed)
    : FWindow(Window), FFramed(std::move(Framed)) {
#ifdef SCRIBORA_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    static const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr);
    FFrameExtents = reply ? reply->atom : 0;
    std::free(reply);
    if (FFrameExtents != 0) QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

FrameWatch::~FrameWatch() {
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
