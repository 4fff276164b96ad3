// Files as Linux keeps them: UTF-8 documents and LF line breaks beside the 8-bit CR LF model.
// What holds for Windows-1251 files stays as the other suites test it.
#include "app/Main.h"
#include "app/Search.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/qt/MemoHandle.h"
#include "tests/app/OpenFixture.h"
#include "tests/support/AnsiText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// A char8_t literal is its own type in C++20, hence the cast. The length is found by the first
// NUL, so text holding a NUL has to be joined from a QByteArray with an explicit length, as the
// NUL case below does.
QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

// Each test writes a file with Put, opens it through the main form and then compares three views
// of it: the memo's text, where a break reads as CR LF, the positions, which count characters, and
// the bytes on disk. The format settings are global to the program, so the fixture keeps a copy
// and puts it back for the tests that follow.
class Utf8DocumentTest : public OpenFixture {
protected:
    void TearDown() override {
        // TearDown runs even after a failed ASSERT has left the test body, so the Greek settings
        // of the date test cannot leak into another test.
        SetFormatSettings(SavedFormats);
        OpenFixture::TearDown();
    }

    // One key with its text, as a keyboard or an input method delivers a character.
    void TypeCharacter(const QString& Text) {
        // The event is sent straight to the editor widget. Key_unknown leaves the text as the only
        // thing that says which character was typed, and a character such as 😀, two UTF-16 units,
        // arrives whole in one event.
        Memo()->SetFocus();
        for (QTest::KeyAction action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, Memo()->Editor(), Qt::Key_unknown, Text, Qt::NoModifier);
    }

    // The initializer runs while the fixture is constructed, before the test body can change the
    // settings.
    TFormatSettings SavedFormats = FormatSettings();
};

} // namespace

// Opening and saving must not normalize anything: a dropped mark, an added one or an LF turned
// into CR LF would show in the byte comparison. Some cases end without a break, so one added at
// the end would show too.
TEST_F(Utf8DocumentTest, AFileOpenedAndSavedUnchangedIsByteIdentical) {
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"UTF-8 with CR LF", U8(u8"Привет,\r\nмир €\r\n")},
        {"UTF-8 with LF", U8(u8"Привет,\nмир 中 😀\n")},
        {"UTF-8 with a mark and CR LF", "\xEF\xBB\xBF" + U8(u8"Привет\r\n")},
        {"UTF-8 with a mark and LF", "\xEF\xBB\xBF" + U8(u8"Привет\nмир")},
        {"a mark before ASCII", "\xEF\xBB\xBFplain\n"},
        {"Windows-1251 with LF", Ansi(u8"Привет\nмир\n")},
        {"ASCII with LF", "one\ntwo\n\nthree"},
        {"UTF-8 with NUL and LF", QByteArray("a\0", 2) + U8(u8"ж\n")},
    };
    CreateMainForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Put(QStringLiteral("round.txt"), c.Bytes);
        Open(path);
        // Checked before saving, because merely reading a file with LF breaks or a mark must not
        // count as a change.
        EXPECT_FALSE(Memo()->Modified());
        ASSERT_TRUE(Form->SaveFile());
        EXPECT_EQ(Contents(path), c.Bytes);
    }
}

TEST_F(Utf8DocumentTest, PositionsCountCharactersAndABreakAsTwoWhateverTheFileHolds) {
    const QString path = Put(QStringLiteral("lf.txt"), U8(u8"жз\nλ😀b"));
    CreateMainForm();
    Open(path);
    TMemo* memo = Memo();
    // Two letters, two for the break and three characters after it make 7, although the file holds
    // a single LF byte there and 😀 takes four bytes.
    EXPECT_EQ(memo->GetTextLen(), 7);
    EXPECT_EQ(memo->GetTextBuf(), U8(u8"жз\r\nλ😀b"));
    // Position 4 is past ж, з and the two places of the break. A length of 2 then covers λ and 😀,
    // which would be three if UTF-16 units were counted.
    memo->SetSelStart(4);
    memo->SetSelLength(2);
    EXPECT_EQ(memo->SelText(), U8(u8"λ😀"));
    EXPECT_EQ(memo->Lines()->Strings(1), U8(u8"λ😀b"));
}

