// The File menu's Encoding submenu: every encoding, the active document's checked; the document
// saved in any of them, asking first (with the count) when a code page lacks some of its
// characters; its file reopened in any of them, asking first when that gives up changes.
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/OpenFixture.h"
#include "tests/support/AnsiText.h"

#include <set>

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

// The forms a document can be saved in, in the submenu's order: its action, its item, and what
// the file then holds in front of the text.
struct TSaveForm {
    const char* Action;
    const char* Item;
    TTextEncoding Encoding;
    QByteArray Mark;
};
const TSaveForm SaveForms[] = {
    {"FileEncodingAnsi1", "EncodingAnsi1", teAnsi, {}},
    {"FileEncodingKoi8R1", "EncodingKoi8R1", teKoi8R, {}},
    {"FileEncodingKoi8U1", "EncodingKoi8U1", teKoi8U, {}},
    {"FileEncodingCp8661", "EncodingCp8661", teCp866, {}},
    {"FileEncodingIso885951", "EncodingIso885951", teIso88595, {}},
    {"FileEncodingMacCyrillic1", "EncodingMacCyrillic1", teMacCyrillic, {}},
    {"FileEncodingUtf81", "EncodingUtf81", teUtf8, {}},
    {"FileEncodingUtf8Bom1", "EncodingUtf8Bom1", teUtf8, "\xEF\xBB\xBF"},
    {"FileEncodingUtf16Le1", "EncodingUtf16Le1", teUtf16Le, "\xFF\xFE"},
    {"FileEncodingUtf16Be1", "EncodingUtf16Be1", teUtf16Be, "\xFE\xFF"},
};

// The encodings a file can be reopened in, in the Reopen As submenu's order.
const struct {
    const char* Action;
    TTextEncoding Encoding;
} ReopenForms[] = {
    {"FileReopenAnsi1", teAnsi},         {"FileReopenKoi8R1", teKoi8R},
    {"FileReopenKoi8U1", teKoi8U},       {"FileReopenCp8661", teCp866},
    {"FileReopenIso885951", teIso88595}, {"FileReopenMacCyrillic1", teMacCyrillic},
    {"FileReopenUtf81", teUtf8},         {"FileReopenUtf16Le1", teUtf16Le},
    {"FileReopenUtf16Be1", teUtf16Be},
};

// Russian, whose letters every encoding has; from Debian's Russian translation of GTK.
const QByteArray Russian = U8(u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом.\r\nЁж.\r\n");

class EncodingMenuTest : public OpenFixture {
protected:
    TAction* Action(const char* Name) const {
        auto* action = dynamic_cast<TAction*>(Form->FindComponent(QLatin1String(Name)));
        EXPECT_NE(action, nullptr) << Name;
        return action;
    }
    void TypeCharacter(const QString& Text) {
        Memo()->SetFocus();
        for (QTest::KeyAction action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, Memo()->Editor(), Qt::Key_unknown, Text, Qt::NoModifier);
    }
    // What the window shows of the active document.
    QString Shown() const { return Memo()->Editor()->text(); }
};

// The letter after the caption's '&', in lower case; none for a caption without one.
QChar AccessLetter(const QString& Caption) {
    const qsizetype at = Caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < Caption.size() ? Caption[at + 1].toLower() : QChar();
}

// Every submenu below Item, Item's own included: no two of its entries share an access letter.
void ExpectLettersOfTheirOwn(TMenuItem* Item) {
    std::set<QChar> letters;
    for (int i = 0; i < Item->Count(); ++i) {
        TMenuItem* entry = Item->Items(i);
        const QChar letter = AccessLetter(entry->Caption());
        if (!letter.isNull()) {
            EXPECT_TRUE(letters.insert(letter).second)
                << "'" << QString(letter).toStdString() << "' twice in " << Item->Name().toStdString()
                << ", at " << entry->Caption().toStdString();
        }
        ExpectLettersOfTheirOwn(entry);
    }
}

} // namespace

