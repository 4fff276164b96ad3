#pragma once
// Files only their user may read, kept where the program keeps its state between runs. Nothing
// here throws and nothing touches the user interface: the recovery copies are written from a
// worker thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// $XDG_STATE_HOME/<Name> (by default ~/.local/state/<Name>); not created here.
QString GetStateFolder(const QString& Name);

struct TPrivateResult {
    bool Ok = false;
    QString Reason; // the system's words for a failure
};

// Makes the folder and any missing parents; the folder itself ends with mode 0700 (a folder
// that already exists is narrowed to it).
TPrivateResult ForcePrivateFolder(const QString& Path);

// Writes the pieces one after another to a new file of mode 0600 beside Path, flushed to the
// disk, and renames it over Path: a reader sees the old file or the whole new one, never a part.
// Every step is checked, the folder's flush included; a failure leaves nothing new behind.
TPrivateResult WritePrivateFile(const QString& Path, const QList<QByteArray>& Pieces);

// The names of the regular files (or, with Folders, the folders) in Folder, in the order of
// their bytes; links are neither.
QStringList ListPrivateFolder(const QString& Folder, bool Folders);
// Renames a file within the private folders; false when the system refuses.
bool RenamePrivateFile(const QString& From, const QString& To);
// Removes a file, or an empty folder; true also when there was none.
bool RemovePrivateFile(const QString& Path);
bool RemovePrivateFolder(const QString& Path);
