// One window per desktop session, on a session bus of the test's own: the first run takes the
// name of its display, a later one hands its files over in order and is told to end, a caller of
// another user is refused; the names of displays, and file addresses that keep any name's bytes.
#include "platform/SingleInstance.h"
#include "platform/FileNames.h"
#include "platform/qt/SessionBusService.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScopedEnv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// Runs TSingleInstance over a real D-Bus connection to a private daemon, whose address must be in
// the environment before an instance is made. HandOver answers true when a running window took the
// files, and false when this run goes on by itself; Serving then tells whether it holds the name.
// Requests reach Listener through OnOpen on the thread that serves the window. The tests therefore
// make their calls from other threads and keep the main one in Eventually until the answer is
// there.
const QString AppId = QStringLiteral("org.example.scribora");

// A dbus-daemon of the test's own, which users other than the test's may reach too (so that the
// window's own check is what refuses them).
class PrivateBus {
public:
    PrivateBus() {
        const QString config = FDir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        // A constructor cannot use the ASSERT macros, because they return a value expression, so a
        // failure here is recorded and the setup runs on.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><auth>EXTERNAL</auth>"
                   "<policy context='default'><allow user='*'/><allow send_destination='*' eavesdrop='true'/>"
                   "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>\n");
        // Closing flushes the text to disk before the daemon starts and reads it.
        file.close();
        // With --nofork the daemon stays the direct child of FDaemon, so killing that process ends
        // the bus itself.
        FDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                       QStringLiteral("--config-file=") + config});
        // The daemon prints its address once it is listening, so this wait also makes sure that
        // clients can connect. The socket name under /tmp is chosen at run time and is known only
        // from this line.
        EXPECT_TRUE(FDaemon.waitForReadyRead(10000)) << "dbus-daemon (dbus-daemon) did not start";
        Address = QString::fromLocal8Bit(FDaemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Killing and then waiting reaps the child before the QProcess is destroyed.
        FDaemon.kill();
        FDaemon.waitForFinished();
    }
    QString Address;

private:
    // Declared before FDaemon and so destroyed after it: the folder with the configuration
    // outlives the process.
    QTemporaryDir FDir;
    QProcess FDaemon;
};

// Derives from TObject to be the target of a method event, and keeps the requests in order of
// arrival.
struct Listener : TObject {
    std::vector<TOpenRequest> Requests;
    void Opened(TObject*, const TOpenRequest& Request) { Requests.push_back(Request); }
};

