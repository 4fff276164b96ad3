// The memo's text model: 8-bit characters, positions that count CR LF as two, and what enters
// from outside kept within the code page.
#include "platform/CodePage.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include "platform/qt/MemoHandle.h"
#include "tests/support/MemoFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <random>

namespace {

// Typing as an input device delivers it: one key event a character, carrying its text.
void Type(QWidget* Widget, const QString& Text) {
    for (QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Widget, &press);
    }
}

using MemoTest = MemoFixture;

TEST_F(MemoTest, PositionsCountCharactersWithCrLfAsTwo) {
    // "ab", CR LF, three Cyrillic letters, CR LF, "z": the Cyrillic bytes are two bytes each in
    // the widget, one character each here.
    const QByteArray text = "ab\r\n\xC0\xC1\xC2\r\nz";
    Memo->SetTextBuf(text);
    EXPECT_EQ(Memo->GetTextLen(), text.size());
    struct Case {
        int Start, Length;
        QByteArray Selected;
    };
    for (const Case& c : {Case{0, 2, "ab"}, Case{2, 2, "\r\n"}, Case{4, 3, "\xC0\xC1\xC2"},
                          Case{5, 4, "\xC1\xC2\r\n"}, Case{9, 1, "z"}, Case{0, int(text.size()), text}}) {
        SCOPED_TRACE(c.Start);
        Memo->SetSelStart(c.Start);
        Memo->SetSelLength(c.Length);
        EXPECT_EQ(Memo->SelStart(), c.Start);
        EXPECT_EQ(Memo->SelLength(), c.Length);
        EXPECT_EQ(Memo->SelText(), c.Selected);
    }
}

TEST_F(MemoTest, EveryByteValueAndAnEmbeddedNulRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    Memo->SetTextBuf(all);
    EXPECT_EQ(Memo->GetTextBuf(), all);
    Memo->SetSelStart(10);
    Memo->SetSelLength(3);
    Memo->SetSelText(QByteArray("x\0y", 3));
    QByteArray expected = all;
    expected.replace(10, 3, QByteArray("x\0y", 3));
    EXPECT_EQ(Memo->GetTextBuf(), expected);
    EXPECT_EQ(Memo->SelStart(), 13) << "the caret ends after the inserted text";
    EXPECT_FALSE(Memo->CanUndo()) << "a replacement by the program is not undoable";
}

TEST_F(MemoTest, TheTextReadAPieceAtATimeIsTheWholeTextAndEveryChangeGetsANewStamp) {
    // Pieces of a few bytes end inside the two and three bytes the engine holds for a Cyrillic
    // letter or U+0098; each must still end on a whole character.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += char(i);
    const QByteArray texts[] = {"", "ascii only", "\xCF\xF0\xE8\xE2\xE5\xF2\r\n\x98\x98z", all + all};
    quint64 stamp = Memo->ChangeStamp();
    for (const QByteArray& text : texts) {
        Memo->SetTextBuf(text);
        EXPECT_NE(Memo->ChangeStamp(), stamp);
        stamp = Memo->ChangeStamp();
        for (qsizetype size : {1, 3, 7, 4096}) {
            SCOPED_TRACE(size);
            TMemo::TTextReader reader;
            QByteArray read;
            for (int guard = 0; !reader.Done && guard < 10000; ++guard)
                read += Memo->ReadTextPiece(reader, size);
            EXPECT_TRUE(reader.Done);
            EXPECT_EQ(read, text);
        }
        EXPECT_EQ(Memo->ChangeStamp(), stamp) << "reading is no change";
    }
    Type(Memo->Editor(), QStringLiteral("x"));
    EXPECT_NE(Memo->ChangeStamp(), stamp);
}

TEST_F(MemoTest, TypedAndPastedTextKeepsToTheCodePageWithCrLfBreaks) {
    Type(Memo->Editor(), QString::fromUtf8("Жx€✓"));
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("\xC6x\x88?"))
        << "the euro sign is in the code page, the tick is not";
    EXPECT_TRUE(Memo->CanUndo());
    QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\r3\r\n4"));
    Memo->SelectAll();
    Memo->PasteFromClipboard();
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("1\r\n2\r\n3\r\n4"));
    EXPECT_TRUE(Memo->Modified());
}