TEST_F(EncodingMenuTest, TheSubmenusListEveryEncodingOnceEachEntryWithALetterOfItsOwn) {
    CreateMainForm();
    Idle();
    std::vector<TMenuItem*> saves, reopens;
    TMenuItem* encoding = Form->Encoding1;
    TMenuItem* reopen = Item("Reopen1");
    for (int i = 0; i < encoding->Count(); ++i)
        if (!encoding->Items(i)->IsLine() && encoding->Items(i) != reopen)
            saves.push_back(encoding->Items(i));
    for (int i = 0; i < reopen->Count(); ++i)
        reopens.push_back(reopen->Items(i));
    ASSERT_EQ(saves.size(), std::size(SaveForms));
    for (size_t i = 0; i < saves.size(); ++i) {
        EXPECT_EQ(saves[i], Item(SaveForms[i].Item));
        EXPECT_EQ(saves[i]->Action(), Action(SaveForms[i].Action));
        EXPECT_FALSE(AccessLetter(saves[i]->Caption()).isNull()) << saves[i]->Caption().toStdString();
    }
    ASSERT_EQ(reopens.size(), std::size(ReopenForms));
    for (size_t i = 0; i < reopens.size(); ++i) {
        EXPECT_EQ(reopens[i]->Action(), Action(ReopenForms[i].Action));
        EXPECT_FALSE(AccessLetter(reopens[i]->Caption()).isNull()) << reopens[i]->Caption().toStdString();
    }
    // The Reopen As submenu ends the Encoding submenu, after a line.
    EXPECT_EQ(encoding->IndexOf(reopen), encoding->Count() - 1);
    EXPECT_TRUE(encoding->Items(encoding->Count() - 2)->IsLine());
    // No letter twice in any menu of the window.
    for (int i = 0; i < Form->MainMenu1->Items()->Count(); ++i)
        ExpectLettersOfTheirOwn(Form->MainMenu1->Items()->Items(i));
    ExpectLettersOfTheirOwn(Form->ConvertMnu->Items());
}

TEST_F(EncodingMenuTest, TheActiveDocumentsFormAloneIsChecked) {
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Checked;
    } files[] = {
        {"windows-1251.txt", InEncoding(teAnsi, Russian), "EncodingAnsi1"},
        {"koi8-r.txt", InEncoding(teKoi8R, Russian), "EncodingKoi8R1"},
        {"koi8-u.txt", InEncoding(teKoi8U, U8(u8"Їжак і ґанок, пароль було введено неправильно.")),
         "EncodingKoi8U1"},
        {"cp866.txt", InEncoding(teCp866, Russian), "EncodingCp8661"},
        {"iso-8859-5.txt", InEncoding(teIso88595, Russian), "EncodingIso885951"},
        {"mac.txt", InEncoding(teMacCyrillic, Russian), "EncodingMacCyrillic1"},
        {"utf-8.txt", Russian, "EncodingUtf81"},
        {"utf-8-bom.txt", "\xEF\xBB\xBF" + Russian, "EncodingUtf8Bom1"},
        {"utf-16le.txt", "\xFF\xFE" + InEncoding(teUtf16Le, Russian), "EncodingUtf16Le1"},
        {"utf-16be.txt", "\xFE\xFF" + InEncoding(teUtf16Be, Russian), "EncodingUtf16Be1"},
        // Without its mark UTF-16 is still UTF-16, and stays without one.
        {"utf-16le-nomark.txt", InEncoding(teUtf16Le, Russian), "EncodingUtf16Le1"},
    };
    CreateMainForm();
    for (const auto& f : files)
        Open(Put(QLatin1String(f.Name), f.Bytes));
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].Name);
        Form->PageControl1->SetActivePage(Form->DocList[i + 1]->Sheet);
        Form->PageControl1Change(Form->PageControl1);
        Idle();
        for (const TSaveForm& form : SaveForms)
            EXPECT_EQ(Item(form.Item)->Checked(), std::string_view(form.Item) == files[i].Checked)
                << form.Item;
        // Reopening in the document's own encoding would change nothing.
        for (const auto& r : ReopenForms)
            EXPECT_EQ(Action(r.Action)->Enabled(), r.Encoding != Memo()->Lines()->Encoding()) << r.Action;
    }
}

