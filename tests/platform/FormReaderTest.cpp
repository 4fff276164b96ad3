/*
 * Checks that textual form descriptions turn into component trees and back again, using googletest
 * and a few small component classes. Each class publishes its members through a static TClassInfo,
 * which holds the getters, setters, defaults, fields and handlers that reading and writing work
 * through. The fixture registers classes by name, then a test fills a form from text and looks at
 * the objects, at the text written from them, or at the EReadError raised. Controls record what
 * they see while they are being read. LoadedOrder is shared by all the tests and has to be emptied
 * before each one.
 */
#include "platform/FormReader.h"
#include "platform/FormWriter.h"

#include "platform/Classes.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

// A small component family of the test's own, shaped like the real one: controls with parents
// and children, a container with a collection of bands, a menu without a parent, and a form that
// publishes fields and handlers.
namespace {

enum class TTestAlign { alNone, alTop, alClient };
enum class TTestFontStyle { fsBold, fsItalic, fsUnderline };
enum class TTestAnchor { akLeft, akTop, akRight, akBottom };
using TTestFontStyles = TSet<TTestFontStyle>;
using TTestAnchors = TSet<TTestAnchor>;

} // namespace

// The names are matched to the enumerators by position, so the two lists must keep the same order
// and length. An enumerator inserted before alTop without its name here would make alTop read and
// write under the wrong word.
DECLARE_ENUM_NAMES(TTestAlign, "alNone", "alTop", "alClient")
DECLARE_ENUM_NAMES(TTestFontStyle, "fsBold", "fsItalic", "fsUnderline")
DECLARE_ENUM_NAMES(TTestAnchor, "akLeft", "akTop", "akRight", "akBottom")

namespace {

// Names of the components whose Loaded ran, in order.
QStringList LoadedOrder;

// A nested object, not a component: it has no owner and no entry of its own in a description. Text
// reaches its members by a path through the control, as in Font.Name or Font.Style.
class TTestFont : public TPersistent {
public:
    int Height() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }
    QString Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    TTestFontStyles Style() const { return FStyle; }
    void SetStyle(TTestFontStyles Value) { FStyle = Value; }
    DECLARE_CLASSINFO

private:
    // The starting values here repeat the defaults in StaticClassInfo. The writer leaves out a
    // property that equals its default, so reading the text back relies on a new object already
    // holding that value.
    int FHeight = 0;
    QString FName = QStringLiteral("MS Sans Serif");
    TTestFontStyles FStyle;
};

// Leaves HasParent as TComponent has it and never takes part in FControls. The form finds it only
// by ownership, which makes it the test case for components outside the control tree.
class TTestMenu : public TComponent {
public:
    using TComponent::TComponent;
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    DECLARE_CLASSINFO

private:
    QString FCaption;
};

// Keeps two relations apart: the owner, managed by TComponent, and the parent, kept in FParent and
// FControls. In a tree that was read, the form owns every component, while a button on a panel has
// the panel as its parent.
class TTestControl : public TComponent {
public:
    explicit TTestControl(TComponent* AOwner) : TComponent(AOwner) {}
    // Cuts the links in both directions. Children lose their pointer to this control, and the
    // parent's list loses this control. Whichever of the two dies first, the other's destructor
    // then finds no pointer to a destroyed object.
    ~TTestControl() override {
        for (TTestControl* c : FControls)
            c->FParent = nullptr;
        if (FParent) std::erase(FParent->FControls, this);
    }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* Value) override {
        // A null value, or a component that is not a TTestControl, ends up as no parent, and
        // nothing is appended. Otherwise the control goes to the end of the list, so FControls
        // keeps the order of attachment, which GetChildren passes on.
        FParent = dynamic_cast<TTestControl*>(Value);
        if (FParent) FParent->FControls.push_back(this);
    }
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
        // Children owned by something other than Root are passed over, so they do not become part
        // of the description of Root.
        for (TTestControl* c : FControls)
            if (c->Owner() == Root) Proc(c);
    }

    int Left() const { return FLeft; }
    void SetLeft(int Value) { FLeft = Value; }
    int Width() const { return FWidth; }
    void SetWidth(int Value) {
        // Throws before the assignment, so the former width stays in place. The error test sets -5
        // to see that an exception from a setter comes out as a read error with the line and the
        // path Form1.Width.
        if (Value < 0) throw EInvalidOperation(QStringLiteral("A width cannot be negative"));
        FWidth = Value;
    }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value) {
        // Besides storing the text, the setter notes whether the parent was already known and
        // which state flags were set at that moment. A description must therefore assign Caption
        // before these two members tell anything about reading.
        FCaption = Value;
        SeenParentWhileReading = FParent != nullptr;
        SeenStateWhileReading = ComponentState();
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TTestAlign Align() const { return FAlign; }
    void SetAlign(TTestAlign Value) { FAlign = Value; }
    TTestAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TTestAnchors Value) { FAnchors = Value; }
    QStringList Lines() const { return FLines; }
    void SetLines(const QStringList& Value) { FLines = Value; }
    // There is a getter but no setter, so a description can change the font's properties but not
    // replace the font. That is why Font = 1 must fail with the message that the property holds an
    // object.
    TTestFont* Font() const { return FFont.get(); }
    TTestControl* Buddy() const { return FBuddy; }
    void SetBuddy(TTestControl* Value) { FBuddy = Value; }
    TTestMenu* Menu() const { return FMenu; }
    void SetMenu(TTestMenu* Value) { FMenu = Value; }
    TTestControl* Parent() const { return FParent; }

    void Loaded() override {
        // All the notes are taken before the inherited call, so they show the component as it was
        // on entry. The buddy's Left is copied as a number, because the test wants its value at
        // this moment and not a later one; -1 stands for no buddy.
        LoadedOrder << Name();
        StateInLoaded = ComponentState();
        BuddyInLoaded = FBuddy;
        BuddyLeftInLoaded = FBuddy ? FBuddy->Left() : -1;
        TComponent::Loaded();
    }

    // Public and without accessors, because the class info takes the address of the member itself.
    TNotifyEvent OnClick;
    bool SeenParentWhileReading = false;
    TComponentState SeenStateWhileReading;
    TComponentState StateInLoaded;
    TTestControl* BuddyInLoaded = nullptr;
    int BuddyLeftInLoaded = -1;
    DECLARE_CLASSINFO

