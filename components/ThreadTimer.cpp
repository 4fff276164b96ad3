#include "components/ThreadTimer.h"
#include "platform/Forms.h"

TTimerThread::TTimerThread() : FWakeEvent(CreateEvent(nullptr, 1, 0, nullptr)) {
    // Every field holds its first value before the worker exists, so its first wait sees them.
    Start();
}

// delete has stopped the worker and waited for it: nobody waits on the event any more.
TTimerThread::~TTimerThread() { CloseHandle(FWakeEvent); }

void TTimerThread::SetTickInterval(int Value) {
    if (Value != FTickInterval.load()) InterlockedExchange(FTickInterval, Value);
}

void TTimerThread::SetOnTick(TNotifyEvent Value) {
    const std::lock_guard lock(FTickLock);
    FOnTick = Value;
}

TNotifyEvent TTimerThread::OnTick() const {
    const std::lock_guard lock(FTickLock);
    return FOnTick;
}

void TTimerThread::Stop() { Terminate(); }

void TTimerThread::TerminatedSet() { SetEvent(FWakeEvent); }

void TTimerThread::Execute() {
    while (!Terminated()) {
        // A timeout and a signal are alike: either way the loop looks at Terminated next.
        WaitForSingleObject(FWakeEvent, DWORD(FTickInterval.load()));
        // Paused here, between ticks, never inside one; the wait above keeps its deadline, so a
        // resumed timer does not start its interval again. A tick is one piece of work: pausing
        // the timer waits for the one under way, and none begins after it.
        if (!BeginWork()) break;
        try {
            DeliverTick();
        } catch (...) {
            ReportTickFailure(std::current_exception());
        }
        EndWork();
    }
}

void TTimerThread::DeliverTick() {
    const TNotifyEvent tick = OnTick();
    if (!tick) return;
    if (SyncTick())
        Synchronize([this, tick] { tick(this); });
    else
        tick(this);
}

// The standard error box belongs to the main thread; the worker waits while it is shown, so a
// handler that fails at every tick shows one box at a time.
void TTimerThread::ReportTickFailure(std::exception_ptr Error) {
    try {
        Synchronize([this, Error] {
            try {
                std::rethrow_exception(Error);
            } catch (...) {
                if (Application) Application->HandleException(this);
            }
        });
    } catch (...) {
        // Reporting failed as well; the timer goes on.
    }
}

// ---------------------------------------------------------------------------------------------
TThreadTimer::TThreadTimer(TComponent* AOwner) : TComponent(AOwner) {
    if (ComponentState().Contains(csDesigning)) return;
    FTimerThread = std::make_unique<TTimerThread>();
    FTimerThread->SetOnTick(TNotifyEvent(this, &TThreadTimer::DoOnTimer));
}

TThreadTimer::~TThreadTimer() = default;

void TThreadTimer::StopWork() {
    // The worker goes before anything of the timer's tree is freed. A synchronised tick waiting
    // meanwhile runs OnTimer only when neither the owner nor the handler's object is going.
    // reset empties the member before it deletes: a handler run meanwhile sees no worker.
    FTimerThread.reset();
}

const TClassInfo& TThreadTimer::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TThreadTimer>("TThreadTimer", &TComponent::StaticClassInfo())
            .Creatable()
            .Event("OnTimer", &TThreadTimer::OnTimer, &TThreadTimer::SetOnTimer)
            .Prop<bool>("Enabled", &TThreadTimer::Enabled, &TThreadTimer::SetEnabled, TDefault::Enabled)
            .Prop<int>("Interval", &TThreadTimer::Interval, &TThreadTimer::SetInterval, TDefault::Interval)
            .Prop<TThreadPriority>("Priority", &TThreadTimer::Priority, &TThreadTimer::SetPriority,
                                   TDefault::Priority)
            .Prop<bool>("UseSynchronize", &TThreadTimer::UseSynchronize, &TThreadTimer::SetUseSynchronize,
                        TDefault::UseSynchronize)
            .Build();
    return info;
}

TNotifyEvent TThreadTimer::OnTimer() const {
    const std::lock_guard lock(FOnTimerLock);
    return FOnTimer;
}

void TThreadTimer::SetOnTimer(TNotifyEvent Value) {
    const std::lock_guard lock(FOnTimerLock);
    FOnTimer = Value;
}

void TThreadTimer::DoOnTimer(TObject*) {
    const TNotifyEvent handler = OnTimer();
    if (!handler || Going(Owner())) return;
    if (Going(dynamic_cast<const TComponent*>(handler.Data))) return;
    handler(this);
}

bool TThreadTimer::Going(const TComponent* Component) {
    return Component && Component->ComponentState().Contains(csDestroying);
}

void TThreadTimer::SetEnabled(bool Value) {
    FEnabled = Value;
    if (FTimerThread) FTimerThread->SetSuspended(!Value);
}

void TThreadTimer::SetInterval(int Value) {
    FInterval = Value;
    if (FTimerThread) FTimerThread->SetTickInterval(Value);
}

void TThreadTimer::SetPriority(TThreadPriority Value) {
    FPriority = Value;
    if (FTimerThread) FTimerThread->SetPriority(Value);
}

void TThreadTimer::SetUseSynchronize(bool Value) {
    FUseSynchronize = Value;
    if (FTimerThread) FTimerThread->SetSyncTick(Value);
}
