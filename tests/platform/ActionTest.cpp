// Actions, their update rule, the idle-time update, shortcuts and the message road.
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The form doubles as the target of the handlers under test. Each handler except Throw appends to
// Log, so a test checks both which handlers ran and in what order by comparing the whole vector.
class Recorder : public TForm {
public:
    using TForm::TForm;
    std::vector<QString> Log;
    // The answer Update gives the next time it runs. Changing it does nothing to the action until
    // something asks the action to update.
    bool Enable = true;
    // Logs first, then writes Enable into the action. It reads the Action field and not the
    // sender, so that field must be set before any update can run; the fixture does this in SetUp.
    void Update(TObject*) {
        Log.push_back(QStringLiteral("update"));
        static_cast<TAction*>(Action)->SetEnabled(Enable);
    }
    void Execute(TObject*) { Log.push_back(QStringLiteral("execute")); }
    // The text has no full stop on purpose: the test of the error report expects "Something
    // broke." with one, so the reporting code adds it.
    void Throw(TObject*) { throw Exception(QStringLiteral("Something broke")); }
    // The cast is unchecked, so this handler may be bound only to events whose sender is a
    // TComponent, such as a menu item.
    void MenuClick(TObject* Sender) { Log.push_back(static_cast<TComponent*>(Sender)->Name()); }
    TObject* Action = nullptr;
};

class ActionTest : public ::testing::Test {
protected:
    // The form has no owner and is deleted by hand in TearDown, while the list and the action are
    // given the form as owner and are not deleted separately. The scripted interaction goes in
    // first, so a message raised at any later point meets a scripted answer.
    void SetUp() override {
        Application->SetInteraction(&Interaction);
        Form = new Recorder(nullptr);
        List = new TActionList(Form);
        Action = new TAction(Form);
        Action->SetActionList(List);
        Form->Action = Action;
    }
    void TearDown() override {
        delete Form;
        // Interaction is a member of the fixture and dies with it, so the application must let go
        // of the pointer here, after the form's destruction has had its last chance to use it.
        Application->SetInteraction(nullptr);
    }
    ScriptedInteraction Interaction;
    Recorder* Form;
    TActionList* List;
    TAction* Action;
};

TEST_F(ActionTest, ExecuteRunsTheUpdateHandlerFirstAndTheExecuteHandlerOnlyWhenEnabled) {
    Action->OnUpdate = TNotifyEvent(Form, &Recorder::Update);
    Action->OnExecute = TNotifyEvent(Form, &Recorder::Execute);
    EXPECT_TRUE(Action->Execute());
    Form->Enable = false;
    // The second call logs "update" but no "execute": the update handler has just disabled the
    // action, so Execute returns false before reaching the handler.
    EXPECT_FALSE(Action->Execute());
    EXPECT_EQ(Form->Log, (std::vector<QString>{"update", "execute", "update"}));
}

TEST_F(ActionTest, AnActionWithoutUpdateHandlerStaysEnabled) {
    Action->OnExecute = TNotifyEvent(Form, &Recorder::Execute);
    Application->DoActionIdle();
    EXPECT_TRUE(Action->Enabled());
    EXPECT_TRUE(Action->Execute());
}

TEST_F(ActionTest, TheIdleUpdateRunsWhenTheEventLoopFallsIdle) {
    Action->OnUpdate = TNotifyEvent(Form, &Recorder::Update);
    Form->Enable = false;
    // A loop that runs until it has nothing to do, then is woken and left.
    QEventLoop loop;
    // For about 20 ms the loop has nothing else to do, which is when the idle update gets its
    // turn. How many updates run is not fixed, so the test asks only that the log is not empty.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(Action->Enabled());
    EXPECT_FALSE(Form->Log.empty());
}

TEST_F(ActionTest, AStandardEditActionIsDisabledWithoutAFocusedEditAndFollowsTheSelection) {
    auto* cut = new TEditCut(Form);
    cut->SetActionList(List);
    Application->DoActionIdle();
    EXPECT_FALSE(cut->Enabled());
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    Form->Show();
    memo->SetFocus();
    // Focus may arrive from the window system some time after SetFocus, so the test waits for it.
    // Without the wait the action could be disabled for lack of focus, and the "nothing selected"
    // check would pass for the wrong reason.
    QTRY_VERIFY(memo->Focused());
    memo->SetTextBuf("abc");
    Application->DoActionIdle();
    EXPECT_FALSE(cut->Enabled()) << "nothing selected";
    memo->SelectAll();
    Application->DoActionIdle();
    EXPECT_TRUE(cut->Enabled());
}

