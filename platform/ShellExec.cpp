#include "platform/ShellExec.h"
#include "platform/DesktopApps.h"
#include "platform/FileNames.h"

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

#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

#ifndef Q_OS_WIN
// Starts Command (an absolute program path, then its arguments) without waiting for it and never
// through a shell, each argument as the very bytes of the name it holds: QProcess would hand on a
// file name's bytes that are not UTF-8 as other bytes, so the viewer would be shown another file.
// Only async-signal-safe calls run between fork and exec; the program gets the default signal
// mask, and a handler of ours is reset by exec itself.
bool StartDetached(const QStringList& Command) {
    if (Command.isEmpty()) return false;
    std::vector<QByteArray> bytes;
    for (const QString& argument : Command) {
        bytes.push_back(EncodeFileName(argument));
        if (bytes.back().isEmpty() && !argument.isEmpty()) return false; // a NUL: no such argument
    }
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // The grandchild is nobody's child once this one ends: nothing waits for it, no zombie.
        ::setsid();
        if (const pid_t grandchild = ::fork(); grandchild != 0) ::_exit(grandchild < 0 ? 127 : 0);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::execv(argv[0], argv.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // The report's end closes at a successful exec; an error number arrives when exec failed.
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    return got == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

} // namespace

bool StartProgram(const QStringList& Command) {
#ifdef Q_OS_WIN
    return !Command.isEmpty() && QProcess::startDetached(Command.first(), Command.mid(1));
#else
    return StartDetached(Command);
#endif
}

TViewerStart StartExternalViewer(const QString& Path) {
    if (Path.isEmpty()) return vsNoViewer;
    // An absolute path: a viewer reads a leading '-' as an option and "name:rest" as an address.
    const QString file = QDir::toNativeSeparators(AbsoluteFileName(Path));
#ifdef Q_OS_WIN
    const QString wordPad = WordPad();
    if (wordPad.isEmpty()) return vsNoViewer;
    return QProcess::startDetached(wordPad, {file}) ? vsStarted : vsFailed;
#else
    const std::vector<QStringList> commands = ViewerCommands(file);
    if (commands.empty()) return vsNoViewer;
    for (const QStringList& command : commands)
        if (StartDetached(command)) return vsStarted;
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
