#include "platform/MappedFile.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// The mappings the fault handler knows, in slots it reads without a lock: a slot is filled before
// its mapping is read and emptied before the mapping goes.
struct TSlot {
    std::atomic<std::uintptr_t> Begin{0}, End{0};
    std::atomic<bool> Cut{false};
    std::atomic<bool> Taken{false};
};
std::array<TSlot, 16> Slots;
std::uintptr_t PageSize = 4096;
struct sigaction Previous;

void OnBusError(int Signal, siginfo_t* Info, void* Context) {
    const auto at = reinterpret_cast<std::uintptr_t>(Info->si_addr);
    for (TSlot& slot : Slots) {
        const std::uintptr_t begin = slot.Begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.End.load(std::memory_order_acquire);
        if (begin == 0 || at < begin || at >= end) continue;
        // The file ends before this page now: the rest of the mapping becomes zeros, and the read
        // that faulted is done again, on them. The system call itself, which is safe in a signal
        // handler, rather than anything that may wrap it.
        const std::uintptr_t page = at & ~(PageSize - 1);
        const long mapped =
            ::syscall(SYS_mmap, page, end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (mapped == -1) break;
        slot.Cut.store(true, std::memory_order_release);
        return;
    }
    // Not a mapping of ours: as it would have gone without this handler.
    if (Previous.sa_flags & SA_SIGINFO) {
        if (Previous.sa_sigaction) Previous.sa_sigaction(Signal, Info, Context);
        return;
    }
    if (Previous.sa_handler == SIG_IGN) return;
    if (Previous.sa_handler != SIG_DFL) {
        Previous.sa_handler(Signal);
        return;
    }
    ::signal(SIGBUS, SIG_DFL);
    // A fault comes again as the instruction is retried, now with the default handling; a signal
    // that was sent is sent again.
    if (Info->si_code <= 0) ::raise(SIGBUS);
}

void CatchBusErrors() {
    static std::once_flag once;
    std::call_once(once, [] {
        PageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &Previous);
    });
}

} // namespace

TMappedFile::TMappedFile(int Fd, qsizetype Size) {
    if (Size <= 0) return;
    CatchBusErrors();
    int slot = -1;
    for (int i = 0; i < int(Slots.size()) && slot < 0; ++i)
        if (!Slots[size_t(i)].Taken.exchange(true)) slot = i;
    if (slot < 0) return; // read the ordinary way instead
    // Populated at once: the page cache's pages are entered in one call rather than fault by
    // fault; a file cut meanwhile only leaves pages to fault later, into the handler.
    void* p = ::mmap(nullptr, size_t(Size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, Fd, 0);
    if (p == MAP_FAILED) {
        Slots[size_t(slot)].Taken.store(false);
        return;
    }
    (void)::madvise(p, size_t(Size), MADV_SEQUENTIAL);
    const auto begin = reinterpret_cast<std::uintptr_t>(p);
    TSlot& s = Slots[size_t(slot)];
    s.Cut.store(false);
    s.End.store((begin + std::uintptr_t(Size) + PageSize - 1) & ~(PageSize - 1), std::memory_order_release);
    s.Begin.store(begin, std::memory_order_release);
    FBytes = static_cast<const char*>(p);
    FSize = Size;
    FSlot = slot;
}

TMappedFile::~TMappedFile() { Release(); }

TMappedFile::TMappedFile(TMappedFile&& Other) noexcept
    : FBytes(std::exchange(Other.FBytes, nullptr)), FSize(std::exchange(Other.FSize, 0)),
      FSlot(std::exchange(Other.FSlot, -1)) {}

TMappedFile& TMappedFile::operator=(TMappedFile&& Other) noexcept {
    if (this != &Other) {
        Release();
        FBytes = std::exchange(Other.FBytes, nullptr);
        FSize = std::exchange(Other.FSize, 0);
        FSlot = std::exchange(Other.FSlot, -1);
    }
    return *this;
}

bool TMappedFile::Cut() const {
    return FSlot >= 0 && Slots[size_t(FSlot)].Cut.load(std::memory_order_acquire);
}

void TMappedFile::Release() {
    if (!FBytes) return;
    TSlot& s = Slots[size_t(FSlot)];
    s.Begin.store(0, std::memory_order_release);
    s.End.store(0, std::memory_order_release);
    ::munmap(const_cast<char*>(FBytes), size_t(FSize));
    s.Taken.store(false, std::memory_order_release);
    FBytes = nullptr;
    FSize = 0;
    FSlot = -1;
}
