/*
 * Starts whole programs on a private X server and times them from outside, through window events,
 * screen damage and the CPU time the kernel counts, then prints the medians as Markdown tables.
 * Run lists the cases and the table rows that draw on them, TDriver runs each wanted case for the
 * programs in turn, and a TProcess launches one program, sends it keys and waits for it to fall
 * idle. TDesktop must have started first: its one X connection carries the events and requests of
 * every run. Processes therefore follow one another, and each drains that connection before its
 * launch and at its end, so that the next does not read its events.
 */
#include "bench/xmode.h"
#include "bench/generators.h"
#include "bench/measure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Xlib last: its macros (None, Bool, Status) must not meet Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

extern char** environ;

namespace BenchX {

namespace {

using Clock = std::chrono::steady_clock;
using Bench::Duration;
using BenchGen::MiB;
using BenchGen::TKind;

// Fractional milliseconds, so that times below one survive: 1,500,000 ns gives 1.5.
double Ms(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

// Starts a program with its output in Log; the pipes it is to write to are inherited as they are.
pid_t SpawnQuiet(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                 const std::string& Log) {
    // The actions run in the child, in the order added, so this process keeps its own standard
    // streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, Log.c_str(), O_WRONLY | O_APPEND | O_CREAT,
                                     0644);
    // Output and errors are two separate openings of one file. O_APPEND puts each write at the
    // current end; without it the two, and the programs that share the log, would write over one
    // another.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, Log.c_str(), O_WRONLY | O_APPEND | O_CREAT,
                                     0644);
    // The arrays borrow the characters of Args and Env, which must stay unchanged until the spawn
    // returns. Both need a closing null pointer, and Args needs at least the program's name, since
    // argv[0] is what gets looked up.
    std::vector<char*> argv, envp;
    for (const std::string& a : Args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : Env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    // A failure comes back as the result, not in errno. The name is looked up along this process's
    // own PATH, not along one in Env.
    const int r = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return r == 0 ? pid : -1;
}

// Kills and reaps a child and sets its id to 0, so a second call does nothing. The wait blocks
// until the child is gone, so its /proc entry and its windows do not linger into the next run.
void Stop(pid_t& Pid) {
    // Also covers the -1 of a failed spawn: kill with -1 would signal every process this user may
    // signal.
    if (Pid <= 0) return;
    ::kill(Pid, SIGKILL);
    int status = 0;
    ::waitpid(Pid, &status, 0);
    Pid = 0;
}

// The CPU time of every thread of a process, in nanoseconds; -1 once it is gone.
long long CpuNs(pid_t Pid) {
    // Adds up the first number of each thread's schedstat, its time on a CPU. Nanoseconds matter
    // here: WaitIdle looks for any change between readings a few milliseconds apart, which the
    // clock ticks of /proc's stat file would be too coarse to show.
    const std::string tasks = "/proc/" + std::to_string(Pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir) return -1;
    long long sum = 0;
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r");
        // A thread can end between the listing and this opening; it is left out and the sum goes
        // on.
        if (!f) continue;
        long long ns = 0;
        if (std::fscanf(f, "%lld", &ns) == 1) sum += ns;
        std::fclose(f);
    }
    ::closedir(dir);
    return sum;
}

// Reads the resident size the kernel reports: atol skips the blanks after the label and stops at
// the unit, so "VmRSS:   51200 kB" gives 51200. Without a readable status file or such a line the
// result is 0.
long RssKib(pid_t Pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(Pid) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    long value = 0;
    while (std::fgets(line, sizeof line, f))
        if (!std::strncmp(line, "VmRSS:", 6)) value = std::atol(line + 6);
    std::fclose(f);
    return value;
}

// ---------------------------------------------------------------------------------------------
// An X server of the benchmark's own with openbox, and the environment its programs start in.
class TDesktop {
public:
    // The connection goes first, while its server still runs: Xlib ends the whole process when it
    // finds the server gone. The window manager follows, then the server.
    ~TDesktop() {
        if (D) XCloseDisplay(D);
        Stop(FWm);
        Stop(FXvfb);
    }