protected:
    // Protected because TTestContainer replaces the value in its constructor. It must agree with
    // the default that the class info of TTestControl gives for Anchors.
    TTestAnchors FAnchors{TTestAnchor::akLeft, TTestAnchor::akTop};

private:
    TTestControl* FParent = nullptr;
    std::vector<TTestControl*> FControls;
    int FLeft = 0;
    int FWidth = 0;
    QString FCaption;
    bool FVisible = true;
    TTestAlign FAlign = TTestAlign::alNone;
    QStringList FLines;
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
    // Buddy and menu are plain references to components owned elsewhere, here by the form. The
    // control never deletes them.
    TTestControl* FBuddy = nullptr;
    TTestMenu* FMenu = nullptr;
};

// An item has no name that others could refer to, but it can itself refer to a component. In the
// full form the first band points to Button1, which the form owns and the band does not.
class TTestBand : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    TTestControl* Control() const { return FControl; }
    void SetControl(TTestControl* Value) { FControl = Value; }
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int Value) { FMinHeight = Value; }
    DECLARE_CLASSINFO

private:
    TTestControl* FControl = nullptr;
    int FMinHeight = 0;
};

class TTestBands : public TCollection {
public:
    // The lambda is how the base class makes a new item. As it returns a TTestBand, the
    // static_cast in Items holds for the items made this way.
    explicit TTestBands(TPersistent* Owner)
        : TCollection(Owner, TTestBand::StaticClassInfo(), [](TCollection* c) { return new TTestBand(c); }) {}
    TTestBand* Items(int Index) const { return static_cast<TTestBand*>(TCollection::Items(Index)); }
};

// Publishes Anchors again with an empty default, as a tool bar does with its edges.
class TTestContainer : public TTestControl {
public:
    // Runs after the base has set [akLeft, akTop] and empties the set, to match the empty default
    // that this class publishes for Anchors.
    explicit TTestContainer(TComponent* AOwner) : TTestControl(AOwner) { FAnchors = {}; }
    TTestBands* Bands() const { return FBands.get(); }
    DECLARE_CLASSINFO

private:
    std::unique_ptr<TTestBands> FBands = std::make_unique<TTestBands>(this);
};

// The root of the trees in these tests. Its class info ties component names in the text to the
// pointers below, and handler names to its methods.
class TTestForm : public TTestContainer {
public:
    // Without an owner the form belongs to the test, which can keep it on the stack or in a
    // unique_ptr.
    TTestForm() : TTestContainer(nullptr) {}
    explicit TTestForm(TComponent* AOwner) : TTestContainer(AOwner) {}

    // The components the form owns that have no parent, or that the form itself holds.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
        // Goes through the owned components and not through FControls, since a menu would not be
        // found there. A button on Panel1 is also owned by the form but is skipped, because its
        // parent is neither null nor the form. Panel1 passes it on in its own GetChildren, so it
        // is written once.
        for (int i = 0; i < ComponentCount(); ++i) {
            TComponent* c = Components(i);
            if (!c->HasParent() || c->GetParentComponent() == this || !c->GetParentComponent()) Proc(c);
        }
    }
    void FormCreate(TObject* Sender) { CreatedBy = Sender; }
    void Button1Click(TObject* Sender) { ClickedBy = Sender; }
    // Published with an int instead of a sender, so that binding it to OnClick has to fail with
    // the message about wrong parameters. The name is found; only the signature does not fit.
    void Resize(int) {}

    TNotifyEvent OnCreate;
    // These pointers are filled through the Field entries when a component of that name is read,
    // and stay null if the description has none. A component of another type under such a name is
    // an error, as with a TTestMenu called Button1.
    TTestContainer* Panel1 = nullptr;
    TTestControl* Button1 = nullptr;
    TTestControl* Edit1 = nullptr;
    TTestMenu* MainMenu1 = nullptr;
    TObject* CreatedBy = nullptr;
    TObject* ClickedBy = nullptr;
    DECLARE_CLASSINFO
};

// Adds nothing to its class info, so properties such as Left and Caption have to be found through
// the ancestors. It also gives the root checks a class that is below TTestForm.
class TTestDerivedForm : public TTestForm {
public:
    using TTestForm::TTestForm;
    DECLARE_CLASSINFO
};

// Its class info lacks Creatable although the class is registered. Text that names it therefore
// passes the lookup by name and fails at the next step, with a different message from that for an
// unknown class.
class TTestAbstract : public TComponent {
public:
    using TComponent::TComponent;
    DECLARE_CLASSINFO
};

