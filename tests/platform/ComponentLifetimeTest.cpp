// Components' lifetime in one order: an owner frees what it owns (a windowed control the controls
// inside it first, whoever owns them), the whole tree knows it is going before anything is freed,
// overrides of a class still run while what it owns goes, whoever asked hears of an end, and the
// posted and broadcast messages reach only what lives. Run under AddressSanitizer too.

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Thread.h"
#include "tests/support/Eventually.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the components of one test saw, in order; kept outside them, since they are gone when it
// is read.
struct TJournal {
    QStringList Lines;
    void Add(const QString& Line) { Lines << Line; }
    // What was written, as the test's failure shows it.
    static std::vector<std::string> Text(const QStringList& Lines) {
        std::vector<std::string> text;
        for (const QString& line : Lines)
            text.push_back(line.toStdString());
        return text;
    }
    std::vector<std::string> Seen() const { return Text(Lines); }
};
using TLines = std::vector<std::string>;

// Names every component of Root's tree that is not marked as being destroyed.
QStringList NotGoing(const std::vector<TComponent*>& Tree) {
    QStringList names;
    for (const TComponent* c : Tree)
        if (!c->ComponentState().Contains(csDestroying)) names << c->Name();
    return names;
}

// A component that writes down its steps: when it stops its work (and what of the tree is not yet
// marked then), what it hears, and when its destructor runs.
template <class Base> class TRecorded : public Base {
public:
    TRecorded(TComponent* AOwner, const QString& Name, TJournal& Journal,
              const std::vector<TComponent*>* Tree = nullptr)
        : Base(AOwner), FJournal(Journal), FTree(Tree) {
        this->SetName(Name);
    }
    ~TRecorded() override { FJournal.Add(QStringLiteral("freed ") + this->Name()); }
    using Base::FreeNotification;

protected:
    void StopWork() override {
        Base::StopWork();
        if (!FTree) return;
        const QStringList notGoing = NotGoing(*FTree);
        FJournal.Add(QStringLiteral("%1 stops; not going: %2").arg(this->Name(), notGoing.join(u' ')));
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        Base::Notification(AComponent, Operation);
        FJournal.Add(QStringLiteral("%1 hears %2 %3")
                         .arg(this->Name(),
                              Operation == opInsert ? QStringLiteral("insert") : QStringLiteral("remove"),
                              AComponent->Name()));
    }

private:
    TJournal& FJournal;
    const std::vector<TComponent*>* FTree;
};

using TRecordedComponent = TRecorded<TComponent>;
using TRecordedPanel = TRecorded<TPanel>;

// A form whose class has a part of its own that its Notification override uses: that part must
// still be there while the form's components go.
class TListingForm : public TForm {
public:
    TListingForm(TJournal& Journal) : TForm(nullptr), FJournal(Journal) { SetName(QStringLiteral("Form")); }
    ~TListingForm() override {
        FJournal.Add(QStringLiteral("freed Form, having heard: ") + FHeard.join(u' '));
    }

protected:
    void BeforeDestruction() override {
        TForm::BeforeDestruction();
        FJournal.Add(QStringLiteral("Form's last look: %1 components").arg(ComponentCount()));
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TForm::Notification(AComponent, Operation);
        if (Operation == opRemove) FHeard << AComponent->Name();
    }

private:
    TJournal& FJournal;
    QStringList FHeard;
};

TEST(ComponentLifetime, AnOwnerFreesTheControlsInsideFirstThenWhatItOwnsLastToFirst) {
    TJournal journal;
    auto* form = new TListingForm(journal);
    // Owned elsewhere, shown inside the form's panel: it goes with the panel.
    TComponent elsewhere(nullptr);
    new TRecordedComponent(form, QStringLiteral("A"), journal);
    auto* panel = new TRecordedPanel(form, QStringLiteral("Panel"), journal);
    panel->SetParent(form);
    auto* inside = new TRecorded<TPanel>(&elsewhere, QStringLiteral("Inside"), journal);
    inside->SetParent(panel);
    new TRecordedComponent(form, QStringLiteral("B"), journal);
    delete form;
    EXPECT_EQ(journal.Seen(), TLines({
                                  "Form's last look: 3 components",
                                  "freed Inside",
                                  "freed Panel",
                                  "freed B",
                                  "freed A",
                                  "freed Form, having heard: Panel B A",
                              }));
    EXPECT_EQ(elsewhere.ComponentCount(), 0);
}