// Each form from the one before it, so that every kind of change is taken: between code pages,
// from a code page to Unicode and back, the mark put on and taken off.
TEST_F(EncodingMenuTest, SavedInEachFormInTurnTheFileHoldsTheTextInThatForm) {
    const QString path = Put(QStringLiteral("chain.txt"), InEncoding(teAnsi, Russian));
    CreateMainForm();
    Open(path);
    for (const TSaveForm* chain :
         {SaveForms + 1, SaveForms + 9, SaveForms + 6, SaveForms + 7, SaveForms + 3, SaveForms + 8,
          SaveForms + 5, SaveForms + 2, SaveForms + 4, SaveForms + 6, SaveForms + 0}) {
        const TSaveForm& form = *chain;
        SCOPED_TRACE(form.Action);
        Memo()->SetSelStart(7);
        Action(form.Action)->Execute();
        EXPECT_TRUE(Interaction.Messages.empty()) << "asked: " << Interaction.Messages[0].Text.toStdString();
        EXPECT_TRUE(Memo()->Modified());
        EXPECT_EQ(Memo()->SelStart(), 7) << "the caret stays where it was";
        EXPECT_EQ(Shown(), QString::fromUtf8(Russian));
        Idle();
        EXPECT_TRUE(Item(form.Item)->Checked());
        ASSERT_TRUE(Form->SaveFile());
        EXPECT_EQ(Contents(path), form.Mark + InEncoding(form.Encoding, Russian));
        // Reopened by the program, the file shows the same text in the same form.
        Open(path);
        // KOI8-R and KOI8-U hold Russian alike, and the first of them is read.
        EXPECT_EQ(Memo()->Lines()->Encoding(), form.Encoding == teKoi8U ? teKoi8R : form.Encoding);
        EXPECT_EQ(Memo()->Lines()->WriteBOM(), !form.Mark.isEmpty());
        EXPECT_EQ(Shown(), QString::fromUtf8(Russian));
    }
}

TEST_F(EncodingMenuTest, ACodePageThatLacksCharactersIsTakenOnlyAfterTheQuestionNamingHowMany) {
    const QByteArray text = U8(u8"Ґанок і їжак: € 5, № 7, ═");
    const struct {
        const char* Action;
        TTextEncoding Encoding;
        const char* Count;
    } cases[] = {
        {"FileEncodingAnsi1", teAnsi, "1 character that Windows-1251 does not have; it"},
        {"FileEncodingKoi8R1", teKoi8R, "5 characters that KOI8-R does not have; they"},
        {"FileEncodingKoi8U1", teKoi8U, "2 characters that KOI8-U does not have; they"},
        {"FileEncodingCp8661", teCp866, "3 characters that CP866 does not have; they"},
        {"FileEncodingIso885951", teIso88595, "3 characters that ISO-8859-5 does not have; they"},
        {"FileEncodingMacCyrillic1", teMacCyrillic, "2 characters that Mac Cyrillic does not have; they"},
    };
    CreateMainForm();
    for (const auto& c : cases) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(testing::Message() << c.Action << (answer == IDYES ? ", yes" : ", no"));
            const QString path = Put(QStringLiteral("lacking.txt"), text);
            Open(path);
            Interaction.Messages.clear();
            Interaction.Answers.push_back(answer);
            Action(c.Action)->Execute();
            ASSERT_EQ(Interaction.Messages.size(), 1u);
            const auto& asked = Interaction.Messages[0];
            const QString name = QLatin1String(TextFormat::EncodingName(c.Encoding));
            EXPECT_EQ(asked.Text, QStringLiteral("The text in the lacking.txt file holds ") +
                                      QLatin1String(c.Count) +
                                      QStringLiteral(" will become \"?\".\nDo you want to save it in ") +
                                      name + QStringLiteral("?"));
            EXPECT_EQ(asked.Caption, AppCaption);
            EXPECT_EQ(asked.Flags, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
            if (answer == IDNO) {
                EXPECT_EQ(Memo()->Lines()->Encoding(), teUtf8);
                EXPECT_FALSE(Memo()->Modified());
                EXPECT_EQ(Shown(), QString::fromUtf8(text));
                continue;
            }
            EXPECT_EQ(Memo()->Lines()->Encoding(), c.Encoding);
            ASSERT_TRUE(Form->SaveFile());
            // Each lacking character one '?', the rest in the code page's bytes.
            const QByteArray saved = Contents(path);
            EXPECT_EQ(saved.size(), QString::fromUtf8(text).toUcs4().size());
            EXPECT_EQ(saved.count('?'), QByteArray(c.Count).left(1).toInt());
            EXPECT_EQ(InEncoding(c.Encoding, Encodings::CodePageOf(c.Encoding).Decode(saved)), saved);
        }
    }
}

