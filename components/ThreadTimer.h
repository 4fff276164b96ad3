#pragma once
// A periodic timer that does not depend on the main thread's message queue for its timing: a
// worker thread waits for the interval, then ticks, on the main thread (synchronised) or on the
// worker itself. TTimerThread is the worker; TThreadTimer the component around one.

#include "platform/SyncObjs.h"
#include "platform/Thread.h"

#include <memory>
#include <mutex>

class TTimerThread : public TThread {
public:
    // Starts the worker at once; its first tick comes after one interval (1000 ms), on the main
    // thread, once a tick handler is set.
    TTimerThread();
    // delete stops the worker and waits for it; a synchronised tick in flight completes
    // meanwhile, and no tick comes after delete has returned.
    ~TTimerThread() override;

    // The new interval applies from the next wait; the wait in progress is not cut short.
    // -1 waits for ever.
    void SetTickInterval(int Value);
    int TickInterval() const { return FTickInterval.load(); }
    // What a tick calls, with the thread as Sender. Read by the worker once per tick.
    void SetOnTick(TNotifyEvent Value);
    TNotifyEvent OnTick() const;
    // True: the tick handler runs on the main thread and the worker waits for it. False: it runs
    // on the worker, beside the main thread, and must take care of what it touches.
    void SetSyncTick(bool Value) { FSyncTick.store(Value); }
    bool SyncTick() const { return FSyncTick.load(); }
    // Ends the worker's loop: a waiting worker wakes at once, one in the middle of a tick leaves
    // after it.
    virtual void Stop();

protected:
    void Execute() override;
    // Cuts the wait in progress short.
    void TerminatedSet() override;

private:
    void DeliverTick();
    void ReportTickFailure(std::exception_ptr Error);

    HANDLE FWakeEvent;
    mutable std::mutex FTickLock;
    TNotifyEvent FOnTick;
    std::atomic<LONG> FTickInterval{1000};
    std::atomic<bool> FSyncTick{true};
};

class TThreadTimer : public TComponent {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr bool Enabled = true;
        static constexpr int Interval = 1000;
        static constexpr TThreadPriority Priority = tpNormal;
        static constexpr bool UseSynchronize = true;
    };

    explicit TThreadTimer(TComponent* AOwner);
    ~TThreadTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int Interval() const { return FInterval; }
    void SetInterval(int Value);
    TThreadPriority Priority() const { return FPriority; }
    void SetPriority(TThreadPriority Value);
    bool UseSynchronize() const { return FUseSynchronize; }
    void SetUseSynchronize(bool Value);

    // Called with the timer, not its thread, as Sender. Behind a lock, since without
    // UseSynchronize the worker reads it while the main thread may set it.
    TNotifyEvent OnTimer() const;
    void SetOnTimer(TNotifyEvent Value);

protected:
    // OnTimer, unless the timer's owner or the handler's object has begun to be destroyed: a
    // tick never runs a handler of a form that is going.
    void DoOnTimer(TObject* Sender);
    void StopWork() override;

private:
    static bool Going(const TComponent* Component);
    std::unique_ptr<TTimerThread> FTimerThread;
    mutable std::mutex FOnTimerLock;
    TNotifyEvent FOnTimer;
    bool FUseSynchronize = TDefault::UseSynchronize;
    TThreadPriority FPriority = TDefault::Priority;
    bool FEnabled = TDefault::Enabled;
    int FInterval = TDefault::Interval;
};
