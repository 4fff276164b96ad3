#include "platform/TextFile.h"
#include "platform/LargeBuffer.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

namespace {

// The CR and LF bytes that are not part of a CR LF pair; each grows by one byte when normalised.
// A CR pairs with the LF right after it, so on each stretch up to an LF every CR is alone except
// one standing just before that LF.
qsizetype LoneBreaks(const char* p, const char* end) {
    qsizetype count = 0;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        // p is the start or just past an LF, so lf[-1] is a CR only when it pairs with this LF.
        const bool paired = lf && lf > p && lf[-1] == '\r';
        const char* crEnd = !lf ? end : paired ? lf - 1 : lf;
        for (const char* cr = p; (cr = static_cast<const char*>(std::memchr(cr, '\r', crEnd - cr))); ++cr)
            ++count;
        if (!lf) break;
        if (!paired) ++count;
        p = lf + 1;
    }
    return count;
}

qsizetype LastIndexOf(const char* base, char c, qsizetype end) {
    const void* found = ::memrchr(base, c, end);
    return found ? static_cast<const char*>(found) - base : -1;
}

// Rewrites the first oldSize bytes of base as their normalised form, which is newSize bytes long,
// from the back: the write position stays at or past the read position (the gap is the number of
// lone breaks still to come), so nothing unread is overwritten and no second buffer is needed.
void ExpandFromTheBack(char* base, qsizetype oldSize, qsizetype newSize) {
    qsizetype src = oldSize;
    qsizetype dst = newSize;
    qsizetype lf = src; // the last LF before src; recomputed once src has passed it
    while (dst > src) {
        if (lf >= src) lf = LastIndexOf(base, '\n', src);
        // Between lf and src every CR is alone: src always stands on a break or the end, and a CR
        // followed by an LF was taken together with that LF.
        const qsizetype cr = LastIndexOf(base + lf + 1, '\r', src - lf - 1);
        const qsizetype brk = cr >= 0 ? lf + 1 + cr : lf;
        const qsizetype run = src - brk - 1;
        dst -= run;
        std::memmove(base + dst, base + brk + 1, run);
        src = (base[brk] == '\n' && brk > 0 && base[brk - 1] == '\r') ? brk - 1 : brk;
        dst -= 2;
        base[dst] = '\r';
        base[dst + 1] = '\n';
    }
}

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString NotRegularText(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : QStringLiteral("Not a regular file");
}

TReadResult Failure(TReadStatus status, QString reason) { return {status, {}, std::move(reason)}; }

class TFd {
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd() {
        if (FFd >= 0) ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int get() const { return FFd; }

private:
    int FFd;
};

// Reads to the end of the file, whatever its size said: a file may grow while it is read, and some
// report no size at all. Stops as soon as the bytes exceed the capacity.
TReadResult ReadAll(int fd, qsizetype expected, qsizetype capacity) {
    QByteArray text;
    // One spare byte: a read that fills it shows that the file is longer than it said.
    text.resize(expected + 1);
    AdviseHugePages(text);
    qsizetype used = 0;
    for (;;) {
        if (used == text.size()) {
            if (used > capacity) return Failure(rsTooLarge, {});
            text.resize(used + std::max<qsizetype>(used, 64 * 1024));
        }
        const ssize_t got = ::read(fd, text.data() + used, size_t(text.size() - used));
        if (got < 0) {
            if (errno == EINTR) continue;
            return Failure(rsReadFailed, ErrorText(errno));
        }
        if (got == 0) break;
        used += got;
    }
    if (used > capacity) return Failure(rsTooLarge, {});
    text.resize(used);
    return {rsOpened, std::move(text), {}};
}

// While it lives, a write past the process's file-size limit (ulimit -f) fails with EFBIG like any
// other failed write, instead of the limit's signal ending the program with every unsaved text.
// The signal's own handling comes back afterwards, so a program started from here inherits it.
class TFileSizeSignalIgnored {
public:
    TFileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        FSaved = ::sigaction(SIGXFSZ, &ignore, &FOld) == 0;
    }
    ~TFileSizeSignalIgnored() {
        if (FSaved) ::sigaction(SIGXFSZ, &FOld, nullptr);
    }
    TFileSizeSignalIgnored(const TFileSizeSignalIgnored&) = delete;
    TFileSizeSignalIgnored& operator=(const TFileSizeSignalIgnored&) = delete;

private:
    struct sigaction FOld {};
    bool FSaved = false;
};

