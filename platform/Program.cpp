#include "platform/Program.h"
#include "platform/qt/QtProgram.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
const char* ProgramName = "scribora";

// What ends the program when a fault leaves no orderly way (an exception out of a destructor or
// out of a thread's body, which the program's own code never lets through): said on the
// standard error first, so that such an end is never silent.
[[noreturn]] void ReportTermination() {
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: ended by an error nothing caught: %s\n", ProgramName, e.what());
        } catch (...) {
            std::fprintf(stderr, "%s: ended by an error nothing caught\n", ProgramName);
        }
    } else {
        std::fprintf(stderr, "%s: ended by a fault\n", ProgramName);
    }
    std::abort();
}
} // namespace

bool HasDisplay() {
#ifdef Q_OS_LINUX
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

TProgram::TProgram(int argc, char** argv, const QString& DesktopEntry)
    : FProgram(std::make_unique<QtProgram>(argc, argv)) {
    if (argc > 0 && argv[0]) ProgramName = argv[0];
    std::set_terminate(ReportTermination);
    QGuiApplication::setDesktopFileName(DesktopEntry);
}

TProgram::~TProgram() = default;
