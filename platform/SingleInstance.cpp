#include "platform/SingleInstance.h"
#include "platform/AppEvnts.h"
#include "platform/ExtCtrls.h"
#include "platform/FileNames.h"
#include "platform/Forms.h"
#include "platform/ShellExec.h"
#include "platform/qt/SessionBusService.h"
#include "platform/qt/WindowActivation.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <sys/stat.h>

namespace {

const QString Interface = QStringLiteral("org.freedesktop.Application");

// The object path of an application id, as the desktop's convention has it: its dots slashes.
QString ObjectPath(const QString& AppId) {
    QString path = QLatin1Char('/') + AppId;
    path.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

// A value in a bus address: bytes other than letters, digits and a few marks as %XX.
QString AddressValue(const QByteArray& Bytes) {
    return QString::fromLatin1(Bytes.toPercentEncoding("/._-*"));
}

// The user's session bus as the session names it: the environment's address, or the socket the
// user's session keeps in the runtime folder. Never a bus started for the asking (D-Bus's
// autolaunch): without a session bus, every run has its own window.
QString SessionBusAddress() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return QString::fromLocal8Bit(address);
    const QString runtime = FileNameFromEnvironment("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QByteArray socket = EncodeFileName(runtime + QStringLiteral("/bus"));
    struct stat info {};
    if (::stat(socket.constData(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
    return QStringLiteral("unix:path=") + AddressValue(socket);
}

// An element of a bus name holds letters, digits and "_" only: every other character as "_" and
// its code in hex, so that two displays never share a name.
QString NameElement(const QString& Text) {
    QString element;
    for (QChar c : Text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            element += c;
        else
            element += QStringLiteral("_%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return element;
}

} // namespace

TActivation StartupActivation() { return {qgetenv("DESKTOP_STARTUP_ID"), qgetenv("XDG_ACTIVATION_TOKEN")}; }

void ActivateWindow(TCustomForm& Form, const TActivation& Activation) {
    RaiseAndActivate(Form.Handle(), Activation);
}

// ---------------------------------------------------------------------------------------------
QString TSingleInstance::CurrentDisplay() {
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty()) return QStringLiteral("wayland:") + wayland;
    // ":0.1" and ":0" are one X server, "unix:0" is ":0".
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.startsWith(QLatin1String("unix:"))) display = display.mid(4);
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon);
    if (colon >= 0 && dot > colon) display.truncate(dot);
    return display;
}

QString TSingleInstance::BusName(const QString& AppId, const QString& Display) {
    return AppId + QStringLiteral(".Display") + NameElement(Display);
}

TSingleInstance::TSingleInstance(TComponent* AOwner, const QString& AppId)
    : TComponent(AOwner), FAppId(AppId), FEvents(new TApplicationEvents(this)), FDeliver(new TTimer(this)) {
    FEvents->OnIdle = TNotifyEvent(this, &TSingleInstance::Idle);
    FDeliver->SetEnabled(false);
    FDeliver->SetInterval(1);
    FDeliver->OnTimer = TNotifyEvent(this, &TSingleInstance::Deliver);
}

TSingleInstance::~TSingleInstance() {
    Destroying();
    const std::vector<TOpenRequest> pending = std::move(FPending);
    Release();
    // Files handed over but not yet opened (the window closed first) are not lost: a run of their
    // own opens them, and takes the name this one has given up.
    QStringList files;
    for (const TOpenRequest& r : pending)
        files << r.Files;
    if (!files.isEmpty())
        StartProgram(QStringList{QCoreApplication::applicationFilePath(), QStringLiteral("--")} + files);
}

void TSingleInstance::Release() {
    if (!FBus) return;
    if (FServing) FBus->interface()->unregisterService(FName);
    FBus->unregisterObject(ObjectPath(FAppId));
    FServing = false;
    FBus.reset();
    QDBusConnection::disconnectFromBus(FConnectionName);
    FService.reset();
}

bool TSingleInstance::HandOver(const QStringList& Files, const TActivation& Activation) {
    const QString address = SessionBusAddress();
    if (address.isEmpty()) return false;
    // A connection of its own: Qt shares one by its name.
    static int connections = 0;
    FConnectionName = QStringLiteral("scribora-session-%1").arg(++connections);
    FBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, FConnectionName));
    if (!FBus->isConnected()) {
        Release();
        return false;
    }
    FName = BusName(FAppId, CurrentDisplay());
    // Ready for requests before the name is taken: one may come the moment it is.
    FService =
        std::make_unique<SessionBusService>([this](TOpenRequest Request) { Received(std::move(Request)); });
    FBus->registerObject(ObjectPath(FAppId), FService.get(), QDBusConnection::ExportAllSlots);
    QStringList addresses;
    for (const QString& file : Files)
        addresses << SessionBusService::FileAddress(AbsoluteFileName(file));
    // Taking the name decides who is first, also for runs started at the same moment; a window that
    // gives the name up as it closes leaves it to the next try.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> taken =
            FBus->interface()->registerService(FName, QDBusConnectionInterface::DontQueueService,
                                               QDBusConnectionInterface::DontAllowReplacement);
        if (taken.isValid() && taken.value() == QDBusConnectionInterface::ServiceRegistered) {
            FServing = true;
            return false;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(FName, ObjectPath(FAppId), Interface,
                                                           Files.isEmpty() ? QStringLiteral("Activate")
                                                                           : QStringLiteral("Open"));
        if (Files.isEmpty())
            call << SessionBusService::PlatformData(Activation);
        else
            call << addresses << SessionBusService::PlatformData(Activation);
        // The window answers at once, whatever it is doing: the request only waits in it.
        const QDBusMessage answer = FBus->call(call, QDBus::Block, 10000);
        if (answer.type() == QDBusMessage::ReplyMessage) {
            Release();
            return true;
        }
        if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            break;
    }
    // A window that does not answer: this run has its own, as without a bus.
    Release();
    return false;
}

void TSingleInstance::Received(TOpenRequest Request) {
    FPending.push_back(std::move(Request));
    FDeliver->SetEnabled(true);
}

void TSingleInstance::Idle(TObject*) {
    if (!FPending.empty() && !FDeliver->Enabled() && OnOpen && !InModalState()) FDeliver->SetEnabled(true);
}

void TSingleInstance::Deliver(TObject*) {
    FDeliver->SetEnabled(false);
    // Not into a question or a menu, and not before the window is there to take it.
    if (FPending.empty() || !OnOpen || InModalState()) return;
    const TOpenRequest request = std::move(FPending.front());
    FPending.erase(FPending.begin());
    OnOpen(this, request);
    if (!FPending.empty()) FDeliver->SetEnabled(true);
}
