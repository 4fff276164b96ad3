/*
 * Takes an exclusive flock on the folder's own descriptor, polling instead of blocking; the
 * descriptor is kept only when the lock was won, and closing it ends the hold.
 */
#include "platform/FolderLock.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

namespace {
// How long another holder is waited for, in steps of a few milliseconds.
constexpr int Tries = 200;
// 5 ms a step, so 200 tries wait about one second.
constexpr long StepNs = 5'000'000;
} // namespace

TFolderLock::TFolderLock(const QString& Folder) {
    const QByteArray name = EncodeFileName(Folder);
    if (name.isEmpty()) return;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    for (int i = 0; i < Tries; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            FFd = fd;
            return;
        }
        // Another error would not pass by waiting.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        const timespec step{0, StepNs};
        ::nanosleep(&step, nullptr);
    }
    ::close(fd);
}

TFolderLock::~TFolderLock() {
    if (FFd >= 0) ::close(FFd);
}