TEST_F(Utf8DocumentTest, CharactersOutsideWindows1251AreTypedPastedAndKept) {
    const QString path = Put(QStringLiteral("typed.txt"), U8(u8"Привет\n"));
    CreateMainForm();
    Open(path);
    // Six letters precede the break, so typing goes on at the end of the first line.
    Memo()->SetSelStart(6);
    for (const QString& c :
         {QStringLiteral("ā"), QStringLiteral("中"), QStringLiteral("😀"), QStringLiteral("€")})
        TypeCharacter(c);
    // The clipboard text has a bare LF. It must read as CR LF in the memo and go to disk as LF,
    // the break this file was opened with.
    QGuiApplication::clipboard()->setText(QStringLiteral(" λ\nΩ"));
    Memo()->PasteFromClipboard();
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"Приветā中😀€ λ\r\nΩ\r\n"));
    // The caret was at 6; four typed characters bring it to 10, and the paste adds a space, λ, two
    // for the break and Ω, which makes 15.
    EXPECT_EQ(Memo()->SelStart(), 15);
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), U8(u8"Приветā中😀€ λ\nΩ\n"));
}

TEST_F(Utf8DocumentTest, TheDateInTheLocalesOwnLettersIsInsertedAsItIs) {
    SetFormatSettings(GetLocaleFormatSettings(QLocale(QLocale::Greek, QLocale::Greece)));
    const QString expected = FormatDateTime(QStringLiteral("dddddd"), Stamped());
    // A guard on the test itself: without Greek letters in the date, the insertion below would
    // prove nothing about characters outside Windows-1251.
    ASSERT_TRUE(expected.contains(QStringLiteral("Μαρτίου"))) << expected.toStdString();
    CreateMainForm();
    Open(Put(QStringLiteral("greek.txt"), U8(u8"Дата: \n")));
    // The label with its colon and space is six characters long, so the date lands just before the
    // break.
    Memo()->SetSelStart(6);
    Form->DateTimeClick(Item("LongDate1"));
    EXPECT_EQ(QString::fromUtf8(Memo()->GetTextBuf()),
              QStringLiteral("Дата: ") + expected + QStringLiteral("\r\n"));
}

TEST_F(Utf8DocumentTest, TheLogStampOfAnLfDocumentIsSavedWithLfBreaks) {
    const QString path = Put(QStringLiteral("log.txt"), U8(u8".LOG\nзапись\n"));
    CreateMainForm();
    Open(path);
    // Opening a file that begins with .LOG has already appended the stamp, so the document counts
    // as changed before the user does anything.
    ASSERT_TRUE(Memo()->Modified());
    ASSERT_TRUE(Form->SaveFile());
    const QByteArray stamp = DateTimeToStr(Stamped()).toUtf8();
    // The stamp comes after an added break and is followed by another. Both are written as LF like
    // the rest of the file, not as the CR LF the memo shows.
    EXPECT_EQ(Contents(path), U8(u8".LOG\nзапись\n\n") + stamp + "\n");
}

