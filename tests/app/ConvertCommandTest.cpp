// The Convert commands on the active document, chosen from the Convert menu and from the
// tool button's drop-down menu.
#include "app/Convert.h"
#include "platform/CodePage.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/ToolBar.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/AnsiText.h"
#include "tests/support/MainFormFixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

class ConvertCommandTest : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        CreateMainForm();
    }
    // Text as a file would bring it: set anew, unmodified, with no undo history.
    void Load(const QByteArray& Text) {
        Memo()->SetTextBuf(Text);
        Memo()->SetModified(false);
    }
    void Select(qsizetype Start, qsizetype Length) {
        Memo()->SetSelStart(Start);
        Memo()->SetSelLength(Length);
    }
    // Typing gives the memo an undo history for a conversion to empty.
    void Type(const QString& Text) { QTest::keyClicks(Memo()->Editor(), Text); }
    // Opens ConvertMnu the way the user does, from its tool button, and chooses the named item.
    void ChooseFromDropDown(const char* Name) {
        Form->ConvertBtn->Click();
        QMenu* menu = Form->ConvertMnu->ShownMenu();
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->findChild<QAction*>(QLatin1String(Name));
        ASSERT_NE(action, nullptr) << Name;
        ASSERT_TRUE(action->isEnabled()) << Name;
        action->trigger();
        menu->close();
    }
    void RemoveAllDocuments() {
        while (!Form->DocList.empty()) {
            Form->DocList.Free(Form->DocList.back());
        }
        Form->PageControl1Change(Form);
    }
};

struct ItemCase {
    const char* name;
    Conversion conversion;
    // Items of ConvertMnu end in 2, those of the Convert menu in 1.
    bool InDropDown() const { return name[qstrlen(name) - 1] == '2'; }
};

// Both menus' items, by name, with the conversion each is meant to run.
const ItemCase Items[] = {
    {"ANSIOEM1", Conversion::WinToDos},
    {"ANSIOEM2", Conversion::WinToDos},
    {"OEMANSI1", Conversion::DosToWin},
    {"OEMANSI2", Conversion::DosToWin},
    {"Uppercase1", Conversion::Uppercase},
    {"Uppercase2", Conversion::Uppercase},
    {"Lowercase1", Conversion::Lowercase},
    {"Lowercase2", Conversion::Lowercase},
    {"Capitalize1", Conversion::Capitalize},
    {"Capitalize2", Conversion::Capitalize},
    {"Sentence1", Conversion::Sentence},
    {"Sentence2", Conversion::Sentence},
    {"InvertCase1", Conversion::InvertCase},
    {"InvertCase2", Conversion::InvertCase},
    {"ROT131", Conversion::Rot13},
    {"ROT132", Conversion::Rot13},
    {"Eng2Rus1", Conversion::QwertyToJcuken},
    {"Eng2Rus2", Conversion::QwertyToJcuken},
    {"Rus2Eng1", Conversion::JcukenToQwerty},
    {"Rus2Eng2", Conversion::JcukenToQwerty},
};

} // namespace

TEST_F(ConvertCommandTest, EveryItemOfBothMenusRunsItsConversionOnTheWholeText) {
    const QByteArray sample = Ansi(u8"hELLO. wORLD ghbdtn,\r\nПривет ёЁ №1 ") + "\x8F\xE0\x98";
    for (const ItemCase& c : Items) {
        SCOPED_TRACE(c.name);
        Load(sample);
        Select(7, 0);
        if (c.InDropDown())
            ChooseFromDropDown(c.name);
        else
            Item(c.name)->Click();
        EXPECT_EQ(Shown(Memo()->GetTextBuf()), Shown(ConvertText(int(c.conversion), sample)));
        EXPECT_TRUE(Memo()->Modified());
        EXPECT_EQ(Memo()->SelStart(), 7);
        EXPECT_EQ(Memo()->SelLength(), 0);
    }
}

TEST_F(ConvertCommandTest, ASelectionIsConvertedAloneAndSelectedAgain) {
    Load(Ansi(u8"hello world"));
    Select(2, 7);
    Item("Capitalize1")->Click();
    EXPECT_EQ(Shown(Memo()->GetTextBuf()), QStringLiteral("heLlo World"));
    EXPECT_EQ(Memo()->SelStart(), 2);
    EXPECT_EQ(Memo()->SelLength(), 7);
    EXPECT_EQ(Shown(Memo()->SelText()), QStringLiteral("Llo Wor"));
}

TEST_F(ConvertCommandTest, TheWholeTextSelectedIsConvertedAndStaysSelected) {
    Load(Ansi(u8"ghbdtn\r\nvbh"));
    Type(QStringLiteral("!"));
    Memo()->SelectAll();
    ChooseFromDropDown("Eng2Rus2");
    EXPECT_EQ(Shown(Memo()->GetTextBuf()), QString::fromUtf8(u8"!привет\r\nмир"));
    EXPECT_EQ(Memo()->SelStart(), 0);
    EXPECT_EQ(Memo()->SelLength(), 12);
    EXPECT_TRUE(Memo()->Modified());
    EXPECT_FALSE(Memo()->CanUndo());
}

