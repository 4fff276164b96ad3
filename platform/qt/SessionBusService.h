#pragma once
// The running window's object on the session bus: the desktop's org.freedesktop.Application
// interface, by which a later run (or the desktop itself) asks the window to show itself
// (Activate) or to open files (Open, with file addresses). A caller of another user is refused.
// What it is asked comes back through a plain callback.

#include "platform/SingleInstance.h"

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class SessionBusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit SessionBusService(std::function<void(TOpenRequest)> Received);

    // The platform data of a request (startup notification, activation token) and back.
    static QVariantMap PlatformData(const TActivation& Activation);
    static TActivation ActivationOf(const QVariantMap& PlatformData);
    // A file's address (file:// and its bytes, percent-encoded) and back; an address that is no
    // local file gives the empty string.
    static QString FileAddress(const QString& Path);
    static QString PathOfAddress(const QString& Address);

public slots:
    void Activate(const QVariantMap& PlatformData);
    void Open(const QStringList& Uris, const QVariantMap& PlatformData);
    void ActivateAction(const QString& ActionName, const QVariantList& Parameter,
                        const QVariantMap& PlatformData);

private:
    bool FromThisUser();
    std::function<void(TOpenRequest)> FReceived;
};
