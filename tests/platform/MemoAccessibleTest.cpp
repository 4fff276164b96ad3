// What a screen reader sees of the memo: its text, caret, selection and lines in the memo's
// own character offsets, edits through the interface, and the change and caret notices.
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include "platform/qt/AccessibleNotice.h"
#include "platform/qt/MemoAccessible.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/MemoFixture.h"

#include <QAccessible>
#include <QApplication>
#include <gtest/gtest.h>

#include <vector>

namespace {

// "ab", CR LF, three Cyrillic letters and a word, CR LF, "z".
const QByteArray Text = "ab\r\n\xC0\xC1\xC2 word\r\nz";

class MemoAccessibleTest : public MemoFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests use Face and its text
    // interface without checking for null.
    void SetUp() override {
        MemoFixture::SetUp();
        Memo->SetTextBuf(Text);
        // Qt keeps the interface in its own cache and owns it, so the fixture never deletes it.
        Face = QAccessible::queryAccessibleInterface(Memo->Editor());
        ASSERT_TRUE(Face && Face->textInterface());
    }
    QAccessibleTextInterface* TextFace() const { return Face->textInterface(); }
    QAccessibleInterface* Face = nullptr;
};

TEST_F(MemoAccessibleTest, ReadsTheTextInCharacterOffsets) {
    EXPECT_EQ(Face->role(), QAccessible::EditableText);
    EXPECT_TRUE(Face->state().multiLine);
    EXPECT_EQ(TextFace()->characterCount(), Memo->GetTextLen());
    // The end offset is exclusive: 4 to 7 are the three Cyrillic letters after "ab" and CR LF, one
    // offset each however many bytes the engine holds for them.
    EXPECT_EQ(TextFace()->text(4, 7), QString::fromUtf8("АБВ"));

    struct Case {
        int Offset;
        QAccessible::TextBoundaryType Boundary;
        int Start, End;
    };
    // Text has 15 characters: "ab" at 0, CR LF at 2, the letters at 4, a space at 7, "word" at 8,
    // CR LF at 12 and "z" at 14. So offset 9 lies in the word 8 to 12, which leaves out the break,
    // while the line around offset 5 runs from 4 to 14 and includes its CR LF. The last line has
    // no break and ends at 15.
    for (const Case& c :
         {Case{0, QAccessible::CharBoundary, 0, 1}, Case{5, QAccessible::CharBoundary, 5, 6},
          Case{9, QAccessible::WordBoundary, 8, 12}, Case{1, QAccessible::LineBoundary, 0, 4},
          Case{5, QAccessible::LineBoundary, 4, 14}, Case{14, QAccessible::LineBoundary, 14, 15},
          Case{3, QAccessible::NoBoundary, 0, 15}}) {
        SCOPED_TRACE(c.Offset);
        int start = -1, end = -1;
        const QString at = TextFace()->textAtOffset(c.Offset, c.Boundary, &start, &end);
        EXPECT_EQ(start, c.Start);
        EXPECT_EQ(end, c.End);
        EXPECT_EQ(at, TextFace()->text(c.Start, c.End));
    }
    int start = -1, end = -1;
    // Offset 1 is in the first line, so the answer is the whole second line with its break, not
    // the rest of the first.
    EXPECT_EQ(TextFace()->textAfterOffset(1, QAccessible::LineBoundary, &start, &end),
              QString::fromUtf8("АБВ word\r\n"));
    EXPECT_EQ(TextFace()->textBeforeOffset(9, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("ab\r\n"));
    // No line comes before the first one, so the result is empty.
    EXPECT_TRUE(TextFace()->textBeforeOffset(1, QAccessible::LineBoundary, &start, &end).isEmpty());

    // Goes from an offset to a screen rectangle and back. The centre of a character may count
    // towards either side of it, so a neighbour of 5 is accepted.
    EXPECT_GE(TextFace()->offsetAtPoint(TextFace()->characterRect(5).center()), 4);
    EXPECT_LE(TextFace()->offsetAtPoint(TextFace()->characterRect(5).center()), 6);
}

TEST_F(MemoAccessibleTest, CaretSelectionAndEditsGoThroughTheMemo) {
    Memo->SetSelStart(5);
    EXPECT_EQ(TextFace()->cursorPosition(), 5);
    EXPECT_EQ(TextFace()->selectionCount(), 0);

    // The arguments are the selection's index, start and end; the memo keeps a start and a length,
    // so 4 to 7 becomes 4 and 3.
    TextFace()->setSelection(0, 4, 7);
    EXPECT_EQ(Memo->SelStart(), 4);
    EXPECT_EQ(Memo->SelLength(), 3);
    int start = -1, end = -1;
    TextFace()->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 7);

    auto* edit = static_cast<QAccessibleEditableTextInterface*>(
        Face->interface_cast(QAccessible::EditableTextInterface));
    ASSERT_TRUE(edit);
    // Three letters give way to Ж, a tick and a line feed. Ж becomes the byte C6, the tick is not
    // in the code page and becomes "?", and the lone LF becomes CR LF.
    edit->replaceText(4, 7, QString::fromUtf8("Ж✓\n"));
    EXPECT_EQ(Memo->GetTextBuf(), QByteArray("ab\r\n\xC6?\r\n word\r\nz"))
        << "kept to the code page, CR LF breaks";
    EXPECT_TRUE(Memo->CanUndo()) << "an edit through the interface is the user's";
    EXPECT_TRUE(Memo->Modified());

    // A read-only memo stops offering the editing interface at all, so a client finds out before
    // it tries an edit.
    Memo->SetReadOnly(true);
    EXPECT_FALSE(Face->interface_cast(QAccessible::EditableTextInterface));
}