TEST_F(ActionTest, ClientsShowTheActionsStateAndRunIt) {
    Action->SetCaption(QStringLiteral("&Go"));
    Action->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+G")));
    Action->OnExecute = TNotifyEvent(Form, &Recorder::Execute);
    auto* item = new TMenuItem(Form);
    item->SetAction(Action);
    EXPECT_EQ(item->Caption(), QStringLiteral("&Go"));
    EXPECT_EQ(ShortCutToText(item->ShortCut()), QStringLiteral("Ctrl+G"));
    Action->SetEnabled(false);
    EXPECT_FALSE(item->Enabled());
    Action->SetEnabled(true);
    item->Click();
    // The action has no OnUpdate here, so one click logs "execute" alone.
    EXPECT_EQ(Form->Log, (std::vector<QString>{"execute"}));
}

TEST_F(ActionTest, AnActionsShortcutWorksFromAnywhereInTheWindowAndObeysItsUpdateRule) {
    Action->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+G")));
    Action->OnUpdate = TNotifyEvent(Form, &Recorder::Update);
    Action->OnExecute = TNotifyEvent(Form, &Recorder::Execute);
    auto* memo = new TMemo(Form);
    memo->SetParent(Form);
    Form->Show();
    memo->SetFocus();
    // The key goes to the window and not to the memo, so it takes the road of a real key press.
    // windowHandle() is null until the native window exists, hence Show comes first.
    QTest::keyClick(Form->Handle()->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    Form->Enable = false;
    QTest::keyClick(Form->Handle()->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    // Only the "execute" entries are counted, because the number of "update" entries also depends
    // on idle updates.
    const auto executes = std::count(Form->Log.begin(), Form->Log.end(), QStringLiteral("execute"));
    EXPECT_EQ(executes, 1);
    EXPECT_TRUE(memo->GetTextBuf().isEmpty()) << "a shortcut is not typed into the memo";
}

TEST_F(ActionTest, AnExceptionInAHandlerIsReportedAndTheProgramGoesOn) {
    Action->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+G")));
    Action->OnExecute = TNotifyEvent(Form, &Recorder::Throw);
    Form->Show();
    // The answer must be queued before the key press, since the message is shown and answered
    // while the key is being handled.
    Interaction.Answers.push_back(IDOK);
    QTest::keyClick(Form->Handle()->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Interaction.Messages[0].Text, QStringLiteral("Something broke."));
    // The mask keeps the icon bits of the message box flags and drops the button bits, so the
    // check holds whatever buttons are shown.
    EXPECT_EQ(Interaction.Messages[0].Flags & 0xF0, MB_ICONSTOP);
    Action->OnExecute = TNotifyEvent(Form, &Recorder::Execute);
    QTest::keyClick(Form->Handle()->windowHandle(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Form->Log, (std::vector<QString>{"execute"}));
}

// ---------------------------------------------------------------------------------------------
class MenuShortcutTest : public ActionTest {
protected:
    // Builds Top > Sub > Leaf with F3 on the leaf. All three log their names when clicked, so the
    // log shows the path a shortcut takes.
    void SetUp() override {
        ActionTest::SetUp();
        Menu = new TMainMenu(Form);
        Top = Item(Menu->Items(), "Top");
        Sub = Item(Top, "Sub");
        Leaf = Item(Sub, "Leaf");
        Leaf->SetShortCut(TextToShortCut(QStringLiteral("F3")));
        for (TMenuItem* i : {Top, Sub, Leaf})
            i->OnClick = TNotifyEvent(Form, &Recorder::MenuClick);
    }
    // The one string becomes both the name, which MenuClick logs, and the caption, which the menu
    // shows. A test may change the caption and still find the item in the log by its name.
    TMenuItem* Item(TMenuItem* Parent, const char* Name) {
        auto* i = new TMenuItem(Form);
        i->SetName(QLatin1String(Name));
        i->SetCaption(QLatin1String(Name));
        Parent->Add(i);
        return i;
    }
    TMainMenu* Menu;
    TMenuItem *Top, *Sub, *Leaf;
};

TEST_F(MenuShortcutTest, AMenuItemsShortcutRunsTheMenusAboveItOutermostFirstThenTheItem) {
    EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("F3"))));
    EXPECT_EQ(Form->Log, (std::vector<QString>{"Top", "Sub", "Leaf"}));
}

