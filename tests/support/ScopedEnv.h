#pragma once
// Sets an environment variable (or removes it, for nullopt) for the life of the object and puts
// the old value back, or removes it again when it was not set.

#include <QByteArray>
#include <QString>

#include <optional>

class ScopedEnv {
public:
    ScopedEnv(const char* Name, std::optional<QString> Value)
        : FName(Name), FHad(qEnvironmentVariableIsSet(Name)), FOld(qgetenv(Name)) {
        if (Value)
            qputenv(Name, Value->toLocal8Bit());
        else
            qunsetenv(Name);
    }
    ~ScopedEnv() {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};