const TClassInfo& TTestFont::StaticClassInfo() {
    // A static inside the function is built on the first call, and later calls return the same
    // object. The ancestor's info is fetched by a call as well, so it exists by the time this one
    // is built, whatever the order of use.
    static const TClassInfo info =
        TClassBuilder<TTestFont>("TTestFont", &TPersistent::StaticClassInfo())
            .Prop<int>("Height", &TTestFont::Height, &TTestFont::SetHeight, 0)
            .Prop<QString>("Name", &TTestFont::Name, &TTestFont::SetName, QStringLiteral("MS Sans Serif"))
            .Prop<TTestFontStyles>("Style", &TTestFont::Style, &TTestFont::SetStyle, {})
            .Build();
    return info;
}

const TClassInfo& TTestMenu::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestMenu>("TTestMenu", &TComponent::StaticClassInfo())
            .Creatable()
            .Prop<QString>("Caption", &TTestMenu::Caption, &TTestMenu::SetCaption, QString())
            .Build();
    return info;
}

const TClassInfo& TTestControl::StaticClassInfo() {
    using C = TTestControl;
    // Entries come in the order in which the writer puts properties out. The defaults repeat the
    // initial values of the members: Visible starts as true, so only False needs writing. If the
    // two differed, a property left out of the text would come back with another value. Buddy and
    // Menu are references, which stand in the text as component names.
    static const TClassInfo info = TClassBuilder<C>("TTestControl", &TComponent::StaticClassInfo())
                                       .Creatable()
                                       .Prop<int>("Left", &C::Left, &C::SetLeft, 0)
                                       .Prop<QString>("Caption", &C::Caption, &C::SetCaption, QString())
                                       .Prop<bool>("Visible", &C::Visible, &C::SetVisible, true)
                                       .Prop<TTestAlign>("Align", &C::Align, &C::SetAlign, TTestAlign::alNone)
                                       .Prop<TTestAnchors>("Anchors", &C::Anchors, &C::SetAnchors,
                                                           {TTestAnchor::akLeft, TTestAnchor::akTop})
                                       .Prop<int>("Width", &C::Width, &C::SetWidth, 0)
                                       .Prop<QStringList>("Lines", &C::Lines, &C::SetLines, QStringList())
                                       .Object<TTestFont>("Font", &C::Font)
                                       .Ref<TTestControl>("Buddy", &C::Buddy, &C::SetBuddy)
                                       .Ref<TTestMenu>("Menu", &C::Menu, &C::SetMenu)
                                       .Event("OnClick", &C::OnClick)
                                       .Build();
    return info;
}

const TClassInfo& TTestBand::StaticClassInfo() {
    // Not marked Creatable: bands are made by the function that TTestBands hands to its base, and
    // the text says only item, without a class.
    static const TClassInfo info =
        TClassBuilder<TTestBand>("TTestBand", &TCollectionItem::StaticClassInfo())
            .Ref<TTestControl>("Control", &TTestBand::Control, &TTestBand::SetControl)
            .Prop<int>("MinHeight", &TTestBand::MinHeight, &TTestBand::SetMinHeight, 0)
            .Build();
    return info;
}

const TClassInfo& TTestContainer::StaticClassInfo() {
    using C = TTestContainer;
    // Publishes Anchors a second time, and this entry must win over the inherited one. With the
    // inherited default, an empty set on a container would be written and [akLeft, akTop] left
    // out, and the latter would read back as empty.
    static const TClassInfo info = TClassBuilder<C>("TTestContainer", &TTestControl::StaticClassInfo())
                                       .Creatable()
                                       .Prop<TTestAnchors>("Anchors", &C::Anchors, &C::SetAnchors, {})
                                       .Object<TTestBands>("Bands", &C::Bands)
                                       .Build();
    return info;
}

const TClassInfo& TTestForm::StaticClassInfo() {
    using C = TTestForm;
    // Not marked Creatable, since the tests make the form themselves and reading fills an existing
    // root. The strings given for fields and methods are the names a description uses.
    static const TClassInfo info = TClassBuilder<C>("TTestForm", &TTestContainer::StaticClassInfo())
                                       .Event("OnCreate", &C::OnCreate)
                                       .Field("Panel1", &C::Panel1)
                                       .Field("Button1", &C::Button1)
                                       .Field("Edit1", &C::Edit1)
                                       .Field("MainMenu1", &C::MainMenu1)
                                       .Method("FormCreate", &C::FormCreate)
                                       .Method("Button1Click", &C::Button1Click)
                                       .Method("Resize", &C::Resize)
                                       .Build();
    return info;
}

const TClassInfo& TTestDerivedForm::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestDerivedForm>("TTestDerivedForm", &TTestForm::StaticClassInfo()).Build();
    return info;
}

const TClassInfo& TTestAbstract::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TTestAbstract>("TTestAbstract", &TComponent::StaticClassInfo()).Build();
    return info;
}

class FormReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test in the same process, so the same class info is registered many
        // times over and RegisterClass has to accept that.
        for (const TClassInfo* c : {&TTestMenu::StaticClassInfo(), &TTestControl::StaticClassInfo(),
                                    &TTestContainer::StaticClassInfo(), &TTestForm::StaticClassInfo(),
                                    &TTestAbstract::StaticClassInfo()})
            RegisterClass(*c);
        // The list outlives a single test, and names left from an earlier one would spoil the
        // comparison of the order.
        LoadedOrder.clear();
    }
    // The file name passed here only labels error messages; no file is opened. If reading throws,
    // the unique_ptr destroys the partly filled form on the way out, so a caller gets either a
    // complete form or the exception.
    static std::unique_ptr<TTestForm> Read(const QString& Text) {
        auto form = std::make_unique<TTestForm>();
        ReadComponentText(form.get(), Text, QStringLiteral("test.dfm"));
        return form;
    }
};

