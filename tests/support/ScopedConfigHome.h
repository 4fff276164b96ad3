#pragma once
// Points XDG_CONFIG_HOME somewhere else for the life of the object, so that what a test stores
// reaches no other test; the settings store computes its path each time it is opened, so the
// next window made reads from there.

#include "tests/support/ScopedEnv.h"

class ScopedConfigHome : public ScopedEnv {
public:
    explicit ScopedConfigHome(const QString& Path) : ScopedEnv("XDG_CONFIG_HOME", Path) {}
};
