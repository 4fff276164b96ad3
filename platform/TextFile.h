#pragma once
// A document's bytes on disk. Reading takes the whole file and turns every line break into CR LF;
// writing stores the text byte for byte. Nothing here throws: each outcome is a value, so the
// caller can answer the missing file, the too-large text and a failed save each in its own way.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TextFile {

// A CR or LF that is not part of a CR LF pair becomes CR LF; LF CR is therefore two breaks. NUL and
// bytes 0x80-0xFF are kept. One linear pass, in place.
void NormalizeLineBreaks(QByteArray& text);
// The length the text has after NormalizeLineBreaks, without changing it.
qsizetype NormalizedLength(QByteArrayView text);

enum class TReadStatus {
    rsOpened,
    rsCannotOpen,  // missing, not a regular file, no access: the "create a new file?" question
    rsTooLarge,    // the normalised text has more than `capacity` characters
    rsReadFailed,  // opened, but reading failed part-way
    rsOutOfMemory, // the text would fit, but the memory to hold it could not be had
};
using enum TReadStatus;

struct TReadResult {
    TReadStatus Status = rsCannotOpen;
    QByteArray Text; // the normalised text when Status is rsOpened, else empty
    QString Reason;  // the system's words for a failure
};

// Reads the file at `path` for a memo that holds at most `capacity` characters (a CR LF counting
// as two). Only regular files are read, and a FIFO, socket or device is refused without waiting.
TReadResult Read(const QString& path, qsizetype capacity);

// The same reading, giving the file's bytes as they are (Text not normalised); too large when the
// bytes alone exceed `capacity`.
TReadResult ReadBytes(const QString& path, qsizetype capacity);

struct TWriteResult {
    bool Ok = false;
    QString Reason;
};

// Writes `text` exactly to `path`, creating the file or replacing its content. The new content
// goes to a temporary file in the same folder that replaces the file only when all of it is
// written, so a failed save leaves the file as it was; only where the folder takes no new file
// but the file itself may be written is it rewritten in place. Through a symbolic link the file
// it points to is written and the link stays; an existing file keeps its mode and, where the
// system lets us, its owner. A read-only file, or a target that is not a regular file, is not
// written.
TWriteResult Write(const QString& path, QByteArrayView text);

} // namespace TextFile
