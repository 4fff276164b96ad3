#pragma once
// What Qt does not pass on of the X connection its windows are on, for the few places that speak
// to the X server or the window manager themselves. Only with XCB.

#ifdef SCRIBORA_HAVE_XCB
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// The connection, or null when the display is not X (or there is no application yet).
inline xcb_connection_t* XConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The atom of Name (XCB_ATOM_NONE when it cannot be had); OnlyIfExists asks for one the server
// already knows, without making it.
inline xcb_atom_t XAtom(xcb_connection_t* C, const char* Name, bool OnlyIfExists = false) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        C, xcb_intern_atom(C, OnlyIfExists, uint16_t(std::strlen(Name)), Name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
#endif
