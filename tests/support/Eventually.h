#pragma once
// Waiting for what other threads do: the main thread's events are served while a condition is
// awaited, up to a deadline generous enough for a loaded machine, never a fixed sleep.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// True once Condition holds; false when DeadlineMs passed first.
inline bool Eventually(const std::function<bool()>& Condition, int DeadlineMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!Condition()) {
        if (clock.elapsed() > DeadlineMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Serves the main thread's events for Ms milliseconds, for checks that something does not happen.
inline void ServeEventsFor(int Ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < Ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}
