#include "platform/FileWriter.h"
#include "platform/FileNames.h"
#include "platform/Signals.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace FileWriter {

namespace {

QString ErrorText(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

TWriteResult Failed(int Error) { return {false, ErrorText(Error)}; }

QByteArray FolderOf(const QByteArray& Name) {
    const qsizetype k = Name.lastIndexOf('/');
    return k < 0 ? QByteArray(".") : k == 0 ? QByteArray("/") : Name.left(k);
}

QByteArray BaseOf(const QByteArray& Name) { return Name.mid(Name.lastIndexOf('/') + 1); }

// All of the bytes, at the file's position or, with At, from that offset on. A write that takes
// nothing is a full disk.
int WriteAll(int Fd, const char* Data, qsizetype Size, off_t* At = nullptr) {
    while (Size > 0) {
        const size_t chunk = size_t(std::min<qsizetype>(Size, qsizetype(1) << 30));
        const ssize_t n = At ? ::pwrite(Fd, Data, chunk, *At) : ::write(Fd, Data, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        Data += n;
        Size -= n;
        if (At) *At += n;
    }
    return 0;
}

// A file system that keeps nothing to flush says so with one of these; that is no failure.
bool NothingToFlush(int Error) { return Error == EINVAL || Error == ENOTSUP || Error == ENOSYS; }

int FlushData(int Fd) {
    while (::fdatasync(Fd) != 0) {
        if (errno == EINTR) continue;
        return NothingToFlush(errno) ? 0 : errno;
    }
    return 0;
}

int CloseChecked(int Fd) {
    // On Linux the descriptor is gone whatever close says; an error (an NFS write-back that
    // failed, EINTR included) still means the data may not be where it should be.
    return ::close(Fd) == 0 ? 0 : errno;
}

// The rename is kept only once the folder is on the disk too.
int FlushFolder(const QByteArray& Folder) {
    const int fd = ::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read cannot be flushed by us; nothing else can be done.
    if (fd < 0) return 0;
    int error = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        error = NothingToFlush(errno) ? 0 : errno;
        break;
    }
    ::close(fd);
    return error;
}

struct TAttribute {
    QByteArray Name, Value;
};

// The names of a file's extended attributes (its ACL among them, as system.posix_acl_access);
// false when they cannot be read.
bool ListAttributes(const std::function<ssize_t(char*, size_t)>& List, std::vector<QByteArray>& Names) {
    Names.clear();
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = List(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        QByteArray buffer(size, Qt::Uninitialized);
        const ssize_t got = size ? List(buffer.data(), size_t(size)) : 0;
        if (got < 0) {
            if (errno == ERANGE) continue; // grew meanwhile
            return errno == ENOTSUP;
        }
        for (const QByteArray& name : buffer.left(got).split('\0'))
            if (!name.isEmpty()) Names.push_back(name);
        return true;
    }
    return false;
}

bool ReadAttributes(const QByteArray& Path, std::vector<TAttribute>& Attributes) {
    std::vector<QByteArray> names;
    if (!ListAttributes([&](char* b, size_t n) { return ::listxattr(Path.constData(), b, n); }, names))
        return false;
    for (const QByteArray& name : names) {
        for (int tries = 0;; ++tries) {
            const ssize_t size = ::getxattr(Path.constData(), name.constData(), nullptr, 0);
            if (size < 0 && errno == ENODATA) break; // gone meanwhile
            if (size < 0) return false;
            QByteArray value(size, Qt::Uninitialized);
            const ssize_t got =
                size ? ::getxattr(Path.constData(), name.constData(), value.data(), size_t(size)) : 0;
            if (got < 0 && errno == ERANGE && tries < 8) continue;
            if (got < 0) return false;
            Attributes.push_back({name, value.left(got)});
            break;
        }
    }
    return true;
}

bool HasAttribute(int Fd, const TAttribute& Attribute) {
    const ssize_t size = ::fgetxattr(Fd, Attribute.Name.constData(), nullptr, 0);
    if (size != Attribute.Value.size()) return false;
    QByteArray value(size, Qt::Uninitialized);
    return ::fgetxattr(Fd, Attribute.Name.constData(), value.data(), size_t(size)) == size &&
           value == Attribute.Value;
}

// Makes the new file the old one's in all but its content: owner, group, mode, ACL and extended
// attributes (an ACL the folder's default gave the new file goes when the old one had none).
// False when any of it could not be given.
bool CarryIdentity(int Fd, const QByteArray& OldPath, const struct stat& Old) {
    bool complete = true;
    struct stat now {};
    if (::fstat(Fd, &now) != 0) return false;
    if (now.st_uid != Old.st_uid || now.st_gid != Old.st_gid) {
        if (::fchown(Fd, Old.st_uid, Old.st_gid) != 0) {
            complete = false;
            (void)::fchown(Fd, uid_t(-1), Old.st_gid);
        }
    }
    std::vector<TAttribute> attributes;
    if (!ReadAttributes(OldPath, attributes)) return false;
    std::vector<QByteArray> present;
    if (!ListAttributes([&](char* b, size_t n) { return ::flistxattr(Fd, b, n); }, present)) complete = false;
    for (const QByteArray& name : present) {
        const bool kept = std::any_of(attributes.begin(), attributes.end(),
                                      [&](const TAttribute& a) { return a.Name == name; });
        if (!kept && ::fremovexattr(Fd, name.constData()) != 0 && errno != ENODATA) complete = false;
    }
    // After the owner, which may clear the set-id bits; before the ACL, which sets the group
    // bits from its mask as the old file has them.
    if (::fchmod(Fd, Old.st_mode & 07777) != 0) complete = false;
    for (const TAttribute& a : attributes) {
        if (HasAttribute(Fd, a)) continue;
        if (::fsetxattr(Fd, a.Name.constData(), a.Value.constData(), size_t(a.Value.size()), 0) != 0)
            complete = false;
    }
    return complete;
}

// A new file beside Target that no one else has, made with Mode (less the umask, or as the
// folder's default ACL says, like any new file there).
int CreateBeside(const QByteArray& Target, mode_t Mode, QByteArray& Name) {
    const QByteArray folder = FolderOf(Target);
    QByteArray base = BaseOf(Target);
    // A name at the system's length limit has no room for a suffix.
    if (base.size() > 200) base = "scribora";
    for (int tries = 0; tries < 100; ++tries) {
        Name = folder + "/." + base + '.' +
               QByteArray::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 36);
        const int fd = ::open(Name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, Mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

enum class TOutcome { Done, Failed, NoNewFile, NotTheSame };

struct TReplacement {
    TOutcome Outcome = TOutcome::Failed;
    int Error = 0;
};

// The replacement of Target by a new file holding Pieces; with Strict, one that could not be
// given the old file's identity is given up before anything is written (NotTheSame).
TReplacement ReplaceWith(const QByteArray& Target, const QList<QByteArrayView>& Pieces,
                         const struct stat* Old, mode_t Mode, bool Strict) {
    QByteArray temp;
    const int fd = CreateBeside(Target, Mode, temp);
    if (fd < 0) return {TOutcome::NoNewFile, errno};
    const auto giveUp = [&](TOutcome Outcome, int Error, bool Open) {
        if (Open) ::close(fd);
        ::unlink(temp.constData());
        return TReplacement{Outcome, Error};
    };
    if (Old && !CarryIdentity(fd, Target, *Old) && Strict) return giveUp(TOutcome::NotTheSame, 0, true);
    for (QByteArrayView piece : Pieces)
        if (const int e = WriteAll(fd, piece.data(), piece.size())) return giveUp(TOutcome::Failed, e, true);
    if (const int e = FlushData(fd)) return giveUp(TOutcome::Failed, e, true);
    if (const int e = CloseChecked(fd)) return giveUp(TOutcome::Failed, e, false);
    if (::rename(temp.constData(), Target.constData()) != 0) return giveUp(TOutcome::Failed, errno, false);
    // The new content is in place now; a folder that did not reach the disk is still a failure,
    // so the caller keeps its text as unsaved.
    if (const int e = FlushFolder(FolderOf(Target))) return {TOutcome::Failed, e};
    return {TOutcome::Done, 0};
}

// Writes Text over the file's own bytes. Growth is taken first (allocated, then the bytes past
// the old end written), so a full disk, a quota or the file-size limit stops the save before an
// old byte changes; a failure after that writes the old bytes back.
TWriteResult WriteInPlace(const QByteArray& Target, QByteArrayView Text) {
    bool readable = true;
    int fd = ::open(Target.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = ::open(Target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    }
    if (fd < 0) return Failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = errno ? errno : EINVAL;
        ::close(fd);
        return Failed(e);
    }
    const off_t oldSize = st.st_size;
    const off_t newSize = off_t(Text.size());
    QByteArray before;
    if (readable) {
        try {
            before.resize(qsizetype(oldSize));
            off_t at = 0;
            while (at < oldSize) {
                const ssize_t n = ::pread(fd, before.data() + at, size_t(oldSize - at), at);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                at += n;
            }
            readable = at == oldSize;
        } catch (const std::bad_alloc&) {
            readable = false;
        }
        if (!readable) before = QByteArray();
    }
    bool touched = false; // an old byte may have changed
    const auto fail = [&](int Error, bool Open) {
        if (!Open) fd = ::open(Target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd >= 0) {
            off_t at = 0;
            if (touched && readable) (void)WriteAll(fd, before.constData(), before.size(), &at);
            (void)::ftruncate(fd, oldSize);
            (void)FlushData(fd);
            ::close(fd);
        }
        return Failed(Error);
    };

    if (newSize > oldSize) {
        if (::fallocate(fd, 0, 0, newSize) != 0 && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINTR)
            return fail(errno, true);
        off_t at = oldSize;
        if (const int e = WriteAll(fd, Text.data() + oldSize, newSize - oldSize, &at)) return fail(e, true);
    }
    touched = true;
    off_t at = 0;
    if (const int e = WriteAll(fd, Text.data(), std::min(oldSize, newSize), &at)) return fail(e, true);
    if (newSize < oldSize && ::ftruncate(fd, newSize) != 0) return fail(errno, true);
    if (const int e = FlushData(fd)) return fail(e, true);
    if (const int e = CloseChecked(fd)) return fail(e, false);
    return {true, {}};
}

QList<QByteArrayView> Views(const QList<QByteArray>& Pieces) {
    QList<QByteArrayView> views;
    for (const QByteArray& piece : Pieces)
        views << piece;
    return views;
}

} // namespace

bool ForceFolders(const QByteArray& Path) {
    for (qsizetype k = Path.indexOf('/', 1); k >= 0; k = Path.indexOf('/', k + 1))
        if (::mkdir(Path.left(k).constData(), 0777) != 0 && errno != EEXIST) return false;
    return ::mkdir(Path.constData(), 0777) == 0 || errno == EEXIST;
}

QByteArray FollowLinks(QByteArray Name) {
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        // A name whose folder is missing (or is no folder) is itself: writing it fails on its own.
        if (::lstat(Name.constData(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR ? Name : QByteArray();
        if (!S_ISLNK(st.st_mode)) return Name;
        QByteArray target(std::max<qsizetype>(qsizetype(st.st_size), 255) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(Name.constData(), target.data(), size_t(target.size()));
        if (n < 0) return {};
        if (n == target.size()) continue; // grew meanwhile: read again
        target.truncate(n);
        Name = target.startsWith('/') ? target : FolderOf(Name) + '/' + target;
    }
    errno = ELOOP;
    return {};
}

namespace {

// The file a write goes to, its links followed, and what stands there now.
struct TTarget {
    QByteArray Name;
    struct stat Old {};
    bool Exists = false;
};

// False with errno set when the name cannot be encoded, its links followed or its file looked at.
bool FindTarget(const QString& Path, TTarget& Target) {
    const QByteArray name = EncodeFileName(Path);
    if (name.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    Target.Name = FollowLinks(name);
    if (Target.Name.isEmpty()) return false;
    Target.Exists = ::stat(Target.Name.constData(), &Target.Old) == 0;
    return Target.Exists || errno == ENOENT;
}

} // namespace

TWriteResult Write(const QString& Path, QByteArrayView Text) {
    CatchFileSizeSignal();
    TTarget t;
    if (!FindTarget(Path, t)) return Failed(errno);
    if (t.Exists) {
        // Renaming over a device or a FIFO would put a plain file in its place.
        if (!S_ISREG(t.Old.st_mode))
            return {false, S_ISDIR(t.Old.st_mode)
                               ? ErrorText(EISDIR)
                               : QCoreApplication::translate("TFile", "Not a regular file")};
        // Read-only for everyone is read-only for root too, who passes every other check.
        if ((t.Old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Failed(EACCES);
        if (::faccessat(AT_FDCWD, t.Name.constData(), W_OK, AT_EACCESS) != 0) return Failed(errno);
    }
    // A file with other names is written in place: a replacement would leave them the old text.
    if (!t.Exists || t.Old.st_nlink <= 1) {
        const TReplacement r = ReplaceWith(t.Name, {Text}, t.Exists ? &t.Old : nullptr, 0666, true);
        if (r.Outcome == TOutcome::Done) return {true, {}};
        if (r.Outcome == TOutcome::Failed || !t.Exists) return Failed(r.Error);
        // The folder takes no new file, or the new file could not be the old one's owner,
        // mode, ACL or attributes: the file itself is written.
    }
    return WriteInPlace(t.Name, Text);
}

TWriteResult Replace(const QString& Path, const QList<QByteArray>& Pieces, mode_t NewFileMode) {
    CatchFileSizeSignal();
    TTarget t;
    if (!FindTarget(Path, t)) return Failed(errno);
    if (t.Exists && !S_ISREG(t.Old.st_mode))
        return {false, QCoreApplication::translate("TFile", "Not a regular file")};
    const TReplacement r =
        ReplaceWith(t.Name, Views(Pieces), t.Exists ? &t.Old : nullptr, NewFileMode, false);
    return r.Outcome == TOutcome::Done ? TWriteResult{true, {}} : Failed(r.Error);
}

} // namespace FileWriter