// Gives the replacement the owner and mode of the file it replaces. QSaveFile copies only the
// rwx bits, and a save by another user (root, above all) would otherwise take the file over.
// Changing the owner is allowed only to root or, for the group, to the owner; otherwise it stays.
void KeepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
    }
    // After the owner: a change of owner may clear the set-id bits.
    if ((now.st_mode & 07777) != (old.st_mode & 07777)) (void)::fchmod(fd, old.st_mode & 07777);
}

// The name as the system takes it, or empty for a name no file can have. The system reads a name
// up to its first NUL, so "a.txt<NUL>b" would open a.txt: such a name names no file at all.
QByteArray SystemName(const QString& path) {
    if (path.contains(QChar(0))) return {};
    return QFile::encodeName(path);
}

} // namespace

qsizetype NormalizedLength(QByteArrayView text) {
    return text.size() + LoneBreaks(text.data(), text.data() + text.size());
}

void NormalizeLineBreaks(QByteArray& text) {
    const qsizetype size = text.size();
    const qsizetype lone = LoneBreaks(text.constData(), text.constData() + size);
    if (lone == 0) return;
    text.resize(size + lone);
    ExpandFromTheBack(text.data(), size, size + lone);
}

TReadResult ReadBytes(const QString& path, qsizetype capacity) {
    const QByteArray name = SystemName(path);
    if (name.isEmpty()) return Failure(rsCannotOpen, ErrorText(ENOENT));

    // Looking before opening means a device is never opened at all (opening some has effects of
    // its own); looking again at what was opened closes the gap in which the path may change.
    struct stat st;
    if (::stat(name.constData(), &st) != 0) return Failure(rsCannotOpen, ErrorText(errno));
    if (!S_ISREG(st.st_mode)) return Failure(rsCannotOpen, NotRegularText(st));
    const TFd fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return Failure(rsCannotOpen, ErrorText(errno));
    if (::fstat(fd.get(), &st) != 0) return Failure(rsCannotOpen, ErrorText(errno));
    if (!S_ISREG(st.st_mode)) return Failure(rsCannotOpen, NotRegularText(st));

    if (st.st_size > capacity) return Failure(rsTooLarge, {});
    try {
        return ReadAll(fd.get(), qsizetype(st.st_size), capacity);
    } catch (const std::bad_alloc&) {
        return Failure(rsOutOfMemory, {});
    }
}

TReadResult Read(const QString& path, qsizetype capacity) {
    // Normalising never shortens a text, so bytes beyond the capacity cannot fit.
    TReadResult result = ReadBytes(path, capacity);
    if (result.Status != rsOpened) return result;
    if (NormalizedLength(result.Text) > capacity) return Failure(rsTooLarge, {});
    try {
        NormalizeLineBreaks(result.Text);
    } catch (const std::bad_alloc&) {
        return Failure(rsOutOfMemory, {});
    }
    return result;
}

TWriteResult Write(const QString& path, QByteArrayView text) {
    const QByteArray name = SystemName(path);
    if (name.isEmpty()) return {false, ErrorText(ENOENT)};

    // stat follows a link to the file that will really be written. Anything but a regular file is
    // refused: renaming over a device or a FIFO would replace it by a plain file.
    struct stat old;
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return {false, NotRegularText(old)};

    const TFileSizeSignalIgnored sizeLimitFails;
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Unbuffered, so the write itself says how much went to disk: a buffered write that the
    // disk or the file-size limit cuts short is flushed at commit, where Qt takes the part that
    // was written for the whole and puts the cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, file.errorString()};
    if (exists) KeepOwnerAndMode(file.handle(), old);
    if (!text.isEmpty() && file.write(text.data(), text.size()) != text.size())
        return {false, file.errorString()};
    // On failure the temporary file goes with `file`, and the old content stays in place.
    if (!file.commit()) return {false, file.errorString()};
    return {true, {}};
}

} // namespace TextFile
