/*
 * Keeps the command line's arguments in a list shared by the whole process and starts QApplication
 * with the program's name alone.
 */
#include "platform/qt/QtProgram.h"
#include "platform/FileNames.h"

#include <QApplication>

namespace {
// Tells an empty command line from no QtProgram at all: while true, even an empty list is the
// answer.
bool Kept = false;
QStringList& KeptArguments() {
    static QStringList arguments;
    return arguments;
}
} // namespace

QtProgram::QtProgram(int argc, char** argv) {
    QStringList& kept = KeptArguments();
    kept.clear();
    for (int i = 1; i < argc; ++i)
        // File names, whatever their bytes: every one comes back as the same bytes.
        kept << DecodeFileName(argv[i]);
    Kept = true;
    FArgv[0] = argc > 0 ? argv[0] : nullptr;
    FArgc = argc > 0 ? 1 : 0;
    FApplication = std::make_unique<QApplication>(FArgc, FArgv);
}

QtProgram::~QtProgram() {
    FApplication.reset();
    Kept = false;
    KeptArguments().clear();
}

QStringList QtProgram::Arguments() { return Kept ? KeptArguments() : QCoreApplication::arguments().mid(1); }
