/*
 * Makes, writes, lists, renames and removes files and folders through POSIX calls on encoded path
 * bytes. GetStateFolder only computes a path; ForcePrivateFolder creates such a folder, and
 * ListPrivateFolder gives the names found in one. Failures come back as return values: the two
 * calls that create something add a reason text, while the others give false or an empty list.
 */
#include "platform/PrivateFiles.h"
#include "platform/FileNames.h"
#include "platform/FileWriter.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

} // namespace

QString GetStateFolder(const QString& Name) {
    QString base = FileNameFromEnvironment("XDG_STATE_HOME");
    // A relative value is to be ignored, as for the other XDG folders.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        QString home = FileNameFromEnvironment("HOME");
        if (home.isEmpty()) home = QDir::homePath();
        base = home + QStringLiteral("/.local/state");
    }
    return QDir::cleanPath(base + QLatin1Char('/') + Name);
}

TPrivateResult ForcePrivateFolder(const QString& Path) {
    const QByteArray name = EncodeFileName(Path);
    if (name.isEmpty()) return {false, SystemReason(ENOENT)};
    const qsizetype k = name.lastIndexOf('/');
    // With k at 0 the parent is the root, and at -1 the current folder, so neither needs making.
    if (k > 0 && !FileWriter::ForceFolders(name.left(k))) return {false, SystemReason(errno)};
    // An existing entry of whatever kind is accepted here, and the lstat below decides. As lstat
    // does not follow links, a link to a folder ends in ENOTDIR.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return {false, SystemReason(errno)};
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return {false, SystemReason(errno)};
    if (!S_ISDIR(st.st_mode)) return {false, SystemReason(ENOTDIR)};
    // mkdir leaves an existing folder's mode alone, so 0755, say, is narrowed here. The mask 07777
    // brings in the set-ID and sticky bits too.
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return {false, SystemReason(errno)};
    return {true, {}};
}

TPrivateResult WritePrivateFile(const QString& Path, const QList<QByteArray>& Pieces) {
    const FileWriter::TWriteResult r = FileWriter::Replace(Path, Pieces, 0600);
    return {r.Ok, r.Reason};
}

QStringList ListPrivateFolder(const QString& Folder, bool Folders) {
    QStringList names;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(EncodeFileName(Folder).constData()), ::closedir);
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat st {};
        // The entry's raw bytes go to lstat, so a name that decoding might alter is still found.
        const QByteArray path = EncodeFileName(Folder) + '/' + entry->d_name;
        if (::lstat(path.constData(), &st) != 0) continue;
        if (Folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) names << DecodeFileName(entry->d_name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return EncodeFileName(a) < EncodeFileName(b); });
    return names;
}

bool RenamePrivateFile(const QString& From, const QString& To) {
    const QByteArray from = EncodeFileName(From), to = EncodeFileName(To);
    return !from.isEmpty() && !to.isEmpty() && ::rename(from.constData(), to.constData()) == 0;
}

bool RemovePrivateFile(const QString& Path) {
    const QByteArray name = EncodeFileName(Path);
    return !name.isEmpty() && (::unlink(name.constData()) == 0 || errno == ENOENT);
}

bool RemovePrivateFolder(const QString& Path) {
    const QByteArray name = EncodeFileName(Path);
    return !name.isEmpty() && (::rmdir(name.constData()) == 0 || errno == ENOENT);
}