void ExpectFullForm(TTestForm& f) {
    EXPECT_EQ(f.Name(), "Form1");
    EXPECT_EQ(f.Left(), 200);
    EXPECT_EQ(f.Caption(), "Scribora");
    EXPECT_EQ(f.Font()->Height(), -11);
    EXPECT_EQ(f.Font()->Style(), (TTestFontStyles{TTestFontStyle::fsBold, TTestFontStyle::fsItalic}));
    EXPECT_EQ(f.OnCreate, TNotifyEvent(&f, &TTestForm::FormCreate));
    // The checks below follow these pointers, so a missing component has to end the function here.
    // ASSERT returns from this helper only, which is why it returns void, and the calling test
    // carries on.
    ASSERT_TRUE(f.MainMenu1 && f.Panel1 && f.Button1 && f.Edit1);
    // The form owns all four, Button1 included, although the parent of Button1 is Panel1.
    EXPECT_EQ(f.ComponentCount(), 4);
    EXPECT_EQ(f.MainMenu1->Tag(), 3);
    EXPECT_EQ(f.MainMenu1->Caption(), QStringLiteral(u"Файл"));
    EXPECT_EQ(f.Panel1->Align(), TTestAlign::alTop);
    EXPECT_EQ(f.Panel1->Anchors(), TTestAnchors{TTestAnchor::akRight});
    EXPECT_EQ(f.Panel1->Parent(), &f);
    ASSERT_EQ(f.Panel1->Bands()->Count(), 2);
    EXPECT_EQ(f.Panel1->Bands()->Items(0)->Control(), f.Button1);
    EXPECT_EQ(f.Panel1->Bands()->Items(0)->MinHeight(), 22);
    // The second band has no control, and it must stay null and not take over Button1 from the
    // band before it.
    EXPECT_EQ(f.Panel1->Bands()->Items(1)->Control(), nullptr);
    EXPECT_EQ(f.Panel1->Bands()->Items(1)->MinHeight(), 31);
    EXPECT_EQ(f.Button1->Parent(), f.Panel1);
    EXPECT_EQ(f.Button1->Caption(), "It's\r\ndone");
    EXPECT_FALSE(f.Button1->Visible());
    // A new control starts with [akLeft, akTop], so an empty set proves that the value read
    // replaces the old one and is not added to it.
    EXPECT_TRUE(f.Button1->Anchors().Empty());
    EXPECT_EQ(f.Button1->Lines(), QStringList({"one", "two"}));
    EXPECT_EQ(f.Button1->Buddy(), f.Edit1);
    EXPECT_EQ(f.Button1->Menu(), f.MainMenu1);
    EXPECT_EQ(f.Button1->OnClick, TNotifyEvent(&f, &TTestForm::Button1Click));
    EXPECT_EQ(f.Edit1->Left(), 8);
    EXPECT_EQ(f.Edit1->Font()->Name(), "Courier");
    // The form's font has the height -11, yet here it is still 0: each control has a font of its
    // own, and nothing is passed down from the parent.
    EXPECT_EQ(f.Edit1->Font()->Height(), 0);
    EXPECT_TRUE(f.Edit1->Visible());
}

// full-form/input.dfm has everything the format has, spelled loosely: comments, a string joined
// across lines, raw Cyrillic, a forward reference, a collection. full-form/expected.dfm is what
// the writer makes of it: defaults left out, declaration order, every non-ASCII character as a
// code.
TEST_F(FormReaderTest, ReadWriteReadWriteGivesTheSameTextAndTheSameTree) {
    const QString FullForm = TestDataText(QStringLiteral("full-form/input.dfm"));
    const QString FullFormWritten = TestDataText(QStringLiteral("full-form/expected.dfm"));
    // The comparisons below need both texts, so the test stops if either is empty.
    ASSERT_FALSE(FullForm.isEmpty() || FullFormWritten.isEmpty());
    auto first = Read(FullForm);
    {
        // The same checks run twice on different trees, and the trace tells in which pass one
        // failed.
        SCOPED_TRACE("read from the hand-written text");
        ExpectFullForm(*first);
    }
    const QString written = WriteComponentText(first.get());
    EXPECT_EQ(written, FullFormWritten);

    // The second pass starts from the writer's own output. It must give an equal tree and then
    // exactly the same text, so that reading and writing a form again changes nothing further.
    auto second = Read(written);
    {
        SCOPED_TRACE("read back from the written text");
        ExpectFullForm(*second);
    }
    EXPECT_EQ(WriteComponentText(second.get()), written);
}

TEST_F(FormReaderTest, LoadedRunsAfterEveryPropertyAndReferenceWithTheRootLast) {
    // Button1 names Edit1 before Edit1 exists, and Edit1's Left comes after Button1 is done.
    auto f = Read("object Form1: TTestForm\n"
                  "  object Panel1: TTestContainer\n"
                  "    object Button1: TTestControl\n"
                  "      Caption = 'b'\n"
                  "      Buddy = Edit1\n"
                  "    end\n"
                  "    object Edit1: TTestControl\n"
                  "      Left = 42\n"
                  "    end\n"
                  "  end\n"
                  "end\n");
    // This is the order in which the objects begin in the text, with the root moved to the end.
    // The order of their end lines would have been Button1, Edit1, Panel1, Form1.
    EXPECT_EQ(LoadedOrder, QStringList({"Panel1", "Button1", "Edit1", "Form1"}));
    EXPECT_EQ(f->Button1->BuddyInLoaded, f->Edit1);
    // A value of 0 here would mean that Loaded of Button1 ran before Left of Edit1 was assigned,
    // even though the reference was already in place.
    EXPECT_EQ(f->Button1->BuddyLeftInLoaded, 42);
    // While Loaded runs, the two flags differ: reading is over, but the component still counts as
    // loading.
    EXPECT_TRUE(f->Button1->StateInLoaded.Contains(csLoading));
    EXPECT_FALSE(f->Button1->StateInLoaded.Contains(csReading));

    // Taken by the setter of Caption: the parent is linked before the properties are assigned, and
    // both flags are set at that time.
    EXPECT_TRUE(f->Button1->SeenParentWhileReading);
    EXPECT_TRUE(f->Button1->SeenStateWhileReading.Contains(csLoading));
    EXPECT_TRUE(f->Button1->SeenStateWhileReading.Contains(csReading));

    // The casts give the braced list a single element type; the form, the container and the
    // controls have different pointer types, from which none could be deduced.
    for (TComponent* c : {static_cast<TComponent*>(f.get()), static_cast<TComponent*>(f->Panel1),
                          static_cast<TComponent*>(f->Button1), static_cast<TComponent*>(f->Edit1)}) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_FALSE(c->ComponentState().Contains(csLoading));
        EXPECT_FALSE(c->ComponentState().Contains(csReading));
    }
}