    // Brings up the server, then the connection, then the window manager, each needing the one
    // before. The comma returns store the reason in Error and give false; whatever was started by
    // then is stopped by the destructor.
    bool Start(const QString& Home, std::string& Error) {
        FLog = (Home + QStringLiteral("/x.log")).toStdString();
        // With -displayfd the server picks a free display number itself and writes it, with a line
        // feed, into this pipe once it accepts connections. That gives both the name and the
        // moment to go on.
        int fds[2];
        if (::pipe(fds) != 0) return Error = "no pipe", false;
        FXvfb = SpawnQuiet({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                            "-nolisten", "tcp", "-noreset", "+extension", "XTEST"},
                           BaseEnvironment(Home), FLog);
        ::close(fds[1]);
        // The parent's write end is closed by now, so a server that dies early shows as end of
        // file, not as a wait for the full 20 seconds. The number may come in pieces and counts as
        // whole at its line feed.
        std::string number;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            // Waits in slices of 200 ms, so the deadline is looked at again even when nothing
            // arrives.
            if (::poll(&p, 1, 200) <= 0) continue;
            char buffer[16];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, size_t(n));
        }
        ::close(fds[0]);
        if (FXvfb <= 0 || number.find('\n') == std::string::npos)
            return Error = "Xvfb did not start (see " + FLog + ")", false;
        // For example, "99" and a line feed become ":99".
        DisplayName = ":" + number.substr(0, number.find('\n'));
        Env = BaseEnvironment(Home);
        Env.push_back("DISPLAY=" + DisplayName);
        Env.push_back("QT_QPA_PLATFORM=xcb");
        // Windows of an ended program vanish with their damage records: what fails then is
        // of no account.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        D = XOpenDisplay(DisplayName.c_str());
        if (!D) return Error = "cannot open " + DisplayName, false;
        // DamageEvent receives the number at which the extension's events begin, which Handle
        // needs to recognise them; the other values are asked for because the calls demand them.
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(D, &DamageEvent, &error) ||
            !XTestQueryExtension(D, &event, &error, &major, &minor))
            return Error = "the X server lacks DAMAGE or XTEST", false;
        // Watching the root's substructure reports each top-level window as it is created or
        // mapped, which is how TProcess learns of a program's window.
        Root = DefaultRootWindow(D);
        // Qt answers the ping to the root with StructureNotify, the window manager's way.
        XSelectInput(D, Root, SubstructureNotifyMask | StructureNotifyMask);
        // The system's openbox set-up, as the desktop has it.
        const QString rc = Home + QStringLiteral("/openbox-rc.xml");
        QFile system(QStringLiteral("/etc/xdg/openbox/rc.xml")), out(rc);
        // An unreadable system file gives an empty configuration, so openbox starts with its
        // defaults.
        const QByteArray config =
            system.open(QIODevice::ReadOnly) ? system.readAll() : QByteArray("<openbox_config/>");
        if (!out.open(QIODevice::WriteOnly) || out.write(config) != config.size())
            return Error = "no openbox set-up", false;
        // Closing writes out what QFile still buffers; openbox would otherwise read a short or
        // empty file.
        out.close();
        FWm = SpawnQuiet({"openbox", "--sm-disable", "--config-file", rc.toStdString()}, Env, FLog);
        // A window manager puts this list on the root even while it manages no window, so the
        // property's mere presence, a type other than 0, tells that openbox has taken over.
        const Atom clients = XInternAtom(D, "_NET_CLIENT_LIST", False);
        // The deadline set for the server is stretched by ten seconds, so both starts together get
        // 30 seconds, not 30 for openbox alone.
        while (Clock::now() < deadline + std::chrono::seconds(10)) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(D, Root, clients, 0, 1, False, AnyPropertyType, &type, &format, &items,
                                   &after, &data) == Success &&
                type != 0) {
                if (data) XFree(data);
                return true;
            }
            if (data) XFree(data);
            ::usleep(20000);
        }
        return Error = "openbox did not manage the screen (see " + FLog + ")", false;
    }

    // The one connection for all runs. Its event queue belongs to whichever TProcess is current.
    Display* D = nullptr;
    Window Root = 0;
    int DamageEvent = 0;
    std::string DisplayName;
    // What each run starts from; TDriver::Once replaces the home, configuration and state folders
    // in it.
    std::vector<std::string> Env;

private:
    // The caller's environment without its desktop, Qt and language settings, and with folders
    // below Home in their place. It is called for the server and again for the programs, which
    // does no harm, since mkpath accepts folders that exist.
    static std::vector<std::string> BaseEnvironment(const QString& Home) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            // rfind with position 0 can match at the very start alone, so each test asks whether
            // the entry begins with that name. Entries set anew below must be dropped here, or the
            // child would get the same variable twice.
            const std::string s = *e;
            if (s.rfind("QT_", 0) == 0 || s.rfind("XDG_", 0) == 0 || s.rfind("DBUS_", 0) == 0 ||
                s.rfind("WAYLAND_", 0) == 0 || s.rfind("DISPLAY=", 0) == 0 ||
                s.rfind("SESSION_MANAGER=", 0) == 0 || s.rfind("HOME=", 0) == 0 || s.rfind("LANG=", 0) == 0 ||
                s.rfind("LC_", 0) == 0)
                continue;
            env.push_back(s);
        }
        const std::string h = Home.toStdString();
        for (const char* sub : {"/config", "/data", "/cache", "/state"})
            QDir().mkpath(Home + QString::fromLatin1(sub));
        // The XDG rules want the runtime folder open to its owner alone, and Qt complains about
        // other permissions.
        QDir().mkpath(Home + QStringLiteral("/run"));
        QFile::setPermissions(Home + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const std::string& e :
             {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config", "XDG_DATA_HOME=" + h + "/data",
              "XDG_CACHE_HOME=" + h + "/cache", "XDG_STATE_HOME=" + h + "/state",
              "XDG_RUNTIME_DIR=" + h + "/run", std::string("LANG=C.UTF-8")})
            env.push_back(e);
        return env;
    }

    // 0 means not started, which Stop passes over.
    pid_t FXvfb = 0, FWm = 0;
    std::string FLog;
};

// ---------------------------------------------------------------------------------------------
// One program started on the desktop and watched from outside.
class TProcess {
public:
    // Desktop is kept by reference and must outlive this object. Serial marks this run's ping, so
    // it has to differ from run to run.
    TProcess(TDesktop& Desktop, int Serial) : FDesk(Desktop), FSerial(Serial) {}
    ~TProcess() { End(); }

