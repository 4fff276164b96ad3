// The menu bar tool bar: its buttons follow the menu, its hooks on the menu and on the form chain
// and unchain soundly, it draws in the menu font and colours, and it loads from a description.

#include "components/kelMenuBar.h"
#include "platform/CoolBar.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Stands in for whoever else hooks a menu's OnChange or a control's window procedure.
class Listener : public TObject {
public:
    // Notes how many buttons the bar has at the moment of the call, which tells a test whether the
    // bar rebuilt before or after passing the change on. Without a bar the note is -1.
    void MenuChanged(TObject*, TMenuItem*, bool) {
        ++Changes;
        ButtonsSeen = Bar ? Bar->ButtonCount() : -1;
    }
    // The old procedure is kept before it is replaced, since WndProc hands each message on to it.
    // Whoever hooked the control earlier therefore still hears everything, after this listener.
    void Install(TControl* Control) {
        Hooked = Control;
        Old = Control->WindowProc;
        Control->WindowProc = TWndMethod(this, &Listener::WndProc);
    }
    // The notes are taken before the message goes down the chain. OnTopAtDestroy has to be read
    // during WM_DESTROY itself: it is true only if nobody who hooked the control later is still in
    // front of this listener.
    void WndProc(TMessage& Message) {
        if (Message.Msg == WM_NCACTIVATE) ++Activations;
        if (Message.Msg == WM_DESTROY) {
            ++Destroys;
            OnTopAtDestroy = Hooked->WindowProc == TWndMethod(this, &Listener::WndProc);
        }
        if (Old) Old(Message);
    }
    TKelMenuBar* Bar = nullptr;
    int Changes = 0;
    int ButtonsSeen = -1;
    TControl* Hooked = nullptr;
    TWndMethod Old;
    int Activations = 0;
    int Destroys = 0;
    bool OnTopAtDestroy = false;
};

// The darkest pixel of a button as painted: its caption's colour, the background being lighter.
int DarkestLightness(TToolButton* Button) {
    const QImage image = Button->Handle()->grab().toImage();
    int darkest = 255;
    // The search starts at 255, the highest lightness, so any darker pixel replaces it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, QColor(image.pixel(x, y)).lightness());
    return darkest;
}
} // namespace

// Gives each test a form with an empty main menu and a menu bar that are not yet connected. A test
// calls SetMenu itself, so it can first add items or put its own handler on the menu, and so
// decide what the bar finds when it hooks in.
class KelMenuBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(Application);
        Menu = new TMainMenu(Form);
        Bar = new TKelMenuBar(Form);
        Bar->SetParent(Form);
    }
    // The menu, the bar and the items from Add all have Form as their owner, so deleting the form
    // is the whole clean-up.
    void TearDown() override { delete Form; }

    // Without a second argument the item goes into the fixture's menu. Form owns the item even
    // when it is added to a menu that belongs to somebody else.
    TMenuItem* Add(const QString& Caption, TMenu* To = nullptr) {
        auto* item = new TMenuItem(Form);
        item->SetCaption(Caption);
        (To ? To : Menu)->Items()->Add(item);
        return item;
    }
    QStringList Captions() const {
        QStringList c;
        for (int i = 0; i < Bar->ButtonCount(); ++i)
            c << Bar->Buttons(i)->Caption();
        return c;
    }
    QStringList ItemCaptions(TMenu* Of) const {
        QStringList c;
        for (int i = 0; i < Of->Items()->Count(); ++i)
            c << Of->Items()->Items(i)->Caption();
        return c;
    }

    TForm* Form = nullptr;
    TMainMenu* Menu = nullptr;
    TKelMenuBar* Bar = nullptr;
};

TEST_F(KelMenuBarTest, ButtonsFollowTheTopLevelItemsAsTheyComeAndGo) {
    Bar->SetMenu(Menu);
    EXPECT_EQ(Bar->ButtonCount(), 0);
    for (const char* c : {"&File", "&Edit", "&View", "&Search", "&Help"})
        Add(QString::fromLatin1(c));
    EXPECT_EQ(Captions(), QStringList({"&File", "&Edit", "&View", "&Search", "&Help"}));

    Add(QStringLiteral("&Convert"));
    ASSERT_EQ(Bar->ButtonCount(), 6);
    // Kept to recognise the button object later: after one of six items is deleted, the sixth
    // button must be found at index 4, which shows that a button in front of it was removed.
    TToolButton* last = Bar->Buttons(5);

    // Surplus buttons go from the front and the rest are bound again by index.
    Menu->Items()->Delete(2);
    ASSERT_EQ(Bar->ButtonCount(), 5);
    EXPECT_EQ(Bar->Buttons(4), last);
    EXPECT_EQ(Captions(), ItemCaptions(Menu));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Bar->Buttons(i)->MenuItem(), Menu->Items()->Items(i));
        EXPECT_TRUE(Bar->Buttons(i)->Grouped());
    }

    // A hidden or disabled item keeps its button, so the indexes of the buttons and the items go
    // on matching. Each of the two properties must reach its own button without touching the other
    // property.
    Menu->Items()->Items(1)->SetVisible(false);
    Menu->Items()->Items(3)->SetEnabled(false);
    EXPECT_FALSE(Bar->Buttons(1)->Visible());
    EXPECT_TRUE(Bar->Buttons(1)->Enabled());
    EXPECT_FALSE(Bar->Buttons(3)->Enabled());
    EXPECT_TRUE(Bar->Buttons(3)->Visible());
}

