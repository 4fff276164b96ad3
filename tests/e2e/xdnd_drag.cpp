// A drag source for the end-to-end tests: an X client that drags files onto a point of the
// screen the way a file manager does, speaking XDND (version 5) and offering text/uri-list.
//
//   xdnd_drag X Y PATH...      (root coordinates; the display comes from DISPLAY)
//
// It prints one line and exits 0 when the drop was made:
//   accepted=1 action=XdndActionCopy finished=0.012     (seconds from the drop to XdndFinished)
//   accepted=0 finished=none                            (no XdndFinished within the deadline)
// and exits 2 when there is no drop target under the point, 1 on other failures.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* dpy;
Window source;
Atom XdndAware, XdndSelection, XdndEnter, XdndPosition, XdndStatus, XdndLeave, XdndDrop, XdndFinished,
    XdndActionCopy, UriList, TextPlain, Targets;
std::string payload;

std::string UriFor(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("/-._~", c);
        if (plain)
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The window under the root point that takes drops: the deepest one on the way down from the
// root whose XdndAware property is set (a client's top-level window, below its frame).
Window TargetAt(int x, int y, int* version) {
    Window parent = DefaultRootWindow(dpy), found = None;
    for (int depth = 0; depth < 32; ++depth) {
        int cx, cy;
        Window child = None;
        if (!XTranslateCoordinates(dpy, DefaultRootWindow(dpy), parent, x, y, &cx, &cy, &child) ||
            child == None)
            break;
        Atom type;
        int format;
        unsigned long count, rest;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, child, XdndAware, 0, 1, False, AnyPropertyType, &type, &format, &count,
                               &rest, &data) == Success &&
            data && count == 1) {
            *version = int(*reinterpret_cast<long*>(data));
            found = child;
        }
        if (data) XFree(data);
        if (found) break;
        parent = child;
    }
    return found;
}

void Send(Window target, Atom type, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(source);
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(dpy, target, False, NoEventMask, &e);
    XFlush(dpy);
}

void AnswerSelection(const XSelectionRequestEvent& r) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    reply.xselection.property = r.property ? r.property : r.target;
    if (r.target == UriList || r.target == TextPlain) {
        XChangeProperty(dpy, r.requestor, reply.xselection.property, r.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(payload.data()), int(payload.size()));
    } else if (r.target == Targets) {
        const Atom list[] = {Targets, UriList, TextPlain};
        XChangeProperty(dpy, r.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 3);
    } else {
        reply.xselection.property = None;
    }
    XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

// Serves the target until Want arrives or the deadline passes; answers its data requests meanwhile.
bool WaitFor(Atom Want, double Seconds, XClientMessageEvent* Out) {
    const auto end = Clock::now() + std::chrono::duration<double>(Seconds);
    while (Clock::now() < end) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == SelectionRequest)
                AnswerSelection(e.xselectionrequest);
            else if (e.type == ClientMessage && e.xclient.message_type == Want) {
                if (Out) *Out = e.xclient;
                return true;
            }
        }
        struct timespec ts {
            0, 2'000'000
        };
        nanosleep(&ts, nullptr);
    }
    return false;
}

Time ServerTime() {
    XSelectInput(dpy, source, PropertyChangeMask);
    XChangeProperty(dpy, source, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent e;
    XWindowEvent(dpy, source, PropertyChangeMask, &e);
    return e.xproperty.time;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s X Y PATH...\n", argv[0]);
        return 1;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    for (int i = 3; i < argc; ++i)
        payload += UriFor(argv[i]) + "\r\n";
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    auto atom = [](const char* name) { return XInternAtom(dpy, name, False); };
    XdndAware = atom("XdndAware");
    XdndSelection = atom("XdndSelection");
    XdndEnter = atom("XdndEnter");
    XdndPosition = atom("XdndPosition");
    XdndStatus = atom("XdndStatus");
    XdndLeave = atom("XdndLeave");
    XdndDrop = atom("XdndDrop");
    XdndFinished = atom("XdndFinished");
    XdndActionCopy = atom("XdndActionCopy");
    UriList = atom("text/uri-list");
    TextPlain = atom("text/plain");
    Targets = atom("TARGETS");

    source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, 0, 0);
    const Time now = ServerTime();
    int version = 0;
    const Window target = TargetAt(x, y, &version);
    if (!target) {
        std::printf("no drop target at %d,%d\n", x, y);
        return 2;
    }
    XSetSelectionOwner(dpy, XdndSelection, source, now);
    if (version > 5) version = 5;
    Send(target, XdndEnter, long(version) << 24, long(UriList), long(TextPlain), None);
    Send(target, XdndPosition, 0, (long(x) << 16) | long(y & 0xFFFF), long(now), long(XdndActionCopy));
    XClientMessageEvent status{};
    if (!WaitFor(XdndStatus, 10, &status)) {
        std::printf("accepted=0 finished=none (no XdndStatus)\n");
        return 0;
    }
    if (!(status.data.l[1] & 1)) {
        Send(target, XdndLeave, 0, 0, 0, 0);
        std::printf("accepted=0 finished=none (refused)\n");
        return 0;
    }
    Send(target, XdndDrop, 0, long(now), 0, 0);
    const auto dropped = Clock::now();
    XClientMessageEvent finished{};
    if (!WaitFor(XdndFinished, 20, &finished)) {
        std::printf("accepted=0 finished=none\n");
        return 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - dropped).count();
    const bool accepted = version < 5 || (finished.data.l[1] & 1);
    char* action = finished.data.l[2] ? XGetAtomName(dpy, Atom(finished.data.l[2])) : nullptr;
    std::printf("accepted=%d action=%s finished=%.3f\n", accepted ? 1 : 0, action ? action : "None", seconds);
    if (action) XFree(action);
    // Keep serving data requests a moment longer: a target may read the data after it finished.
    WaitFor(None, 0.2, nullptr);
    XCloseDisplay(dpy);
    return 0;
}
