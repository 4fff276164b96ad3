#pragma once
// Waiting for what other threads do: the main thread's events are served while a condition is
// awaited, up to a deadline generous enough for a loaded machine (or a sanitizer build), never a
// fixed sleep.

#include <QTest>

// True once Condition holds; false when DeadlineMs passed first.
template <class F> bool Eventually(F Condition, int DeadlineMs = 10000) {
    return QTest::qWaitFor(Condition, DeadlineMs);
}

// Serves the main thread's events for Ms milliseconds, for checks that something does not happen.
inline void ServeEventsFor(int Ms) { QTest::qWait(Ms); }
