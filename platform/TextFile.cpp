#include "platform/TextFile.h"
#include "platform/FileNames.h"
#include "platform/LargeBuffer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    return S_ISDIR(st.st_mode) ? ErrorText(EISDIR)
                               : QCoreApplication::translate("TFile", "Not a regular file");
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

// The name as the system takes it, or empty for a name no file can have. The system reads a name
// up to its first NUL, so "a.txt<NUL>b" would open a.txt: such a name names no file at all.
QByteArray SystemName(const QString& path) { return EncodeFileName(path); }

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

namespace {

// Opens a regular file for reading; -1 with the status and its reason when it cannot be.
int OpenRegular(const QString& path, struct stat& st, TReadStatus& status, QString& reason) {
    status = rsCannotOpen;
    const QByteArray name = SystemName(path);
    if (name.isEmpty()) return reason = ErrorText(ENOENT), -1;
    // Looking before opening means a device is never opened at all (opening some has effects of
    // its own); looking again at what was opened closes the gap in which the path may change.
    if (::stat(name.constData(), &st) != 0) return reason = ErrorText(errno), -1;
    if (!S_ISREG(st.st_mode)) return reason = NotRegularText(st), -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return reason = ErrorText(errno), -1;
    const bool looked = ::fstat(fd, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        reason = !looked ? ErrorText(errno) : NotRegularText(st);
        ::close(fd);
        return -1;
    }
    status = rsOpened;
    return fd;
}

bool SameState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

TReadResult ReadBytes(const QString& path, qsizetype capacity) {
    struct stat st;
    TReadStatus status;
    QString reason;
    const TFd fd(OpenRegular(path, st, status, reason));
    if (fd.get() < 0) return Failure(status, reason);
    if (st.st_size > capacity) return Failure(rsTooLarge, {});
    try {
        return ReadAll(fd.get(), qsizetype(st.st_size), capacity);
    } catch (const std::bad_alloc&) {
        return Failure(rsOutOfMemory, {});
    }
}

TFileBytes OpenBytes(const QString& path, qsizetype capacity, bool map) {
    TFileBytes file;
    file.FFd = OpenRegular(path, file.FStat, file.Status, file.Reason);
    if (file.FFd < 0) return file;
    if (file.FStat.st_size > capacity) {
        file.Status = rsTooLarge;
        return file;
    }
    // A file that tells no size (as some of the system's own do) is read to its end.
    if (map && file.FStat.st_size > 0) file.FMap = TMappedFile(file.FFd, qsizetype(file.FStat.st_size));
    if (file.FMap.Mapped()) return file;
    try {
        TReadResult read = ReadAll(file.FFd, qsizetype(file.FStat.st_size), capacity);
        file.Status = read.Status;
        file.Reason = std::move(read.Reason);
        file.FCopy = std::move(read.Text);
    } catch (const std::bad_alloc&) {
        file.Status = rsOutOfMemory;
    }
    return file;
}

TFileBytes::TFileBytes(TFileBytes&& Other) noexcept
    : Status(Other.Status), Reason(std::move(Other.Reason)), FFd(std::exchange(Other.FFd, -1)),
      FStat(Other.FStat), FMap(std::move(Other.FMap)), FCopy(std::move(Other.FCopy)) {}

TFileBytes& TFileBytes::operator=(TFileBytes&& Other) noexcept {
    if (this != &Other) {
        FMap = TMappedFile();
        if (FFd >= 0) ::close(FFd);
        Status = Other.Status;
        Reason = std::move(Other.Reason);
        FFd = std::exchange(Other.FFd, -1);
        FStat = Other.FStat;
        FMap = std::move(Other.FMap);
        FCopy = std::move(Other.FCopy);
    }
    return *this;
}

TFileBytes::~TFileBytes() {
    FMap = TMappedFile();
    if (FFd >= 0) ::close(FFd);
}

bool TFileBytes::Changed() const {
    if (!FMap.Mapped()) return false;
    if (FMap.Cut()) return true;
    struct stat now;
    return ::fstat(FFd, &now) != 0 || !SameState(now, FStat);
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

} // namespace TextFile
