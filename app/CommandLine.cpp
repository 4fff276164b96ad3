/*
 * Sorts the arguments into flags and file names, and builds the help and version texts as strings,
 * leaving the printing and the exit status to the caller.
 */
#include "app/CommandLine.h"
#include "platform/Version.h"

// No argument is rejected, and Help and Version can both be set, so the caller decides which one
// wins.
TCommandLine ParseCommandLine(const QStringList& Arguments) {
    TCommandLine line;
    bool options = true;
    for (const QString& argument : Arguments) {
        // Only the first "--" is dropped: "--new-window -- --help --" sets NewWindow and leaves
        // "--help" and "--" in Files.
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && argument == QLatin1String("--help")) {
            line.Help = true;
        } else if (options && argument == QLatin1String("--version")) {
            line.Version = true;
        } else if (options && argument == QLatin1String("--new-window")) {
            line.NewWindow = true;
        } else {
            // Order and duplicates are kept, and an empty argument is added too.
            line.Files << argument;
        }
    }
    return line;
}

QString UsageText(const QString& Program) {
    return QStringLiteral(
               "Usage: %1 [--new-window] [--] [FILE...]\n"
               "Opens each FILE in a tab of its own, in the order given; with none, an empty document.\n"
               "While Scribora runs on this display, the files open as tabs of its window.\n"
               "\n"
               "  --new-window  open a window of its own\n"
               "  --help        show this help and end\n"
               "  --version     show the version and end\n"
               "  --            take every argument after it as a file name\n"
               "\n"
               "Every other argument is a file name, one that begins with \"-\" too.\n")
        .arg(Program);
}

QString VersionText(const QString& ProgramFile) {
    const QString version = FileVersionValue(ProgramFile, QStringLiteral("FileVersion"));
    // An empty version value becomes "unknown", so the line never ends after the name.
    return QStringLiteral("Scribora %1\n").arg(version.isEmpty() ? QStringLiteral("unknown") : version);
}
