#pragma once
// Writing files so that a failure anywhere (a write, the flush to the disk, the close, the
// rename, the folder's flush) is reported and costs the old file nothing. Every step is checked;
// nothing here throws. The document's save road and the files written whole (settings, recovery
// copies) share the replacement: a new file beside the old one, given its owner, mode, ACL and
// extended attributes, flushed, and renamed over it.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace FileWriter {

struct TWriteResult {
    bool Ok = false;
    QString Reason; // the system's words for a failure
};

// Saves a document's bytes at Path. Through symbolic links the file they lead to is written and
// the links stay. Anything but a regular file is refused, and so is a read-only file (one that
// the caller may not write, or that no one may write, whoever the caller is: root too). The new
// content replaces the file whole, keeping its owner, mode, ACL and extended attributes; where
// that cannot be (the file has other names, the folder takes no new file, the replacement could
// not be given the old file's owner or attributes) the file is written in place, keeping its
// identity: the room for the new length is taken before any old byte is touched, and a write
// that fails after that puts the old bytes back.
TWriteResult Write(const QString& Path, QByteArrayView Text);

// Writes the pieces one after another as the whole new content of Path: a reader sees the old
// file or the whole new one, never a part, and a failed write leaves the old file. Only a
// regular file (through links, the one they lead to) is replaced; anything else is refused and
// left alone. A new file gets NewFileMode (less the umask); an existing one keeps its owner,
// mode and attributes where the system lets us.
TWriteResult Replace(const QString& Path, const QList<QByteArray>& Pieces, mode_t NewFileMode);

// Makes the folder and each missing folder above it, as mkdir -p does, by the name's bytes; the
// umask decides their modes. False with errno set when one cannot be made.
bool ForceFolders(const QByteArray& Path);

// The name a path finally stands for once its symbolic links are followed (a name that does
// not exist yet is itself); empty with errno set when the links cannot be followed.
QByteArray FollowLinks(QByteArray Name);

} // namespace FileWriter
