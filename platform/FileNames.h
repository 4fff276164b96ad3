#pragma once
// File names as the system holds them: any bytes but '/' and NUL, with no promise of UTF-8. A
// name goes into a QString losslessly: valid UTF-8 as its characters, and every byte that is not
// part of a valid UTF-8 sequence as the lone surrogate U+DC00 + byte (U+DC80 to U+DCFF), which
// no decoded character can be. Turning the QString back gives the very bytes. Everything that
// turns a name into system bytes or back goes through here; Qt's own encodeName and decodeName
// would put U+FFFD in the place of such a byte and so name another file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The bytes of a name given as a QString; empty for a name holding NUL, which names no file
// (the system would read it only up to the NUL).
QByteArray EncodeFileName(const QString& Name);
// The QString for a name's bytes.
QString DecodeFileName(QByteArrayView Bytes);
// Whether the name is the same bytes whether Qt's QFile or EncodeFileName turns it into bytes.
bool IsPlainFileName(const QString& Name);
// The name for people to read: each byte that is not UTF-8 shown as U+FFFD.
QString DisplayFileName(const QString& Name);

// An absolute form of Path (the current folder put before a relative one, "." and ".." left as
// they are, no link followed), or Path itself when the current folder cannot be had.
QString AbsoluteFileName(const QString& Path);

// A name that Qt's own file dialogs and lists give back (read with Qt's decoding, so a byte
// that is not UTF-8 became U+FFFD) turned into the name of the file it shows: every component
// that does not exist as written but whose folder holds exactly one entry that Qt shows so is
// that entry's name. Nothing when a component could be several entries.
std::optional<QString> ResolveShownFileName(const QString& Shown);

// The value of an environment variable that names a folder, read as the system holds it.
QString FileNameFromEnvironment(const char* Variable);
