#pragma once
// Wakes the main thread's event loop when a worker has handed it a call: the worker only adds to
// a counter that the loop watches, so nothing of Qt's is touched from the worker. The waker is a
// child of Qt's application object and goes with it; the counter lives as long as the program
// and is closed at its end.

#include <QObject>

#include <functional>

class MainThreadWaker : public QObject {
public:
    // Makes the waker of this Qt application object once, on the main thread; Serve is what the
    // woken loop runs.
    static void Prepare(std::function<void()> Serve);
    // From any thread.
    static void Wake();

private:
    explicit MainThreadWaker(QObject* Application, std::function<void()> Serve);
    ~MainThreadWaker() override;
    std::function<void()> FServe;
};
