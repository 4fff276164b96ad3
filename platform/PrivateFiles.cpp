#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int Error) { return QString::fromLocal8Bit(std::strerror(Error)); }

bool WriteAll(int Fd, QByteArrayView Bytes) {
    const char* p = Bytes.data();
    qsizetype left = Bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(Fd, p, size_t(std::min<qsizetype>(left, qsizetype(1) << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

QString GetStateFolder(const QString& Name) {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is to be ignored, as for the other XDG folders.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QLatin1Char('/') + Name);
}

TPrivateResult ForcePrivateFolder(const QString& Path) {
    const QByteArray name = QFile::encodeName(Path);
    if (!QDir().mkpath(QFileInfo(Path).absolutePath())) return {false, SystemReason(errno ? errno : EACCES)};
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return {false, SystemReason(errno)};
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return {false, SystemReason(errno)};
    if (!S_ISDIR(st.st_mode)) return {false, SystemReason(ENOTDIR)};
    if ((st.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0)
        return {false, SystemReason(errno)};
    return {true, {}};
}

TPrivateResult WritePrivateFile(const QString& Path, const QList<QByteArray>& Pieces) {
    const QByteArray target = QFile::encodeName(Path);
    QByteArray temp = target + ".XXXXXX";
    // mkstemp makes the file with mode 0600.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {false, SystemReason(errno)};
    bool written = true;
    for (const QByteArray& piece : Pieces)
        written = written && WriteAll(fd, piece);
    written = written && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.constData());
        return {false, SystemReason(written ? errno : writeError)};
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return {false, SystemReason(error)};
    }
    return {true, {}};
}
