#pragma once
// What tells a file on disk from the same file after another program wrote to it: its identity
// (device and inode), its size and its modification time to the nanosecond.

#include <QByteArray>
#include <QString>

#include <cstdint>

struct TFileStamp {
    bool Known = false;  // false: nothing was recorded, so nothing can be compared
    bool Exists = false; // the path named a regular file when the stamp was taken
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    bool operator==(const TFileStamp&) const = default;
    // A written form that FromText reads back; an unknown stamp writes as the empty text.
    QByteArray ToText() const;
    static TFileStamp FromText(QByteArrayView Text);
};

// The stamp of the file at Path now; Exists is false when there is none (or it is no regular file).
TFileStamp GetFileStamp(const QString& Path);

// Whether the file at Path is not the one Recorded describes: its size, time or identity differ,
// or a file now stands where there was none. A file that went away counts as unchanged: writing
// it anew loses nobody's text. An unknown stamp never counts as changed.
bool FileChangedSince(const QString& Path, const TFileStamp& Recorded);