TEST_F(EncodingMenuTest, AFileIsReopenedInAnyEncodingUnmodifiedAndSavedBackByteForByte) {
    // A KOI8-R file too short for the detector: it opens as Windows-1251, "бИ, ЈЦ!".
    const QByteArray bytes = InEncoding(teKoi8R, U8(u8"Ах, ёж!\r\n"));
    const QString path = Put(QStringLiteral("short.txt"), bytes);
    CreateMainForm();
    Open(path);
    ASSERT_EQ(Memo()->Lines()->Encoding(), teAnsi);
    EXPECT_EQ(Shown(), QStringLiteral("бИ, ЈЦ!\r\n"));
    for (const auto& r : ReopenForms) {
        if (r.Encoding == teAnsi) continue;
        SCOPED_TRACE(r.Action);
        Idle();
        ASSERT_TRUE(Action(r.Action)->Enabled());
        Action(r.Action)->Execute();
        EXPECT_EQ(Memo()->Lines()->Encoding(), r.Encoding);
        EXPECT_FALSE(Memo()->Modified());
        EXPECT_TRUE(Interaction.Messages.empty());
        // Read in a code page, every byte is a character that is saved back as that byte (bytes
        // that are no UTF-8 or UTF-16 show as U+FFFD, and are not).
        if (!TextFormat::IsEightBit(r.Encoding)) continue;
        EXPECT_EQ(Shown(), QString::fromUtf8(Encodings::CodePageOf(r.Encoding).Decode(bytes)));
        ASSERT_TRUE(Form->SaveFile());
        EXPECT_EQ(Contents(path), bytes);
    }
    Action("FileReopenKoi8R1")->Execute();
    EXPECT_EQ(Shown(), QStringLiteral("Ах, ёж!\r\n"));
    // A document never saved has no file to read again.
    Form->FileNew1->Execute();
    Idle();
    for (const auto& r : ReopenForms)
        EXPECT_FALSE(Action(r.Action)->Enabled()) << r.Action;
}

TEST_F(EncodingMenuTest, AModifiedDocumentIsReopenedOnlyWhenTheUserGivesUpItsChanges) {
    const QString path = Put(QStringLiteral("edited.txt"), InEncoding(teKoi8R, U8(u8"Ах, ёж!")));
    CreateMainForm();
    Open(path);
    TypeCharacter(QStringLiteral("x"));
    const QString typed = Shown();
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "yes" : "no");
        Interaction.Messages.clear();
        Interaction.Answers.push_back(answer);
        Idle();
        ASSERT_TRUE(Action("FileReopenKoi8R1")->Enabled());
        Action("FileReopenKoi8R1")->Execute();
        ASSERT_EQ(Interaction.Messages.size(), 1u);
        EXPECT_EQ(Interaction.Messages[0].Text,
                  QStringLiteral(
                      "The text in the edited.txt file has changed.\nDo you want to lose the changes and "
                      "reopen it as KOI8-R?"));
        EXPECT_EQ(Interaction.Messages[0].Flags, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
        EXPECT_EQ(Memo()->Modified(), answer == IDNO);
        EXPECT_EQ(Shown(), answer == IDNO ? typed : QStringLiteral("Ах, ёж!"));
        EXPECT_EQ(Memo()->Lines()->Encoding(), answer == IDNO ? teAnsi : teKoi8R);
    }
}