    // Starts it and waits for the three moments of a start, in ms from the launch.
    bool Launch(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                const std::string& Log, int TimeoutSeconds) {
        // One deadline covers the whole launch: the window, the ping and the idle wait share it.
        FTimeout = std::chrono::seconds(TimeoutSeconds);
        FDeadline = Clock::now() + FTimeout;
        // Events left from an earlier run are thrown away while FPid is still 0, when Mapping
        // ignores every window.
        Drain();
        // Taken before the spawn, so creating the process counts towards the start.
        FStart = Clock::now();
        FPid = SpawnQuiet(Args, Env, Log);
        if (FPid <= 0) return Fail("cannot start " + Args[0]);
        // FTop is set deep inside Pump: Drain hands each event to Handle, and Mapping accepts the
        // first window that names this process.
        while (!FTop)
            if (!Pump(5)) return Fail("no window mapped");
        Mapped = Ms(FMappedAt - FStart);
        // The window manager's ping: answered once the program reads its events.
        XEvent ping{};
        // The message follows the window manager protocol: the protocol's name, a time stamp, the
        // window pinged. The client sends the stamp and window back to the root unchanged, so 1000
        // + FSerial serves as a mark: run 7 sends 1007 and Handle accepts no other.
        ping.xclient.type = ClientMessage;
        ping.xclient.window = FTop;
        ping.xclient.message_type = XInternAtom(FDesk.D, "WM_PROTOCOLS", False);
        ping.xclient.format = 32;
        ping.xclient.data.l[0] = long(XInternAtom(FDesk.D, "_NET_WM_PING", False));
        ping.xclient.data.l[1] = 1000 + FSerial;
        ping.xclient.data.l[2] = long(FTop);
        XSendEvent(FDesk.D, FTop, False, NoEventMask, &ping);
        // Xlib buffers requests; the flush sends the ping off now.
        XFlush(FDesk.D);
        while (!FAnswered)
            if (!Pump(5)) return Fail("the ping was not answered");
        Answered = Ms(FAnsweredAt - FStart);
        if (!WaitIdle(Idle)) return false;
        // Read once the program is idle, so memory taken while loading the text is in it.
        Rss = RssKib(FPid);
        // Created after the idle wait, so the painting of the start is not reported. Raw
        // rectangles give an event for each damaged area with no need to clear the damage in
        // between; the other report levels would fall silent after the first events.
        FDamage = XDamageCreate(FDesk.D, FTop, XDamageReportRawRectangles);
        XFlush(FDesk.D);
        return true;
    }

    // A key (with modifiers held) as the keyboard sends it.
    void Key(KeySym Sym, std::initializer_list<KeySym> Modifiers = {}) {
        // Modifiers go down in the order given and come up in reverse, around the key. The keys
        // reach whichever window has the focus. A shifted character needs its modifier passed
        // along, since the key code alone does not tell the level.
        for (KeySym m : Modifiers)
            XTestFakeKeyEvent(FDesk.D, XKeysymToKeycode(FDesk.D, m), True, 0);
        const KeyCode code = XKeysymToKeycode(FDesk.D, Sym);
        XTestFakeKeyEvent(FDesk.D, code, True, 0);
        XTestFakeKeyEvent(FDesk.D, code, False, 0);
        for (auto m = std::rbegin(Modifiers); m != std::rend(Modifiers); ++m)
            XTestFakeKeyEvent(FDesk.D, XKeysymToKeycode(FDesk.D, *m), False, 0);
        XFlush(FDesk.D);
    }

    // A key, and the ms to the first repaint of the text it brings (at least MinWidth px wide:
    // the caret's blink and the scroll bars are narrower) and to idle after it.
    // With IdleOptional, a program still busy at the deadline gives ToIdle -1 instead of failing.
    bool TimeKey(KeySym Sym, std::initializer_list<KeySym> Modifiers, double& Repaint, double& ToIdle,
                 bool ThenIdle = true, bool IdleOptional = false, int MinWidth = 100) {
        // Repaints still queued from earlier work are consumed before the mark is cleared;
        // otherwise one of them would pass as the answer to this key, with a time near zero.
        Drain();
        const auto t0 = Clock::now();
        FDeadline = t0 + FTimeout; // each key on its own
        // The empty time point means no repaint seen yet; Handle fills it once and then leaves it
        // alone.
        FRepaintedAt = {};
        FMinWidth = MinWidth;
        Key(Sym, Modifiers);
        while (FRepaintedAt == Clock::time_point{})
            if (!Pump(5)) return Fail("no repaint after a key");
        Repaint = Ms(FRepaintedAt - t0);
        double idle = 0;
        // ToIdle keeps the caller's value here, as no idle time was taken.
        if (!ThenIdle) return true;
        if (!WaitIdle(idle, t0)) {
            // Shown turns the negative value into words. The stored error is cleared because Fail
            // keeps the first one, which would hide the reason of a later failure.
            ToIdle = -1;
            if (IdleOptional) Error.clear();
            return IdleOptional;
        }
        // The last CPU use can be noticed before the damage event is read: with CPU use last seen
        // at 4 ms and the repaint at 6 ms, idle is given as 6, never earlier than the repaint.
        ToIdle = std::max(idle, Repaint);
        return true;
    }

    // The share of one core the program takes over Seconds of doing nothing.
    bool IdleShare(double Seconds, double& Percent) {
        // CPU nanoseconds over elapsed nanoseconds: 25,000,000 ns used in 5000 ms is 25e6 / 5e9,
        // or 0.5 percent. Threads are summed, so a program busy on several cores can pass 100.
        const long long before = CpuNs(FPid);
        const auto t0 = Clock::now();
        FDeadline = t0 + FTimeout + std::chrono::seconds(long(Seconds));
        // Pumping, not sleeping, keeps the events the program causes from piling up on the
        // connection.
        while (Ms(Clock::now() - t0) < Seconds * 1000)
            Pump(20);
        const long long after = CpuNs(FPid);
        if (before < 0 || after < 0) return Fail("the program ended");
        Percent = double(after - before) / (Ms(Clock::now() - t0) * 1e6) * 100;
        return true;
    }

    // Waits until the program has taken no CPU time for a while; Idle is the last moment it
    // took any, in ms from From (the launch by default).
    bool WaitIdle(double& Idle, Clock::time_point From = {}) {
        // The default, an empty time point, stands for the launch.
        if (From == Clock::time_point{}) From = FStart;
        // Idle is told from CPU use alone, read about every 2 ms. The quiet that proves it is not
        // counted: with the last change at 480 ms the wait ends near 630 ms and Idle is 480.
        // FDeadline must have been set by the caller.
        long long last = CpuNs(FPid);
        auto lastChange = Clock::now();
        while (Ms(Clock::now() - lastChange) < QuietMs) {
            Pump(2);
            const long long now = CpuNs(FPid);
            if (now < 0) return Fail("the program ended");
            // Any difference counts, also a smaller sum: a thread that ends takes its time out of
            // the total, and that too is activity.
            if (now != last) {
                last = now;
                lastChange = Clock::now();
            }
            if (Clock::now() > FDeadline) return Fail("never idle");
        }
        Idle = Ms(lastChange - From);
        return true;
    }