TEST_F(FormReaderTest, EventsAreBoundToTheRootsMethodByNameAndWrittenBackByName) {
    auto f = Read("object Form1: TTestForm\n"
                  "  OnCreate = FormCreate\n"
                  "  object Button1: TTestControl\n"
                  "    OnClick = button1click\n" // names match regardless of case, as identifiers do
                  "  end\n"
                  "end\n");
    ASSERT_TRUE(f->Button1->OnClick);
    // Calling through the event proves that both halves were bound, the method and the object,
    // since the handler leaves the sender in a member of this very form.
    f->Button1->OnClick(f->Button1);
    EXPECT_EQ(f->ClickedBy, f->Button1);
    f->OnCreate(f.get());
    EXPECT_EQ(f->CreatedBy, f.get());

    // The text read had button1click, but the name comes out as the class info spells it. Four
    // spaces place the property one level below the object line of Button1.
    EXPECT_TRUE(WriteComponentText(f.get()).contains("    OnClick = Button1Click\n"));
    // A handler of some other object is no part of the form's description.
    TTestForm other;
    // The other form has the same class and the same method, so only the object differs. A
    // comparison by method alone would still write the handler.
    f->Button1->OnClick = TNotifyEvent(&other, &TTestForm::Button1Click);
    EXPECT_FALSE(WriteComponentText(f.get()).contains("OnClick"));
}

TEST_F(FormReaderTest, StringsAreWrittenSoThatTheyReadBackExactly) {
    struct Case {
        QString Value;
        QString Written; // empty: only the round trip is checked
    };
    // Printable ASCII goes between quotes, with a quote doubled: a value of two quotes becomes
    // four, and six with the enclosing pair. Other characters become decimal codes, one for each
    // UTF-16 unit, so U+1F600 is written as the pair 55357 and 56832. Working by units is also
    // what lets half a pair survive.
    const Case cases[] = {
        {QString(), "''"},
        {"It's", "'It''s'"},
        {"''", "''''''"},
        {QStringLiteral(u"Привет"), "#1055#1088#1080#1074#1077#1090"},
        {QStringLiteral(u"Файл: ok"), "#1060#1072#1081#1083': ok'"},
        {"a\r\nb\tc", "'a'#13#10'b'#9'c'"},
        {QString(QChar(0)) + "x", "#0'x'"},
        {QStringLiteral(u"\U0001F600"), "#55357#56832"},
        {"\x7f~", "#127'~'"},
        {"#1 + 'x' // not a comment", ""},
        {QString(QChar(0xD800)), "#55296"}, // a lone surrogate survives too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        TTestForm f;
        f.SetName("F");
        f.Font()->SetName(c.Value); // the font name's default is not empty, so "" is written too
        const QString text = WriteComponentText(&f);
        if (!c.Written.isEmpty()) {
            // The line break at the end of the expected text makes the match cover the whole
            // value, so extra characters after it would be noticed.
            EXPECT_TRUE(text.contains("  Font.Name = " + c.Written + "\n")) << text.toStdString();
        }
        auto back = Read(text);
        EXPECT_EQ(back->Font()->Name(), c.Value);
    }
}

TEST_F(FormReaderTest, StringLiteralsJoinAndDecodeCharacterCodes) {
    // Covers forms that the reader accepts but the writer does not produce. A plus joins across a
    // line break, while quoted parts and codes that touch need none. #$41 is hexadecimal for 65,
    // the letter A. #128512 is a whole code point beyond 16 bits and becomes a surrogate pair. Two
    // slashes inside quotes do not begin a comment.
    const std::pair<QString, QString> cases[] = {
        {"'Scr' + 'ibora'", "Scribora"},
        {"'a' +\n    'b' + #67", "abC"},
        {"'a'#39'b'", "a'b"},
        {"#$41#$6a", "Aj"},
        {"#128512", QStringLiteral(u"\U0001F600")},
        {QStringLiteral(u"'Файл'#1049"), QStringLiteral(u"ФайлЙ")},
        {"'http://host/a''b'", "http://host/a'b"},
    };
    for (const auto& [literal, value] : cases) {
        SCOPED_TRACE(literal.toStdString());
        auto f = Read("object Form1: TTestForm\n  Caption = " + literal + "\nend\n");
        EXPECT_EQ(f->Caption(), value);
    }
}

