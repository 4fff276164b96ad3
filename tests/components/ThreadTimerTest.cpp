// The thread timer: where and how often its ticks come, what pausing, a changed interval and a
// failing handler do, that destruction never deadlocks nor lets a tick through afterwards, and
// the component's life in a form description. Run under ThreadSanitizer too.

#include "components/ThreadTimer.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedInteraction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Records each tick: how many, who sent it, on which thread, and when (on a monotonic clock).
class TTickRecorder : public TObject {
public:
    std::atomic<int> Count{0};
    std::atomic<bool> OnMainThread{false};
    std::atomic<TObject*> LastSender{nullptr};
    std::function<void(TObject*)> Also;
    QElapsedTimer Clock;
    std::mutex Lock;
    std::vector<qint64> Times;

    TTickRecorder() { Clock.start(); }
    void Tick(TObject* Sender) {
        LastSender = Sender;
        OnMainThread = IsMainThread();
        {
            const std::lock_guard lock(Lock);
            Times.push_back(Clock.elapsed());
        }
        ++Count;
        if (Also) Also(Sender);
    }
    qint64 TimeOf(int Index) {
        const std::lock_guard lock(Lock);
        return Times.at(std::size_t(Index));
    }
};

// The threads of this process; the first worker made is let go before, since a sanitizer's
// run-time starts a thread of its own beside it.
int ThreadsOfThisProcess() {
    static const bool warmedUp = [] {
        delete new TTimerThread;
        return true;
    }();
    (void)warmedUp;
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(ThreadTimer, TicksComeWithTheTimerAsSenderOnTheThreadUseSynchronizeNames) {
    // Both at once: their first waits of 1000 ms run side by side.
    TTickRecorder onMain, onWorker;
    TThreadTimer synchronised(nullptr), unsynchronised(nullptr);
    unsynchronised.SetUseSynchronize(false);
    synchronised.SetOnTimer(TNotifyEvent(&onMain, &TTickRecorder::Tick));
    unsynchronised.SetOnTimer(TNotifyEvent(&onWorker, &TTickRecorder::Tick));
    ASSERT_TRUE(Eventually([&] { return onMain.Count >= 1 && onWorker.Count >= 1; }));
    EXPECT_EQ(onMain.LastSender.load(), &synchronised);
    EXPECT_TRUE(onMain.OnMainThread);
    EXPECT_EQ(onWorker.LastSender.load(), &unsynchronised);
    EXPECT_FALSE(onWorker.OnMainThread);
}

// Counts the ticks that began, first thing in the handler.
class TTickCounter : public TObject {
public:
    std::atomic<int> Begun{0};
    void Tick(TObject*) { ++Begun; }
};

TEST(ThreadTimer, OnceSetEnabledFalseHasReturnedNoTickBegins) {
    // Timers ticking back to back, each paused in turn at whatever point of its loop it is; a
    // tick on the worker that was under way when the pause came has ended by the time
    // SetEnabled(false) returns, and no other begins after.
    constexpr int Timers = 6;
    std::vector<std::unique_ptr<TTickCounter>> counters;
    std::vector<std::unique_ptr<TThreadTimer>> timers;
    for (int i = 0; i < Timers; ++i) {
        counters.push_back(std::make_unique<TTickCounter>());
        timers.push_back(std::make_unique<TThreadTimer>(nullptr));
        timers[i]->SetInterval(0);
        timers[i]->SetUseSynchronize(i == 0); // one synchronised, whose ticks the main thread serves
        timers[i]->SetOnTimer(TNotifyEvent(counters[i].get(), &TTickCounter::Tick));
    }
    ASSERT_TRUE(Eventually([&] {
        return std::all_of(counters.begin(), counters.end(), [](const auto& c) { return c->Begun > 0; });
    }));
    int late = 0;
    for (int round = 0; round < 400; ++round)
        for (int i = 0; i < Timers; ++i) {
            timers[i]->SetEnabled(false);
            const int atPause = counters[i]->Begun;
            // Time for a tick that began too late to show, and the main thread's events served.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
            while (std::chrono::steady_clock::now() < until)
                QCoreApplication::processEvents();
            late += counters[i]->Begun != atPause;
            timers[i]->SetEnabled(true);
        }
    EXPECT_EQ(late, 0);
}

TEST(ThreadTimer, ANewIntervalAppliesOnlyAfterTheWaitInProgress) {
    TTickRecorder ticks;
    TThreadTimer timer(nullptr);
    timer.SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
    ASSERT_TRUE(Eventually([&] { return ticks.Count >= 1; }));
    // The synchronised tick has returned, so the next wait of 1000 ms is under way; the new
    // interval comes after it.
    ServeEventsFor(50);
    timer.SetInterval(20);
    ASSERT_TRUE(Eventually([&] { return ticks.Count >= 7; }));
    EXPECT_GE(ticks.TimeOf(1) - ticks.TimeOf(0), 900);
    // Five more at 20 ms each take less than one more wait of the old interval.
    EXPECT_LT(ticks.TimeOf(6) - ticks.TimeOf(1), 2500);
    for (int i = 1; i < 7; ++i)
        EXPECT_GE(ticks.TimeOf(i), ticks.TimeOf(i - 1));
}

TEST(ThreadTimer, IntervalMinusOneNeverTicksAgainAndTheTimerStillGoesAtOnce) {
    TTickRecorder ticks;
    auto* timer = new TThreadTimer(nullptr);
    timer->SetInterval(10);
    ticks.Also = [timer](TObject*) { timer->SetInterval(-1); };
    timer->SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
    ASSERT_TRUE(Eventually([&] { return ticks.Count >= 1; }));
    ServeEventsFor(300);
    EXPECT_EQ(ticks.Count, 1); // the wait after the first tick is endless
    QElapsedTimer clock;
    clock.start();
    delete timer; // the endless wait is cut short by the stop
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(ThreadTimer, DisabledItDeliversNoTickAndEnabledAgainItKeepsTheIntervalInProgress) {
    TTickRecorder ticks;
    TThreadTimer timer(nullptr);
    // Set in the first tick, while the worker waits for it: the next wait is of 800 ms.
    ticks.Also = [&timer](TObject*) { timer.SetInterval(800); };
    timer.SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
    ASSERT_TRUE(Eventually([&] { return ticks.Count >= 1; }));
    // An 800 ms wait begins with this tick; disabled at once, the timer stays silent past it.
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    ServeEventsFor(900);
    EXPECT_EQ(ticks.Count, 1);
    // The wait had ended while paused; enabled again, its tick comes now rather than after a
    // fresh 800 ms.
    QElapsedTimer sinceEnabled;
    sinceEnabled.start();
    timer.SetEnabled(true);
    timer.SetEnabled(true); // enabling an enabled timer changes nothing
    ASSERT_TRUE(Eventually([&] { return ticks.Count >= 2; }));
    EXPECT_LT(sinceEnabled.elapsed(), 600);
}

TEST(ThreadTimer, AnExceptionInOnTimerIsReportedAndTheNextTickStillComes) {
    for (const bool synchronised : {true, false}) {
        SCOPED_TRACE(synchronised ? "synchronised" : "on the worker");
        ScriptedInteraction interaction;
        interaction.Answers = {IDOK, IDOK, IDOK, IDOK};
        Application->SetInteraction(&interaction);
        TTickRecorder ticks;
        {
            TThreadTimer timer(nullptr);
            timer.SetInterval(10);
            timer.SetUseSynchronize(synchronised);
            ticks.Also = [&ticks](TObject*) {
                if (ticks.Count == 1) throw Exception(QStringLiteral("The tick failed"));
            };
            timer.SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
            ASSERT_TRUE(Eventually([&] { return ticks.Count >= 3; }));
        }
        Application->SetInteraction(nullptr);
        ASSERT_EQ(interaction.Messages.size(), 1u);
        EXPECT_EQ(interaction.Messages[0].Text, QStringLiteral("The tick failed."));
        EXPECT_EQ(interaction.Messages[0].Flags & 0xF0, unsigned(MB_ICONSTOP));
    }
}

TEST(ThreadTimer, DestroyingItWhileASynchronisedTickWaitsRunsThatTickAndNoneAfter) {
    TTickRecorder ticks;
    auto* timer = new TThreadTimer(nullptr);
    timer->SetInterval(0);
    timer->SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
    ASSERT_TRUE(Eventually([&] { return ticks.Count >= 1; }));
    // The main thread stops serving events; with no interval the worker hands over its next tick
    // at once and waits for the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int before = ticks.Count;
    delete timer; // serves the waiting tick rather than deadlocking on it
    EXPECT_EQ(ticks.Count, before + 1);
    ServeEventsFor(200);
    EXPECT_EQ(ticks.Count, before + 1);
}

TEST(ThreadTimer, ATimerDeletedFromItsOwnSynchronisedTickGoesWithoutDeadlock) {
    TTickRecorder ticks;
    auto* timer = new TThreadTimer(nullptr);
    timer->SetInterval(0);
    ticks.Also = [&timer](TObject*) {
        delete timer; // the worker waits for this very call
        timer = nullptr;
    };
    timer->SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
    ASSERT_TRUE(Eventually([&] { return timer == nullptr; }));
    ServeEventsFor(100);
    EXPECT_EQ(ticks.Count, 1);
}

TEST(ThreadTimer, DestroyingADisabledTimerEndsItsWorkerWithoutATick) {
    TTickRecorder ticks;
    const int threadsBefore = ThreadsOfThisProcess();
    {
        TThreadTimer timer(nullptr);
        timer.SetInterval(0);
        timer.SetOnTimer(TNotifyEvent(&ticks, &TTickRecorder::Tick));
        timer.SetEnabled(false);
        EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore + 1);
    }
    // A joined thread may still be listed for a moment while the kernel finishes its exit.
    EXPECT_TRUE(Eventually([&] { return ThreadsOfThisProcess() == threadsBefore; }));
    ServeEventsFor(50);
    EXPECT_EQ(ticks.Count, 0);
}

TEST(ThreadTimer, AtDesignTimeNoWorkerExistsAndThePropertiesOnlyStoreTheirValues) {
    TComponent designer(nullptr);
    designer.SetDesigning(true);
    const int threadsBefore = ThreadsOfThisProcess();
    auto* timer = new TThreadTimer(&designer);
    EXPECT_TRUE(timer->ComponentState().Contains(csDesigning));
    timer->SetInterval(5);
    timer->SetEnabled(false);
    timer->SetPriority(tpHighest);
    timer->SetUseSynchronize(false);
    EXPECT_EQ(ThreadsOfThisProcess(), threadsBefore);
    EXPECT_EQ(timer->Interval(), 5);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_EQ(timer->Priority(), tpHighest);
    EXPECT_FALSE(timer->UseSynchronize());
}

// A form with a handler for OnTimer, as a form description binds it.
class TTimerForm : public TForm {
    DECLARE_CLASSINFO
public:
    using TForm::TForm;
    TThreadTimer* Timer1 = nullptr;
    std::atomic<int> Ticks{0};
    void Timer1Timer(TObject*) { ++Ticks; }
};

const TClassInfo& TTimerForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TTimerForm>("TTimerForm", &TForm::StaticClassInfo())
                                       .Field("Timer1", &TTimerForm::Timer1)
                                       .Method("Timer1Timer", &TTimerForm::Timer1Timer)
                                       .Build();
    return info;
}

