#pragma once
// The command line: file names, as it always was, and four words of the Linux conventions.
// "--help" and "--version" print and end, "--new-window" starts a window of its own rather than
// handing the files to the session's running one, and after "--" every argument is a file name.
// Every other argument is a file name exactly as written, "-reverse" or "--width" too.

#include <QString>
#include <QStringList>

struct TCommandLine {
    bool Help = false;
    bool Version = false;
    bool NewWindow = false;
    QStringList Files;
};

// The arguments after the program's name.
TCommandLine ParseCommandLine(const QStringList& Arguments);

// What --help prints, for the program started as Program.
QString UsageText(const QString& Program);
// What --version prints: the program's name and the version in its program file's version block.
QString VersionText(const QString& ProgramFile);

// The command line of the program started with these arguments (argv[0] its name).
TCommandLine ReadCommandLine(int argc, char** argv);
// Prints what --help or --version asks for and gives the program's exit status.
int ShowHelpOrVersion(int argc, char** argv, const TCommandLine& Line);
