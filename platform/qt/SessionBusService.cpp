/*
 * Turns D-Bus calls to show the window or open files into requests for one callback, once the
 * caller's user id has been found to match this process's. The static functions convert file names
 * and activation data to and from the form they have on the bus.
 */
#include "platform/qt/SessionBusService.h"
#include "platform/FileNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

SessionBusService::SessionBusService(std::function<void(TOpenRequest)> Received)
    : FReceived(std::move(Received)) {}

QVariantMap SessionBusService::PlatformData(const TActivation& Activation) {
    QVariantMap data;
    // An empty field is left out of the map; ActivationOf reads a missing key as empty, so both
    // directions agree.
    if (!Activation.StartupId.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(Activation.StartupId));
    if (!Activation.Token.isEmpty())
        data.insert(QStringLiteral("activation-token"), QString::fromUtf8(Activation.Token));
    return data;
}

TActivation SessionBusService::ActivationOf(const QVariantMap& PlatformData) {
    return {PlatformData.value(QStringLiteral("desktop-startup-id")).toString().toUtf8(),
            PlatformData.value(QStringLiteral("activation-token")).toString().toUtf8()};
}

QString SessionBusService::FileAddress(const QString& Path) {
    return QStringLiteral("file://") + QString::fromLatin1(EncodeFileName(Path).toPercentEncoding("/"));
}

QString SessionBusService::PathOfAddress(const QString& Address) {
    // file:///path or file://localhost/path; the path's bytes as they were, whatever they are.
    QString rest;
    // Dropping 7 characters, or 16 with the host, leaves the path's own leading slash in place.
    if (Address.startsWith(QLatin1String("file:///")))
        rest = Address.mid(7);
    else if (Address.startsWith(QLatin1String("file://localhost/")))
        rest = Address.mid(16);
    else
        return {};
    const QByteArray bytes = QByteArray::fromPercentEncoding(rest.toUtf8());
    // A %00 would cut the name short wherever it is used as a C string, so the whole address is
    // refused.
    if (bytes.contains('\0')) return {};
    return DecodeFileName(bytes);
}

bool SessionBusService::FromThisUser() {
    if (!calledFromDBus()) return true;
    // The bus itself is asked for the sender's user id, not the caller; a failed lookup counts as
    // another user.
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == uint(::getuid())) return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the user whose window this is may use it"));
    return false;
}

void SessionBusService::Activate(const QVariantMap& PlatformData) {
    if (FromThisUser()) FReceived({{}, ActivationOf(PlatformData)});
}

void SessionBusService::Open(const QStringList& Uris, const QVariantMap& PlatformData) {
    if (!FromThisUser()) return;
    TOpenRequest request{{}, ActivationOf(PlatformData)};
    // Addresses that give no path are skipped; if none is left, the callback still runs with an
    // empty list, as for Activate.
    for (const QString& uri : Uris)
        if (const QString path = PathOfAddress(uri); !path.isEmpty()) request.Files << path;
    FReceived(std::move(request));
}

void SessionBusService::ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {
    if (FromThisUser())
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("The window has no actions to run by name"));
}
