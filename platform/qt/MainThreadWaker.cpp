#include "platform/qt/MainThreadWaker.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>

#ifdef __linux__
#include <sys/eventfd.h>
#include <unistd.h>
#else
#include "platform/Thread.h"
#endif

namespace {
// The counter the main thread's loop watches: made once and closed as the program ends, when no
// thread of the program runs any more. A worker adds to it without a lock; with no application
// object to watch it (yet, or any more) the count waits for the next one.
struct TCounter {
#ifdef __linux__
    const int Fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ~TCounter() {
        if (Fd >= 0) ::close(Fd);
    }
#else
    const int Fd = -1;
#endif
};
TCounter& Counter() {
    static TCounter counter;
    return counter;
}

// The waker of the application object there is; the main thread's alone. Watched tells the
// workers whether there is one, so that none writes to a counter nobody watches.
MainThreadWaker* Current = nullptr;
std::atomic<bool> Watched{false};
} // namespace

void MainThreadWaker::Prepare(std::function<void()> Serve) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || Current) return;
    Current = new MainThreadWaker(app, std::move(Serve));
}

MainThreadWaker::MainThreadWaker(QObject* Application, std::function<void()> Serve)
    : QObject(Application), FServe(std::move(Serve)) {
#ifdef __linux__
    const int fd = Counter().Fd;
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, fd] {
        eventfd_t value;
        (void)eventfd_read(fd, &value);
        FServe();
    });
    Watched.store(true);
#endif
}

MainThreadWaker::~MainThreadWaker() {
    Watched.store(false);
    Current = nullptr;
}

void MainThreadWaker::Wake() {
#ifdef __linux__
    if (!Watched.load()) return;
    if (const int fd = Counter().Fd; fd >= 0) (void)eventfd_write(fd, 1);
#else
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { CheckSynchronize(); }, Qt::QueuedConnection);
#endif
}
