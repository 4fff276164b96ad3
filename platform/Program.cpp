#include "platform/Program.h"
#include "platform/qt/QtProgram.h"

#include <QGuiApplication>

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
    QGuiApplication::setDesktopFileName(DesktopEntry);
}

TProgram::~TProgram() = default;