    // The damage record is given up while its window still exists. After the kill, XSync makes the
    // server work through what was sent, and Drain removes the resulting events, so that the next
    // run begins with an empty queue. FPid is 0 by then and no window is taken for a new one.
    void End() {
        if (FDamage) XDamageDestroy(FDesk.D, FDamage);
        FDamage = 0;
        Stop(FPid);
        XSync(FDesk.D, False);
        Drain();
    }

    // The moments of the start, in ms from the launch, filled by Launch and valid once it has
    // returned true.
    double Mapped = 0, Answered = 0, Idle = 0;
    long Rss = 0;
    std::string Error;
    // The quiet that tells idle; the caret blinks every 500 ms.
    static constexpr double QuietMs = 150;

private:
    // Keeps the first reason, the one nearest the cause, and gives false so that callers can
    // return it directly.
    bool Fail(const std::string& Why) {
        if (Error.empty()) Error = Why;
        return false;
    }

    // XPending does not block: it sends buffered requests, reads what has arrived and tells how
    // much is queued, so the loop ends as soon as nothing is left.
    void Drain() {
        while (XPending(FDesk.D)) {
            XEvent e;
            XNextEvent(FDesk.D, &e);
            Handle(e);
        }
    }

    // Handles the events that came, waiting up to Ms for one; false past the deadline.
    bool Pump(int WaitMs) {
        // Xlib may already have read events off the socket into its own queue. Polling the socket
        // would not show them and would wait for nothing, so the queue is asked first.
        if (!XPending(FDesk.D)) {
            pollfd p{ConnectionNumber(FDesk.D), POLLIN, 0};
            ::poll(&p, 1, WaitMs);
        }
        Drain();
        // The result speaks of the deadline, not of events: true with nothing received is normal,
        // and callers test their own condition again.
        return Clock::now() < FDeadline;
    }

    // The process id the program itself wrote on its window, or 0 where there is none. Xlib hands
    // out 32-bit properties as an array of longs, hence the cast to unsigned long, not to a 32-bit
    // type.
    pid_t WindowPid(Window W) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(FDesk.D, W, XInternAtom(FDesk.D, "_NET_WM_PID", False), 0, 1, False,
                               XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
            data && items == 1)
            pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return pid;
    }

    // Takes the first mapped window that carries this process's id. Later windows are passed over,
    // as are the window manager's own, which carry another id or none.
    void Mapping(Window W) {
        if (FTop || FPid <= 0 || WindowPid(W) != FPid) return;
        FTop = W;
        FMappedAt = Clock::now();
    }

    void Handle(XEvent& E) {
        if (E.type == CreateNotify && FPid > 0 && !FTop) {
            const Window w = E.xcreatewindow.window;
            // openbox moves the window into a frame, after which the root's watch no longer covers
            // it; being watched itself, it still reports its mapping.
            XSelectInput(FDesk.D, w, StructureNotifyMask);
            XWindowAttributes a;
            // Mapped before it was watched: seen now.
            if (XGetWindowAttributes(FDesk.D, w, &a) && a.map_state == IsViewable) Mapping(w);
        } else if (E.type == MapNotify) {
            // The same mapping can be reported through the root and through the window; Mapping
            // ignores the second.
            Mapping(E.xmap.window);
        } else if (E.type == ClientMessage && FTop && E.xclient.window == FDesk.Root &&
                   E.xclient.data.l[1] == 1000 + FSerial && Window(E.xclient.data.l[2]) == FTop) {
            // The first reply sets the time, a repeated one does not move it.
            if (!FAnswered) FAnsweredAt = Clock::now();
            FAnswered = true;
        } else if (E.type == FDesk.DamageEvent + XDamageNotify) {
            // Damage counts when it belongs to this run's record and is wide enough, and the first
            // such area wins. The time is when the event is read here, not the server's stamp, so
            // it is on the same clock as the key's start.
            const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&E);
            if (d->damage == FDamage && d->area.width >= FMinWidth && FRepaintedAt == Clock::time_point{})
                FRepaintedAt = Clock::now();
        }
    }

    TDesktop& FDesk;
    int FSerial;
    // FPid and FTop are 0 until the launch and the first mapped window, and the event handling
    // relies on that to tell which phase it is in.
    pid_t FPid = 0;
    Window FTop = 0;
    Damage FDamage = 0;
    bool FAnswered = false;
    int FMinWidth = 100;
    Clock::time_point FStart, FMappedAt, FAnsweredAt, FRepaintedAt, FDeadline;
    Clock::duration FTimeout{};
};

// ---------------------------------------------------------------------------------------------
enum class TProgram { Scribora, BareSystem, Bare };
// The order of the runs within a round and of the lines in the table of starts.
const TProgram Programs[] = {TProgram::Scribora, TProgram::BareSystem, TProgram::Bare};

enum class TWork {
    Start,   // launch to idle
    Keys,    // Ctrl+End, then keystrokes at the end
    IdleCpu, // an idle window's CPU share over 5 s
    Wrap,    // Word Wrap on, then the first Ctrl+End
};

// One text and what is done with it, shared by the table rows that show its figures. Ansi reaches
// the bare programs as a switch; Scribora gets just the file.
struct TCase {
    TWork Work = TWork::Start;
    QString File; // empty: none
    bool Ansi = false;
    QString Text;
};

// One run's figures.
struct TSample {
    // These come from the launch and are filled for every kind of work; the fields below keep
    // their defaults where the work does not measure them.
    double Mapped = 0, Answered = 0, Idle = 0;
    double Repaint = 0, RepaintIdle = 0; // the first key's
    double Typing = -1, TypingIdle = -1; // the median of the later keys
    double Cpu = 0;
    long Rss = 0;
};