TEST_F(KelMenuBarTest, AMenusOwnHandlerHearsEveryChangeOnceAfterTheBarHasRebuilt) {
    Listener listener;
    listener.Bar = Bar;
    // The handler is in place before SetMenu, so the bar finds it and has to call it on after its
    // own work.
    Menu->OnChange = TMenuChangeEvent(&listener, &Listener::MenuChanged);
    Bar->SetMenu(Menu);
    // Assigning the same menu again must not chain the bar behind itself.
    Bar->SetMenu(Menu);
    Add(QStringLiteral("&File"));
    EXPECT_EQ(listener.Changes, 1);
    // The handler sees 1 button, the one for the new item. Had it been called before the rebuild,
    // it would have seen 0.
    EXPECT_EQ(listener.ButtonsSeen, 1);
    Menu->Items()->Items(0)->SetCaption(QStringLiteral("&Datei"));
    EXPECT_EQ(listener.Changes, 2);
    EXPECT_EQ(Captions(), QStringList({"&Datei"}));
}

TEST_F(KelMenuBarTest, AnotherMenuGivesTheFirstItsHandlerBackAndChainsIntoTheSecond) {
    Listener first, second;
    Menu->OnChange = TMenuChangeEvent(&first, &Listener::MenuChanged);
    auto* other = new TMainMenu(Form);
    other->OnChange = TMenuChangeEvent(&second, &Listener::MenuChanged);
    Add(QStringLiteral("&File"));
    Add(QStringLiteral("&Two"), other);
    Add(QStringLiteral("&Three"), other);

    Bar->SetMenu(Menu);
    Bar->SetMenu(other);
    EXPECT_TRUE(Menu->OnChange == TMenuChangeEvent(&first, &Listener::MenuChanged));
    EXPECT_EQ(Captions(), QStringList({"&Two", "&Three"}));

    // The second listener already heard its menu being filled, so the count is taken here and just
    // the next change is measured.
    const int before = second.Changes;
    Add(QStringLiteral("&Four"), other);
    EXPECT_EQ(second.Changes, before + 1);
    EXPECT_EQ(Bar->ButtonCount(), 3);
    // The bar has let go of the first menu, so an item added there leaves the three buttons of the
    // second as they are.
    Add(QStringLiteral("&Ignored"));
    EXPECT_EQ(Bar->ButtonCount(), 3);
}

TEST_F(KelMenuBarTest, DestroyingTheMenuEmptiesTheBarWhoeverOwnsIt) {
    // Runs once with the menu owned by the bar's own form and once with a separate owner, because
    // the bar must drop its pointer in both cases.
    for (bool sameOwner : {true, false}) {
        SCOPED_TRACE(sameOwner ? "the menu belongs to the bar's form" : "the menu belongs to another owner");
        TComponent other(nullptr);
        auto* menu = new TMainMenu(sameOwner ? static_cast<TComponent*>(Form) : &other);
        Add(QStringLiteral("&File"), menu);
        Add(QStringLiteral("&Edit"), menu);
        Bar->SetMenu(menu);
        ASSERT_EQ(Bar->ButtonCount(), 2);
        delete menu;
        EXPECT_EQ(Bar->Menu(), nullptr);
        EXPECT_EQ(Bar->ButtonCount(), 0);
    }
}

TEST_F(KelMenuBarTest, AutoHideTakesTheNativeMenuBarFromTheFormThatOwnsTheMenu) {
    // A second form owns the menu, so that the owner of the menu and the form under the bar can be
    // told apart.
    TForm owner(nullptr);
    auto* menu = new TMainMenu(&owner);
    Add(QStringLiteral("&File"), menu);
    owner.SetMenu(menu);
    Form->SetMenu(Menu);

    Bar->SetAutoHideMenu(false);
    Bar->SetMenu(menu);
    EXPECT_EQ(owner.Menu(), menu);
    Bar->SetAutoHideMenu(true);
    // The menu's owner loses its bar, not the form the bar sits on.
    EXPECT_EQ(owner.Menu(), nullptr);
    EXPECT_EQ(Form->Menu(), Menu);
    // Switching auto-hide off again does not give the owner its menu back.
    Bar->SetAutoHideMenu(false);
    EXPECT_EQ(owner.Menu(), nullptr);
    // The bar lets go of the menu while it still exists; the local owner goes at the end of this
    // test, before TearDown deletes the bar's form.
    Bar->SetMenu(nullptr);
}

