#pragma once
// Points XDG_CONFIG_HOME somewhere else for the life of the object, so that what a test stores
// reaches no other test; the settings store computes its path each time it is opened, so the
// next window made reads from there.

#include <QByteArray>
#include <QString>

class ScopedConfigHome {
public:
    explicit ScopedConfigHome(const QString& Path) : FOld(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", Path.toLocal8Bit());
    }
    ~ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", FOld); }

private:
    QByteArray FOld;
};