// Starts are counted in characters. In "жук ЁЛКА ёлка" the word stands at 4 in capitals and at 9
// in small letters, so the same pattern gives 4 without case and 9 with it. The sigma cases need
// Σ, σ and ς to be equal when case is ignored.
TEST_F(Utf8DocumentTest, SearchFindsCharactersOfAnyCaseByUnicodeRules) {
    const struct {
        const char* Name;
        const char8_t* Text;
        const char8_t* Pattern;
        bool MatchCase;
        qsizetype Start; // -1: not found
    } cases[] = {
        {"Cyrillic in the other case", u8"жук ЁЛКА ёлка", u8"ёлка", false, 4},
        {"Cyrillic with case", u8"жук ЁЛКА ёлка", u8"ёлка", true, 9},
        {"Greek final sigma", u8"ΟΔΟΣ οδος", u8"ΟΔΟΣ", false, 0},
        {"Greek final sigma after the first", u8"xΟΔΟΣ οδος", u8"οδοσ", false, 1},
        {"Latin with diacritics", u8"ärger Ärger", u8"Ärger", true, 6},
        {"Latin with diacritics, any case", u8"xärger", u8"ÄRGER", false, 1},
        {"past a four-byte character", u8"😀a😀A", u8"😀A", true, 2},
        {"not there", u8"abc", u8"中", false, -1},
    };
    CreateMainForm();
    // The UTF-8 file is there to set the memo's encoding, so that the bytes given to SetTextBuf
    // below are read as UTF-8. A new document would be Windows-1251.
    Open(Put(QStringLiteral("search.txt"), U8(u8"ж\n")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Memo()->SetTextBuf(U8(c.Text));
        Memo()->SetSelStart(0);
        TFindOptions options{frDown};
        if (c.MatchCase) options.Include(frMatchCase);
        const QString pattern = QString::fromUtf8(U8(c.Pattern));
        const bool found = FindInMemo(Memo(), pattern, options);
        EXPECT_EQ(found, c.Start >= 0);
        // With nothing found there is no match whose selection could be checked.
        if (!found) continue;
        EXPECT_EQ(Memo()->SelStart(), c.Start);
        // toUcs4 counts code points, the unit of SelLength: "😀A" is 2 here, while QString::size
        // would say 3.
        EXPECT_EQ(Memo()->SelLength(), pattern.toUcs4().size());
    }
}

TEST_F(Utf8DocumentTest, ReplaceAllPutsInCharactersOutsideWindows1251) {
    CreateMainForm();
    Open(Put(QStringLiteral("replace.txt"), U8(u8"кот и КОТ\n")));
    Memo()->SetSelStart(0);
    // Without frMatchCase the capital КОТ is a match as well as кот.
    ReplaceAllInMemo(Memo(), QStringLiteral("кот"), QStringLiteral("猫"), TFindOptions{frDown, frReplaceAll});
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"猫猫 и 猫\r\n"));
}

TEST_F(Utf8DocumentTest, TheFileMenusCheckMarksFollowTheActiveTab) {
    CreateMainForm(); // Untitled1: Windows-1251, CR LF
    Open(Put(QStringLiteral("utf8-lf.txt"), U8(u8"ж\n")));
    Open(Put(QStringLiteral("ansi-lf.txt"), Ansi(u8"ж\n")));
    // Tab 1 is visited twice, the second time from a tab of another encoding, so marks that were
    // set once and not refreshed would be noticed.
    const struct {
        int Tab;
        bool Utf8;
        bool Lf;
    } cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tab);
        Form->PageControl1->SetActivePage(Form->DocList[c.Tab]->Sheet);
        // The change handler is called explicitly after the page is set, and the marks are read
        // only after Idle.
        Form->PageControl1Change(Form->PageControl1);
        Idle();
        EXPECT_EQ(Item("EncodingAnsi1")->Checked(), !c.Utf8);
        EXPECT_EQ(Item("EncodingUtf81")->Checked(), c.Utf8);
        EXPECT_EQ(Item("LineBreakCrLf1")->Checked(), !c.Lf);
        EXPECT_EQ(Item("LineBreakLf1")->Checked(), c.Lf);
    }
    // The submenus stand after Close All and above Exit, which ends the File menu.
    TMenuItem* file = Item("File1");
    // Exactly one entry stands between Close All and the Encoding submenu. A new entry put there
    // would break this position.
    EXPECT_EQ(file->IndexOf(Item("Encoding1")), file->IndexOf(Item("CloseAll1")) + 2);
    EXPECT_EQ(file->IndexOf(Item("LineBreaks1")), file->IndexOf(Item("Encoding1")) + 1);
    EXPECT_EQ(file->IndexOf(Item("Exit1")), file->Count() - 1);
    EXPECT_TRUE(file->Items(file->Count() - 2)->IsLine());
}