TEST(ComponentLifetime, TheWholeTreeKnowsItIsGoingBeforeAnyPartStopsOrIsFreed) {
    TJournal journal;
    std::vector<TComponent*> tree;
    TComponent elsewhere(nullptr);
    auto* form = new TForm(nullptr);
    form->SetName(QStringLiteral("Form"));
    auto* panel = new TRecordedPanel(form, QStringLiteral("Panel"), journal, &tree);
    panel->SetParent(form);
    auto* owned = new TRecordedComponent(panel, QStringLiteral("OwnedByPanel"), journal, &tree);
    auto* inside = new TRecordedPanel(&elsewhere, QStringLiteral("Inside"), journal, &tree);
    inside->SetParent(panel);
    auto* bystander = new TRecordedComponent(&elsewhere, QStringLiteral("Bystander"), journal, &tree);
    tree = {form, panel, owned, inside, bystander};
    journal.Lines.clear();
    delete form;
    // Each part stopped with the rest of the tree marked already; what is not freed with the form
    // is not marked.
    journal.Lines = journal.Lines.filter(QRegularExpression(QStringLiteral("^freed|stops")));
    EXPECT_EQ(journal.Seen(), TLines({
                                  "Panel stops; not going: Bystander",
                                  "OwnedByPanel stops; not going: Bystander",
                                  "Inside stops; not going: Bystander",
                                  "freed Inside",
                                  "freed OwnedByPanel",
                                  "freed Panel",
                              }));
    EXPECT_FALSE(bystander->ComponentState().Contains(csDestroying));
    tree.clear(); // the bystander's own end looks at nothing that is gone
}

TEST(ComponentLifetime, WhoeverAskedHearsOfAnEndOnceAndWhoeverWithdrewDoesNot) {
    struct TCase {
        const char* Name;
        bool Withdraw;
        bool FreeTheAsker; // the other side of the pair goes, rather than the watched one
        QStringList Heard;
    };
    for (const TCase& c : {
             TCase{"the watched one goes", false, false, {"Watcher hears remove Watched"}},
             TCase{"the watcher goes", false, true, {"Watched hears remove Watcher"}},
             TCase{"the watcher withdrew", true, false, {}},
         }) {
        SCOPED_TRACE(c.Name);
        TJournal journal;
        TComponent first(nullptr), second(nullptr); // different owners: no sibling notice
        auto* watched = new TRecordedComponent(&first, QStringLiteral("Watched"), journal);
        auto* watcher = new TRecordedComponent(&second, QStringLiteral("Watcher"), journal);
        watched->FreeNotification(watcher);
        watched->FreeNotification(watcher); // asking twice is asking once
        if (c.Withdraw) watched->RemoveFreeNotification(watcher);
        delete (c.FreeTheAsker ? static_cast<TComponent*>(watcher) : watched);
        EXPECT_EQ(TJournal::Text(journal.Lines.filter(QStringLiteral(" hears "))), TJournal::Text(c.Heard));
        // The survivor no longer knows the one that went: freeing it tells nobody.
        journal.Lines.clear();
        delete (c.FreeTheAsker ? static_cast<TComponent*>(watched) : watcher);
        EXPECT_TRUE(journal.Lines.filter(QStringLiteral(" hears ")).isEmpty())
            << journal.Lines.join(u'\n').toStdString();
    }
}

TEST(ComponentLifetime, TheOwnerHearsOfAnInsertAndTheOwnerAndTheOthersOfARemoval) {
    TJournal journal;
    auto* owner = new TRecordedComponent(nullptr, QStringLiteral("Owner"), journal);
    for (const char* name : {"First", "Second"})
        owner->InsertComponent(new TRecordedComponent(nullptr, QLatin1String(name), journal));
    EXPECT_EQ(journal.Seen(), TLines({"Owner hears insert First", "Owner hears insert Second"}));
    journal.Lines.clear();
    delete owner->Components(1);
    EXPECT_EQ(journal.Seen(),
              TLines({"First hears remove Second", "Owner hears remove Second", "freed Second"}));
    journal.Lines.clear();
    delete owner;
    // An owner that goes frees its components and tells the others nothing of each.
    EXPECT_EQ(journal.Seen(), TLines({"Owner hears remove First", "freed First", "freed Owner"}));
}

