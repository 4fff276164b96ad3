#pragma once
// Files only their user may read, kept where the program keeps its state between runs. Nothing
// here throws and nothing touches the user interface: the recovery copies are written from a
// worker thread.

#include <QByteArray>
#include <QList>
#include <QString>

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
TPrivateResult WritePrivateFile(const QString& Path, const QList<QByteArray>& Pieces);