TEST_F(MenuShortcutTest, ADisabledItemOrMenuAboveItMakesTheShortcutDoNothing) {
    for (TMenuItem* disabled : {Leaf, Sub, Top}) {
        SCOPED_TRACE(disabled->Name().toStdString());
        Form->Log.clear();
        disabled->SetEnabled(false);
        // The shortcut still counts as handled although the leaf does not run. Only "Leaf" is
        // counted afterwards, so menus above the disabled one are free to log.
        EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QStringLiteral("F3"))));
        EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), QStringLiteral("Leaf")), 0);
        disabled->SetEnabled(true);
    }
}

TEST_F(MenuShortcutTest, AFormsMenuFreedElsewhereIsNoLongerAskedForShortcuts) {
    // A menu the form does not own, given as its Menu, then freed by its owner.
    auto* other = new TMainMenu(nullptr);
    auto* item = new TMenuItem(other);
    item->SetShortCut(TextToShortCut(QStringLiteral("F4")));
    Form->SetMenu(other);
    delete other;
    EXPECT_EQ(Form->Menu(), nullptr);
    Form->Show();
    // Under the sanitizer build, a key press reaching the freed menu is reported.
    QTest::keyClick(Form->Handle()->windowHandle(), Qt::Key_F4);
    QTest::keyClick(Form->Handle()->windowHandle(), Qt::Key_F3);
    EXPECT_EQ(Form->Log, (std::vector<QString>{"Top", "Sub", "Leaf"})) << "the form's own menu still works";
}

TEST_F(MenuShortcutTest, TheMenuReportsAChangeOfAnItemAtAnyDepth) {
    struct Listener : TObject {
        std::vector<std::pair<QString, bool>> Changes;
        void Changed(TObject*, TMenuItem* Source, bool Rebuild) {
            Changes.emplace_back(Source->Name(), Rebuild);
        }
    } listener;
    Menu->OnChange = TMenuChangeEvent(&listener, &Listener::Changed);
    Leaf->SetEnabled(false);
    Leaf->SetCaption(QStringLiteral("Other"));
    // The listener is a local and is gone before TearDown deletes the menu, so the event must be
    // unhooked first.
    Menu->OnChange = nullptr;
    ASSERT_EQ(listener.Changes.size(), 2u);
    // The flag tells the two changes apart: enabling or disabling gives false, a new caption gives
    // true.
    EXPECT_EQ(listener.Changes[0], std::make_pair(QStringLiteral("Leaf"), false));
    EXPECT_EQ(listener.Changes[1], std::make_pair(QStringLiteral("Leaf"), true));
}