TEST(ThreadTimer, AFormDescriptionPlacesItThroughItsWritersAndTheWriterOmitsDefaults) {
    RegisterClass(TTimerForm::StaticClassInfo());
    RegisterClass(TThreadTimer::StaticClassInfo());
    struct TCase {
        const char* Lines; // the timer's properties as written
        bool Enabled;
        int Interval;
        TThreadPriority Priority;
        bool UseSynchronize;
    };
    for (const TCase c : {
             TCase{"", true, 1000, tpNormal, true},
             TCase{"    OnTimer = Timer1Timer\n"
                   "    Enabled = False\n"
                   "    Interval = 250\n"
                   "    Priority = tpLower\n"
                   "    UseSynchronize = False\n",
                   false, 250, tpLower, false},
             TCase{"    Interval = -1\n", true, -1, tpNormal, true},
         }) {
        SCOPED_TRACE(c.Lines);
        const QString text = QStringLiteral("object TimerForm: TTimerForm\n"
                                            "  Left = 0\n"
                                            "  Top = 0\n"
                                            "  Width = 200\n"
                                            "  Height = 100\n"
                                            "  object Timer1: TThreadTimer\n") +
                             QString::fromLatin1(c.Lines) + QStringLiteral("  end\nend\n");
        TTimerForm form(nullptr);
        ReadComponentText(&form, text, QStringLiteral("TimerForm.dfm"));
        ASSERT_NE(form.Timer1, nullptr);
        EXPECT_EQ(form.Timer1->Enabled(), c.Enabled);
        EXPECT_EQ(form.Timer1->Interval(), c.Interval);
        EXPECT_EQ(form.Timer1->Priority(), c.Priority);
        EXPECT_EQ(form.Timer1->UseSynchronize(), c.UseSynchronize);
        const QString written = WriteComponentText(&form);
        const qsizetype begin = written.indexOf(QStringLiteral("object Timer1: TThreadTimer\n"));
        ASSERT_GE(begin, 0) << written.toStdString();
        const qsizetype body = written.indexOf(u'\n', begin) + 1;
        EXPECT_EQ(written.mid(body, written.indexOf(QStringLiteral("  end\n"), body) - body),
                  QString::fromLatin1(c.Lines));
    }
}

TEST(ThreadTimer, AStoredEnabledFalsePausesTheWorkerItReaches) {
    RegisterClass(TTimerForm::StaticClassInfo());
    RegisterClass(TThreadTimer::StaticClassInfo());
    TTimerForm form(nullptr);
    ReadComponentText(&form,
                      QStringLiteral("object TimerForm: TTimerForm\n"
                                     "  object Timer1: TThreadTimer\n"
                                     "    OnTimer = Timer1Timer\n"
                                     "    Enabled = False\n"
                                     "    Interval = 0\n"
                                     "  end\n"
                                     "end\n"),
                      QStringLiteral("TimerForm.dfm"));
    ServeEventsFor(1300); // past the first wait of 1000 ms
    EXPECT_EQ(form.Ticks, 0);
    form.Timer1->SetEnabled(true);
    EXPECT_TRUE(Eventually([&] { return form.Ticks >= 3; }));
}

} // namespace
