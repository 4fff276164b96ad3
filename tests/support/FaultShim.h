#pragma once
// The tests' fault injector (tests/support/shim), when the test program runs with it preloaded:
// the Nth call of a kind on the test's files fails. Tests that need it skip without it; the
// test command runs them once more with it loaded.

#include <QString>

#include <cstdlib>
#include <dlfcn.h>

class TFault {
public:
    // Whether the injector is loaded into this process.
    static bool Loaded() { return Arm() != nullptr; }

    // From now on the Nth call of Call on a regular file whose path holds Path fails with Error
    // ("EIO", "ENOSPC", "EDQUOT", "EFBIG", or "short" for a write cut short on a disk that is then
    // full); with Sticky every call after it too.
    TFault(const char* Call, long Nth, const char* Error, const QString& Path, bool Sticky = false) {
        if (auto arm = Arm()) arm(Call, Nth, Error, Sticky, Path.toUtf8().constData());
    }
    ~TFault() {
        if (auto arm = Arm()) arm("", 0, "", 0, "");
    }
    TFault(const TFault&) = delete;
    TFault& operator=(const TFault&) = delete;

    // How many calls failed so far.
    static long Hits() {
        auto hits = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "scribora_fault_hits"));
        return hits ? hits() : 0;
    }

private:
    using TArm = void (*)(const char*, long, const char*, int, const char*);
    static TArm Arm() { return reinterpret_cast<TArm>(::dlsym(RTLD_DEFAULT, "scribora_fault_arm")); }
};

// In the FaultInjection run (SCRIBORA_FAULT_EXPECTED set) a missing injector is a failure: every
// test would otherwise skip and the run pass having tried nothing.
#define SKIP_WITHOUT_FAULT_INJECTOR()                                                                        \
    if (!TFault::Loaded()) {                                                                                 \
        if (std::getenv("SCRIBORA_FAULT_EXPECTED")) FAIL() << "the fault injector is not loaded";            \
        GTEST_SKIP() << "runs with the fault injector preloaded (the FaultInjection test)";                  \
    }
