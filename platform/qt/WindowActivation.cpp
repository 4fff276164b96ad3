#include "platform/qt/WindowActivation.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWidget>

#ifdef SCRIBORA_HAVE_XCB
#include "platform/qt/XConnection.h"

#include <cstring>

namespace {

xcb_window_t Root(xcb_connection_t* C) { return xcb_setup_roots_iterator(xcb_get_setup(C)).data->root; }

// The startup notification's end, as the startup-notification protocol has it: a text
// "remove: ID=..." broadcast on the root window in pieces of 20 bytes, the first of the type
// _NET_STARTUP_INFO_BEGIN, the rest _NET_STARTUP_INFO, the text's NUL in the last.
void EndStartupNotification(xcb_connection_t* C, xcb_window_t From, const QByteArray& Id) {
    QByteArray quoted = Id;
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    const QByteArray message = "remove: ID=\"" + quoted + "\"" + QByteArray(1, '\0');
    const xcb_atom_t begin = XAtom(C, "_NET_STARTUP_INFO_BEGIN"), more = XAtom(C, "_NET_STARTUP_INFO");
    for (qsizetype at = 0; at < message.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = From;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, message.constData() + at,
                    size_t(std::min<qsizetype>(20, message.size() - at)));
        xcb_send_event(C, 0, Root(C), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
}

// Asks the window manager to activate the window on the user's behalf at the launch's time.
void RequestActivation(xcb_connection_t* C, xcb_window_t Window, uint32_t Time) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = Window;
    event.type = XAtom(C, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // from an application
    event.data.data32[1] = Time;
    event.data.data32[2] = XCB_WINDOW_NONE;
    xcb_send_event(C, 0, Root(C), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // The window's last user time, which the window manager weighs against the focused one's.
    const xcb_atom_t userTime = XAtom(C, "_NET_WM_USER_TIME");
    xcb_change_property(C, XCB_PROP_MODE_REPLACE, Window, userTime, XCB_ATOM_CARDINAL, 32, 1, &Time);
}

// The launch's time in a startup id: "..._TIME<milliseconds of the X server's clock>".
uint32_t LaunchTime(const QByteArray& StartupId) {
    static const QRegularExpression time(QStringLiteral("_TIME(\\d+)$"));
    const QRegularExpressionMatch m = time.match(QString::fromUtf8(StartupId));
    return m.hasMatch() ? uint32_t(m.captured(1).toULongLong()) : 0;
}

} // namespace
#endif

void RaiseAndActivate(QWidget* Window, const TActivation& Activation) {
    Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
    Window->show();
    Window->raise();
#ifdef SCRIBORA_HAVE_XCB
    if (xcb_connection_t* c = XConnection()) {
        const auto window = xcb_window_t(Window->winId());
        if (const uint32_t time = LaunchTime(Activation.StartupId))
            RequestActivation(c, window, time);
        else
            Window->activateWindow();
        if (!Activation.StartupId.isEmpty()) EndStartupNotification(c, window, Activation.StartupId);
        xcb_flush(c);
        return;
    }
#endif
    // Wayland's compositor takes the token from here when the window asks to be activated.
    if (!Activation.Token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", Activation.Token);
    Window->activateWindow();
}
