// The Convert menu's repair of text read in the wrong encoding: the pair the model chooses shown
// with the start of the result, applied in one step when the user agrees, refused plainly when
// nothing reads better.
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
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

// In C++20 a u8 literal is an array of char8_t, which QByteArray does not take, so the pointer is
// cast. The length is found by the terminating NUL, so a text with a NUL inside would be cut
// there.
QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

class RepairCommandTest : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        CreateMainForm();
    }
    // A new document in that encoding holding the text (UTF-8 here), typed into so that it has
    // an undo history, the caret at Caret.
    void Load(TTextEncoding Encoding, const QByteArray& Utf8, qsizetype Caret = 0) {
        // The encoding is set before the text, because SetTextBuf gets its bytes in the document's
        // form: converted to the code page for teAnsi, and UTF-8 as it stands for the other
        // encodings.
        Form->FileNew1->Execute();
        Memo()->Lines()->SetEncoding(Encoding);
        Memo()->SetTextBuf(Encoding == teAnsi ? CodePage::Utf8ToAnsi(Utf8) : Utf8);
        // The space typed at the end is deleted again, so the text is unchanged while the undo
        // history is not empty. Without that history, a later check that undo is gone would prove
        // nothing.
        QTest::keyClick(Memo()->Editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Memo()->Editor(), Qt::Key_Space);
        QTest::keyClick(Memo()->Editor(), Qt::Key_Backspace);
        ASSERT_TRUE(Memo()->CanUndo());
        // Typing has set the modified flag, so it is cleared here; otherwise a test could not tell
        // whether the repair set it. The caret is placed last because Ctrl+End and the typing move
        // it.
        Memo()->SetModified(false);
        Memo()->SetSelStart(Caret);
    }
    QString Shown() const { return Memo()->Editor()->text(); }
    QString Caption() const { return Form->DocList.back()->Sheet->Caption(); }
    // The one question asked since the last call (as std::string, which a failure prints).
    std::string Asked(unsigned Flags) {
        // These are EXPECT checks because ASSERT needs a function returning void. The early return
        // for an empty list is therefore what keeps the index below in range.
        EXPECT_EQ(Interaction.Messages.size(), 1u);
        if (Interaction.Messages.empty()) return {};
        // This is a copy, not a reference: the list is cleared on the next line, and a reference
        // into it would dangle.
        const auto asked = Interaction.Messages[0];
        Interaction.Messages.clear();
        EXPECT_EQ(asked.Caption, AppCaption);
        EXPECT_EQ(asked.Flags, Flags);
        return asked.Text.toStdString();
    }
    std::string Question(const QString& Subject, const char* Actual, const char* ReadAs,
                         const QString& Preview, const QString& Lost = {}) const {
        // Both names go in with one arg() call, which fills %1 in its two places. The preview is
        // joined on afterwards, so a percent sign in it cannot be taken for a place marker. Lost,
        // when given, brings its own line end.
        return (Subject +
                QStringLiteral(" looks like %1 read as %2. Read again as %1, it begins:\n\n")
                    .arg(QLatin1String(Actual), QLatin1String(ReadAs)) +
                Preview + QStringLiteral("\n\n") + Lost + QStringLiteral("Do you want to repair it?"))
            .toStdString();
    }
    QString Whole() const { return QStringLiteral("The text in the ") + Caption() + QStringLiteral(" file"); }
    // Takes the command through the toolbar button's drop-down instead of the main menu. A
    // disabled QAction ignores trigger(), so the state is asserted first, and a failure shows up
    // here and not as a missing question later.
    void ChooseFromDropDown() {
        Form->ConvertBtn->Click();
        QMenu* menu = Form->ConvertMnu->ShownMenu();
        ASSERT_NE(menu, nullptr);
        QAction* action = menu->findChild<QAction*>(QStringLiteral("RepairEncoding2"));
        ASSERT_TRUE(action && action->isEnabled());
        action->trigger();
        menu->close();
    }
};

} // namespace

