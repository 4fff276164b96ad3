#pragma once
// Worker threads as the class library has them: Execute runs on a thread of its own, Terminate
// asks it to end, Suspended pauses it at its next safe point, Synchronize runs a call on the main
// thread while the worker waits, and WaitFor on the main thread keeps serving such calls, so a
// worker waiting for the main thread cannot deadlock the thread that waits for it.

#include "platform/TypInfo.h"

#include <atomic>
#include <exception>
#include <functional>
#include <new>
#include <thread>

// The class library's priorities; each stands for a host scheduling value (ThreadPriorityToNice).
enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };
using enum TThreadPriority;
DECLARE_ENUM_NAMES(TThreadPriority, "tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest",
                   "tpTimeCritical")

// The Win32 thread priority a class-library priority stands for (tpIdle -15 ... tpTimeCritical
// 15), and the nice value that stands for it on this host: five steps of nice per step of
// priority, within what the host allows (-20 to 19).
int ThreadPriorityToWin32(TThreadPriority Priority);
int ThreadPriorityToNice(TThreadPriority Priority);

using TThreadMethod = TMethod<>;

// The thread the program started on, which owns every window.
extern const std::thread::id MainThreadID;
bool IsMainThread();
// Runs, on the main thread, the calls other threads synchronised or queued; true when it ran
// any. The main thread's event loop does this by itself; a loop of the program's own may too.
bool CheckSynchronize();

class TThread : public TObject {
public:
    // The worker begins at Start, which the most derived constructor calls last, so that Execute
    // never sees a half-built object. A thread is made with new (or std::make_unique): one of
    // automatic storage, or a member of another object, raises EInvalidOperation here, since
    // nothing would end its worker before its own parts go.
    TThread();
    ~TThread() override;
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;
    // delete ends the worker before any part of the object goes, whatever its class: Terminate
    // (and TerminatedSet), then WaitFor, as TerminateAndWaitFor does; only then the destructors.
    static void operator delete(TThread* Thread, std::destroying_delete_t);
    static void* operator new(std::size_t Size);
    // For a constructor that raised.
    static void operator delete(void* Block);

    void Start();
    // Asks the worker to end: sets Terminated, then calls TerminatedSet.
    void Terminate();
    bool Terminated() const { return FTerminated.load(); }
    // A suspended worker stops at its next safe point (BeginWork) and waits there; a synchronised
    // call it has handed to the main thread is held back until it is resumed. Suspending, from
    // another thread, returns once the piece of work under way (if any) has ended, so that no
    // new piece begins after it has returned.
    bool Suspended() const;
    void SetSuspended(bool Value);
    TThreadPriority Priority() const { return FPriority.load(); }
    void SetPriority(TThreadPriority Value);
    bool Finished() const;
    // The host's id of the worker (a Linux thread id); 0 before Start.
    long ThreadID() const;
    // Waits until Execute has returned; on the main thread it keeps running the calls that this
    // thread synchronises meanwhile (and no other thread's). Returns ReturnValue.
    int WaitFor();
    int ReturnValue() const { return FReturnValue; }
    // What escaped Execute, if anything; the worker ended there.
    std::exception_ptr FatalException() const { return FFatalException; }

    // Runs Call on the main thread and waits for it; an exception it raises is raised again in
    // the caller. On the main thread itself Call runs at once. While AThread waits here it is at
    // no work: a thread suspending it does not wait for the call.
    static void Synchronize(TThread* AThread, const std::function<void()>& Call);
    // Hands Call to the main thread without waiting for it; an exception it raises goes to
    // Application->HandleException there. Target, when given, is the object Call works on; a
    // component's call is dropped once it has begun to be destroyed.
    static void Queue(TThread* AThread, std::function<void()> Call, const TObject* Target = nullptr);
    static void Queue(TThread* AThread, std::function<void()> Call, const TComponent* Target);
    // Drops the calls AThread queued that have not run yet; the second form those for Target,
    // which a component's end does by itself, whoever queued them.
    static void RemoveQueuedEvents(TThread* AThread);
    static void RemoveQueuedEvents(const TObject* Target);

protected:
    virtual void Execute() = 0;
    // Called on the thread that terminates the worker, right after Terminated is set: a worker
    // that waits for something of its own (an event, a condition) is woken here.
    virtual void TerminatedSet() {}
    void Synchronize(TThreadMethod Method);
    void Synchronize(const std::function<void()>& Call) { Synchronize(this, Call); }
    void SetReturnValue(int Value) { FReturnValue = Value; }
    // The worker's safe point between two pieces of work: returns at once unless the thread is
    // suspended, else waits until it is resumed; false once it is terminated. From a true return
    // to EndWork (or the next BeginWork) the worker is at work.
    bool BeginWork();
    void EndWork();
    // Terminates the worker and waits for it to end (on the main thread serving its
    // synchronised calls meanwhile). A suspended worker is resumed to end, and the synchronised
    // call it has waiting is dropped rather than run: it would be a call made while the thread
    // was paused.
    void TerminateAndWaitFor();

private:
    friend struct TSyncQueue;
    void Run();
    void ApplyPriority() const;

    std::thread FHandle;
    std::atomic<bool> FTerminated{false};
    std::atomic<TThreadPriority> FPriority{tpNormal};
    bool FMadeWithNew = false;
    // Under the lock shared with the main thread's call queue.
    bool FSuspended = false;
    bool FWorking = false;
    bool FFinished = false;
    bool FHostIdKnown = false;
    long FHostId = 0;
    int FReturnValue = 0;
    std::exception_ptr FFatalException;
};