TEST_F(Utf8DocumentTest, ChoosingAFormatKeepsTheCharactersAndSetsHowTheFileIsSaved) {
    const QString path = Put(QStringLiteral("choose.txt"), "one\r\ntwo");
    CreateMainForm();
    Open(path);
    // The encoding has to change before 中 is typed: in a Windows-1251 document it would turn into
    // a question mark.
    Form->FileEncodingUtf81->Execute();
    Form->FileLineBreakLf1->Execute();
    EXPECT_TRUE(Memo()->Modified());
    TypeCharacter(QStringLiteral("中"));
    ASSERT_TRUE(Form->SaveFile());
    // The character comes first because the caret is at the start after opening. The break, CR LF
    // on opening, is saved as the LF chosen.
    EXPECT_EQ(Contents(path), U8(u8"中one\ntwo"));
    // Going to UTF-8 loses no character, so there is nothing to ask the user.
    EXPECT_TRUE(Interaction.Messages.empty());
}

// The count is of characters, not bytes: 中 and 😀 together are 2 and become two question marks. ё
// and € exist in Windows-1251, so the last case converts without a question.
TEST_F(Utf8DocumentTest, FromUtf8ToWindows1251AsksFirstSayingHowManyCharactersBecomeQuestionMarks) {
    const struct {
        const char* Name;
        const char8_t* Text;
        int Answer; // 0: nothing is asked
        const char* Count;
        QByteArray Saved;
    } cases[] = {
        {"declined", u8"ж中😀\n", IDNO, "2 characters", U8(u8"ж中😀\n")},
        {"accepted", u8"ж中😀\n", IDYES, "2 characters", Ansi(u8"ж??\n")},
        {"one", u8"ж中\n", IDYES, "1 character", Ansi(u8"ж?\n")},
        {"nothing lacking", u8"жё€\n", 0, nullptr, Ansi(u8"жё€\n")},
    };
    CreateMainForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Put(QStringLiteral("to-ansi.txt"), U8(c.Text));
        Open(path);
        Memo()->SetSelStart(2);
        // The form and its record of messages serve all cases, so the record is emptied before
        // each one. The answer is queued ahead of Execute because the question is asked inside
        // that call.
        Interaction.Messages.clear();
        if (c.Answer) Interaction.Answers.push_back(c.Answer);
        Form->FileEncodingAnsi1->Execute();
        // Must be an ASSERT, since Messages[0] is read next.
        ASSERT_EQ(Interaction.Messages.size(), c.Answer ? 1u : 0u);
        if (c.Answer) {
            const auto& asked = Interaction.Messages[0];
            EXPECT_TRUE(asked.Text.contains(QLatin1String(c.Count))) << asked.Text.toStdString();
            EXPECT_TRUE(asked.Text.contains(QStringLiteral("to-ansi.txt"))) << asked.Text.toStdString();
            EXPECT_EQ(asked.Caption, AppCaption);
            EXPECT_EQ(asked.Flags, unsigned(MB_YESNO | MB_ICONEXCLAMATION));
        }
        // Declining leaves the document as it was, unmodified and in UTF-8. A conversion counts as
        // a change even when no character is lost.
        EXPECT_EQ(Memo()->Modified(), c.Answer != IDNO);
        EXPECT_EQ(Memo()->SelStart(), 2) << "the caret stays where it was";
        ASSERT_TRUE(Form->SaveFile());
        EXPECT_EQ(Contents(path), c.Saved);
    }
}

