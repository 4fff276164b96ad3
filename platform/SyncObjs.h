#pragma once
// The host's event objects and the atomic exchange, as the worker threads use them: an event is
// waited on with a timeout, signalled from another thread, and reset by hand (manual-reset) or
// by the wait that it ends (auto-reset).

#include <atomic>
#include <cstdint>

using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;

struct TEventObject;
using HANDLE = TEventObject*;

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

// Security attributes and names are the host's; here an event is always unnamed and private,
// so CreateEvent takes only what the program passes: manual reset and the initial state.
HANDLE CreateEvent(void* EventAttributes, BOOL ManualReset, BOOL InitialState, const char* Name);
BOOL SetEvent(HANDLE Event);
BOOL ResetEvent(HANDLE Event);
// Waits until Event is signalled or Milliseconds have passed (INFINITE: for ever); ends with
// WAIT_OBJECT_0 or WAIT_TIMEOUT. An auto-reset event is reset by the wait it ends.
DWORD WaitForSingleObject(HANDLE Event, DWORD Milliseconds);
// Nobody may still be waiting on Event.
BOOL CloseHandle(HANDLE Event);

// Stores Value into Target in one step and returns what Target held.
inline LONG InterlockedExchange(std::atomic<LONG>& Target, LONG Value) { return Target.exchange(Value); }
