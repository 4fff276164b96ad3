#include "platform/ShellExec.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString ViewerProgram() {
#ifdef Q_OS_WIN
    const QSettings key(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App "
                       "Paths\\WORDPAD.EXE"),
        QSettings::NativeFormat);
    return key.value(QStringLiteral("Default")).toString();
#else
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#endif
}

} // namespace

bool StartExternalViewer(const QString& Path) {
    const QString program = ViewerProgram();
    if (program.isEmpty() || Path.isEmpty()) return false;
    // The opener reads a leading '-' as an option and "name:rest" as a web address; an absolute
    // path is always taken as the file it names.
    const QString file = QDir::toNativeSeparators(QDir::current().absoluteFilePath(Path));
    return QProcess::startDetached(program, {file});
}