TEST(SingleInstanceNames, EachDisplayHasANameOfItsOwnAndAFileAddressKeepsTheNamesBytes) {
    struct Case {
        const char* Display;
        const char* Wayland;
        const char* Name;
    };
    // Characters other than letters and digits show up as an underscore and their hex code: the
    // colon of \":0\" becomes _3a and the hyphen of wayland-0 becomes _2d. The screen number is
    // dropped, so :0.1 shares a name with :0, and unix:0 counts as the same local display. When a
    // Wayland display is given, it decides the name even though DISPLAY is set.
    const Case cases[] = {
        {":0", "", "org.example.scribora.Display_3a0"},
        {":0.1", "", "org.example.scribora.Display_3a0"},
        {"unix:0", "", "org.example.scribora.Display_3a0"},
        {":10", "", "org.example.scribora.Display_3a10"},
        {"localhost:10.0", "", "org.example.scribora.Displaylocalhost_3a10"},
        {":0", "wayland-0", "org.example.scribora.Displaywayland_3awayland_2d0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Display);
        const ScopedEnv display("DISPLAY", QLatin1String(c.Display));
        const ScopedEnv wayland("WAYLAND_DISPLAY", QLatin1String(c.Wayland));
        EXPECT_EQ(TSingleInstance::BusName(AppId, TSingleInstance::CurrentDisplay()), QLatin1String(c.Name));
    }
    // The space, #, % and ? would change the meaning of an address if left unescaped. The byte E9
    // followed by a dot is not valid UTF-8, so it tests that undecodable names survive the round
    // trip.
    const QString names[] = {QStringLiteral("/docs/notes.txt"), QStringLiteral("/docs/a b#c%d?.txt"),
                             QString::fromUtf8("/docs/заметки.txt"), DecodeFileName("/docs/caf\xE9.txt")};
    for (const QString& name : names) {
        const QString address = SessionBusService::FileAddress(name);
        EXPECT_TRUE(address.startsWith(QLatin1String("file:///"))) << address.toStdString();
        EXPECT_EQ(SessionBusService::PathOfAddress(address), name) << address.toStdString();
    }
    // Refused in turn: another scheme, a file on another host, a bare path without a scheme, and
    // an encoded NUL, which no file name can hold.
    for (const char* refused : {"http://example.org/x", "file://elsewhere/x", "/docs/x", "file:///a%00b"})
        EXPECT_EQ(SessionBusService::PathOfAddress(QLatin1String(refused)), QString()) << refused;
}

TEST(SingleInstanceTest, ALaterRunHandsItsFilesOverInOrderAndTheFirstTakesThem) {
    // Declared first so that it is destroyed last, after the instance connected to it.
    const PrivateBus bus;
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    Listener listener;
    TSingleInstance first(nullptr, AppId);
    // The first run's own file is not passed to OnOpen; the two requests counted below both come
    // from later runs.
    ASSERT_FALSE(first.HandOver({QStringLiteral("/docs/own.txt")}, {})) << "no window was running";
    // A false HandOver alone could also mean that there is no bus; Serving shows that the name was
    // taken.
    ASSERT_TRUE(first.Serving());
    first.OnOpen = TOpenRequestEvent(&listener, &Listener::Opened);
    // The later runs are other programs; here, threads with connections of their own, while this
    // thread serves the window as its event loop does.
    int handed = -1;
    std::thread later([&] {
        TSingleInstance files(nullptr, AppId);
        const TActivation launch{"launcher-1_TIME42", "token-1"};
        // The names are given in reverse alphabetical order, so sorting them on the way would be
        // noticed.
        const bool first =
            files.HandOver({QStringLiteral("/docs/b.txt"), QStringLiteral("/docs/a.txt")}, launch);
        TSingleInstance none(nullptr, AppId);
        // Becomes 1 only if both later runs handed over and the first of them did not take the
        // name itself; -1 means still running.
        handed = first && !files.Serving() && none.HandOver({}, {}) ? 1 : 0;
    });
    ASSERT_TRUE(Eventually([&] { return handed != -1; }, 20000));
    // Joining comes after the wait, since a blocked main thread could not answer the call that the
    // later run is waiting for.
    later.join();
    EXPECT_EQ(handed, 1) << "a later run did not hand over";
    ASSERT_TRUE(Eventually([&] { return listener.Requests.size() == 2; }));
    EXPECT_EQ(listener.Requests[0].Files, (QStringList{"/docs/b.txt", "/docs/a.txt"}));
    EXPECT_EQ(listener.Requests[0].Activation.StartupId, "launcher-1_TIME42");
    EXPECT_EQ(listener.Requests[0].Activation.Token, "token-1");
    EXPECT_TRUE(listener.Requests[1].Files.isEmpty()) << "a run with no file only shows the window";
}

TEST(SingleInstanceTest, WithoutASessionBusEveryRunIsOnItsOwnAndTheNameIsFreeOnceTheWindowGoes) {
    {
        const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", QString());
        QTemporaryDir runtime;
        // D-Bus clients may also look for a bus socket in the runtime folder, so an empty one
        // keeps the desktop's real bus out of the test.
        const ScopedEnv folder("XDG_RUNTIME_DIR", runtime.path());
        TSingleInstance run(nullptr, AppId);
        EXPECT_FALSE(run.HandOver({QStringLiteral("/docs/a.txt")}, {}));
        // The third outcome: nothing was handed over and no name is held, so the run simply goes
        // on alone.
        EXPECT_FALSE(run.Serving());
    }
    const PrivateBus bus;
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    auto first = std::make_unique<TSingleInstance>(nullptr, AppId);
    ASSERT_FALSE(first->HandOver({}, {}));
    // Destroying the instance must release the name while the bus is still up; otherwise the next
    // run would find an owner.
    first.reset();
    TSingleInstance next(nullptr, AppId);
    EXPECT_FALSE(next.HandOver({}, {}));
    EXPECT_TRUE(next.Serving()) << "the name was not given up";
}

TEST(SingleInstanceTest, ACallerOfAnotherUserIsRefused) {
    // Only root can switch a child process to another user.
    if (::getuid() != 0) GTEST_SKIP() << "needs root, to call as another user";
    const PrivateBus bus;
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.Address);
    Listener listener;
    TSingleInstance window(nullptr, AppId);
    ASSERT_FALSE(window.HandOver({}, {}));
    window.OnOpen = TOpenRequestEvent(&listener, &Listener::Opened);
    // Both byte arrays are built before the child starts and outlive the calls, because the
    // argument list holds bare pointers into them.
    const QByteArray name = TSingleInstance::BusName(AppId, TSingleInstance::CurrentDisplay()).toUtf8();
    const QByteArray busAddress = bus.Address.toLocal8Bit();
    auto call = [&](bool Unprivileged) {
        TChildOptions options;
        options.Unprivileged = Unprivileged;
        // A successful execlp does not return, so the child's exit status is then that of gdbus.
        // Reaching the return means that the program could not be started, and 127 follows the
        // shell's convention for that.
        return RunInChild(options, [&] {
            ::execlp("gdbus", "gdbus", "call", "--address", busAddress.constData(), "--dest",
                     name.constData(), "--object-path", "/org/example/scribora", "--method",
                     "org.freedesktop.Application.Open", "['file:///docs/x.txt']", "{}",
                     static_cast<char*>(nullptr));
            return 127;
        });
    };
    // Served while the child waits for its answer: the window answers from this thread.
    int refused = -1;
    std::thread caller([&] { refused = call(true); });
    ASSERT_TRUE(Eventually([&] { return refused != -1; }, 20000));
    caller.join();
    // Any nonzero status would pass here, so the next check rules out a gdbus that never ran.
    EXPECT_NE(refused, 0) << "another user's call was taken";
    EXPECT_NE(refused, 127) << "gdbus (libglib2.0-bin) is missing";
    // The same call made without dropping privileges must succeed, which shows that the refusal
    // depended on the caller and not on a malformed request.
    int taken = -1;
    std::thread own([&] { taken = call(false); });
    ASSERT_TRUE(Eventually([&] { return taken != -1; }, 20000));
    own.join();
    EXPECT_EQ(taken, 0);
    // Exactly one request is expected after two calls, so the refused one must have left nothing
    // behind.
    ASSERT_TRUE(Eventually([&] { return listener.Requests.size() == 1; }));
    EXPECT_EQ(listener.Requests[0].Files, QStringList{"/docs/x.txt"});
}

} // namespace
