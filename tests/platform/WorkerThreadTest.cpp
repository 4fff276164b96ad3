// Worker threads and the host's event objects: what runs where, what waits for what, and that a
// paused or finished worker ends cleanly. Run under ThreadSanitizer too.

#include "platform/SyncObjs.h"
#include "platform/Thread.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace {

// A worker whose body is the test's own.
class TTestThread : public TThread {
public:
    explicit TTestThread(std::function<void(TTestThread&)> Body) : FBody(std::move(Body)) { Start(); }
    using TThread::BeginWork;
    using TThread::EndWork;
    using TThread::Synchronize;

protected:
    void Execute() override { FBody(*this); }

private:
    std::function<void(TTestThread&)> FBody;
};

std::unique_ptr<TTestThread> MakeThread(std::function<void(TTestThread&)> Body) {
    return std::make_unique<TTestThread>(std::move(Body));
}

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
        auto thread = MakeThread([&](TTestThread& self) {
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
        thread->WaitFor();
        EXPECT_TRUE(ranOnMain);
        EXPECT_EQ(caught, c.Raise ? QStringLiteral("raised on the main thread") : QString());
    }
}

TEST(WorkerThread, WaitForOnTheMainThreadServesTheCallsTheWorkerSynchronises) {
    int calls = 0;
    auto thread = MakeThread([&](TTestThread& self) {
        for (int i = 0; i < 3; ++i)
            self.Synchronize([&] { ++calls; });
    });
    // No event loop runs here: only WaitFor can serve the three calls.
    thread->WaitFor();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(thread->Finished());
}

TEST(WorkerThread, ASuspendedWorkerHoldsAtItsSafePointAndItsSynchronisedCallWaitsForTheResume) {
    std::atomic<int> passes{0};
    int calls = 0;
    auto thread = MakeThread([&](TTestThread& self) {
        while (self.BeginWork()) {
            ++passes;
            self.Synchronize([&] { ++calls; });
            self.EndWork();
        }
    });
    ASSERT_TRUE(Eventually([&] { return calls > 2; }));
    thread->SetSuspended(true);
    // The pass under way when the pause came may still hand its call over; none begins after.
    const int passesWhilePaused = passes;
    const int callsWhilePaused = calls;
    ServeEventsFor(200);
    EXPECT_EQ(passes, passesWhilePaused);
    EXPECT_EQ(calls, callsWhilePaused);
    thread->SetSuspended(false);
    EXPECT_TRUE(Eventually([&] { return calls > callsWhilePaused + 2; }));
}

TEST(WorkerThread, SuspendingWaitsForThePieceOfWorkUnderWayAndNoneBeginsAfterIt) {
    // Pieces of work on the worker itself, as an unsynchronised tick is; each is long enough for
    // the pause to come in its middle now and then.
    std::atomic<int> begun{0}, ended{0};
    auto thread = MakeThread([&](TTestThread& self) {
        while (self.BeginWork()) {
            ++begun;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++ended;
            self.EndWork();
        }
    });
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        thread->SetSuspended(true);
        const int begunAtPause = begun;
        EXPECT_EQ(ended, begunAtPause); // the piece under way has ended
        std::this_thread::sleep_for(std::chrono::microseconds(round % 2 ? 300 : 0));
        EXPECT_EQ(begun, begunAtPause);
        thread->SetSuspended(false);
        const int resumedAt = begun;
        while (begun == resumedAt)
            std::this_thread::yield();
    }
}

TEST(WorkerThread, DeletingAThreadEndsItsWorkerBeforeAnyPartOfItsClassGoes) {
    // A worker whose body reads a member of its own class until it is told to end, and says so
    // when the member goes: the worker must have ended by then.
    struct TMember {
        std::atomic<bool>* Gone;
        std::atomic<bool>* WorkerRunning;
        std::atomic<int>* GoneWhileRunning;
        ~TMember() {
            if (*WorkerRunning) ++*GoneWhileRunning;
            *Gone = true;
        }
    };
    class TReadingThread : public TThread {
    public:
        TReadingThread(std::atomic<bool>* Gone, std::atomic<bool>* Running,
                       std::atomic<int>* GoneWhileRunning)
            : FMember{Gone, Running, GoneWhileRunning}, FValues(1000, 7) {
            Start();
        }

    protected:
        void Execute() override {
            *FMember.WorkerRunning = true;
            long sum = 0;
            while (!Terminated())
                for (int v : FValues)
                    sum += v;
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a slow ending
            *FMember.WorkerRunning = sum < 0;
        }

    private:
        TMember FMember;
        std::vector<int> FValues;
    };
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> gone{false}, running{false};
        std::atomic<int> goneWhileRunning{0};
        auto* thread = new TReadingThread(&gone, &running, &goneWhileRunning);
        ASSERT_TRUE(Eventually([&] { return running.load(); }));
        delete thread;
        EXPECT_TRUE(gone);
        EXPECT_EQ(goneWhileRunning, 0);
    }
}

