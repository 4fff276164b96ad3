#include "platform/qt/MainThreadWaker.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <mutex>

#ifdef __linux__
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace {
// The waker of the application object there is, if any; its own lock, so that a worker never
// writes to a counter closed meanwhile (or, worse, to a descriptor reused since).
std::mutex WakerLock;
MainThreadWaker* Current = nullptr;
} // namespace

void MainThreadWaker::Prepare(std::function<void()> Serve) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    const std::lock_guard lock(WakerLock);
    if (!Current) Current = new MainThreadWaker(app, std::move(Serve));
}

MainThreadWaker::MainThreadWaker(QObject* Application, std::function<void()> Serve)
    : QObject(Application), FServe(std::move(Serve)) {
#ifdef __linux__
    FCounter = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FCounter < 0) return;
    auto* notifier = new QSocketNotifier(FCounter, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        eventfd_t value;
        (void)eventfd_read(FCounter, &value);
        FServe();
    });
#endif
}

MainThreadWaker::~MainThreadWaker() {
    const std::lock_guard lock(WakerLock);
    Current = nullptr;
#ifdef __linux__
    if (FCounter >= 0) ::close(FCounter);
#endif
}

void MainThreadWaker::Wake() {
    const std::lock_guard lock(WakerLock);
    if (!Current) return;
#ifdef __linux__
    if (Current->FCounter >= 0) (void)eventfd_write(Current->FCounter, 1);
#else
    QMetaObject::invokeMethod(
        Current, [w = Current] { w->FServe(); }, Qt::QueuedConnection);
#endif
}
