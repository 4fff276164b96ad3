#pragma once
// One recovery copy on disk: what is needed to give a document back (its name, whether it is
// tied to that file, where its tab stood, what its file on disk looked like) ahead of its text,
// the bytes a save would write.

#include "platform/FileStamp.h"
#include "platform/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct TRecoveryCopy {
    QString FileName; // the absolute path, or "Untitled" and its number
    bool FileBacked = false;
    int Order = 0; // the tab's index when the copy was written
    TFileStamp DiskStamp;
    // How the document is saved, and the form of Text: 8-bit, or UTF-8 for a UTF-8 document.
    TTextFormat Format;
    // The text where it lies: in the bytes the copy was read from, valid while they are.
    QByteArrayView Text;
};

// The part that comes before a text of TextLength bytes; the copy is this followed by the text.
QByteArray RecoveryCopyHead(const TRecoveryCopy& Copy, qsizetype TextLength);
// A whole copy read back, its Text a view of Bytes; nothing when the bytes are not a complete copy.
std::optional<TRecoveryCopy> ParseRecoveryCopy(QByteArrayView Bytes);
