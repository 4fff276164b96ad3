#pragma once
// Other programs through the desktop: a file the editor itself cannot hold in a viewer, and
// what the shell opens for a link.

#include <QString>

class QWidget;

// What became of the start of a viewer.
enum class TViewerStart { vsStarted, vsNoViewer, vsFailed };
using enum TViewerStart;

// Starts a program that shows the file at `Path`, never this program itself, and does not wait
// for it. On Linux: the desktop's programs for the file's type and for plain text (its default
// first, as its mimeapps.list files and desktop entries have them), leaving out the program's own
// entry and any entry that starts this program; then the first of a few viewers that read any
// text (klogg, glogg, xmore, less in a terminal) found on PATH. On Windows WordPad, from its App
// Paths key. The viewer gets the file's absolute path as its argument, never through a shell.
// vsNoViewer when there is none to start, vsFailed when none of those there could be started.
TViewerStart StartExternalViewer(const QString& Path);

// Starts the program at the absolute path Command[0] with the rest as its arguments, each as the
// very bytes of the name it holds (a file name that is not UTF-8 too), never through a shell, and
// does not wait for it. False when it could not be started.
bool StartProgram(const QStringList& Command);

// How a started program's window is to be shown; here the desktop decides.
constexpr int SW_SHOWNORMAL = 1;

// ShellExecute's failures; a result above 32 means something was started.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;

// What the shell does with File under Operation, which here is "open" (or empty, the same):
// a web or mail address (http://, https://, ftp://, mailto:) and any other file go to the
// desktop's opener, as one argument, a file by its absolute path (a relative one taken from
// Directory, or the current folder when that is empty); a program, which is an absolute path to
// an executable regular file, is started as itself. Never through a shell. Parameters are the
// program's arguments, which this platform does not pass on: a call with any starts nothing.
// Owner and ShowCmd are taken as they come. Above 32 when something was started, else
// SE_ERR_FNF (nothing to start), SE_ERR_NOASSOC (another operation, or no opener) or
// SE_ERR_ACCESSDENIED (it could not be started).
int ShellExecute(QWidget* Owner, const QString& Operation, const QString& File, const QString& Parameters,
                 const QString& Directory, int ShowCmd);
