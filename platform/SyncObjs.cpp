#include "platform/SyncObjs.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

struct TEventObject {
    std::mutex Lock;
    std::condition_variable Changed;
    bool ManualReset = false;
    bool Signalled = false;
};

HANDLE CreateEvent(void*, BOOL ManualReset, BOOL InitialState, const char*) {
    auto* event = new TEventObject;
    event->ManualReset = ManualReset != 0;
    event->Signalled = InitialState != 0;
    return event;
}

BOOL SetEvent(HANDLE Event) {
    if (!Event) return 0;
    {
        const std::lock_guard lock(Event->Lock);
        Event->Signalled = true;
    }
    Event->Changed.notify_all();
    return 1;
}

BOOL ResetEvent(HANDLE Event) {
    if (!Event) return 0;
    const std::lock_guard lock(Event->Lock);
    Event->Signalled = false;
    return 1;
}

DWORD WaitForSingleObject(HANDLE Event, DWORD Milliseconds) {
    if (!Event) return WAIT_FAILED;
    std::unique_lock lock(Event->Lock);
    const auto signalled = [Event] { return Event->Signalled; };
    if (Milliseconds == INFINITE)
        Event->Changed.wait(lock, signalled);
    else if (!Event->Changed.wait_until(
                 lock, std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds), signalled))
        return WAIT_TIMEOUT;
    if (!Event->ManualReset) Event->Signalled = false;
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE Event) {
    delete Event;
    return Event ? 1 : 0;
}