// Line breaks count two and Cyrillic letters take two bytes in the widget: the range restored
// must still be the same characters.
TEST_F(ConvertCommandTest, ASelectionAcrossLinesOfCyrillicTextIsRestoredExactly) {
    Load(Ansi(u8"один\r\nдва три\r\nчетыре"));
    Select(2, 11);
    ChooseFromDropDown("Uppercase2");
    EXPECT_EQ(Shown(Memo()->GetTextBuf()), QString::fromUtf8(u8"одИН\r\nДВА ТРИ\r\nчетыре"));
    EXPECT_EQ(Memo()->SelStart(), 2);
    EXPECT_EQ(Memo()->SelLength(), 11);
}

TEST_F(ConvertCommandTest, NeitherConversionCanBeUndone) {
    for (bool selection : {false, true}) {
        SCOPED_TRACE(selection);
        Load("abc");
        Select(3, 0);
        Type(QStringLiteral(" def"));
        ASSERT_TRUE(Memo()->CanUndo());
        if (selection) Select(1, 4);
        Item("Uppercase1")->Click();
        EXPECT_EQ(Memo()->GetTextBuf(), selection ? QByteArray("aBC Def") : QByteArray("ABC DEF"));
        EXPECT_FALSE(Memo()->CanUndo());
    }
}

TEST_F(ConvertCommandTest, AnUnchangedOrEmptyTextIsStillMarkedModified) {
    for (const QByteArray& text : {QByteArray(), QByteArray("123 !?\r\n")}) {
        for (int tag = 1; tag <= 10; ++tag) {
            SCOPED_TRACE(testing::Message() << text.size() << " bytes, tag " << tag);
            Load(text);
            TMenuItem* item = Form->ConvertItems()[std::size_t(tag - 1)];
            ASSERT_EQ(item->Tag(), tag);
            item->Click();
            EXPECT_EQ(Memo()->GetTextBuf(), text);
            EXPECT_TRUE(Memo()->Modified());
        }
    }
}

// The whole text goes back in one fill; when the memo cannot take it, the user is told and
// the document stays as it was, still modified, so its work is neither lost nor taken for saved.
TEST_F(ConvertCommandTest, AConversionTheMemoCannotTakeLeavesTheTextAsItWas) {
    Load("some text");
    Type(QStringLiteral("x"));
    ASSERT_TRUE(Memo()->Modified());
    Interaction.Answers.push_back(IDOK);
    MemoHandle::FailNextFillForTesting();
    ChooseFromDropDown("Uppercase2");
    ASSERT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Memo()->GetTextBuf(), QByteArray("xsome text"));
    EXPECT_TRUE(Memo()->Modified());
    Item("Uppercase1")->Click();
    EXPECT_EQ(Memo()->GetTextBuf(), QByteArray("XSOME TEXT")) << "the next conversion works";
}

TEST_F(ConvertCommandTest, OnlyTheActiveDocumentChanges) {
    Load("first");
    Form->FileNew1->Execute();
    Load("second");
    Item("Uppercase1")->Click();
    ASSERT_EQ(Form->DocList.size(), 2u);
    EXPECT_EQ(Form->DocList[0]->Memo->GetTextBuf(), QByteArray("first"));
    EXPECT_FALSE(Form->DocList[0]->Memo->Modified());
    EXPECT_EQ(Form->DocList[1]->Memo->GetTextBuf(), QByteArray("SECOND"));
}

// The Convert menu's items keep the state of the last UpdateMenus after the last tab is gone,
// until the menu opens again; choosing one then must do nothing. The drop-down updates its
// items as it opens.
TEST_F(ConvertCommandTest, WithNoDocumentTheCommandDoesNothingAndTheDropDownIsDisabled) {
    Form->UpdateMenus(Form);
    RemoveAllDocuments();
    ASSERT_EQ(Form->ActiveMemo(), nullptr);
    for (const ItemCase& c : Items) {
        SCOPED_TRACE(c.name);
        TMenuItem* item = Item(c.name);
        EXPECT_TRUE(item->Enabled());
        item->Click();
    }
    Form->ConvertBtn->Click();
    QMenu* menu = Form->ConvertMnu->ShownMenu();
    ASSERT_NE(menu, nullptr);
    for (const ItemCase& c : Items) {
        if (!c.InDropDown()) continue;
        QAction* action = menu->findChild<QAction*>(QLatin1String(c.name));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_FALSE(action->isEnabled()) << c.name;
    }
    menu->close();
    for (TMenuItem* item : Form->ConvertItems())
        EXPECT_FALSE(item->Enabled()) << item->Name().toStdString();
}

// The Edit menu opened with no document greys every conversion; the Convert menu brings them
// back as it opens once a document is there again.
TEST_F(ConvertCommandTest, TheConvertMenuEnablesItsItemsAsItOpensAfterTheEditMenuGreyedThem) {
    Form->FileClose1->Execute();
    Form->Edit1->Click();
    for (TMenuItem* item : Form->ConvertItems())
        ASSERT_FALSE(item->Enabled());
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    Load("abc");
    Form->Convert1->Click();
    for (const ItemCase& c : Items) {
        if (!c.InDropDown()) {
            EXPECT_TRUE(Item(c.name)->Enabled()) << c.name;
        }
    }
    Item("Uppercase1")->Click();
    EXPECT_EQ(Memo()->GetTextBuf(), QByteArray("ABC"));
}