TEST_F(KelMenuBarTest, CaptionsTurnGreyWhileTheFormIsInactive) {
    Add(QStringLiteral("&File"));
    Bar->SetMenu(Menu);
    TToolButton* button = Bar->Buttons(0);
    const int grey = ColorToQColor(clGrayText).lightness();
    const int text = ColorToQColor(clMenuText).lightness();
    // The painted captions are compared with a tolerance of 25 on either side. Two such ranges
    // cover 50, so a gap of more than 60 keeps grey and text from passing for each other.
    ASSERT_GT(grey - text, 60);

    // The message goes to the form, not to the bar, so the bar can react only through its hook on
    // the form's window procedure.
    Form->Perform(WM_NCACTIVATE, WA_INACTIVE);
    EXPECT_EQ(Bar->Font()->Color(), clGrayText);
    EXPECT_NEAR(DarkestLightness(button), grey, 25);
    Form->Perform(WM_NCACTIVATE, WA_ACTIVE);
    EXPECT_EQ(Bar->Font()->Color(), clMenuText);
    EXPECT_NEAR(DarkestLightness(button), text, 25);

    // Taking the menu font again looks at the form: this one is not active. With no form above
    // the bar the captions are menu text.
    Bar->Perform(CM_WININICHANGE, SPI_SETNONCLIENTMETRICS);
    EXPECT_EQ(Bar->Font()->Color(), clGrayText);
    Bar->SetParent(nullptr);
    Bar->Perform(CM_WININICHANGE, SPI_SETNONCLIENTMETRICS);
    EXPECT_EQ(Bar->Font()->Color(), clMenuText);
}

TEST_F(KelMenuBarTest, AChangeOfTheMenuFontIsTakenUpAndOtherSettingChangesAreNot) {
    Add(QStringLiteral("&Search"));
    Bar->SetMenu(Menu);
    // A height the menu font would not have serves as a marker: it survives as long as the bar
    // does not take the system font again.
    Bar->Font()->SetHeight(-30);
    Bar->Perform(CM_WININICHANGE, 0x0014); // the desktop wallpaper
    EXPECT_EQ(Bar->Font()->Height(), -30);

    // The system's fonts change: the application font, and with it the menus'.
    const QFont savedApp = QApplication::font();
    // Both fonts are saved because the one for QMenu is set apart from the application's. It is
    // restored last, since setting the application font without a class name discards the fonts
    // set for single classes.
    const QFont savedMenu = QApplication::font("QMenu");
    QFont small = savedApp;
    small.setPixelSize(9);
    QApplication::setFont(small);
    // A negative height is the character height in pixels, so a pixel size of 9 is expected as -9,
    // and 23 as -23.
    EXPECT_EQ(Bar->Font()->Height(), -9);
    const int narrow = Bar->Buttons(0)->Width();
    QFont large = savedApp;
    large.setPixelSize(23);
    QApplication::setFont(large);
    EXPECT_EQ(Bar->Font()->Height(), -23);
    EXPECT_GT(Bar->Buttons(0)->Width(), narrow);
    QApplication::setFont(savedApp);
    QApplication::setFont(savedMenu, "QMenu");
}

TEST_F(KelMenuBarTest, AHookChainedOverTheBarStaysIntactWhenTheBarMoves) {
    Add(QStringLiteral("&File"));
    Bar->SetMenu(Menu);
    Listener later;
    // Installed after the bar's hook, the listener stands in front of it and holds the bar's
    // procedure as its Old. Taking the bar's hook out by putting back the earlier procedure would
    // cut the listener off.
    later.Install(Form);
    auto* scroller = new TPageScroller(Form);
    scroller->SetParent(Form);

    // The parent changes but the form above stays the same. A second hook on that form would make
    // messages pass through the chain more than once, which the activation counts below would
    // show.
    Bar->SetParent(scroller);
    ASSERT_TRUE(Form->WindowProc == TWndMethod(&later, &Listener::WndProc));
    // Each message runs through the chain once, and still reaches the bar.
    Form->Perform(WM_NCACTIVATE, WA_INACTIVE);
    EXPECT_EQ(later.Activations, 1);
    EXPECT_EQ(Bar->Font()->Color(), clGrayText);
    Form->Perform(WM_NCACTIVATE, WA_ACTIVE);
    EXPECT_EQ(later.Activations, 2);
    EXPECT_EQ(Bar->Font()->Color(), clMenuText);
}

