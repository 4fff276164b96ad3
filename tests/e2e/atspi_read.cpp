// What assistive technology reads of a running program: the tests' own reader of the accessibility
// bus. `atspi_read ADDRESS` finds every program on the accessibility bus at ADDRESS and prints the
// tree of its accessible objects, one a line: the depth as that many tabs, the role's name, a tab,
// the name, and a tab and "hidden" for one that is not shown. This is how the end-to-end tests read text the
// program draws (the status bar's figures) the way a screen reader does, rather than off the screen's pixels.
//
// `atspi_read --bus-launcher SESSION A11Y` stands in for the desktop's accessibility bus launcher:
// on the session bus at SESSION it owns org.a11y.Bus and tells whoever asks that the
// accessibility bus is at A11Y and that a screen reader is on, as a desktop with one running does.
// Programs find their accessibility bus that way, and only then serve their objects on it.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QList>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

struct ObjectReference {
    QString Service;
    QDBusObjectPath Path;
};

QDBusArgument& operator<<(QDBusArgument& Argument, const ObjectReference& Reference) {
    Argument.beginStructure();
    Argument << Reference.Service << Reference.Path;
    Argument.endStructure();
    return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, ObjectReference& Reference) {
    Argument.beginStructure();
    Argument >> Reference.Service >> Reference.Path;
    Argument.endStructure();
    return Argument;
}

} // namespace

Q_DECLARE_METATYPE(ObjectReference)

namespace {

const QString Accessible = QStringLiteral("org.a11y.atspi.Accessible");

QDBusMessage Call(const QDBusConnection& Bus, const ObjectReference& Object, const QString& Interface,
                  const QString& Method, const QList<QVariant>& Arguments = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(Object.Service, Object.Path.path(), Interface, Method);
    m.setArguments(Arguments);
    return Bus.call(m, QDBus::Block, 5000);
}

QString Name(const QDBusConnection& Bus, const ObjectReference& Object) {
    const QDBusMessage reply = Call(Bus, Object, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {Accessible, QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return qvariant_cast<QDBusVariant>(reply.arguments().first()).variant().toString();
}

QString RoleName(const QDBusConnection& Bus, const ObjectReference& Object) {
    const QDBusMessage reply = Call(Bus, Object, Accessible, QStringLiteral("GetRoleName"));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
               ? reply.arguments().first().toString()
               : QStringLiteral("?");
}

// Whether the object is on screen: AT-SPI's state "showing", bit 25 of the first word.
bool Showing(const QDBusConnection& Bus, const ObjectReference& Object) {
    const QDBusMessage reply = Call(Bus, Object, Accessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return true;
    QList<uint> words;
    qvariant_cast<QDBusArgument>(reply.arguments().first()) >> words;
    return !words.isEmpty() && (words.first() & (1u << 25));
}

QList<ObjectReference> Children(const QDBusConnection& Bus, const ObjectReference& Object) {
    const QDBusMessage reply = Call(Bus, Object, Accessible, QStringLiteral("GetChildren"));
    QList<ObjectReference> children;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        qvariant_cast<QDBusArgument>(reply.arguments().first()) >> children;
    return children;
}

void Print(QTextStream& Out, const QDBusConnection& Bus, const ObjectReference& Object, int Depth) {
    // A tree of widgets is not deep; a cycle in a broken one must not run for ever.
    if (Depth > 40) return;
    QString name = Name(Bus, Object);
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    Out << QString(Depth, QLatin1Char('\t')) << RoleName(Bus, Object) << '\t' << name
        << (Showing(Bus, Object) ? "" : "\thidden") << '\n';
    for (const ObjectReference& child : Children(Bus, Object))
        if (child.Path.path() != QLatin1String("/org/a11y/atspi/null")) Print(Out, Bus, child, Depth + 1);
}

// The launcher's one object, /org/a11y/bus: the bus's address, and the status properties.
class BusLauncher : public QDBusVirtualObject {
public:
    explicit BusLauncher(QString Address) : FAddress(std::move(Address)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        QDBusMessage reply;
        if (Message.member() == QLatin1String("GetAddress"))
            reply = Message.createReply(FAddress);
        else if (Message.member() == QLatin1String("Get"))
            reply = Message.createReply(QVariant::fromValue(QDBusVariant(true)));
        else if (Message.member() == QLatin1String("GetAll"))
            reply = Message.createReply(QVariant::fromValue(QVariantMap{
                {QStringLiteral("IsEnabled"), true}, {QStringLiteral("ScreenReaderEnabled"), true}}));
        else
            reply = Message.createErrorReply(QDBusError::UnknownMethod, Message.member());
        return Connection.send(reply);
    }

private:
    QString FAddress;
};

int ServeBusAddress(const QString& Session, const QString& A11y) {
    QDBusConnection bus = QDBusConnection::connectToBus(Session, QStringLiteral("session"));
    BusLauncher launcher(A11y);
    if (!bus.isConnected() || !bus.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &launcher) ||
        !bus.registerService(QStringLiteral("org.a11y.Bus"))) {
        std::fprintf(stderr, "cannot serve org.a11y.Bus on %s\n", qPrintable(Session));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// The first object under Object with the role and name, as (service, path).
std::optional<ObjectReference> Find(const QDBusConnection& Bus, const ObjectReference& Object,
                                    const QString& Role, const QString& Wanted, int Depth = 0) {
    if (Depth > 40) return std::nullopt;
    if (RoleName(Bus, Object) == Role && Name(Bus, Object) == Wanted) return Object;
    for (const ObjectReference& child : Children(Bus, Object))
        if (child.Path.path() != QLatin1String("/org/a11y/atspi/null"))
            if (auto found = Find(Bus, child, Role, Wanted, Depth + 1)) return found;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--bus-launcher"))
        return ServeBusAddress(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const bool act = argc == 5 && QLatin1String(argv[2]) == QLatin1String("--do");
    if (argc != 2 && !act) {
        std::fprintf(stderr,
                     "usage: atspi_read ADDRESS [--do ROLE NAME] | atspi_read --bus-launcher SESSION A11Y\n");
        return 2;
    }
    qDBusRegisterMetaType<ObjectReference>();
    qDBusRegisterMetaType<QList<ObjectReference>>();
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "cannot connect to %s\n", argv[1]);
        return 1;
    }
    QTextStream out(stdout);
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& service : names) {
        if (!service.startsWith(QLatin1Char(':')) || service == bus.baseService()) continue;
        const ObjectReference root{service,
                                   QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        if (!act) {
            Print(out, bus, root, 0);
            continue;
        }
        if (auto found = Find(bus, root, QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]))) {
            const QDBusMessage reply =
                Call(bus, *found, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
            return reply.type() == QDBusMessage::ReplyMessage ? 0 : 1;
        }
    }
    return act ? 1 : 0;
}
