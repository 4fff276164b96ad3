#include "platform/Thread.h"
#include "platform/Guard.h"

#include "platform/qt/MainThreadWaker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

const std::thread::id MainThreadID = std::this_thread::get_id();

bool IsMainThread() { return std::this_thread::get_id() == MainThreadID; }

int ThreadPriorityToWin32(TThreadPriority Priority) {
    switch (Priority) {
    case tpIdle: return -15;
    case tpLowest: return -2;
    case tpLower: return -1;
    case tpNormal: return 0;
    case tpHigher: return 1;
    case tpHighest: return 2;
    case tpTimeCritical: return 15;
    }
    return 0;
}

int ThreadPriorityToNice(TThreadPriority Priority) {
    return std::clamp(-5 * ThreadPriorityToWin32(Priority), -20, 19);
}

namespace {

// A call handed to the main thread. A synchronised one lives on the waiting worker's stack and
// is marked Done when it has run (or was dropped); a queued one is the main thread's to delete.
struct TRequest {
    TThread* Thread = nullptr;
    const TObject* Target = nullptr;
    const TComponent* Component = nullptr; // Target, when it is a component
    std::function<void()> Call;
    bool Waited = false;
    bool Done = false;
    std::exception_ptr Error;
};

// One lock for the call queue and every thread's pause and end state; the condition is told of
// every change of either, which is rare enough for one condition to serve all.
std::mutex SyncLock;
std::condition_variable SyncChanged;
std::deque<TRequest*> Requests;

} // namespace

struct TSyncQueue {
    // The first call that may run now, of a thread that is not paused; with Of, only the
    // synchronised calls of that thread. Under SyncLock.
    static std::deque<TRequest*>::iterator NextRunnable(const TThread* Of) {
        return std::find_if(Requests.begin(), Requests.end(), [Of](const TRequest* r) {
            return (!Of || (r->Waited && r->Thread == Of)) && !(r->Thread && r->Thread->FSuspended);
        });
    }

    // Takes the next runnable call off the queue and runs it; false when there was none.
    static bool RunOne(const TThread* Of) {
        TRequest* request = nullptr;
        {
            const std::lock_guard lock(SyncLock);
            auto it = NextRunnable(Of);
            if (it == Requests.end()) return false;
            request = *it;
            Requests.erase(it);
        }
        if (!request->Waited) {
            // A call for a component that has begun to go would touch what is being freed.
            if (!request->Component || !request->Component->ComponentState().Contains(csDestroying))
                Guarded(request->Thread, [request] { request->Call(); });
            delete request;
            return true;
        }
        // The call may end the thread that waits for it (a timer deleted from its own tick): the
        // ending then releases the waiting worker at once, and the request, on that worker's
        // stack, is not touched again. The call runs from a copy for the same reason.
        TRequest* running = request;
        Running.push_back(&running);
        const std::function<void()> call = request->Call;
        std::exception_ptr error;
        try {
            call();
        } catch (...) {
            error = std::current_exception();
        }
        Running.pop_back();
        if (!running) return true;
        {
            const std::lock_guard lock(SyncLock);
            running->Error = error;
            running->Done = true;
        }
        SyncChanged.notify_all();
        return true;
    }

    // Releases the synchronised calls of Thread that the main thread is running now, further up
    // its stack; under SyncLock, on the main thread.
    static void ReleaseRunning(TThread* Thread) {
        for (TRequest** r : Running)
            if (*r && (*r)->Thread == Thread) {
                (*r)->Done = true;
                *r = nullptr;
            }
    }

    // The synchronised calls the main thread is running, innermost last; the main thread's own.
    static inline std::vector<TRequest**> Running;

    static void Add(TRequest* Request) {
        {
            const std::lock_guard lock(SyncLock);
            Requests.push_back(Request);
        }
        SyncChanged.notify_all();
        MainThreadWaker::Wake();
    }