TEST_F(FormReaderTest, EveryFaultIsAReadErrorNamingTheLineAndTheProblem) {
    struct Case {
        const char* Name;
        QString Text;
        // The line expected in the message, counted from 1.
        int Line;
        QString Fragment;
    };
    const QString head = "object Form1: TTestForm\n";
    const Case cases[] = {
        {"unknown class", head + "  object X: TNoSuchClass\n  end\nend\n", 2, "Class TNoSuchClass not found"},
        {"class that cannot be created", head + "  object X: TTestAbstract\n  end\nend\n", 2,
         "cannot be created"},
        {"unknown property", head + "  Left = 1\n  Foo = 1\nend\n", 3, "Property 'Foo' does not exist"},
        {"unknown sub-property", head + "  Font.Weight = 1\nend\n", 2,
         "Property 'Font.Weight' does not exist"},
        {"path through a plain property", head + "  Left.Top = 1\nend\n", 2,
         "Property 'Left.Top' does not exist"},
        {"value for an object", head + "  Font = 1\nend\n", 2, "holds an object"},
        {"string for an integer", head + "  Left = 'abc'\nend\n", 2, "an integer expected"},
        {"float for an integer", head + "  Left = 1.5\nend\n", 2, "an integer expected"},
        {"integer out of range", head + "  Left = 99999999999\nend\n", 2, "out of range"},
        {"number past 64 bits", head + "  Left = 99999999999999999999\nend\n", 2, "out of range"},
        {"unknown enumeration name", head + "  Align = alSideways\nend\n", 2,
         "Invalid property value 'alSideways'"},
        {"not a boolean", head + "  Visible = Maybe\nend\n", 2, "True or False expected"},
        {"unknown set member", head + "  Font.Style = [fsBold, fsWide]\nend\n", 2, "'fsWide'"},
        {"identifier for a set", head + "  Font.Style = fsBold\nend\n", 2, "a set expected"},
        {"list for a collection",
         "object Form1: TTestForm\n  object P: TTestContainer\n    Bands = ('a')\n  end\nend\n", 3,
         "a collection expected"},
        {"unknown property of an item",
         "object Form1: TTestForm\n  object P: TTestContainer\n    Bands = <\n      item\n        Colour = "
         "1\n"
         "      end>\n  end\nend\n",
         5, "Property 'Colour' does not exist"},
        {"collection given twice",
         "object Form1: TTestForm\n  object P: TTestContainer\n    Bands = <\n      item\n      end>\n"
         "    Bands = <>\n  end\nend\n",
         6, "given twice"},
        {"handler that does not exist", head + "  OnClick = NoSuchHandler\nend\n", 2,
         "Method 'NoSuchHandler' not found"},
        {"handler with other parameters", head + "  OnClick = Resize\nend\n", 2, "wrong parameters"},
        {"reference to no component", head + "  Left = 1\n  Buddy = Nobody\nend\n", 3,
         "Component 'Nobody' not found"},
        {"reference of the wrong type",
         head + "  object Button1: TTestControl\n    Menu = Edit1\n  end\n  object Edit1: TTestControl\n  "
                "end\nend\n",
         3, "'Edit1' is not of the type"},
        {"string for a reference", head + "  Buddy = 'Edit1'\nend\n", 2, "a component name expected"},
        {"duplicate name", head + "  object A: TTestMenu\n  end\n  object a: TTestMenu\n  end\nend\n", 4,
         "A component named a already exists"},
        {"field of another type", head + "  object Button1: TTestMenu\n  end\nend\n", 2, "Field Button1"},
        {"root of another class", "object Form1: TTestDerivedForm\nend\n", 1, "TTestDerivedForm"},
        {"a writer that refuses the value", head + "\n  Width = -5\nend\n", 3,
         "Error reading Form1.Width: A width cannot be negative"},
        {"unbalanced end", head + "  Left = 1\nend\nend\n", 4, "'end' without a matching 'object'"},
        {"missing end", head + "  object A: TTestMenu\n    Caption = 'x'\n\n", 3,
         "Missing 'end' of A, begun on line 2"},
        {"text after the root", head + "end\nLeft = 1\n", 3, "End of text expected"},
        {"empty text", "", 1, "'object' expected"},
        {"missing equals sign", head + "  Left 200\nend\n", 2, "'=' expected"},
        {"missing value", head + "  Left =\nend\n", 3, "Invalid property value"},
        {"unterminated string", head + "  Caption = 'abc\nend\n", 2, "Unterminated string"},
        {"dangling plus", head + "  Caption = 'abc' +\nend\n", 3, "A string expected after '+'"},
        {"character code without digits", head + "  Caption = #x\nend\n", 2, "Invalid character code"},
        {"character code out of range", head + "  Caption = #1114112\nend\n", 2,
         "Character code out of range"},
        {"unclosed set", head + "  Font.Style = [fsBold\nend\n", 3, "']' expected"},
        {"non-string in a list", head + "  Lines = ('a' 1)\nend\n", 2, "')' expected"},
        {"invalid character", head + "  Left = @\nend\n", 2, "Invalid character '@'"},
        {"number run into a name", head + "  Left = 12px\nend\n", 2, "Invalid number"},
        {"object without a class", head + "  object A:\n  end\nend\n", 3, "A class name expected"},
        {"CR LF and lone CR count as line breaks", head + "\r\n\r  Foo = 1\r\nend\r\n", 4, "Foo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new form, because a failed read leaves behind the components it had
        // already made.
        auto f = std::make_unique<TTestForm>();
        try {
            ReadComponentText(f.get(), c.Text, QStringLiteral("res/test.dfm"));
            ADD_FAILURE() << "no error raised";
        } catch (const EReadError& e) {
            // The message must begin with the name exactly as it was passed, folder included,
            // followed by the line. An exception of any other type is not caught here and fails
            // the test.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("res/test.dfm, line %1: ").arg(c.Line)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.Fragment)) << e.Message().toStdString();
        }
        // What was made before the fault stays owned by the form, and nothing is left loading.
        for (int i = 0; i < f->ComponentCount(); ++i)
            EXPECT_EQ(f->Components(i)->Owner(), f.get());
        // The flags have to be cleared on the way out of a failed read as well. Otherwise the form
        // and its components would go on behaving as if a description were still being applied to
        // them.
        EXPECT_FALSE(f->ComponentState().Contains(csLoading));
        EXPECT_FALSE(f->ComponentState().Contains(csReading));
        for (int i = 0; i < f->ComponentCount(); ++i)
            EXPECT_FALSE(f->Components(i)->ComponentState().Contains(csLoading));
    }
}

// Nesting is read by recursion: a hostile depth must end in the read error, not in a stack
// overflow, while the depth a real form has still reads.
TEST_F(FormReaderTest, NestingDeeperThanAnyFormNeedsIsAReadError) {
    // The objects have a class but no name, so any number of them can be nested without a clash of
    // names. The text closes depth objects and then the form.
    const auto objects = [](int depth) {
        QString text = "object Form1: TTestForm\n";
        for (int i = 0; i < depth; ++i)
            text += "object TTestContainer\n";
        for (int i = 0; i < depth; ++i)
            text += "end\n";
        return text + "end\n";
    };
    // With depth 1 this gives Bands = <item Bands = <> end>. TTestBand publishes no property
    // called Bands, so the nesting error can only be the one reported if the depth is checked
    // before the properties of an item are looked up.
    const auto collections = [](int depth) {
        QString text = "object Form1: TTestForm\n  Bands = ";
        for (int i = 0; i < depth; ++i)
            text += "<item Bands = ";
        text += "<>";
        for (int i = 0; i < depth; ++i)
            text += " end>";
        return text + "\nend\n";
    };
    // Together with the loop below this places the limit somewhere from 40 levels up to 200000,
    // without fixing the exact number.
    EXPECT_NO_THROW(Read(objects(40)));
    for (const QString& text : {objects(200000), collections(200000)}) {
        try {
            Read(text);
            ADD_FAILURE() << "no error raised";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains("Nested more than")) << e.Message().toStdString();
        }
    }
}

