/*
 * Turns the list of paths into lines of bytes and back, through one filter both ways, so a list
 * read obeys the same limits as one written. Add and Clear hold the folder lock until they return;
 * Read takes none. A store that does not open counts as an empty list.
 */
#include "app/RecentFiles.h"
#include "platform/FileNames.h"
#include "platform/FileWriter.h"
#include "platform/FolderLock.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"

namespace {

// The file is small; a larger one is no list of ten names.
constexpr qsizetype LargestStore = qsizetype(1) << 20;

QStringList Limited(const QStringList& Paths) {
    QStringList kept;
    for (const QString& path : Paths) {
        const QByteArray name = EncodeFileName(path);
        // The first of two equal paths stays, which in a newest-first list is the newer; skipped
        // paths use up no place.
        if (name.isEmpty() || name.contains('\n') || kept.contains(path)) continue;
        kept << path;
        if (kept.size() == RecentFiles::Capacity) break;
    }
    return kept;
}

QStringList ReadStore() {
    const TextFile::TReadResult read = TextFile::ReadBytes(RecentFiles::StoreFile(), LargestStore);
    return read.Status == TextFile::rsOpened ? RecentFiles::Parse(read.Text) : QStringList();
}

void WriteStore(const QStringList& Paths) {
    const QString folder = UserSettingsFolder();
    // A list that cannot be written is not worth a question: the files themselves are safe.
    if (!FileWriter::ForceFolders(EncodeFileName(folder))) return;
    FileWriter::Replace(RecentFiles::StoreFile(), {RecentFiles::Format(Paths)}, 0666);
}

} // namespace

namespace RecentFiles {

QStringList Parse(QByteArrayView Text) {
    QStringList paths;
    // Format ends every line with a break, so "a\nb\n" splits into "a", "b" and an empty piece,
    // dropped here.
    for (const QByteArray& line : Text.toByteArray().split('\n'))
        if (!line.isEmpty()) paths << DecodeFileName(line);
    return Limited(paths);
}

QByteArray Format(const QStringList& Paths) {
    QByteArray text;
    for (const QString& path : Limited(Paths))
        text += EncodeFileName(path) + '\n';
    return text;
}

QString StoreFile() { return UserSettingsFolder() + QStringLiteral("/RecentFiles"); }

QStringList Read() { return ReadStore(); }

void Add(const QString& Path) {
    const QString path = AbsoluteFileName(Path);
    const TFolderLock lock(UserSettingsFolder());
    QStringList paths = ReadStore();
    // With A, B, C stored, adding C gives C, A, B; an eleventh path is cut off in Format.
    paths.removeAll(path);
    paths.prepend(path);
    WriteStore(paths);
}

void Clear() {
    const TFolderLock lock(UserSettingsFolder());
    WriteStore({});
}

} // namespace RecentFiles
