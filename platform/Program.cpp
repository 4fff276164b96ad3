#include "platform/Program.h"
#include "platform/qt/QtProgram.h"

#include <QGuiApplication>

TProgram::TProgram(int argc, char** argv, const QString& DesktopEntry)
    : FProgram(std::make_unique<QtProgram>(argc, argv)) {
    QGuiApplication::setDesktopFileName(DesktopEntry);
}

TProgram::~TProgram() = default;