TEST_F(MenuShortcutTest, MoreKeysChooseTheSameItemAndShowBesideItsFirst) {
    Leaf->SetSecondaryShortCuts(
        {TextToShortCut(QStringLiteral("Ctrl+H")), TextToShortCut(QStringLiteral("Ctrl+="))});
    for (const char* key : {"F3", "Ctrl+H", "Ctrl+="}) {
        SCOPED_TRACE(key);
        Form->Log.clear();
        EXPECT_TRUE(Form->IsShortCut(TextToShortCut(QLatin1String(key))));
        EXPECT_EQ(Form->Log, (std::vector<QString>{"Top", "Sub", "Leaf"}));
    }
    QMenu* menu = TMenu::CreateQtMenu(Sub, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    // The keys follow the caption after a tab, which Qt shows in the shortcut column.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Leaf\tF3, Ctrl+H, Ctrl+="));
    delete menu;
}

TEST_F(MenuShortcutTest, ASymbolsShortcutAnswersToItsKeyWithShiftALettersDoesNot) {
    // Ctrl++ is Ctrl, Shift and = on most layouts, and Qt reports that as Ctrl+Shift++; the
    // keypad's + comes without Shift.
    struct Case {
        const char* ShortCut;
        const char* Pressed;
        bool Runs;
    };
    const Case cases[] = {
        {"Ctrl++", "Ctrl++", true},        {"Ctrl++", "Ctrl+Shift++", true},
        {"Ctrl+-", "Ctrl+Shift+-", true},  {"Ctrl+S", "Ctrl+Shift+S", false},
        {"Ctrl+Shift+S", "Ctrl+S", false}, {"Ctrl+0", "Ctrl+Shift+0", false},
        {"Ctrl++", "Ctrl+Alt++", false},   {"F3", "Shift+F3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ShortCut) + " pressed as " + c.Pressed);
        Action->OnExecute = TNotifyEvent(Form, &Recorder::Execute);
        // Each case runs twice, once with the key on the menu item and once on the action. The
        // other one gets scNone, so it cannot answer in its place.
        for (bool menu : {true, false}) {
            Form->Log.clear();
            Leaf->SetShortCut(menu ? TextToShortCut(QLatin1String(c.ShortCut)) : scNone);
            Action->SetShortCut(menu ? scNone : TextToShortCut(QLatin1String(c.ShortCut)));
            Form->IsShortCut(TextToShortCut(QLatin1String(c.Pressed)));
            const QString ran = menu ? QStringLiteral("Leaf") : QStringLiteral("execute");
            EXPECT_EQ(std::count(Form->Log.begin(), Form->Log.end(), ran), c.Runs ? 1 : 0)
                << (menu ? "the menu item" : "the action");
        }
    }
}

TEST_F(MenuShortcutTest, ASubmenusEntriesAreMadeAfterItsOnClickAsItOpens) {
    // The item's OnClick may show or hide entries (the recent files, read anew each time).
    QMenu* top = TMenu::CreateQtMenu(Top, nullptr);
    // These changes come after the Qt menu was built, so the texts read below are right only if
    // the submenu is filled when it opens.
    Leaf->SetCaption(QStringLiteral("Changed"));
    auto* extra = Item(Sub, "Extra");
    extra->SetVisible(false);
    Sub->OnClick = TNotifyEvent(Form, &Recorder::MenuClick);
    QMenu* sub = top->actions()[0]->menu();
    ASSERT_NE(sub, nullptr);
    Form->Log.clear();
    Form->Show();
    top->popup(QPoint(0, 0));
    extra->SetVisible(true);
    sub->popup(QPoint(10, 10));
    EXPECT_EQ(Form->Log, (std::vector<QString>{"Sub"}));
    QStringList texts;
    for (QAction* a : sub->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Changed\tF3", "Extra"}));
    delete top;
}

// ---------------------------------------------------------------------------------------------
class Hooked : public TControl {
    DECLARE_MESSAGE_MAP
public:
    explicit Hooked(TComponent* Owner) : TControl(Owner, nullptr) {}
    std::vector<QString> Log;
    TWndMethod Old;
    void CMMouseEnter(TMessage& m) {
        Log.push_back(QStringLiteral("enter"));
        // A result other than 0 shows that the handler's value travels back through the hook to
        // Perform.
        m.Result = 7;
    }
    void Hook(TMessage& m) {
        Log.push_back(QStringLiteral("hook"));
        Old(m);
    }
};
BEGIN_MESSAGE_MAP(Hooked, TControl)
    MESSAGE_HANDLER(CM_MOUSEENTER, CMMouseEnter)
END_MESSAGE_MAP

TEST(MessageTest, PerformAndTheRealEventTakeTheSameRoadThroughAHookedWindowProc) {
    Hooked c(nullptr);
    // The old procedure must be saved before the hook replaces it; the other way round, Hook would
    // call itself without end.
    c.Old = c.WindowProc;
    c.WindowProc = TWndMethod(&c, &Hooked::Hook);
    EXPECT_EQ(c.Perform(CM_MOUSEENTER), 7);
    EXPECT_EQ(c.Perform(CM_MOUSELEAVE), 0) << "a message without a handler goes to the inherited dispatch";
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(c.Handle(), &enter);
    // Perform(CM_MOUSEENTER) gives "hook", "enter"; CM_MOUSELEAVE has no handler here and gives
    // "hook" alone; the Qt event gives "hook", "enter" again.
    EXPECT_EQ(c.Log, (std::vector<QString>{"hook", "enter", "hook", "hook", "enter"}));
    EXPECT_TRUE(c.WindowProc == TWndMethod(&c, &Hooked::Hook));
    EXPECT_FALSE(c.WindowProc == c.Old);
}

} // namespace