    // Drops what Thread handed over: its queued calls, and with Waited its synchronised call too,
    // which then returns without having run. Under SyncLock.
    static void Drop(TThread* Thread, bool Waited) {
        DropIf([Thread, Waited](const TRequest* r) { return r->Thread == Thread && (!r->Waited || Waited); });
    }
    template <class P> static void DropIf(P Matches) {
        for (auto it = Requests.begin(); it != Requests.end();) {
            TRequest* r = *it;
            if (!Matches(r)) {
                ++it;
                continue;
            }
            it = Requests.erase(it);
            if (r->Waited)
                r->Done = true;
            else
                delete r;
        }
    }
};

bool CheckSynchronize() {
    if (!IsMainThread()) return false;
    bool ran = false;
    while (TSyncQueue::RunOne(nullptr))
        ran = true;
    return ran;
}

// ---------------------------------------------------------------------------------------------
namespace {
// The blocks TThread's operator new gave out on this thread whose thread is not built yet: a
// thread's constructor finds its own among them, or knows it was not made with new.
thread_local std::vector<std::pair<const char*, std::size_t>> NewThreadBlocks;

bool TakeNewBlock(const void* Object) {
    const auto* at = static_cast<const char*>(Object);
    auto it = std::find_if(NewThreadBlocks.begin(), NewThreadBlocks.end(),
                           [at](const auto& b) { return at >= b.first && at < b.first + b.second; });
    if (it == NewThreadBlocks.end()) return false;
    NewThreadBlocks.erase(it);
    return true;
}
} // namespace

void* TThread::operator new(std::size_t Size) {
    void* block = ::operator new(Size);
    NewThreadBlocks.emplace_back(static_cast<const char*>(block), Size);
    return block;
}

void TThread::operator delete(void* Block) {
    TakeNewBlock(Block);
    ::operator delete(Block);
}

void TThread::operator delete(TThread* Thread, std::destroying_delete_t) {
    void* block = dynamic_cast<void*>(Thread);
    Thread->TerminateAndWaitFor();
    Thread->~TThread();
    ::operator delete(block);
}

TThread::TThread() : FMadeWithNew(TakeNewBlock(this)) {
    if (!FMadeWithNew)
        throw EInvalidOperation(QStringLiteral("A thread is made with new: nothing would end its worker "
                                               "before its own parts go"));
    MainThreadWaker::Prepare([] { CheckSynchronize(); });
}

// delete has ended the worker already; this is the end of a thread that was never started.
TThread::~TThread() { TerminateAndWaitFor(); }

void TThread::Start() {
    if (FHandle.joinable()) return;
    FHandle = std::thread([this] { Run(); });
    // The host's id of the worker, for its priority; the worker tells it first thing.
    std::unique_lock lock(SyncLock);
    SyncChanged.wait(lock, [this] { return FHostIdKnown; });
}

void TThread::Run() {
    {
        const std::lock_guard lock(SyncLock);
#ifdef __linux__
        FHostId = long(syscall(SYS_gettid));
#endif
        FHostIdKnown = true;
    }
    SyncChanged.notify_all();
    ApplyPriority();
    try {
        Execute();
    } catch (...) {
        FFatalException = std::current_exception();
    }
    {
        const std::lock_guard lock(SyncLock);
        FFinished = true;
        FWorking = false;
    }
    SyncChanged.notify_all();
}

void TThread::Terminate() {
    {
        const std::lock_guard lock(SyncLock);
        FTerminated.store(true);
    }
    SyncChanged.notify_all();
    TerminatedSet();
}

bool TThread::Suspended() const {
    const std::lock_guard lock(SyncLock);
    return FSuspended;
}

void TThread::SetSuspended(bool Value) {
    std::unique_lock lock(SyncLock);
    if (FSuspended == Value) return;
    FSuspended = Value;
    lock.unlock();
    SyncChanged.notify_all();
    // A synchronised call held back while paused may run now.
    if (!Value) {
        MainThreadWaker::Wake();
        return;
    }
    // The piece of work under way ends first; the worker itself, suspending itself, is at its
    // own piece.
    if (std::this_thread::get_id() == FHandle.get_id()) return;
    lock.lock();
    SyncChanged.wait(lock, [this] { return !FWorking || FFinished; });
}

bool TThread::BeginWork() {
    std::unique_lock lock(SyncLock);
    FWorking = false;
    SyncChanged.notify_all();
    SyncChanged.wait(lock, [this] { return !FSuspended || FTerminated.load(); });
    if (FTerminated.load()) return false;
    FWorking = true;
    return true;
}

