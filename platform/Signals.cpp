#include "platform/Signals.h"
#include "platform/Guard.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// The one road from a signal handler into the program: a handler can reach only what is global
// and async-signal-safe, a write to this pipe. Made once, for the life of the process.
int Pipe[2] = {-1, -1};

extern "C" void WriteSignal(int Signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(Signal);
    // A full pipe already holds a wake-up; losing this one byte loses nothing.
    [[maybe_unused]] const ssize_t n = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

extern "C" void IgnoreFileSize(int) {}

} // namespace

void CatchFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = IgnoreFileSize;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGXFSZ, &action, nullptr);
    });
}

TSignalNotifier::TSignalNotifier(TComponent* AOwner, std::initializer_list<int> Signals)
    : TComponent(AOwner), FSignals(Signals) {
    if (Pipe[0] < 0 && ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    FNotifier = std::make_unique<QSocketNotifier>(Pipe[0], QSocketNotifier::Read);
    QObject::connect(FNotifier.get(), &QSocketNotifier::activated, FNotifier.get(), [this] { Deliver(); });
    struct sigaction action {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : FSignals)
        ::sigaction(s, &action, nullptr);
}

TSignalNotifier::~TSignalNotifier() {
    for (int s : FSignals)
        ::signal(s, SIG_DFL);
}

void TSignalNotifier::Deliver() {
    unsigned char byte = 0;
    while (::read(Pipe[0], &byte, 1) == 1) {
        const int signal = byte;
        Guarded(this, [&] {
            if (OnSignal) OnSignal(this, signal);
        });
    }
}

void TSignalNotifier::DieOf(int Signal) {
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
    ::_exit(128 + Signal);
}
