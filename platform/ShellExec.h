#pragma once
// Showing a file in another program, for a file the editor itself cannot hold.

#include <QString>

// Starts the host's viewer on the file at `Path` and does not wait for it: on Linux the desktop's
// opener, xdg-open, looked up on PATH; on Windows WordPad, from its App Paths key. The viewer gets
// the path as its one argument, never through a shell. False when there is no viewer or it cannot
// be started.
bool StartExternalViewer(const QString& Path);