TEST_F(RepairCommandTest, TheClassicCasesArePutRightInOneStepOnceThePreviewIsConfirmed) {
    // Привет in KOI8-R is the bytes F0 D2 C9 D7 C5 D4, which Windows-1251 shows as рТЙЧЕФ. Actual
    // names the encoding the bytes were written in, ReadAs the one they were wrongly shown in.
    const struct {
        const char8_t* Shown;
        TTextEncoding Document; // the encoding a document showing it would be in, beside UTF-8
        const char* Actual;
        const char* ReadAs;
        const char8_t* Repaired;
    } cases[] = {
        {u8"рТЙЧЕФ, НЙТ", teAnsi, "KOI8-R", "Windows-1251", u8"Привет, мир"},
        {u8"оПХБЕР, ЛХП", teKoi8R, "Windows-1251", "KOI8-R", u8"Привет, мир"},
        {u8"╧ЁштхЄ, ьшЁ", teCp866, "Windows-1251", "CP866", u8"Привет, мир"},
        {u8"РџСЂРёРІРµС‚", teAnsi, "UTF-8", "Windows-1251", u8"Привет"},
    };
    for (const auto& c : cases) {
        // The same misread text must give the same pair whether the document is in the code page
        // that showed it or in UTF-8, so the expected question does not depend on this loop's
        // value.
        for (const TTextEncoding document : {c.Document, teUtf8}) {
            SCOPED_TRACE(testing::Message() << reinterpret_cast<const char*>(c.Shown) << " in "
                                            << TextFormat::EncodingName(document));
            Load(document, U8(c.Shown));
            // The answer is queued before the click, because the question is put and answered
            // while Click() runs.
            Interaction.Answers.push_back(IDYES);
            Item("RepairEncoding1")->Click();
            EXPECT_EQ(Asked(MB_YESNO | MB_ICONINFORMATION),
                      Question(Whole(), c.Actual, c.ReadAs, QString::fromUtf8(U8(c.Repaired))));
            EXPECT_EQ(Shown(), QString::fromUtf8(U8(c.Repaired)));
            EXPECT_TRUE(Memo()->Modified());
            // One step, written back as the conversions write: nothing left to undo half-way.
            EXPECT_FALSE(Memo()->CanUndo());
            Idle();
            EXPECT_FALSE(Form->EditUndo1->Enabled());
        }
    }
}

TEST_F(RepairCommandTest, ASelectionIsRepairedAloneAndTheResultStaysSelected) {
    // Read whole, the right words would be misread by any pair: only the selection reads better.
    Load(teUtf8, U8(u8"Ответ: РџСЂРёРІРµС‚, РјРёСЂ. Конец"));
    Interaction.Answers.push_back(IDOK);
    Item("RepairEncoding1")->Click();
    EXPECT_TRUE(QString::fromStdString(Asked(MB_ICONINFORMATION))
                    .startsWith(Whole() + QStringLiteral(" does not look like")));
    // The text is not loaded again: the refusal above must have left it as it was for these
    // positions to fit.
    Memo()->SetSelStart(7);
    Memo()->SetSelLength(20);
    Interaction.Answers.push_back(IDYES);
    ChooseFromDropDown();
    EXPECT_EQ(Asked(MB_YESNO | MB_ICONINFORMATION),
              Question(QStringLiteral("The selected text in the ") + Caption() + QStringLiteral(" file"),
                       "UTF-8", "Windows-1251", QStringLiteral("Привет, мир")));
    EXPECT_EQ(Shown(), QStringLiteral("Ответ: Привет, мир. Конец"));
    EXPECT_EQ(Memo()->SelStart(), 7);
    EXPECT_EQ(Memo()->SelLength(), 11);
    EXPECT_TRUE(Memo()->Modified());
}

TEST_F(RepairCommandTest, RepairingTheWholeTextKeepsTheCaretBeforeItsCharacter) {
    // In the first case the caret stands after 12 + 2 misread characters, which become 6 + 2 = 8.
    // In the second, position 3 falls between the two characters of the second letter, so the
    // caret goes back to 1. In the third, 11 characters and a two-character line break give 13 on
    // both sides.
    const struct {
        const char8_t* Shown;
        qsizetype Caret, After;
    } cases[] = {
        {u8"РџСЂРёРІРµС‚, РјРёСЂ", 14, 8}, // after ", ": two bytes of UTF-8 a letter
        {u8"РџСЂРёРІРµС‚, РјРёСЂ", 3, 1},  // inside a letter's bytes: before that letter
        {u8"рТЙЧЕФ, НЙТ\r\nдБ", 13, 13},   // a code page keeps the characters one for one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.Shown));
        Load(teUtf8, U8(c.Shown), c.Caret);
        Interaction.Answers.push_back(IDYES);
        Item("RepairEncoding1")->Click();
        Interaction.Messages.clear();
        EXPECT_EQ(Memo()->SelStart(), c.After);
        EXPECT_EQ(Memo()->SelLength(), 0);
    }
}

TEST_F(RepairCommandTest, DeclinedTheRepairChangesNothing) {
    Load(teAnsi, U8(u8"рТЙЧЕФ, НЙТ"), 4);
    Interaction.Answers.push_back(IDNO);
    Item("RepairEncoding1")->Click();
    // The text returned is not needed, but the call still checks that there was one question with
    // these flags.
    Asked(MB_YESNO | MB_ICONINFORMATION);
    EXPECT_EQ(Shown(), QStringLiteral("рТЙЧЕФ, НЙТ"));
    EXPECT_FALSE(Memo()->Modified());
    // An accepted repair empties the undo history, so a history still there shows that the text
    // was not written back.
    EXPECT_TRUE(Memo()->CanUndo());
    EXPECT_EQ(Memo()->SelStart(), 4);
}