// The notice handler is a plain function and can't capture a local, so it reaches the test's list
// through this pointer. Null means nothing is recorded.
std::vector<std::pair<QAccessible::Event, int>>* Seen = nullptr;

// The event's type is checked before each cast, as the position is read from a different class for
// each. Other types leave the offset at -1 and are dropped.
void Record(QAccessibleEvent* Event) {
    if (!Seen) return;
    int offset = -1;
    if (Event->type() == QAccessible::TextCaretMoved)
        offset = static_cast<QAccessibleTextCursorEvent*>(Event)->cursorPosition();
    else if (Event->type() == QAccessible::TextInserted)
        offset = static_cast<QAccessibleTextInsertEvent*>(Event)->changePosition();
    else if (Event->type() == QAccessible::TextRemoved)
        offset = static_cast<QAccessibleTextRemoveEvent*>(Event)->changePosition();
    if (offset >= 0) Seen->emplace_back(Event->type(), offset);
}

TEST_F(MemoAccessibleTest, ChangesAndCaretMovesAreToldInCharacterOffsets) {
    std::vector<std::pair<QAccessible::Event, int>> seen;
    Seen = &seen;
    const auto previous = SetAccessibleNoticeHandler(Record);

    Memo->SetSelStart(7);
    QApplication::processEvents(); // the engine tells of a caret move when it next updates
    // Selecting 5 characters from 7 puts the caret at the selection's end, 12, which is the second
    // move expected below.
    Memo->SetSelLength(5);
    QApplication::processEvents();
    Memo->ClearSelection();
    QApplication::processEvents();

    // Put back before the comparison, so that no later notice reaches the local list once it is
    // gone.
    SetAccessibleNoticeHandler(previous);
    Seen = nullptr;
    // The order counts, and an extra or repeated notice fails too: deleting the selection reports
    // the removal at 7 first, then the caret's return from 12 to 7.
    const std::vector<std::pair<QAccessible::Event, int>> wanted{{QAccessible::TextCaretMoved, 7},
                                                                 {QAccessible::TextCaretMoved, 12},
                                                                 {QAccessible::TextRemoved, 7},
                                                                 {QAccessible::TextCaretMoved, 7}};
    EXPECT_EQ(seen, wanted);
}

} // namespace