TEST_F(FormReaderTest, ACollectionReadReplacesTheItemsItHad) {
    TTestForm f;
    // Two items are there beforehand, so the count tells the outcomes apart: 1 if the list is
    // replaced, 3 if the item read were added to them.
    f.Bands()->Add();
    f.Bands()->Add();
    ReadComponentText(&f,
                      "object Form1: TTestForm\n  Bands = <\n    item\n      MinHeight = 5\n    end>\nend\n",
                      "test.dfm");
    ASSERT_EQ(f.Bands()->Count(), 1);
    EXPECT_EQ(f.Bands()->Items(0)->MinHeight(), 5);
}

TEST_F(FormReaderTest, ADescriptionOfAnAncestorClassReadsOntoADescendant) {
    TTestDerivedForm f;
    // The class named in the text may be an ancestor of the form's class. The opposite case, text
    // for TTestDerivedForm read onto a TTestForm, is among the errors above.
    ReadComponentText(&f, "object Form1: TTestForm\n  Left = 5\nend\n", "test.dfm");
    EXPECT_EQ(f.Left(), 5);
    EXPECT_EQ(f.Name(), "Form1");
}

TEST_F(FormReaderTest, ASecondFormBesideTheFirstGetsANumberedName) {
    // Names must be unique among the components of one owner, so both forms need the same one for
    // the clash to happen. A root gets a number in that case, whereas a duplicate name inside a
    // description is an error.
    TComponent application(nullptr);
    auto* first = new TTestForm(&application);
    auto* second = new TTestForm(&application);
    const QString text = "object MainF: TTestForm\nend\n";
    ReadComponentText(first, text, "test.dfm");
    ReadComponentText(second, text, "test.dfm");
    EXPECT_EQ(first->Name(), "MainF");
    EXPECT_EQ(second->Name(), "MainF_1");
}

TEST_F(FormReaderTest, AFileIsReadAsUtf8AndItsErrorsNameIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Form1.dfm");
    {
        // The inner block destroys the QFile, which flushes and closes it before the path is
        // opened for reading.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(u"object Form1: TTestForm\n  Caption = 'Файл'\nend\n").toUtf8());
    }
    TTestForm f;
    ReadComponentFile(&f, path);
    EXPECT_EQ(f.Caption(), QStringLiteral(u"Файл"));

    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("object Form1: TTestForm\n  Foo = 1\nend\n");
    }
    TTestForm g;
    try {
        ReadComponentFile(&g, path);
        ADD_FAILURE() << "no error raised";
    } catch (const EReadError& e) {
        // Compares the whole message, so the full path, the line and the wording are all fixed
        // here.
        EXPECT_EQ(e.Message(), path + ", line 2: Property 'Foo' does not exist");
    }
    // A file that cannot be opened raises another exception type than faulty text, so a caller can
    // tell the two apart.
    EXPECT_THROW(ReadComponentFile(&g, dir.filePath("missing.dfm")), EFOpenError);
}

