#pragma once
// A document's bytes on disk, read: the whole file, with every line break turned into CR LF where
// asked. Nothing here throws: each outcome is a value, so the caller can answer the missing file
// and the too-large text each in its own way. Writing is FileWriter's.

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

} // namespace TextFile