TEST(ComponentLifetime, AComponentOfAutomaticStorageTakesTheSameStepsFromItsBaseDestructor) {
    TJournal journal;
    TComponent watcherOwner(nullptr);
    auto* watcher = new TRecordedComponent(&watcherOwner, QStringLiteral("Watcher"), journal);
    {
        TForm form(nullptr);
        form.SetName(QStringLiteral("Form"));
        auto* panel = new TRecordedPanel(&form, QStringLiteral("Panel"), journal);
        panel->SetParent(&form);
        new TRecordedComponent(&form, QStringLiteral("Owned"), journal);
        panel->FreeNotification(watcher);
    }
    EXPECT_EQ(journal.Seen(), TLines({"Watcher hears remove Panel", "freed Panel", "freed Owned"}));
}

// A control that notes the messages it is sent.
class TListeningPanel : public TPanel {
public:
    TListeningPanel(TComponent* AOwner, const QString& Name, TJournal& Journal)
        : TPanel(AOwner), FJournal(Journal) {
        SetName(Name);
    }
    void WndProc(TMessage& Message) override {
        if (Message.Msg >= WM_USER)
            FJournal.Add(QStringLiteral("%1 gets %2").arg(Name()).arg(Message.Msg - WM_USER));
        TPanel::WndProc(Message);
    }
    std::function<void()> OnGoing;

protected:
    void BeforeDestruction() override {
        TPanel::BeforeDestruction();
        if (OnGoing) OnGoing();
    }

private:
    TJournal& FJournal;
};

TEST(ComponentLifetime, APostedMessageArrivesAfterTheHandlerInOrderAndOnlyWhileItsControlLives) {
    TJournal journal;
    auto* kept = new TListeningPanel(nullptr, QStringLiteral("Kept"), journal);
    auto* freed = new TListeningPanel(nullptr, QStringLiteral("Freed"), journal);
    auto* going = new TListeningPanel(nullptr, QStringLiteral("Going"), journal);
    PostMessage(kept, WM_USER + 1);
    PostMessage(freed, WM_USER + 1);
    PostMessage(kept, WM_USER + 2);
    PostMessage(going, WM_USER + 1);
    EXPECT_TRUE(journal.Lines.isEmpty()); // nothing before the poster's own handler has returned
    delete freed;
    // A control serving events as it goes (a modal box in its OnDestroy) takes no message.
    going->OnGoing = [] { QCoreApplication::processEvents(); };
    delete going;
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.Seen(), TLines({"Kept gets 1", "Kept gets 2"}));
    delete kept;
}

TEST(ComponentLifetime, BroadcastReachesEveryControlInsideInTheirOrderDepthFirst) {
    TJournal journal;
    TForm form(nullptr);
    auto* a = new TListeningPanel(&form, QStringLiteral("A"), journal);
    a->SetParent(&form);
    auto* a1 = new TListeningPanel(&form, QStringLiteral("A1"), journal);
    a1->SetParent(a);
    auto* a11 = new TListeningPanel(&form, QStringLiteral("A11"), journal);
    a11->SetParent(a1);
    auto* b = new TListeningPanel(&form, QStringLiteral("B"), journal);
    b->SetParent(&form);
    new TListeningPanel(&form, QStringLiteral("NotShown"), journal); // owned, but not inside
    TMessage message{WM_USER + 7, 0, 0, 0};
    form.Broadcast(message);
    EXPECT_EQ(journal.Seen(), TLines({"A gets 7", "A1 gets 7", "A11 gets 7", "B gets 7"}));
}

TEST(ComponentLifetime, ACallQueuedForAComponentRunsNeitherWhileItGoesNorAfter) {
    TJournal journal;
    auto* going = new TListeningPanel(nullptr, QStringLiteral("Going"), journal);
    auto* freed = new TListeningPanel(nullptr, QStringLiteral("Freed"), journal);
    TThread::Queue(
        nullptr, [&] { journal.Add(QStringLiteral("ran for Going")); }, going);
    TThread::Queue(
        nullptr, [&] { journal.Add(QStringLiteral("ran for Freed")); }, freed);
    TThread::Queue(nullptr, [&] { journal.Add(QStringLiteral("ran for nobody")); });
    delete freed;
    going->OnGoing = [] { CheckSynchronize(); };
    delete going;
    CheckSynchronize();
    EXPECT_EQ(journal.Seen(), TLines({"ran for nobody"}));
}

} // namespace
