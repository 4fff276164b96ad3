#pragma once
// Termination signals delivered to the main thread as an ordinary event. The handler itself
// only writes the signal's number into a pipe (nothing else is safe inside it); the pipe's
// reading end wakes the event loop, which calls OnSignal.

#include "platform/Classes.h"

#include <initializer_list>
#include <memory>
#include <vector>

class QSocketNotifier;

// From the first call on, a write past the process's file-size limit (ulimit -f) fails with EFBIG
// like any other failed write, in every thread, instead of SIGXFSZ ending the program with all
// its unsaved text. The signal is caught by a handler that does nothing rather than ignored, so a
// program started from here gets the default handling again (exec resets caught signals, not
// ignored ones).
void CatchFileSizeSignal();

using TSignalEvent = TMethod<TObject*, int>;

class TSignalNotifier : public TComponent {
public:
    // Catches these signals for the notifier's life; the earlier handlers come back after it.
    TSignalNotifier(TComponent* AOwner, std::initializer_list<int> Signals);
    ~TSignalNotifier() override;

    // Called on the main thread with the signal's number.
    TSignalEvent OnSignal;

    // Ends the process as the signal would have ended it without a handler of ours.
    [[noreturn]] static void DieOf(int Signal);

private:
    void Deliver();
    std::vector<int> FSignals;
    std::unique_ptr<QSocketNotifier> FNotifier;
};