void TThread::EndWork() {
    {
        const std::lock_guard lock(SyncLock);
        FWorking = false;
    }
    SyncChanged.notify_all();
}

bool TThread::Finished() const {
    const std::lock_guard lock(SyncLock);
    return FFinished;
}

long TThread::ThreadID() const {
    const std::lock_guard lock(SyncLock);
    return FHostId;
}

void TThread::SetPriority(TThreadPriority Value) {
    if (FPriority.exchange(Value) == Value) return;
    ApplyPriority();
}

void TThread::ApplyPriority() const {
#ifdef __linux__
    long id = 0;
    {
        const std::lock_guard lock(SyncLock);
        if (!FHostIdKnown || FFinished) return;
        id = FHostId;
    }
    // On Linux a thread's nice value is its own. Raising it above normal needs the privilege to,
    // and going back up after lowering it may too; the outcome is not examined, as on the host
    // the priority was designed for.
    (void)setpriority(PRIO_PROCESS, id_t(id), ThreadPriorityToNice(FPriority.load()));
#endif
}

int TThread::WaitFor() {
    std::unique_lock lock(SyncLock);
    while (!FFinished) {
        // Only this thread's own calls: another thread's, run in the middle of whatever waits
        // here (a component's end), would find the program half taken down.
        if (IsMainThread() && TSyncQueue::NextRunnable(this) != Requests.end()) {
            lock.unlock();
            TSyncQueue::RunOne(this);
            lock.lock();
            continue;
        }
        SyncChanged.wait(lock);
    }
    return FReturnValue;
}

void TThread::TerminateAndWaitFor() {
    if (!FHandle.joinable()) return;
    {
        const std::lock_guard lock(SyncLock);
        FTerminated.store(true);
        if (FSuspended) {
            TSyncQueue::Drop(this, true);
            FSuspended = false;
        }
        if (IsMainThread()) TSyncQueue::ReleaseRunning(this);
    }
    SyncChanged.notify_all();
    TerminatedSet();
    WaitFor();
    FHandle.join();
    RemoveQueuedEvents(this);
}

void TThread::Synchronize(TThread* AThread, const std::function<void()>& Call) {
    if (IsMainThread()) {
        Call();
        return;
    }
    TRequest request;
    request.Thread = AThread;
    request.Call = Call;
    request.Waited = true;
    bool working = false;
    {
        // Waiting for the main thread is no work: a thread suspending this one does not wait.
        const std::lock_guard lock(SyncLock);
        if (AThread) working = std::exchange(AThread->FWorking, false);
    }
    SyncChanged.notify_all();
    TSyncQueue::Add(&request);
    std::unique_lock lock(SyncLock);
    SyncChanged.wait(lock, [&request] { return request.Done; });
    // A thread suspended meanwhile had the call held back until it was resumed; its piece of
    // work goes on now.
    if (AThread && !AThread->FFinished) AThread->FWorking = working;
    lock.unlock();
    if (request.Error) std::rethrow_exception(request.Error);
}

void TThread::Synchronize(TThreadMethod Method) {
    Synchronize(this, [Method] { Method(); });
}

void TThread::Queue(TThread* AThread, std::function<void()> Call, const TObject* Target) {
    auto* request = new TRequest;
    request->Thread = AThread;
    request->Target = Target;
    request->Call = std::move(Call);
    TSyncQueue::Add(request);
}

void TThread::Queue(TThread* AThread, std::function<void()> Call, const TComponent* Target) {
    auto* request = new TRequest;
    request->Thread = AThread;
    request->Target = Target;
    request->Component = Target;
    request->Call = std::move(Call);
    TSyncQueue::Add(request);
}

void TThread::RemoveQueuedEvents(TThread* AThread) {
    const std::lock_guard lock(SyncLock);
    TSyncQueue::Drop(AThread, false);
}

void TThread::RemoveQueuedEvents(const TObject* Target) {
    if (!Target) return;
    const std::lock_guard lock(SyncLock);
    TSyncQueue::DropIf([Target](const TRequest* r) { return !r->Waited && r->Target == Target; });
}
