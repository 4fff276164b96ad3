// The desktop's side of X11 startup notification, for the end-to-end tests: `startup_info time`
// prints the X server's time now (what a launcher puts into a startup id as _TIME), and
// `startup_info watch SECONDS` prints each startup-notification message broadcast on the root
// window (_NET_STARTUP_INFO_BEGIN and _NET_STARTUP_INFO pieces put together), one a line, for that
// long, as a launcher hears a program end its notification.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/select.h>

namespace {

// A property change on a window of our own carries the server's time.
unsigned long ServerTime(Display* D) {
    const Window w = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(D, w, PropertyChangeMask);
    const Atom atom = XInternAtom(D, "SCRIBORA_TEST_TIME", False);
    const unsigned char nothing = 0;
    XChangeProperty(D, w, atom, XA_STRING, 8, PropModeReplace, &nothing, 0);
    XEvent e;
    do
        XNextEvent(D, &e);
    while (e.type != PropertyNotify);
    XDestroyWindow(D, w);
    return e.xproperty.time;
}

int Watch(Display* D, int Seconds) {
    const Atom begin = XInternAtom(D, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(D, "_NET_STARTUP_INFO", False);
    XSelectInput(D, DefaultRootWindow(D), PropertyChangeMask);
    XFlush(D);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string message;
    const time_t end = time(nullptr) + Seconds;
    while (time(nullptr) < end) {
        while (XPending(D)) {
            XEvent e;
            XNextEvent(D, &e);
            if (e.type != ClientMessage || e.xclient.format != 8) continue;
            if (e.xclient.message_type == begin) message.clear();
            if (e.xclient.message_type != begin && e.xclient.message_type != more) continue;
            const char* data = e.xclient.data.b;
            const size_t n = strnlen(data, 20);
            message.append(data, n);
            if (n < 20) {
                std::printf("%s\n", message.c_str());
                std::fflush(stdout);
                message.clear();
            }
        }
        const int fd = ConnectionNumber(D);
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 100000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    int status = 2;
    if (argc == 2 && std::strcmp(argv[1], "time") == 0) {
        std::printf("%lu\n", ServerTime(d));
        status = 0;
    } else if (argc == 3 && std::strcmp(argv[1], "watch") == 0) {
        status = Watch(d, std::atoi(argv[2]));
    } else {
        std::fprintf(stderr, "usage: startup_info time | startup_info watch SECONDS\n");
    }
    XCloseDisplay(d);
    return status;
}