TEST_F(Utf8DocumentTest, AnUnmodifiedFileIsReopenedInTheOtherEncoding) {
    // Windows-1251 bytes that happen to be valid UTF-8: "Рђ" reads as one Cyrillic letter.
    const QByteArray bytes = Ansi(u8"Рђ\n");
    const QString path = Put(QStringLiteral("reopen.txt"), bytes);
    CreateMainForm();
    Open(path);
    Idle();
    ASSERT_EQ(Memo()->Lines()->Encoding(), teUtf8);
    // Only the encoding that is not in use is offered for reopening.
    EXPECT_TRUE(Form->FileReopenAnsi1->Enabled());
    EXPECT_FALSE(Form->FileReopenUtf81->Enabled());
    Form->FileReopenAnsi1->Execute();
    EXPECT_EQ(Memo()->GetTextBuf(), Ansi(u8"Рђ\r\n"));
    EXPECT_EQ(Memo()->Lines()->LineBreak(), lbLf);
    EXPECT_FALSE(Memo()->Modified());
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), bytes);
    // Typed text goes only when the user gives it up.
    TypeCharacter(QStringLiteral("x"));
    Idle();
    Interaction.Answers.push_back(IDNO);
    Form->FileReopenUtf81->Execute();
    // One message in all: the first reopening, of an unmodified document, asked nothing, and only
    // the second, after the typed x, did.
    EXPECT_EQ(Interaction.Messages.size(), 1u);
    EXPECT_EQ(Memo()->GetTextBuf(), Ansi(u8"xРђ\r\n"));
}

TEST_F(Utf8DocumentTest, ANewDocumentIsWindows1251WithCrLf) {
    CreateMainForm();
    // A default TTextFormat stands for Windows-1251 with CR LF, so changing its defaults changes
    // what a new document is.
    EXPECT_EQ(Memo()->Lines()->Format(), TTextFormat{});
    Idle();
    EXPECT_TRUE(Item("EncodingAnsi1")->Checked());
    EXPECT_TRUE(Item("LineBreakCrLf1")->Checked());
    TypeCharacter(QStringLiteral("中"));
    EXPECT_EQ(Memo()->GetTextBuf(), QByteArray("?"));
}

// The capitals differ in size: ɐ grows from two UTF-8 bytes to three and ı shrinks from two to
// one. A selection kept in bytes could therefore cut a character, while the number of characters
// stays the same.
TEST_F(Utf8DocumentTest, TheConvertCommandKeepsTheSelectionInCharacters) {
    CreateMainForm();
    Open(Put(QStringLiteral("convert.txt"), U8(u8"ıɐ ёлка ɐı\n")));
    // Start 3 and length 7 cover "ёлка ɐı" and leave the first word out, so that word must keep
    // its small letters.
    Memo()->SetSelStart(3);
    Memo()->SetSelLength(7);
    Form->Convert(Item("Uppercase1"));
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"ıɐ ЁЛКА ⱯI\r\n"));
    EXPECT_EQ(Memo()->SelStart(), 3);
    EXPECT_EQ(Memo()->SelLength(), 7);
    EXPECT_TRUE(Memo()->Modified());
    // Moving the caret drops the selection, and without one the command converts the whole text,
    // the first word included.
    Memo()->SetSelStart(0);
    Form->Convert(Item("Uppercase1"));
    EXPECT_EQ(Memo()->GetTextBuf(), U8(u8"IⱯ ЁЛКА ⱯI\r\n"));
}

// Read as 8-bit text, the mark is three characters of it, and saved as such.
TEST_F(Utf8DocumentTest, AMarkedFileReopenedAsWindows1251ShowsTheMarksBytesAsCharacters) {
    // The escape \xBF ends at the p only because p is no hex digit. Text beginning with a digit or
    // a letter from a to f would have to be a separate literal.
    const QByteArray bytes = "\xEF\xBB\xBFplain\r\n";
    const QString path = Put(QStringLiteral("marked.txt"), bytes);
    CreateMainForm();
    Open(path);
    // Read as UTF-8, the mark belongs to the file's format and is not part of the text.
    EXPECT_EQ(Memo()->GetTextBuf(), QByteArray("plain\r\n"));
    Form->FileReopenAnsi1->Execute();
    EXPECT_EQ(Memo()->GetTextBuf(), bytes);
    // EF BB BF are the letters п, » and ї in Windows-1251.
    EXPECT_EQ(QString::fromUtf8(Memo()->Editor()->text().toUtf8()), QStringLiteral("п»їplain\r\n"));
    ASSERT_TRUE(Form->SaveFile());
    EXPECT_EQ(Contents(path), bytes);
}
