#pragma once

// A home of its own for a test program: HOME and the XDG folders point into a temporary folder
// for as long as this lives, so that no test reads or writes the real user's files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TTemporaryHome {
public:
    TTemporaryHome() : FDir(QDir::tempPath() + QStringLiteral("/scribora-test-XXXXXX")) {
        const QString home = FDir.path();
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", (home + QStringLiteral("/state")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/run")).toLocal8Bit());
        // The system's folders too: the desktop's programs for a file (an editor of the machine's
        // among them) are the tests' own, and none of the machine's is ever started.
        // The system's file types stay: the file dialogs and the choice of a viewer read them.
        const QString data = home + QStringLiteral("/system-data");
        QDir(home).mkpath(QStringLiteral("system-data"));
        const QString system =
            qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
        for (const QString& folder : system.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (QFile::exists(folder + QStringLiteral("/mime/mime.cache"))) {
                QFile::link(folder + QStringLiteral("/mime"), data + QStringLiteral("/mime"));
                break;
            }
        qputenv("XDG_DATA_DIRS", data.toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (home + QStringLiteral("/system-config")).toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
        // No session bus: a program started here never hands its files to the user's window.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The runtime folder must exist and be private, or Qt warns on every start.
        QDir(home).mkpath(QStringLiteral("run"));
        QFile::setPermissions(home + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TTemporaryHome(const TTemporaryHome&) = delete;
    TTemporaryHome& operator=(const TTemporaryHome&) = delete;

    QString Path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
};