// Found by the fuzz target: a font height at the lowest integer was negated on its way to the
// widget's font, an overflow; every height now gives a font with a size.
TEST_F(FormReaderTest, AFontHeightAtEitherEndOfTheIntegersGivesAFontWithASize) {
    // The lowest integer has no positive counterpart in 32 bits, since 2147483648 is one more than
    // the largest int. The values -1 and 1 test the heights nearest to zero on both sides.
    for (const char* height : {"-2147483648", "2147483647", "-1", "1"}) {
        SCOPED_TRACE(height);
        // A real TForm and not one of the test classes, because only it has a widget whose font
        // can be examined.
        TForm form(nullptr);
        ReadComponentText(
            &form,
            QStringLiteral("object Form1: TForm\n  Font.Height = %1\nend\n").arg(QLatin1String(height)),
            QStringLiteral("test.dfm"));
        // Checks the converted font first and then the one that reached the widget, so a failure
        // shows on which side the size was lost.
        EXPECT_GT(form.Font()->ToQFont().pixelSize(), 0);
        EXPECT_GT(form.Handle()->font().pixelSize(), 0);
    }
}

} // namespace

namespace {

// A translation that answers every text it is asked for with what it was asked:
// "context|text|disambiguation".
class TEchoTranslator : public QTranslator {
public:
    QString translate(const char* Context, const char* Source, const char* Disambiguation,
                      int) const override {
        // The call with several arguments fills all the places in one go, so a percent sign
        // followed by a digit in the source text is not taken for another place to fill.
        return QStringLiteral("%1|%2|%3")
            .arg(QString::fromUtf8(Context), QString::fromUtf8(Source), QString::fromUtf8(Disambiguation));
    }
    // A QTranslator without a loaded file counts as empty, so this one has to say that it has
    // something to offer.
    bool isEmpty() const override { return false; }
};

// Mixes texts that are translated with ones that are not. The caption in two parts shows that the
// lookup uses the joined string, and the font name, the list and the lone dash have to come
// through unchanged.
const char* const TranslatedText = "object MainF: TTestForm\n"
                                   "  Caption = 'Main' + ' window'\n"
                                   "  object Button1: TTestControl\n"
                                   "    Caption = '&Go'\n"
                                   "    Font.Name = 'Arial'\n"
                                   "    Lines = ('one')\n"
                                   "  end\n"
                                   "  object MainMenu1: TTestMenu\n"
                                   "    Caption = '-'\n"
                                   "  end\n"
                                   "end\n";

TEST_F(FormReaderTest, ShownTextsAreTranslatedAsTheyAreReadByTheRootsNameAndTheirProperty) {
    TEchoTranslator translator;
    // Applies to the whole application, so it has to be removed again before the last part, which
    // expects untranslated text. The checks in between are EXPECTs, which do not leave the test
    // early and skip the removal.
    QCoreApplication::installTranslator(&translator);
    TComponent owner(nullptr);
    // The second form of the class, named MainF_1, is looked up as the description names it.
    for (int i = 0; i < 2; ++i) {
        auto* f = new TTestForm(&owner);
        ReadComponentText(f, TranslatedText, "test.dfm");
        // The echo shows the three keys of the lookup: the root's name, the text, and the
        // component with its property. For Button1 the last is Button1.Caption, without the name
        // of the form in front.
        EXPECT_EQ(f->Caption(), "MainF|Main window|MainF.Caption");
        EXPECT_EQ(f->Button1->Caption(), "MainF|&Go|Button1.Caption");
        // Only what the user reads: a font's name, a list and a text with no letter stay.
        EXPECT_EQ(f->Button1->Font()->Name(), "Arial");
        EXPECT_EQ(f->Button1->Lines(), QStringList{"one"});
        EXPECT_EQ(f->MainMenu1->Caption(), "-");
    }
    QCoreApplication::removeTranslator(&translator);
    // Without a translation (English, the source language) the texts are the description's.
    TTestForm f;
    ReadComponentText(&f, TranslatedText, "test.dfm");
    EXPECT_EQ(f.Caption(), "Main window");
}

TEST_F(FormReaderTest, TheTextsToTranslateAreListedAsTheReaderLooksThemUpWithoutMakingAnything) {
    // No class of it need exist.
    const std::vector<TDescriptionText> texts = ReadDescriptionTexts("object MainF: TNoSuchForm\n"
                                                                     "  Caption = 'Main' + ' window'\n"
                                                                     "  Left = 5\n"
                                                                     "  object Bar: TNoSuchBar\n"
                                                                     "    Hint = '&Go'\n"
                                                                     "    Font.Name = 'Arial'\n"
                                                                     "    Panels = <\n"
                                                                     "      item\n"
                                                                     "        Text = '-'\n"
                                                                     "      end\n"
                                                                     "      item\n"
                                                                     "        Text = 'Ready'\n"
                                                                     "      end>\n"
                                                                     "  end\n"
                                                                     "end\n",
                                                                     "test.dfm");
    // Of the five strings in the text, the font name and the dash are left out, just as the reader
    // leaves them untranslated.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Context, "MainF");
    EXPECT_EQ(texts[0].Comment, "MainF.Caption");
    EXPECT_EQ(texts[0].Text, "Main window");
    // The line of the property within the description, counted from 1 as in the error messages.
    EXPECT_EQ(texts[0].Line, 2);
    EXPECT_EQ(texts[1].Comment, "Bar.Hint");
    EXPECT_EQ(texts[1].Text, "&Go");
    // Items are numbered from 0, and those without a listed text count too. The dash is in item 0,
    // so Ready belongs to item 1.
    EXPECT_EQ(texts[2].Comment, "Bar.Panels[1].Text");
    EXPECT_EQ(texts[2].Text, "Ready");
    // The final end is missing. Faults in the structure are raised here as well, although no
    // component is made.
    EXPECT_THROW(ReadDescriptionTexts("object MainF: TForm\n  Caption = 'x'\n", "test.dfm"), EReadError);
}

} // namespace
