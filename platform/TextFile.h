#pragma once
// A document's bytes on disk, read: the whole file, with every line break turned into CR LF where
// asked. Nothing here throws: each outcome is a value, so the caller can answer the missing file
// and the too-large text each in its own way. Writing is FileWriter's.

#include "platform/MappedFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>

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

// A file's bytes as they are, for as long as this lives: mapped from the page cache where the
// system can map the file, else (a file that reports no size, a file system that maps nothing,
// or with `map` false) read into memory of the program's own.
class TFileBytes {
public:
    TFileBytes() = default;
    TFileBytes(TFileBytes&& Other) noexcept;
    TFileBytes& operator=(TFileBytes&& Other) noexcept;
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;
    ~TFileBytes();

    TReadStatus Status = rsCannotOpen;
    QString Reason;
    QByteArrayView Bytes() const { return FMap.Mapped() ? FMap.Bytes() : QByteArrayView(FCopy); }
    bool Mapped() const { return FMap.Mapped(); }
    // The mapped bytes may not be what the file held at any one moment: it was cut while mapped
    // (and reads as zeros from there), or its size, time or identity differ from when it was
    // opened. Bytes read into the program's own memory never change.
    bool Changed() const;

private:
    friend TFileBytes OpenBytes(const QString& path, qsizetype capacity, bool map);
    int FFd = -1;
    struct stat FStat {};
    TMappedFile FMap;
    QByteArray FCopy;
};
TFileBytes OpenBytes(const QString& path, qsizetype capacity, bool map = true);

} // namespace TextFile
