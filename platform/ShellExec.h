#pragma once
// Showing a file in another program, for a file the editor itself cannot hold.

#include <QString>

// Starts the host's viewer on the file at `Path` and does not wait for it: on Linux the desktop's
// opener, xdg-open, looked up on PATH; on Windows WordPad, from its App Paths key. The viewer gets
// the path as its one argument, never through a shell. False when there is no viewer or it cannot
// be started.
bool StartExternalViewer(const QString& Path);

// What the shell's "open" does with a command string of the program's own (a link's target):
// a web or mail address (http://, https://, ftp://, mailto:) and any other file go to the
// desktop's opener, as one argument, a file by its absolute path (a relative one taken from the
// current folder); a program, which is an absolute path to an executable regular file, is started
// as itself with no arguments. Never through a shell. False when nothing could be started.
bool ShellExecuteOpen(const QString& Command);
