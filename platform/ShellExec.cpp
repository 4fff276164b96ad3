#include "platform/ShellExec.h"
#include "platform/FileNames.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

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
    const QString file = QDir::toNativeSeparators(AbsoluteFileName(Path));
#ifndef Q_OS_WIN
    // An argument reaches the program as UTF-8, which cannot carry a name's bytes that are not;
    // a file address spells every byte, and the opener takes it for that very file.
    if (!IsPlainFileName(file))
        return QProcess::startDetached(
            program,
            {QStringLiteral("file://") + QString::fromLatin1(EncodeFileName(file).toPercentEncoding("/"))});
#endif
    return QProcess::startDetached(program, {file});
}

namespace {

bool IsAddress(const QString& Command) {
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (Command.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
    return false;
}

// Only an absolute path counts as a program: a bare or relative name is a document, so that a
// data file that happens to carry the execute bit (as on some mounted file systems) in the
// current folder is never run by mistake.
bool IsProgram(const QString& Command) {
    const QFileInfo file(Command);
    return file.isAbsolute() && file.isFile() && file.isExecutable();
}

} // namespace

int ShellExecute(QWidget*, const QString& Operation, const QString& File, const QString& Parameters,
                 const QString& Directory, int) {
    constexpr int Started = 33;
    if (!Operation.isEmpty() && Operation.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return SE_ERR_NOASSOC;
    if (!Parameters.isEmpty()) return SE_ERR_NOASSOC;
    if (File.isEmpty()) return SE_ERR_FNF;
    const QDir folder = Directory.isEmpty() ? QDir::current() : QDir(Directory);
    if (!IsAddress(File) && IsProgram(File))
        return QProcess::startDetached(File, {}, folder.absolutePath()) ? Started : SE_ERR_ACCESSDENIED;
#ifdef Q_OS_WIN
    const QUrl target = IsAddress(File) ? QUrl(File) : QUrl::fromLocalFile(folder.absoluteFilePath(File));
    return QDesktopServices::openUrl(target) ? Started : SE_ERR_NOASSOC;
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return SE_ERR_NOASSOC;
    // The opener reads a leading '-' as an option and "name:rest" as an address; a file goes by
    // its absolute path, which is always the file it names.
    const QString target = IsAddress(File) ? File : folder.absoluteFilePath(File);
    return QProcess::startDetached(opener, {target}) ? Started : SE_ERR_ACCESSDENIED;
#endif
}