// Three states: not Measured is a program that was not run, Measured without Ok one that failed
// with Error, and Ok one whose Median can be used.
struct TFigures {
    bool Measured = false, Ok = false;
    std::string Error;
    int Runs = 0;
    TSample Median;
};

// Takes its own copy to sort. For an even count it gives the upper of the two middle values, so 1,
// 2, 3, 4 gives 3; with no values it gives -1.
double MedianOf(std::vector<double> V) {
    if (V.empty()) return -1;
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

struct TDriver {
    // Run fills the first four fields by position, so their order is part of the contract. The
    // options are held by reference and must outlive the driver.
    const TOptions& O;
    TDesktop Desk;
    QString Home;
    std::string Log;
    int Serial = 0;
    // The text view's size for the bare programs; with a width of 0 they get no size.
    int ViewW = 0, ViewH = 0;

    // The first string is the program to start, as SpawnQuiet expects.
    std::vector<std::string> Command(TProgram P, const TCase& C) {
        std::vector<std::string> args;
        if (P == TProgram::Scribora) {
            args = {O.Scribora};
        } else {
            args = {P == TProgram::Bare ? O.Bare : O.BareSystem};
            if (ViewW > 0)
                args.push_back("--size"), args.push_back(std::to_string(ViewW) + "x" + std::to_string(ViewH));
            if (C.Ansi) args.push_back("--ansi");
        }
        if (!C.File.isEmpty()) args.push_back(QFile::encodeName(C.File).toStdString());
        return args;
    }

    // One launch and its work, with the figures left in S. On failure Error says why and S may be
    // partly filled, so the caller drops it.
    bool Once(TProgram P, const TCase& C, TSample& S, std::string& Error) {
        // A home of its own for each run: no settings, recovery copies or locks of another.
        const std::string home = (Home + QStringLiteral("/run-%1").arg(++Serial)).toStdString();
        QDir().mkpath(QString::fromStdString(home + "/config"));
        // Here rfind is tested for not being 0, the reverse of the desktop's filter: an entry is
        // kept when it begins with none of the three names, which are then added with this run's
        // folders.
        std::vector<std::string> env;
        for (const std::string& e : Desk.Env)
            if (e.rfind("HOME=", 0) && e.rfind("XDG_CONFIG_HOME=", 0) && e.rfind("XDG_STATE_HOME=", 0))
                env.push_back(e);
        env.insert(env.end(), {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                               "XDG_STATE_HOME=" + home + "/state"});
        // Local, so that every return below ends the program and clears its events before the next
        // run.
        TProcess p(Desk, Serial);
        if (!p.Launch(Command(P, C), env, Log, O.TimeoutSeconds)) return Error = p.Error, false;
        S.Mapped = p.Mapped;
        S.Answered = p.Answered;
        S.Idle = p.Idle;
        S.Rss = p.Rss;
        double repaint = 0, idle = 0;
        switch (C.Work) {
        case TWork::Start: break;
        case TWork::IdleCpu:
            if (!p.IdleShare(5, S.Cpu)) return Error = p.Error, false;
            break;
        case TWork::Keys: {
            // Moves the caret to the end before the typing; its own times are overwritten by the
            // first letter's and not reported.
            if (!p.TimeKey(XK_End, {XK_Control_L}, repaint, idle)) return Error = p.Error, false;
            std::vector<double> later, laterIdle;
            // Twenty-one keystrokes: the first, just after the jump, is reported by itself, and
            // the other twenty go into the typing median, whose value is the eleventh smallest.
            for (int k = 0; k < 21; ++k) {
                if (!p.TimeKey(XK_a, {}, repaint, idle)) return Error = p.Error, false;
                if (k == 0) {
                    S.Repaint = repaint;
                    S.RepaintIdle = idle;
                } else {
                    later.push_back(repaint);
                    laterIdle.push_back(idle);
                }
            }
            S.Typing = MedianOf(later);
            S.TypingIdle = MedianOf(laterIdle);
            break;
        }
        case TWork::Wrap: {
            // Word Wrap from the menu (View > Word Wrap) or the bare window's F2; then, as soon
            // as the wrapped text shows, before the engine has wrapped the rest in its idle
            // time, Ctrl+End.
            if (P == TProgram::Scribora) {
                // Alt+V opens the menu and W picks the entry; the clock starts at the W.
                p.Key(XK_v, {XK_Alt_L});
                if (!p.TimeKey(XK_w, {}, repaint, idle, false)) return Error = p.Error, false;
            } else if (!p.TimeKey(XK_F2, {}, repaint, idle, false)) {
                return Error = p.Error, false;
            }
            // Wrapping the rest can outlast the time-out, so being busy at the deadline is
            // accepted here and recorded as -1, while the repaint must still come.
            if (!p.TimeKey(XK_End, {XK_Control_L}, S.Repaint, S.RepaintIdle, true, true))
                return Error = p.Error, false;
            break;
        }
        }
        return true;
    }

    // Every program's runs of one case, interleaved (one run of each in turn), so that a spell
    // of load on the shared machine falls on all of them alike. The first run of each tells how
    // many it gets: the slow ones fewer.
    std::map<TProgram, TFigures> MeasureCase(const std::vector<TProgram>& Programs, const TCase& C) {
        std::map<TProgram, std::vector<TSample>> samples;
        std::map<TProgram, TFigures> figures;
        std::map<TProgram, int> runs;
        // Everyone starts with one run; that run's time then settles the number.
        for (TProgram p : Programs) {
            figures[p].Measured = true;
            runs[p] = 1;
        }
        for (int r = 0;; ++r) {
            bool any = false;
            for (TProgram p : Programs) {
                TFigures& f = figures[p];
                // A program that has failed once gets no further runs in this case, while the
                // others go on.
                if (!f.Error.empty() || r >= runs[p]) continue;
                any = true;
                TSample s;
                if (!Once(p, C, s, f.Error)) continue;
                const double t = std::max(s.Idle, s.Repaint);
                // With five runs asked for, a program that takes 1.5 s gets 5, one at 4 s gets 3,
                // and one at 12 s keeps its single run. The slower of the start and the key's
                // repaint decides.
                if (r == 0) runs[p] = t < 2000 ? O.Runs : t < 10000 ? std::min(3, O.Runs) : 1;
                samples[p].push_back(s);
            }
            // A round in which nobody had a run left ends the case.
            if (!any) break;
        }
        for (TProgram p : Programs) {
            TFigures& f = figures[p];
            // One failed run discards the program's earlier samples as well: the table shows its
            // error, not a median of what succeeded.
            if (!f.Error.empty()) continue;
            f.Ok = true;
            f.Runs = int(samples[p].size());
            // Each figure gets its own median, so the values in Median need not come from one and
            // the same run. The member pointer picks the field.
            const auto med = [&](double TSample::*M) {
                std::vector<double> v;
                for (const TSample& s : samples[p])
                    v.push_back(s.*M);
                return MedianOf(v);
            };
            f.Median.Mapped = med(&TSample::Mapped);
            f.Median.Answered = med(&TSample::Answered);
            f.Median.Idle = med(&TSample::Idle);
            f.Median.Repaint = med(&TSample::Repaint);
            f.Median.RepaintIdle = med(&TSample::RepaintIdle);
            f.Median.Typing = med(&TSample::Typing);
            f.Median.TypingIdle = med(&TSample::TypingIdle);
            f.Median.Cpu = med(&TSample::Cpu);
            std::vector<double> rss;
            for (const TSample& s : samples[p])
                rss.push_back(double(s.Rss));
            f.Median.Rss = long(MedianOf(rss));
        }
        return figures;
    }
};

// ---------------------------------------------------------------------------------------------
enum class TMetric { Idle, Repaint, RepaintIdle, Typing, Cpu, Rss };

// One line of the main table: a single figure of one case. Several rows can point to the same
// case, which is measured once for them all.
struct TRow {
    QString Work, Text;
    int Case = 0;
    TMetric Metric = TMetric::Idle;
    // A target in ms (or percent), or as a ratio to the system's bare engine; 0: none.
    double Target = 0, RatioTarget = 0;
    // Printed as it stands, not built from the numbers above, so a change to a target has to be
    // made in both.
    QString TargetText;
    // Or, with a base case, the program's time for that case times BaseFactor plus what the
    // engine the program links takes beyond that case (its one layout of a long line).
    int BaseCase = -1;
    double BaseFactor = 0;
};

// The figure in the unit it is shown in: ms, percent, or MiB for memory, which is held in KiB. The
// caller checks Ok first, since a failed program's figures are just defaults.
double Value(const TFigures& F, TMetric M) {
    switch (M) {
    case TMetric::Idle: return F.Median.Idle;
    case TMetric::Repaint: return F.Median.Repaint;
    case TMetric::RepaintIdle: return F.Median.RepaintIdle;
    case TMetric::Typing: return F.Median.Typing;
    case TMetric::Cpu: return F.Median.Cpu;
    case TMetric::Rss: return double(F.Median.Rss) / 1024;
    }
    return 0;
}

// The order of the tests matters: a failed or unmeasured program holds zeros that would otherwise
// be printed as real times.
QString Shown(const TFigures& F, TMetric M) {
    if (!F.Measured) return QStringLiteral("—");
    if (!F.Ok) return QString::fromStdString(F.Error);
    const double v = Value(F, M);
    if (v < 0) return QStringLiteral("not idle by the time-out");
    // Small shares get a second decimal: 0.42 stays 0.42 %, while 3.14 becomes 3.1 %.
    if (M == TMetric::Cpu) return QStringLiteral("%1 %").arg(v, 0, 'f', v < 1 ? 2 : 1);
    if (M == TMetric::Rss) return QStringLiteral("%1 MiB").arg(v, 0, 'f', 0);
    return Duration(v);
}

// Tells how many times B's figure A takes: 850 ms against 1000 ms is 0.85. A dash stands where
// either failed, where B's figure is zero or negative, or where A did not reach idle.
QString Ratio(const TFigures& A, const TFigures& B, TMetric M) {
    if (!A.Ok || !B.Ok || Value(B, M) <= 0 || Value(A, M) < 0) return QStringLiteral("—");
    return QStringLiteral("%1").arg(Value(A, M) / Value(B, M), 0, 'f', 2);
}

// An empty path is taken as failure and ends the benchmark, because no case could be measured
// without its text.
QString File(const TOptions& O, TKind Kind, qsizetype Bytes) {
    const QString path = BenchGen::EnsureFile(O.Data, Kind, Bytes);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot write the texts into %s\n", qPrintable(O.Data));
        std::exit(1);
    }
    return path;
}

} // namespace

