// Worker threads and the host's event objects: what runs where, what waits for what, and that a
// paused or finished worker ends cleanly. Run under ThreadSanitizer too.

#include "platform/SyncObjs.h"
#include "platform/Thread.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace {

// A worker whose body is the test's own.
class TTestThread : public TThread {
public:
    explicit TTestThread(std::function<void(TTestThread&)> Body) : FBody(std::move(Body)) { Start(); }
    ~TTestThread() override { TerminateAndWaitFor(); }
    using TThread::PausePoint;
    using TThread::Synchronize;

protected:
    void Execute() override { FBody(*this); }

private:
    std::function<void(TTestThread&)> FBody;
};

TEST(WorkerThread, SynchronizeRunsOnTheMainThreadAndRaisesItsExceptionAgainInTheWorker) {
    struct TCase {
        const char* Name;
        bool Raise;
    };
    for (const TCase c : {TCase{"returns", false}, TCase{"raises", true}}) {
        SCOPED_TRACE(c.Name);
        std::atomic<bool> ranOnMain{false};
        QString caught;
        std::atomic<bool> done{false};
        TTestThread thread([&](TTestThread& self) {
            try {
                self.Synchronize([&] {
                    ranOnMain = IsMainThread();
                    if (c.Raise) throw Exception(QStringLiteral("raised on the main thread"));
                });
            } catch (const Exception& e) {
                caught = e.Message();
            }
            done = true;
        });
        ASSERT_TRUE(Eventually([&] { return done.load(); }));
        thread.WaitFor();
        EXPECT_TRUE(ranOnMain);
        EXPECT_EQ(caught, c.Raise ? QStringLiteral("raised on the main thread") : QString());
    }
}

TEST(WorkerThread, WaitForOnTheMainThreadServesTheCallsTheWorkerSynchronises) {
    int calls = 0;
    TTestThread thread([&](TTestThread& self) {
        for (int i = 0; i < 3; ++i)
            self.Synchronize([&] { ++calls; });
    });
    // No event loop runs here: only WaitFor can serve the three calls.
    thread.WaitFor();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(thread.Finished());
}

TEST(WorkerThread, ASuspendedWorkerHoldsAtItsSafePointAndItsSynchronisedCallWaitsForTheResume) {
    std::atomic<int> passes{0};
    int calls = 0;
    TTestThread thread([&](TTestThread& self) {
        while (!self.Terminated()) {
            self.PausePoint();
            if (self.Terminated()) break;
            ++passes;
            self.Synchronize([&] { ++calls; });
        }
    });
    thread.SetSuspended(true);
    ServeEventsFor(100);
    const int passesWhilePaused = passes;
    const int callsWhilePaused = calls;
    ServeEventsFor(200);
    // At most the one pass that was under way when the pause came, and no call served.
    EXPECT_LE(passes - passesWhilePaused, 1);
    EXPECT_EQ(calls, callsWhilePaused);
    thread.SetSuspended(false);
    EXPECT_TRUE(Eventually([&] { return calls > callsWhilePaused + 2; }));
}

TEST(WorkerThread, DestroyingASuspendedWorkerEndsItAndDropsTheCallItHasWaiting) {
    std::atomic<bool> go{false};
    std::atomic<bool> ended{false};
    int calls = 0;
    {
        TTestThread thread([&](TTestThread& self) {
            while (!go)
                std::this_thread::yield();
            self.Synchronize([&] { ++calls; });
            ended = true;
        });
        thread.SetSuspended(true);
        go = true;
        // Handed over while the thread is paused, the call waits for a resume that never comes.
        ServeEventsFor(150);
        EXPECT_EQ(calls, 0);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(calls, 0);
}

TEST(WorkerThread, QueuedCallsRunOnTheMainThreadInOrderAndDroppedOnesNever) {
    QStringList ran;
    TTestThread thread([&](TTestThread& self) {
        for (int i = 0; i < 3; ++i)
            TThread::Queue(&self, [&ran, i] { ran << QString::number(i); });
    });
    thread.WaitFor();
    EXPECT_TRUE(Eventually([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, QStringList({"0", "1", "2"}));

    QStringList dropped;
    {
        TTestThread other([&](TTestThread& self) { TThread::Queue(&self, [&] { dropped << "ran"; }); });
        other.WaitFor();
    } // its queued call goes with it
    ServeEventsFor(50);
    EXPECT_TRUE(dropped.isEmpty());
}

TEST(WorkerThread, ExecuteThatRaisesEndsTheWorkerWithTheExceptionKept) {
    TTestThread thread([](TTestThread&) { throw Exception(QStringLiteral("the body failed")); });
    thread.WaitFor();
    ASSERT_TRUE(thread.FatalException());
    try {
        std::rethrow_exception(thread.FatalException());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("the body failed"));
    }
}

TEST(WorkerThread, PrioritiesStandForTheClassLibrarysValuesAndTheHostsNiceValues) {
    struct TCase {
        TThreadPriority Priority;
        int Win32;
        int Nice;
    };
    for (const TCase c :
         {TCase{tpIdle, -15, 19}, TCase{tpLowest, -2, 10}, TCase{tpLower, -1, 5}, TCase{tpNormal, 0, 0},
          TCase{tpHigher, 1, -5}, TCase{tpHighest, 2, -10}, TCase{tpTimeCritical, 15, -20}}) {
        SCOPED_TRACE(EnumName(c.Priority).toStdString());
        EXPECT_EQ(ThreadPriorityToWin32(c.Priority), c.Win32);
        EXPECT_EQ(ThreadPriorityToNice(c.Priority), c.Nice);
    }
}

#ifdef __linux__
TEST(WorkerThread, ALowerPriorityReachesTheHostsThread) {
    TTestThread thread([](TTestThread& self) {
        while (!self.Terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    thread.SetPriority(tpLowest);
    EXPECT_EQ(thread.Priority(), tpLowest);
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(thread.ThreadID())), ThreadPriorityToNice(tpLowest));
    thread.Terminate();
}
#endif

TEST(WorkerThread, EventObjectsKeepOrLoseTheirSignalAsTheirResetKindSays) {
    struct TCase {
        const char* Name;
        BOOL ManualReset;
        DWORD SecondWait;
    };
    for (const TCase c : {TCase{"manual reset", 1, WAIT_OBJECT_0}, TCase{"auto reset", 0, WAIT_TIMEOUT}}) {
        SCOPED_TRACE(c.Name);
        HANDLE event = CreateEvent(nullptr, c.ManualReset, 0, nullptr);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
        SetEvent(event);
        EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(event, 0), c.SecondWait);
        ResetEvent(event);
        EXPECT_EQ(WaitForSingleObject(event, 10), WAIT_TIMEOUT);
        CloseHandle(event);
    }
}

TEST(WorkerThread, AnEndlessWaitEndsWhenAnotherThreadSignals) {
    HANDLE event = CreateEvent(nullptr, 1, 0, nullptr);
    std::thread signaller([event] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SetEvent(event);
    });
    EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    signaller.join();
    CloseHandle(event);
}

TEST(WorkerThread, InterlockedExchangeReturnsWhatWasThere) {
    std::atomic<LONG> target{1000};
    EXPECT_EQ(InterlockedExchange(target, -1), 1000);
    EXPECT_EQ(target.load(), -1);
}

} // namespace
