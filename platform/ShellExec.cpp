#include "platform/ShellExec.h"
#include "platform/DesktopApps.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <vector>

namespace {

#ifdef Q_OS_WIN
QString WordPad() {
    const QSettings key(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App "
                       "Paths\\WORDPAD.EXE"),
        QSettings::NativeFormat);
    return key.value(QStringLiteral("Default")).toString();
}
#else
// A program that starts this one would ask its question again, and then again: the program's
// own entry, an entry whose program is this program file, or one of the same name (another copy).
bool IsThisProgram(const QString& Id, const QString& Program) {
    const QString desktop = QGuiApplication::desktopFileName();
    if (!desktop.isEmpty() && Id == desktop + QStringLiteral(".desktop")) return true;
    const QFileInfo self(QCoreApplication::applicationFilePath()), other(Program);
    return other.canonicalFilePath() == self.canonicalFilePath() || other.fileName() == self.fileName();
}

// The file's type and the types it is a kind of, then plain text, which the file is to the
// editor whatever its name or content says.
QStringList FileTypes(const QString& Path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(Path);
    QStringList types;
    if (type.isValid() && !type.isDefault()) types << type.name() << type.allAncestors();
    if (!types.contains(QStringLiteral("text/plain"))) types << QStringLiteral("text/plain");
    return types;
}

QString TerminalProgram() {
    for (const char* name : {"x-terminal-emulator", "xterm"})
        if (const QString found = FindProgram(QLatin1String(name)); !found.isEmpty()) return found;
    return {};
}

// The commands that would show the file, the one to try first first: the program, then its
// arguments.
std::vector<QStringList> ViewerCommands(const QString& File) {
    std::vector<QStringList> commands;
    QStringList seen;
    const QString terminal = TerminalProgram();
    for (const QString& type : FileTypes(File))
        for (const TDesktopApp& app : DesktopAppsFor(type)) {
            if (seen.contains(app.Id) || IsThisProgram(app.Id, app.Program)) continue;
            seen << app.Id;
            QStringList command = ExecCommand(app, File);
            if (command.isEmpty()) continue;
            command[0] = app.Program;
            if (app.Terminal) {
                if (terminal.isEmpty()) continue;
                command = QStringList{terminal, QStringLiteral("-e")} + command;
            }
            commands.push_back(command);
        }
    // Viewers that show any text, a large one too, without editing it.
    for (const char* name : {"klogg", "glogg", "xmore"})
        if (const QString found = FindProgram(QLatin1String(name));
            !found.isEmpty() && !IsThisProgram(QString(), found))
            commands.push_back({found, File});
    if (const QString less = FindProgram(QStringLiteral("less")); !less.isEmpty() && !terminal.isEmpty())
        commands.push_back({terminal, QStringLiteral("-e"), less, File});
    return commands;
}
#endif

} // namespace

TViewerStart StartExternalViewer(const QString& Path) {
    if (Path.isEmpty()) return vsNoViewer;
    // An absolute path: a viewer reads a leading '-' as an option and "name:rest" as an address.
    const QString file = QDir::toNativeSeparators(QDir::current().absoluteFilePath(Path));
#ifdef Q_OS_WIN
    const QString wordPad = WordPad();
    if (wordPad.isEmpty()) return vsNoViewer;
    return QProcess::startDetached(wordPad, {file}) ? vsStarted : vsFailed;
#else
    const std::vector<QStringList> commands = ViewerCommands(file);
    if (commands.empty()) return vsNoViewer;
    for (const QStringList& command : commands)
        if (QProcess::startDetached(command.first(), command.mid(1))) return vsStarted;
    return vsFailed;
#endif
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