TEST(WorkerThread, AThreadNotMadeWithNewIsRefused) {
    const auto body = [](TTestThread&) {};
    EXPECT_THROW(TTestThread onTheStack(body), EInvalidOperation);
    struct THolder {
        TTestThread Member{[](TTestThread&) {}};
    };
    EXPECT_THROW(std::make_unique<THolder>(), EInvalidOperation);
    EXPECT_NO_THROW(MakeThread(body));
}

TEST(WorkerThread, WaitingForAWorkerServesItsOwnSynchronisedCallsAndNoOtherThreads) {
    std::atomic<bool> otherHandedOver{false};
    int otherCalls = 0, ownCalls = 0;
    auto other = MakeThread([&](TTestThread& self) {
        otherHandedOver = true;
        self.Synchronize([&] { ++otherCalls; });
    });
    // No events are served while waiting here: they would run the call.
    while (!otherHandedOver)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // its call is queued by now
    auto waited = MakeThread([&](TTestThread& self) {
        for (int i = 0; i < 3; ++i)
            self.Synchronize([&] { ++ownCalls; });
    });
    waited->WaitFor(); // no event loop: the wait alone serves
    EXPECT_EQ(ownCalls, 3);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_TRUE(CheckSynchronize()); // the event loop's road serves it
    other->WaitFor();
    EXPECT_EQ(otherCalls, 1);
}

TEST(WorkerThread, DestroyingASuspendedWorkerEndsItAndDropsTheCallItHasWaiting) {
    std::atomic<bool> go{false};
    std::atomic<bool> ended{false};
    int calls = 0;
    {
        auto thread = MakeThread([&](TTestThread& self) {
            while (!go)
                std::this_thread::yield();
            self.Synchronize([&] { ++calls; });
            ended = true;
        });
        thread->SetSuspended(true);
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
    auto thread = MakeThread([&](TTestThread& self) {
        for (int i = 0; i < 3; ++i)
            TThread::Queue(&self, [&ran, i] { ran << QString::number(i); });
    });
    thread->WaitFor();
    EXPECT_TRUE(Eventually([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, QStringList({"0", "1", "2"}));

    QStringList dropped;
    {
        auto other = MakeThread([&](TTestThread& self) { TThread::Queue(&self, [&] { dropped << "ran"; }); });
        other->WaitFor();
    } // its queued call goes with it
    ServeEventsFor(50);
    EXPECT_TRUE(dropped.isEmpty());
}

TEST(WorkerThread, ExecuteThatRaisesEndsTheWorkerWithTheExceptionKept) {
    auto thread = MakeThread([](TTestThread&) { throw Exception(QStringLiteral("the body failed")); });
    thread->WaitFor();
    ASSERT_TRUE(thread->FatalException());
    try {
        std::rethrow_exception(thread->FatalException());
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("the body failed"));
    }
}

TEST(WorkerThread, PrioritiesStandForTheClassLibrarysValuesAndKeepTheirOrderOnTheHost) {
    // The class library's table of thread priorities.
    const std::pair<TThreadPriority, int> table[] = {{tpIdle, -15},       {tpLowest, -2}, {tpLower, -1},
                                                     {tpNormal, 0},       {tpHigher, 1},  {tpHighest, 2},
                                                     {tpTimeCritical, 15}};
    int previousNice = 20;
    for (const auto& [priority, win32] : table) {
        SCOPED_TRACE(EnumName(priority).toStdString());
        EXPECT_EQ(ThreadPriorityToWin32(priority), win32);
        // On the host a higher priority is a lower nice value, within what the host allows.
        const int nice = ThreadPriorityToNice(priority);
        EXPECT_LT(nice, previousNice);
        EXPECT_GE(nice, -20);
        EXPECT_LE(nice, 19);
        previousNice = nice;
    }
    EXPECT_EQ(ThreadPriorityToNice(tpNormal), 0);
    EXPECT_EQ(ThreadPriorityToNice(tpIdle), 19);
    EXPECT_EQ(ThreadPriorityToNice(tpTimeCritical), -20);
}

#ifdef __linux__
TEST(WorkerThread, EachLowerPriorityReachesTheHostsThread) {
    auto thread = MakeThread([](TTestThread& self) {
        while (!self.Terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Downwards only: an ordinary user may lower a thread's priority but not raise it again.
    for (const TThreadPriority priority : {tpLower, tpLowest, tpIdle}) {
        SCOPED_TRACE(EnumName(priority).toStdString());
        thread->SetPriority(priority);
        EXPECT_EQ(thread->Priority(), priority);
        EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(thread->ThreadID())), ThreadPriorityToNice(priority));
    }
    thread->Terminate();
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
