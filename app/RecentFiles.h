#pragma once
// The recent files: the last files opened or saved, newest first, in a file of their own beside
// the settings (RecentFiles, one full path a line, as the path's bytes). Every change reads the
// file, changes the list and writes the file anew, whole, while holding the folder, so that runs
// of the program side by side share one list and none loses another's change.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace RecentFiles {

// How many the list keeps.
inline constexpr int Capacity = 10;

// The list as a file holds it, and the file for a list: a name with a line break in it cannot
// be written so and is left out, as is any beyond Capacity or repeated.
QStringList Parse(QByteArrayView Text);
QByteArray Format(const QStringList& Paths);

// The file the list is kept in.
QString StoreFile();
// The list, newest first; empty when there is none (or it cannot be read).
QStringList Read();
// Puts Path, made absolute (so that a later run started elsewhere finds it), at the front.
void Add(const QString& Path);
void Clear();

} // namespace RecentFiles