TEST_F(MemoTest, PositionsStayRightThroughEditsAllOverALargeText) {
    // Long enough for the character index to keep many points; every kind of change the user
    // or the program makes, anywhere, then positions asked for everywhere.
    std::mt19937 random(11);
    QByteArray text;
    while (text.size() < 300 * 1024) {
        const int r = int(random() % 10);
        text += r < 4   ? QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 ")
                : r < 8 ? QByteArray("word ")
                : r < 9 ? QByteArray("\x88")
                        : QByteArray("\r\n");
    }
    Memo->SetTextBuf(text);
    QByteArray model = text;
    const auto check = [&] {
        ASSERT_EQ(Memo->GetTextLen(), model.size());
        for (int probe = 0; probe < 10; ++probe) {
            const int at = int(random() % (model.size() - 8));
            Memo->SetSelStart(at);
            Memo->SetSelLength(8);
            ASSERT_EQ(Memo->SelStart(), at);
            ASSERT_EQ(Memo->SelText(), model.mid(at, 8)) << "at " << at;
        }
    };
    for (int step = 0; step < 40; ++step) {
        const int at = int(random() % (model.size() - 100));
        Memo->SetSelStart(at);
        switch (step % 4) {
        case 0: // the program's replacement
            Memo->SetSelLength(30);
            Memo->SetSelText("\xC0\xC1 x");
            model.replace(at, 30, "\xC0\xC1 x");
            break;
        case 1: // typing, then taking it back
            Type(Memo->Editor(), QString::fromUtf8("Ж€z"));
            ASSERT_EQ(Memo->GetTextBuf(), QByteArray(model).insert(at, "\xC6\x88z"));
            Memo->Undo();
            break;
        case 2: // the Delete command
            Memo->SetSelLength(50);
            Memo->ClearSelection();
            model.remove(at, 50);
            break;
        case 3: // typed and kept
            Type(Memo->Editor(), QString::fromUtf8("ё"));
            model.insert(at, "\xB8");
            break;
        }
        ASSERT_EQ(Memo->GetTextBuf(), model) << "step " << step;
        check();
        if (HasFatalFailure()) return;
    }
}

TEST_F(MemoTest, ALineFeedAfterALoneCarriageReturnKeepsThePositions) {
    // A lone CR (the ".LOG" stamp writes one) that a later LF joins into a line break.
    Memo->SetTextBuf("\xC0\rb\xC1");
    Memo->SetSelStart(2);
    Memo->SetSelText("\n");
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("\xC0\r\nb\xC1"));
    EXPECT_EQ(Memo->GetTextLen(), 5);
    Memo->SetSelStart(3);
    Memo->SetSelLength(2);
    EXPECT_EQ(Memo->SelText(), QByteArray("b\xC1"));
}

TEST_F(MemoTest, TextSetByTheProgramGoesIntoAReadOnlyMemoAndItStaysReadOnly) {
    Memo->SetReadOnly(true);
    // A new text, then one of the same length, then a longer one.
    for (const QByteArray& text :
         {QByteArray("first"), QByteArray("\xC0\xC1\xC2ond"), QByteArray(5000, 'x')}) {
        Memo->SetTextBuf(text);
        EXPECT_EQ(Memo->GetTextBuf(), text);
        EXPECT_TRUE(Memo->ReadOnly());
        EXPECT_FALSE(Memo->CanUndo());
    }
    Type(Memo->Editor(), QStringLiteral("typed"));
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray(5000, 'x'));
}