TEST_F(KelMenuBarTest, TheFormHearsItsDestructionAfterTheBarHasUnhooked) {
    Listener earlier;
    auto* form = new TForm(nullptr);
    // The listener hooks in before the bar exists, so the bar's hook ends up in front of it. When
    // the form is deleted, the bar must have taken its hook out before WM_DESTROY arrives, leaving
    // the listener on top again.
    earlier.Install(form);
    auto* bar = new TKelMenuBar(form);
    bar->SetParent(form);
    EXPECT_FALSE(form->WindowProc == TWndMethod(&earlier, &Listener::WndProc));
    delete form;
    EXPECT_EQ(earlier.Destroys, 1);
    EXPECT_TRUE(earlier.OnTopAtDestroy);
}

// ---------------------------------------------------------------------------------------------
// Loading from a form description.

namespace {
// The bar comes before the menu it names, and its description sets a font of its own.
const QString BarBeforeMenu = QStringLiteral("object Form1: TForm\n"
                                             "  Menu = MainMenu1\n"
                                             "  object KelMenuBar1: TKelMenuBar\n"
                                             "    Font.Height = -40\n"
                                             "    ParentFont = False\n"
                                             "    Menu = MainMenu1\n"
                                             "  end\n"
                                             "  object MainMenu1: TMainMenu\n"
                                             "    object File1: TMenuItem\n"
                                             "      Caption = '&File'\n"
                                             "      object New1: TMenuItem\n"
                                             "        Caption = '&New'\n"
                                             "      end\n"
                                             "    end\n"
                                             "    object Help1: TMenuItem\n"
                                             "      Caption = '&Help'\n"
                                             "    end\n"
                                             "  end\n"
                                             "end\n");

class TMenuForm : public TForm {
    DECLARE_CLASSINFO
public:
    using TForm::TForm;
};

const TClassInfo& TMenuForm::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TMenuForm>("TMenuForm", &TForm::StaticClassInfo()).Build();
    return info;
}

// The caller owns the form. It is a TMenuForm although the text names TForm, as the description is
// read into an object that already exists.
std::unique_ptr<TForm> ReadForm(const QString& Text) {
    auto form = std::make_unique<TMenuForm>(nullptr);
    ReadComponentText(form.get(), Text, QStringLiteral("test.dfm"));
    return form;
}

// The result is null if the form has no component of that name or it is of another class, so the
// tests assert it before using the bar.
TKelMenuBar* BarOf(TForm* Form) {
    return dynamic_cast<TKelMenuBar*>(Form->FindComponent(QStringLiteral("KelMenuBar1")));
}
} // namespace

TEST(KelMenuBarLoading, AMenuNamedBeforeItExistsIsTakenUpOnceLoaded) {
    auto form = ReadForm(BarBeforeMenu);
    TKelMenuBar* bar = BarOf(form.get());
    ASSERT_TRUE(bar);
    auto* menu = dynamic_cast<TMainMenu*>(form->FindComponent(QStringLiteral("MainMenu1")));
    EXPECT_EQ(bar->Menu(), menu);
    // Two buttons for File and Help: New lies one level down, inside File, and gets none.
    ASSERT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->Buttons(0)->Caption(), QStringLiteral("&File"));
    EXPECT_EQ(bar->Buttons(1)->Caption(), QStringLiteral("&Help"));
    // Auto-hide acts once loaded, after the form's own Menu was set from the description.
    EXPECT_EQ(form->Menu(), nullptr);
    // The described font gives way to the system menu font.
    EXPECT_NE(bar->Font()->Height(), -40);
    EXPECT_EQ(bar->Font()->Name(), QApplication::font("QMenu").family());
}

TEST(KelMenuBarLoading, NoToolButtonIsWrittenAndReadingTheTextBackBuildsTheSameBar) {
    auto form = ReadForm(BarBeforeMenu);
    // The buttons are made from the menu, so the text must leave them out. If they were written,
    // reading it back could give the bar described buttons besides those it builds itself.
    const QString written = WriteComponentText(form.get());
    EXPECT_TRUE(written.contains(QStringLiteral("object KelMenuBar1: TKelMenuBar")));
    EXPECT_TRUE(written.contains(QStringLiteral("Menu = MainMenu1")));
    EXPECT_FALSE(written.contains(QStringLiteral("TToolButton")));
    EXPECT_FALSE(written.contains(QStringLiteral("EdgeBorders")));

    auto again = ReadForm(written);
    TKelMenuBar* bar = BarOf(again.get());
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->Buttons(1)->Caption(), QStringLiteral("&Help"));
    // Writing the second form must give the very same text, so a property lost or added on the way
    // through would show here even without a check of its own.
    EXPECT_EQ(WriteComponentText(again.get()), written);
}