TEST_F(RepairCommandTest, TextThatReadsNoBetterInAnyPairIsRefusedPlainly) {
    // The samples are correct Russian, plain ASCII, an empty text, German with umlauts, and
    // characters outside the single-byte code pages. The empty text gets the same refusal as the
    // others, not silence.
    for (const char8_t* text : {u8"Привет, мир", u8"Hello, world", u8"", u8"Größe der Datei", u8"中文 и 😀"}) {
        SCOPED_TRACE(reinterpret_cast<const char*>(text));
        Load(teUtf8, U8(text));
        Interaction.Answers.push_back(IDOK);
        Item("RepairEncoding1")->Click();
        EXPECT_EQ(
            Asked(MB_OK | MB_ICONINFORMATION),
            (Whole() + QStringLiteral(" does not look like text read in the wrong encoding: no other reading "
                                      "of it reads plainly better.\nNothing was changed."))
                .toStdString());
        EXPECT_EQ(Shown(), QString::fromUtf8(U8(text)));
        EXPECT_FALSE(Memo()->Modified());
    }
}

// A Windows-1251 document showing a CP866 file's box drawing: the repair names what its own code
// page cannot hold before that becomes '?'.
TEST_F(RepairCommandTest, WhatTheDocumentsCodePageLacksIsCountedBeforeItBecomesQuestionMarks) {
    // The sign ═ occurs three times and then once, which makes the 4 in the expected message. In
    // CP866 it is byte CD, which Windows-1251 shows as Н, so the misread document can hold it
    // although the repaired one cannot.
    const QByteArray right = U8(u8"Итого: ═══ 5 рублей, сдача ═ 2 рубля");
    Load(teAnsi, Encodings::CodePageOf(teAnsi).Decode(Encodings::CodePageOf(teCp866).Encode(right)));
    Interaction.Answers.push_back(IDYES);
    Item("RepairEncoding1")->Click();
    // The preview still shows the real ═ signs; the loss is told in words and appears in the
    // document only after Yes.
    EXPECT_EQ(
        Asked(MB_YESNO | MB_ICONINFORMATION),
        Question(Whole(), "CP866", "Windows-1251", QString::fromUtf8(right),
                 QStringLiteral("It holds 4 characters that Windows-1251 does not have; they will become "
                                "\"?\".\n")));
    EXPECT_EQ(Shown(), QStringLiteral("Итого: ??? 5 рублей, сдача ? 2 рубля"));
}

TEST_F(RepairCommandTest, ThePreviewShowsTheStartOfTheResultCutShort) {
    // Encodes the text as KOI8-R and decodes those bytes as Windows-1251, giving the misread form
    // as UTF-8, ready for Load.
    const auto misread = [](const char8_t* Text) {
        return Encodings::CodePageOf(teAnsi).Decode(Encodings::CodePageOf(teKoi8R).Encode(U8(Text)));
    };
    // The tab is there on purpose: the expected previews show it as a space.
    const QByteArray line = misread(u8"Привет,\tмир");
    const QByteArray sentence = misread(u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом. ");
    // An ellipsis marks a preview that leaves out text. Four of six lines are joined by line
    // breaks, with chopped(1) dropping the last one. The sentence has 64 characters, so three make
    // 192 and are cut to 160. Neither a final line break nor skipped blank lines in front bring an
    // ellipsis.
    const struct {
        const char* Name;
        QByteArray Text;
        QString Preview;
    } cases[] = {
        {"blank lines first, then six lines: four are shown", "\r\n \t\r\n" + (line + "\r\n").repeated(6),
         QStringLiteral("Привет, мир\n").repeated(4).chopped(1) + QChar(0x2026)},
        {"one long line: 160 characters", sentence.repeated(3),
         QString::fromUtf8(U8(u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом. "))
                 .repeated(3)
                 .left(160) +
             QChar(0x2026)},
        {"a short text whole", line + "\r\n", QStringLiteral("Привет, мир")},
        {"past many blank lines", QByteArray("\r\n").repeated(1000) + line, QStringLiteral("Привет, мир")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(teUtf8, c.Text);
        Interaction.Answers.push_back(IDNO);
        Item("RepairEncoding1")->Click();
        EXPECT_EQ(Asked(MB_YESNO | MB_ICONINFORMATION),
                  Question(Whole(), "KOI8-R", "Windows-1251", c.Preview));
    }
}

TEST_F(RepairCommandTest, WithNoDocumentTheRepairDoesNothingAndIsDisabledInTheDropDown) {
    // The menus are brought up to date while a document is still open, and the test does not ask
    // for it again after closing. The click below must then do nothing with no memo to work on.
    Form->UpdateMenus(Form);
    Form->FileClose1->Execute();
    ASSERT_EQ(Form->ActiveMemo(), nullptr);
    Item("RepairEncoding1")->Click();
    EXPECT_TRUE(Interaction.Messages.empty());
    Form->ConvertBtn->Click();
    QMenu* menu = Form->ConvertMnu->ShownMenu();
    ASSERT_NE(menu, nullptr);
    QAction* action = menu->findChild<QAction*>(QStringLiteral("RepairEncoding2"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    menu->close();
}