// A new text that the engine cannot hold must cost nothing: the old text, its undo history,
// its modified state and the caret stay, and the memo goes on as a memo (typing is undoable,
// positions are right, a later fill works).
TEST_F(MemoTest, AFillThatFailsPartWayLeavesTheOldTextAndTheMemoAsTheyWere) {
    Memo->SetTextBuf("old \xC0\xC1 text");
    Memo->SetSelStart(4);
    Type(Memo->Editor(), QStringLiteral(u"\u0416"));
    ASSERT_TRUE(Memo->Modified());
    ASSERT_TRUE(Memo->CanUndo());
    MemoHandle::FailNextFillForTesting();
    EXPECT_THROW(Memo->SetTextBuf("the new text"), EOutOfMemory);
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("old \xC6\xC0\xC1 text"));
    EXPECT_EQ(Memo->GetTextLen(), 12);
    EXPECT_TRUE(Memo->Modified());
    EXPECT_TRUE(Memo->CanUndo());
    EXPECT_EQ(Memo->SelStart(), 5);
    Type(Memo->Editor(), QStringLiteral("z"));
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("old \xC6z\xC0\xC1 text"));
    EXPECT_EQ(Memo->GetTextLen(), 13);
    Memo->SetSelStart(7);
    EXPECT_EQ(Memo->SelStart(), 7);
    Memo->SetSelLength(2);
    EXPECT_EQ(Memo->SelText(), QByteArray("\xC1 "));
    Memo->Undo();
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("old \xC0\xC1 text")) << "the typing before the failure undone";
    Memo->SetTextBuf("fresh");
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("fresh"));
    EXPECT_FALSE(Memo->CanUndo());
    Type(Memo->Editor(), QStringLiteral("y"));
    EXPECT_TRUE(Memo->CanUndo()) << "undo collection is on again";
}

TEST_F(MemoTest, TabMovesTheFocusInsteadOfBeingTyped) {
    auto* other = new TMemo(Form);
    other->SetParent(Form);
    other->SetAlign(alBottom);
    Memo->SetFocus();
    QTest::keyClick(Memo->Editor(), Qt::Key_Tab);
    EXPECT_TRUE(Memo->GetTextBuf().isEmpty());
    EXPECT_FALSE(Memo->Focused());
}

TEST_F(MemoTest, AChordWithCtrlOrAltTypesNothingWhileTheEditingChordsStillWork) {
    // The keys as the desktop delivers them: with the character the key would type alone.
    struct TChord {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Text;
    };
    const TChord chords[] = {
        {Qt::Key_1, Qt::ControlModifier, "1"},
        {Qt::Key_Period, Qt::ControlModifier, "."},
        {Qt::Key_Semicolon, Qt::ControlModifier, ";"},
        {Qt::Key_Apostrophe, Qt::ControlModifier, "'"},
        {Qt::Key_Equal, Qt::ControlModifier, "="},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+"},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "+"},
        {Qt::Key_Minus, Qt::ControlModifier, "-"},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, "-"},
        {Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier, "/"},
        {Qt::Key_0, Qt::ControlModifier, "0"},
        {Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, "!"},
        {Qt::Key_1, Qt::AltModifier, "1"},
        {Qt::Key_Z, Qt::AltModifier, "z"},
        {Qt::Key_Z, Qt::AltModifier | Qt::ControlModifier, "z"},
    };
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetAlign(alTop);
    for (QWidget* control : {static_cast<QWidget*>(Memo->Editor()), static_cast<QWidget*>(edit->Editor())}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setFocus();
        Type(control, QStringLiteral("ab"));
        Memo->SetModified(false);
        for (const TChord& c : chords) {
            SCOPED_TRACE(QKeySequence(c.Key | c.Modifiers).toString().toStdString());
            QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, QString::fromLatin1(c.Text));
            QApplication::sendEvent(control, &press);
        }
        // The commands of those keys are still the control's own: Ctrl+Left goes to the start.
        QTest::keyClick(control, Qt::Key_Left, Qt::ControlModifier);
        Type(control, QStringLiteral("<"));
    }
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("<ab"));
    EXPECT_EQ(edit->Text(), QStringLiteral("<ab"));
    // Nor did any of them zoom the text.
    EXPECT_EQ(static_cast<MemoHandle*>(Memo->Editor())->SendScintilla(QsciScintillaBase::SCI_GETZOOM), 0);
}

} // namespace

namespace {

// A text wider than the memo: its horizontal scroll bar reaches the line's end as soon as the
// paint that measured the line is done, not some time later (a window that had just shown a
// file stayed busy waiting for that).
TEST_F(MemoTest, TheHorizontalScrollBarTakesAWideLineAsSoonAsItIsPainted) {
    Memo->SetWordWrap(false);
    Memo->SetScrollBars(ssBoth);
    Memo->SetTextBuf(QByteArray(2000, 'w'));
    MemoHandle* editor = Memo->Editor();
    QCoreApplication::processEvents();
    editor->viewport()->repaint();
    // What the paint asked for, handled: no waiting for a time to pass.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    EXPECT_GT(editor->horizontalScrollBar()->maximum(), editor->viewport()->width());
}

} // namespace
