#include "platform/InstanceLock.h"

#include "platform/FileNames.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The process id written in a lock file, or 0.
pid_t PidIn(int Fd) {
    char text[32] = {};
    const ssize_t n = ::pread(Fd, text, sizeof text - 1, 0);
    return n > 0 ? pid_t(std::atol(text)) : 0;
}

} // namespace

QString NewRunName() {
    return QStringLiteral("%1-%2")
        .arg(::getpid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

bool TInstanceLock::Take(const QString& Path, bool Create) {
    Release();
    const QByteArray name = EncodeFileName(Path);
    // Close-on-exec: a program this one starts must not keep the lock alive after it is gone.
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (Create ? O_CREAT : 0), 0600);
    if (fd < 0) {
        FReason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // Where the file system keeps no such locks, the process id inside decides.
        const bool unsupported = error == ENOLCK || error == EINVAL || error == ENOTSUP;
        const pid_t owner = PidIn(fd);
        if (!unsupported || (owner > 0 && owner != ::getpid() && (::kill(owner, 0) == 0 || errno == EPERM))) {
            FReason = QString::fromLocal8Bit(std::strerror(error == EWOULDBLOCK ? EBUSY : error));
            ::close(fd);
            return false;
        }
    }
    FFd = fd;
    if (Create) {
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
            // The lock itself is held; only the note of who holds it is missing.
        }
    }
    return true;
}

bool TInstanceLock::Acquire(const QString& Path) { return Take(Path, true); }

bool TInstanceLock::Claim(const QString& Path) { return Take(Path, false); }

void TInstanceLock::Release() {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
}
