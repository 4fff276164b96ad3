/*
 * Records what identifies a regular file's present state, compares a recorded state with the
 * current one, and converts it to one line of text and back. Known separates "nothing recorded"
 * from "recorded as missing", and both the comparison and the text form depend on that difference.
 */
#include "platform/FileStamp.h"
#include "platform/FileNames.h"

#include <QList>

#include <sys/stat.h>

TFileStamp GetFileStamp(const QString& Path) {
    TFileStamp stamp;
    // Set before the file is looked at: a missing file is a recorded fact too, so one that appears
    // later counts as changed.
    stamp.Known = true;
    struct stat st {};
    const QByteArray name = EncodeFileName(Path);
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.Exists = true;
    stamp.Size = st.st_size;
    // 2 s and 5 ns become 2000000005.
    stamp.ModifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.Device = st.st_dev;
    stamp.Inode = st.st_ino;
    return stamp;
}

bool FileChangedSince(const QString& Path, const TFileStamp& Recorded) {
    if (!Recorded.Known) return false;
    const TFileStamp now = GetFileStamp(Path);
    if (!now.Exists) return false;
    return now != Recorded;
}

QByteArray TFileStamp::ToText() const {
    if (!Known) return {};
    return QByteArray::number(Exists ? 1 : 0) + ' ' + QByteArray::number(qint64(Size)) + ' ' +
           QByteArray::number(qint64(ModifiedNs)) + ' ' + QByteArray::number(quint64(Device)) + ' ' +
           QByteArray::number(quint64(Inode));
}

TFileStamp TFileStamp::FromText(QByteArrayView Text) {
    const QList<QByteArray> parts = Text.toByteArray().split(' ');
    TFileStamp stamp;
    // The empty text of an unknown stamp splits into one part and so reads back as unknown.
    if (parts.size() != 5) return stamp;
    bool ok[5];
    stamp.Exists = parts[0].toInt(&ok[0]) != 0;
    stamp.Size = parts[1].toLongLong(&ok[1]);
    stamp.ModifiedNs = parts[2].toLongLong(&ok[2]);
    stamp.Device = parts[3].toULongLong(&ok[3]);
    stamp.Inode = parts[4].toULongLong(&ok[4]);
    // A fresh stamp is returned because this one already holds the fields that did parse.
    for (bool b : ok)
        if (!b) return TFileStamp{};
    stamp.Known = true;
    return stamp;
}