int Run(const TOptions& O) {
    // Declared before the driver and so destroyed after it: the folder is removed once the server
    // and window manager that write into it have stopped.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/scribora-benchx-XXXXXX"));
    TDriver d{O, {}, home.path(), (home.path() + QStringLiteral("/programs.log")).toStdString()};
    std::string error;
    if (!d.Desk.Start(home.path(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    d.ViewW = O.ViewWidth;
    d.ViewH = O.ViewHeight;

    std::fprintf(stderr, "generating the texts in %s (once)…\n", qPrintable(O.Data));
    // The size of the large texts: 10 MiB in a quick run, else 100 MiB. The row labels are built
    // from it.
    const qsizetype big = (O.Quick ? 10 : 100) * MiB;
    const QString bigText = QStringLiteral("%1 MiB").arg(big / MiB);
    std::vector<TCase> cases;
    std::vector<TRow> rows;
    // Gives the case's index, by which rows and figures refer to it, so cases may be appended but
    // not reordered or removed.
    const auto add = [&](const TCase& C) {
        cases.push_back(C);
        return int(cases.size()) - 1;
    };
    // Drops a row when the filter matches neither its work nor its text. The case stays in the
    // list, so indexes hold, but it is not run unless another row needs it.
    const auto row = [&](const QString& Work, int Case, TMetric M, double Target = 0, double RatioTarget = 0,
                         const QString& TargetText = {}) {
        const QString& text = cases[size_t(Case)].Text;
        if (!O.Only.isEmpty() && !Work.contains(O.Only, Qt::CaseInsensitive) &&
            !text.contains(O.Only, Qt::CaseInsensitive))
            return;
        rows.push_back({Work, text, Case, M, Target, RatioTarget, TargetText});
    };
    const QString toIdle = QStringLiteral("launch to an idle window");
    int c = add({TWork::Start, {}, false, QStringLiteral("no file")});
    row(toIdle, c, TMetric::Idle, 0, 1.2, QStringLiteral("≤ 1.2 × the engine"));
    c = add({TWork::Start, File(O, TKind::CrLfWords, 1024), false, QStringLiteral("1 KiB CR LF words")});
    // Kept as the base for the 1 MiB long line's target below.
    const int small = c;
    row(toIdle, c, TMetric::Idle);
    c = add({TWork::Start, File(O, TKind::CrLfWords, big), false, bigText + QStringLiteral(" CR LF words")});
    row(toIdle, c, TMetric::Idle, 0, 0.85, QStringLiteral("≤ 0.85 × the engine"));
    row(QStringLiteral("resident memory with it open"), c, TMetric::Rss);
    c = add({TWork::Start, File(O, TKind::CyrillicWords, big), true,
             bigText + QStringLiteral(" Windows-1251 Cyrillic")});
    row(toIdle, c, TMetric::Idle, 0, 0.85, QStringLiteral("≤ 0.85 × the engine"));
    // Half the usual size is asked for, and the label shows what the file really measures on disk.
    c = add({TWork::Start, File(O, TKind::Utf8CyrillicLf, big / 2), false,
             QStringLiteral("%1 MiB UTF-8 Cyrillic with LF")
                 .arg(QFileInfo(File(O, TKind::Utf8CyrillicLf, big / 2)).size() / MiB)});
    row(toIdle, c, TMetric::Idle, 0, 0.85, QStringLiteral("≤ 0.85 × the engine"));
    c = add({TWork::Start, File(O, TKind::CyrillicWords, 10 * MiB), true,
             QStringLiteral("10 MiB Windows-1251 Cyrillic")});
    row(toIdle, c, TMetric::Idle, 0, 1.15, QStringLiteral("≤ 1.15 × the engine"));
    for (qsizetype mib : {1, 10}) {
        c = add({TWork::Start, File(O, TKind::LongLine, mib * MiB), false,
                 QStringLiteral("%1 MiB one long line").arg(mib)});
        row(toIdle, c, TMetric::Idle, mib == 10 ? 1000 : 0, 0,
            mib == 10 ? QStringLiteral("≤ 1 s") : QStringLiteral("≤ 1.15 × 1 KiB's + the engine's layout"));
        // The filter may have dropped the row just asked for, and the last row would then belong
        // to another case; the index tells the two apart before the base is attached.
        if (mib == 1 && !rows.empty() && rows.back().Case == c) {
            rows.back().BaseCase = small;
            rows.back().BaseFactor = 1.15;
        }
    }
    for (qsizetype mib : {1, 10}) {
        c = add({TWork::Keys, File(O, TKind::LongLine, mib * MiB), false,
                 QStringLiteral("%1 MiB one long line").arg(mib)});
        // The 1 MiB line must answer within 16 ms, about one frame at 60 Hz; the 10 MiB line is
        // allowed 50.
        const double target = mib == 1 ? 16 : 50;
        const QString text = mib == 1 ? QStringLiteral("≤ 16 ms") : QStringLiteral("≤ 50 ms");
        row(QStringLiteral("a keystroke at the end → its repaint"), c, TMetric::Repaint, target, 0, text);
        row(QStringLiteral("a keystroke at the end → idle"), c, TMetric::RepaintIdle, target, 0, text);
        row(QStringLiteral("typing on: median of 20 more keystrokes → repaint"), c, TMetric::Typing, target,
            0, text);
    }
    c = add(
        {TWork::IdleCpu, File(O, TKind::LongLine, 10 * MiB), false, QStringLiteral("10 MiB one long line")});
    row(QStringLiteral("an idle window's CPU over 5 s (share of a core)"), c, TMetric::Cpu, 1, 0,
        QStringLiteral("< 1 %"));
    c = add({TWork::Keys, File(O, TKind::CrLfWords, big), false, bigText + QStringLiteral(" CR LF words")});
    row(QStringLiteral("a keystroke at the end → its repaint"), c, TMetric::Repaint, 16, 0,
        QStringLiteral("≤ 16 ms"));
    row(QStringLiteral("a keystroke at the end → idle"), c, TMetric::RepaintIdle, 16, 0,
        QStringLiteral("≤ 16 ms"));
    {
        const QString wrap = File(O, TKind::WrapLines, 24000000);
        QFile f(wrap);
        // Counted from the file for the label; an unreadable file would show 0 lines.
        const qsizetype lines = f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
        c = add({TWork::Wrap, wrap, false,
                 QStringLiteral("%1 lines (%2 MB)").arg(QLocale(QLocale::English).toString(lines)).arg(24)});
        row(QStringLiteral("Word Wrap on, then the first Ctrl+End → its repaint"), c, TMetric::Repaint, 200,
            0, QStringLiteral("≤ 0.2 s"));
        row(QStringLiteral("… → idle, every line wrapped"), c, TMetric::RepaintIdle);
    }

    // Picks the cases to run from the rows that passed the filter. A base case is included even
    // when its own row was dropped, since the target cannot be worked out without it.
    std::vector<bool> wanted(cases.size(), false);
    for (const TRow& r : rows) {
        wanted[size_t(r.Case)] = true;
        if (r.BaseCase >= 0) wanted[size_t(r.BaseCase)] = true;
    }
    std::map<std::pair<int, TProgram>, TFigures> figures;
    const auto name = [&](TProgram P) {
        return P == TProgram::Scribora ? "scribora"
               : P == TProgram::Bare   ? "bare engine"
                                       : "bare system QScintilla";
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!wanted[i]) continue;
        std::vector<TProgram> programs;
        // The system's engine takes part when a path to it was given.
        for (TProgram p : Programs)
            if (p != TProgram::BareSystem || !O.BareSystem.empty()) programs.push_back(p);
        std::fprintf(stderr, "  %s\n", qPrintable(cases[i].Text));
        const std::map<TProgram, TFigures> measured = d.MeasureCase(programs, cases[i]);
        for (TProgram p : programs) {
            const TFigures& f = measured.at(p);
            std::fprintf(stderr, "    %s:\n", name(p));
            if (f.Ok)
                std::fprintf(stderr, "    mapped %s, answered %s, idle %s, key %s, typing %s, cpu %.2f %%\n",
                             qPrintable(Duration(f.Median.Mapped)), qPrintable(Duration(f.Median.Answered)),
                             qPrintable(Duration(f.Median.Idle)), qPrintable(Duration(f.Median.Repaint)),
                             qPrintable(Duration(f.Median.Typing)), f.Median.Cpu);
            else
                std::fprintf(stderr, "    %s\n", f.Error.c_str());
            figures[{int(i), p}] = f;
        }
    }

    // A pair that was not run gives default figures, with Measured false, which the table shows as
    // a dash.
    const auto get = [&](int Case, TProgram P) {
        auto it = figures.find({Case, P});
        return it == figures.end() ? TFigures{} : it->second;
    };
    std::printf(
        "Measured %s on %s, %s, Qt %s, under Xvfb with openbox (the X mode); every figure the median of up "
        "to %d runs, each a fresh process timed from outside.\n",
        qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
        qPrintable(QSysInfo::currentCpuArchitecture()), qPrintable(QSysInfo::prettyProductName()), qVersion(),
        O.Runs);
    std::printf(
        "\n| work | text | Scribora | target | met | bare QScintilla (system) | Scribora ÷ it | bare engine "
        "(patched) | Scribora ÷ it |\n|---|---|--:|---|---|--:|--:|--:|--:|\n");
    for (const TRow& r : rows) {
        const TFigures ours = get(r.Case, TProgram::Scribora), system = get(r.Case, TProgram::BareSystem),
                       bare = get(r.Case, TProgram::Bare);
        QString met;
        if (r.BaseCase >= 0) {
            const TFigures base = get(r.BaseCase, TProgram::Scribora),
                           bareBase = get(r.BaseCase, TProgram::Bare);
            const bool known = ours.Ok && base.Ok && bare.Ok && bareBase.Ok;
            // With a base of 400 ms and a factor of 1.15 the program's part is 460 ms. If the bare
            // engine takes 900 ms here and 300 ms for the base, 600 ms are added and the target is
            // 1060 ms. An engine quicker than in its base case adds 0 and does not lower the
            // target.
            const double target = known ? r.BaseFactor * Value(base, r.Metric) +
                                              std::max(0.0, Value(bare, r.Metric) - Value(bareBase, r.Metric))
                                        : 0;
            // All four figures are needed to judge; without one of them the target counts as not
            // met and no limit is shown.
            met = known && Value(ours, r.Metric) <= target
                      ? QStringLiteral("yes (≤ %1)").arg(Duration(target))
                  : known ? QStringLiteral("**no** (≤ %1)").arg(Duration(target))
                          : QStringLiteral("**no**");
        } else if (ours.Ok && (r.Target > 0 || r.RatioTarget > 0)) {
            // The rows above set either an absolute target or a ratio. The CPU share must stay
            // below its target, while times may equal theirs.
            bool ok = true;
            if (r.Target > 0)
                ok = r.Metric == TMetric::Cpu ? Value(ours, r.Metric) < r.Target
                                              : Value(ours, r.Metric) <= r.Target;
            // The ratio is taken against the system's engine, not the patched one, so without a
            // successful run of it the row reads as not met.
            if (r.RatioTarget > 0)
                ok = system.Ok && Value(system, r.Metric) > 0 &&
                     Value(ours, r.Metric) / Value(system, r.Metric) <= r.RatioTarget;
            met = ok ? QStringLiteral("yes") : QStringLiteral("**no**");
        } else if (!ours.Ok) {
            // A failed run counts as not met even in a row without a target; a successful one
            // there leaves the cell empty.
            met = QStringLiteral("**no**");
        }
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(r.Work),
                    qPrintable(r.Text), qPrintable(Shown(ours, r.Metric)), qPrintable(r.TargetText),
                    qPrintable(met), qPrintable(Shown(system, r.Metric)),
                    qPrintable(Ratio(ours, system, r.Metric)), qPrintable(Shown(bare, r.Metric)),
                    qPrintable(Ratio(ours, bare, r.Metric)));
    }
    // Where a start's time goes: to the window mapped, to the ping answered, to idle.
    std::printf("\n| start | program | window mapped | events answered | idle | resident "
                "|\n|---|---|--:|--:|--:|--:|\n");
    // Uses the figures already taken, one line per program, and passes over programs that failed
    // or were not run.
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!wanted[i] || cases[i].Work != TWork::Start) continue;
        for (TProgram p : Programs) {
            const TFigures f = get(int(i), p);
            if (!f.Ok) continue;
            std::printf("| %s | %s | %s | %s | %s | %ld MiB |\n", qPrintable(cases[i].Text), name(p),
                        qPrintable(Duration(f.Median.Mapped)), qPrintable(Duration(f.Median.Answered)),
                        qPrintable(Duration(f.Median.Idle)), f.Median.Rss / 1024);
        }
    }
    return 0;
}

} // namespace BenchX
