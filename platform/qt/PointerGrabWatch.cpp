/*
 * Runs a callback when the pointer leaves one of the program's windows because of a grab. The
 * constructor looks up the X input extension's opcode and, if there is one, installs the object as
 * a native event filter; the filter then recognises both core and X input 2 leave events and
 * passes them on.
 */
#include "platform/qt/PointerGrabWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifdef SCRIBORA_HAVE_XCB
#include "platform/qt/XConnection.h"

namespace {
// The start of an X input 2 crossing event as xcb hands it over (the documented wire layout;
// the fields past 32 bytes are not needed).
struct XIEnterLeave {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint16_t sourceid;
    uint8_t mode;
    uint8_t detail;
};
constexpr uint16_t XI_Leave = 8;
constexpr uint8_t XINotifyGrab = 1;

int XInputOpcode() {
    xcb_connection_t* c = XConnection();
    if (!c) return -1;
    static const char name[] = "XInputExtension";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(c, xcb_query_extension(c, uint16_t(std::strlen(name)), name), nullptr);
    // The reply is null when the query failed, and present is 0 when the server lacks the
    // extension; either gives -1, and the filter is then not installed.
    const int opcode = reply && reply->present ? reply->major_opcode : -1;
    std::free(reply);
    return opcode;
}
} // namespace
#endif

PointerGrabWatch::PointerGrabWatch(std::function<void()> OnGrab) : FOnGrab(std::move(OnGrab)) {
#ifdef SCRIBORA_HAVE_XCB
    FXInputOpcode = XInputOpcode();
    // The application object must exist by now, or nothing is installed.
    if (QCoreApplication* app = QCoreApplication::instance(); app && FXInputOpcode >= 0)
        app->installNativeEventFilter(this);
#endif
}

PointerGrabWatch::~PointerGrabWatch() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

bool PointerGrabWatch::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) {
#ifdef SCRIBORA_HAVE_XCB
    if (EventType != "xcb_generic_event_t" || !FOnGrab) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(Message);
    // The top bit only marks an event sent by another client, so it is masked off before
    // comparing.
    const uint8_t type = e->response_type & 0x7F;
    if (type == XCB_LEAVE_NOTIFY) {
        if (reinterpret_cast<const xcb_leave_notify_event_t*>(e)->mode == XCB_NOTIFY_MODE_GRAB) FOnGrab();
    } else if (type == XCB_GE_GENERIC) {
        const auto* x = reinterpret_cast<const XIEnterLeave*>(e);
        // The server assigns extension opcodes at run time, and event numbers repeat between
        // extensions, so both must match.
        if (x->extension == FXInputOpcode && x->event_type == XI_Leave && x->mode == XINotifyGrab) FOnGrab();
    }
#else
    Q_UNUSED(EventType);
    Q_UNUSED(Message);
#endif
    return false;
}
