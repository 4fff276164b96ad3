#pragma once
// The desktop's programs for a type of file, as freedesktop.org's standards keep them:
// the desktop entries (*.desktop) in the "applications" folders of the XDG data folders, the
// defaults and associations of the mimeapps.list files in the XDG config and data folders, and a
// program started from an entry's Exec line.

#include <QString>
#include <QStringList>

#include <vector>

struct TDesktopApp {
    QString Id;      // the desktop file ID, such as "org.example.viewer.desktop"
    QString File;    // the entry's file
    QString Name;    // its Name
    QString Icon;    // its Icon, or empty
    QString Exec;    // its Exec line, escapes undone, field codes still in it
    QString Program; // the program Exec starts, as an absolute path
    bool Terminal = false;
};

// The installed programs that open files of MimeType, the desktop's preferred first: its
// defaults, then the associations added by hand, then the other entries that list the type (a
// removed association left out). An entry that is hidden, is no application, or names a program
// that cannot be found is not installed.
std::vector<TDesktopApp> DesktopAppsFor(const QString& MimeType);

// The command that opens File with App: the program, then its arguments. Exec is split as the
// Desktop Entry standard says (blanks between arguments, double quotes around one with blanks, a
// backslash before a quote, a backslash, a dollar or a back quote inside them); a file field
// code (%f %F %u %U) becomes the file's path, %i the icon, %c the name, %k the entry's file, %% a
// per cent sign; the deprecated codes go. An entry with no file field code gets the path last.
// Empty when Exec is malformed (an open quote).
QStringList ExecCommand(const TDesktopApp& App, const QString& File);

// The program itself as a path on PATH or an absolute one; empty when it is no executable file.
QString FindProgram(const QString& Program);
