// A form that places thread timers and bitmap-font labels, destroyed at any moment: no tick runs
// a handler of the form, or touches one of its components, once the form has begun to go, and no
// worker outlives it. Run under AddressSanitizer and ThreadSanitizer too.

#include "components/KelLabel.h"
#include "components/ThreadTimer.h"
#include "platform/Forms.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// What a form's ticks saw, kept outside the form, which is gone when it is read.
struct TTickRecord {
    std::atomic<int> LabelsGone{0};
    std::atomic<int> TicksWhileDestroying{0};
    std::atomic<int> TicksAfterTheLabelWent{0};
};

// A label that tells when it goes.
class TWatchedLabel : public TKelLabel {
public:
    TWatchedLabel(TComponent* AOwner, std::shared_ptr<TTickRecord> Record)
        : TKelLabel(AOwner), FRecord(std::move(Record)) {}
    ~TWatchedLabel() override { ++FRecord->LabelsGone; }

private:
    std::shared_ptr<TTickRecord> FRecord;
};

// The gallery's shape: labels that blink and scroll on their own workers, a counter label, and a
// synchronised timer whose handler writes the count into that label.
class TTickingForm : public TForm {
public:
    explicit TTickingForm(bool Synchronised) : TForm(nullptr), Record(std::make_shared<TTickRecord>()) {
        SetBounds(0, 0, 300, 200);
        for (int i = 0; i < 2; ++i) {
            auto* label = new TKelLabel(this);
            label->SetParent(this);
            label->SetBlinkInterval(1);
            label->SetScrollInterval(1);
            label->SetBlink(true);
            label->SetScroll(true);
        }
        // Made after the ticking labels, so that it goes before them.
        Counter = new TWatchedLabel(this, Record);
        Counter->SetParent(this);
        Timer = new TThreadTimer(this);
        Timer->SetInterval(1);
        Timer->SetUseSynchronize(Synchronised);
        Timer->SetOnTimer(TNotifyEvent(this, &TTickingForm::TimerTick));
    }

    void TimerTick(TObject*) {
        ++Ticks;
        if (ComponentState().Contains(csDestroying)) ++Record->TicksWhileDestroying;
        if (Record->LabelsGone > 0) {
            ++Record->TicksAfterTheLabelWent;
            return;
        }
        // Only a synchronised tick may write into the label.
        if (IsMainThread()) Counter->SetCaption(QString::number(Ticks));
    }

    std::shared_ptr<TTickRecord> Record;
    TWatchedLabel* Counter = nullptr;
    TThreadTimer* Timer = nullptr;
    std::atomic<int> Ticks{0};
};

TEST(TimerFormLifetime, NoTickReachesAFormBeingDestroyedWhateverTheMomentAndTheMainThreadsDelay) {
    // Made together, so that one first wait of the timers' own 1000 ms serves them all; every
    // other form's timer ticks on its worker.
    std::vector<TTickingForm*> forms;
    for (int i = 0; i < 16; ++i)
        forms.push_back(new TTickingForm(i % 2 == 0));
    ASSERT_TRUE(Eventually([&] {
        return std::all_of(forms.begin(), forms.end(), [](TTickingForm* f) { return f->Ticks >= 1; });
    }));
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const bool synchronised = i % 2 == 0;
        const int holdMs = std::array{0, 1, 20}[i / 2 % 3];
        SCOPED_TRACE(testing::Message()
                     << "form " << i << (synchronised ? ", synchronised" : ", on the worker")
                     << ", main thread held " << holdMs << " ms");
        const std::shared_ptr<TTickRecord> record = forms[i]->Record;
        ServeEventsFor(int(i % 4)); // a few ticks more, at a different moment each time
        // The main thread serves nothing meanwhile: a synchronised tick waits for it when the form
        // begins to go.
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        delete forms[i];
        EXPECT_EQ(record->LabelsGone, 1);
        EXPECT_EQ(record->TicksAfterTheLabelWent, 0);
        // On the worker a tick may have begun just before the form did; none after.
        if (synchronised) {
            EXPECT_EQ(record->TicksWhileDestroying, 0);
        }
    }
}

} // namespace
