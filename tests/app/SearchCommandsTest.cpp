// Find, Find Next, Replace and Replace All as the user runs them: through the dialogs' fields and
// buttons, F3 and the Search menu, on the active document.
#include "app/Doc.h"
#include "platform/ComCtrls.h"
#include "tests/app/SearchFixture.h"

#include <optional>
#include <vector>

namespace {

using TextSearch::Selection;

// The button a case presses. The test turns it into the name of the button's widget in the dialog.
enum class TPress { FindNext, Replace, ReplaceAll };
enum class TDialog { InFind, InReplace };

// One row of the table: Text is loaded with From selected, the dialog is filled in, and Press is
// clicked once for each entry of After.
struct TCommandCase {
    const char* Claim;
    QByteArray Text; // 8-bit
    // Start and length. A line break counts as two characters, so in "a\r\nb" the b is at 3.
    Selection From;  // in characters
    TDialog Dialog;
    QString FindWhat;
    QString ReplaceWith;
    TFindOptions Options;
    TPress Press;
    // After each press: the selection, or nothing for the not-found message (the selection then
    // stays as it was).
    std::vector<std::optional<Selection>> After;
    // Compared once, after the last press, so the text between presses is not checked.
    QByteArray TextAfter;
};

class SearchCommandsTest : public SearchFixture {};

TEST_F(SearchCommandsTest, EachPressSelectsWhatTheCommandDescribes) {
    // Windows-1251 "Мир мир"; "МИР".
    const QByteArray mir = QByteArray("\xCC\xE8\xF0 \xEC\xE8\xF0");
    const QString mirUpper = QStringLiteral("\u041C\u0418\u0420");
    // Short name for "no match" in the table, where a press is expected to bring up the message.
    const auto nf = std::nullopt;
    using enum TPress;
    using enum TDialog;
    // clang-format off
    const std::vector<TCommandCase> cases = {
        {"forward from the start finds a later match",
         "abc", {0, 0}, InFind, "b", "", kDown, FindNext, {Selection{1, 1}}, "abc"},
        {"forward from the start finds a match at the start",
         "abc", {0, 0}, InFind, "a", "", kDown, FindNext, {Selection{0, 1}}, "abc"},
        {"repeated searches skip overlapping matches",
         "aaaaa", {0, 0}, InFind, "aa", "", kDown, FindNext, {Selection{0, 2}, Selection{2, 2}, nf}, "aaaaa"},
        {"a one-character search moves on one occurrence at a time",
         "abab", {0, 0}, InFind, "a", "", kDown, FindNext, {Selection{0, 1}, Selection{2, 1}, nf}, "abab"},
        {"searching up from the end finds the nearest match first",
         "abc abc", {7, 0}, InFind, "abc", "", kUp, FindNext, {Selection{4, 3}, Selection{0, 3}, nf}, "abc abc"},
        {"ignoring case finds every case",
         "abc Abc", {0, 0}, InFind, "ABC", "", kDown, FindNext, {Selection{0, 3}, Selection{4, 3}, nf}, "abc Abc"},
        {"matching case finds only the same case",
         "abc Abc", {0, 0}, InFind, "ABC", "", kDownCase, FindNext, {nf}, "abc Abc"},
        {"ignoring case folds Cyrillic",
         mir, {0, 0}, InFind, mirUpper, "", kDown, FindNext, {Selection{0, 3}, Selection{4, 3}, nf}, mir},
        {"a line break counts two characters",
         "a\r\nb", {0, 0}, InFind, "b", "", kDown, FindNext, {Selection{3, 1}}, "a\r\nb"},
        {"Find Next in the Replace dialog searches its own text, forward",
         "abc abc", {1, 0}, InReplace, "abc", "", kDown, FindNext, {Selection{4, 3}, nf}, "abc abc"},
        {"Replace at a caret inserts, then selects the next match",
         "xab", {0, 0}, InReplace, "ab", "Z", kDown, Replace, {Selection{2, 2}}, "Zxab"},
        {"Replace on the last match replaces it and reports no further match",
         "a b a", {4, 1}, InReplace, "a", "X", kDown, Replace, {nf}, "a b X"},
        {"Replace steps through the matches press by press",
         "a a a", {0, 1}, InReplace, "a", "b", kDown, Replace, {Selection{2, 1}, Selection{4, 1}, nf}, "b b b"},
        {"Replace All replaces the selection and every match after it, silently",
         "a a a", {0, 1}, InReplace, "a", "b", kDown, ReplaceAll, {Selection{5, 0}}, "b b b"},
        {"Replace All ends when the replacement contains the search text",
         "a a", {0, 1}, InReplace, "a", "aa", kDown, ReplaceAll, {Selection{5, 0}}, "aa aa"},
        {"Replace All leaves what lies before the selection",
         "a a a", {2, 1}, InReplace, "A", "b", kDown, ReplaceAll, {Selection{5, 0}}, "a b b"},
    };
    // clang-format on
    for (const TCommandCase& c : cases) {
        SCOPED_TRACE(c.Claim);
        Load(c.Text, c.From.start, c.From.length);
        // Message numbers start from zero in each case, so what the case before left behind has to
        // go.
        Interaction.Messages.clear();
        QWidget* dialog = c.Dialog == InReplace ? OpenReplace() : OpenFind();
        ASSERT_TRUE(dialog && dialog->isVisible());
        // Both texts and the options are filled in for each case, because the dialogs keep what
        // they held when they were closed.
        Fill(dialog, c.FindWhat, c.Options, c.ReplaceWith);
        const char* button = c.Press == FindNext ? "FindNext" : c.Press == Replace ? "Replace" : "ReplaceAll";
        std::size_t messages = 0;
        // Each press goes on from the selection the last one left. For "aa" in "aaaaa" the first
        // press selects {0, 2}, the second starts at 2 and selects {2, 2}, and the third has a
        // single "a" left from 4 on and reports no match.
        for (const std::optional<Selection>& expected : c.After) {
            const Selection before = Selected();
            // The answer has to be queued before the click, because the message is shown and
            // answered while the click is being handled.
            if (!expected) Interaction.Answers.push_back(IDOK);
            // Replace first puts the replacement in place of the selection, whatever that is, and
            // then searches. In "xab" the caret at 0 holds no text, so "Z" is inserted there, the
            // text becomes "Zxab", and "ab" is selected at 2.
            Click(dialog, button);
            if (expected) {
                EXPECT_EQ(Selected(), *expected);
            } else {
                ExpectNotFoundMessage(messages++, c.FindWhat);
                // Only Find Next must leave the selection alone. A Replace that finds no further
                // match has already replaced the selected text, as in "a b a" with {4, 1}
                // selected, which becomes "a b X".
                if (c.Press == FindNext) {
                    EXPECT_EQ(Selected(), before);
                }
            }
            // Checked after successful presses too, so a message raised along with a match, or by
            // Replace All, fails the case.
            EXPECT_EQ(Interaction.Messages.size(), messages);
        }
        // In "a a", replacing "a" with "aa" gives "aa aa" and a caret at 5. The search resumes
        // behind the inserted text; if it looked at that text again, it would keep finding new
        // matches.
        EXPECT_EQ(Memo()->GetTextBuf(), c.TextAfter);
        // Both are closed, whichever the case used, so the next one opens its dialog from a closed
        // state.
        Form->FindDialog->CloseDialog();
        Form->ReplaceDialog->CloseDialog();
    }
}

TEST_F(SearchCommandsTest, F3BeforeAnySearchOpensTheFindDialogInsteadOfSearching) {
    Load("abc", 1, 0);
    PressKey(Form, Qt::Key_F3);
    // The window pointer is asserted first because the next line dereferences it.
    ASSERT_TRUE(Form->FindDialog->Window());
    EXPECT_TRUE(Form->FindDialog->Window()->isVisible());
    // The caret is still where Load put it, so the key opened the dialog without moving anything
    // in the text.
    EXPECT_EQ(Selected(), (Selection{1, 0}));
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SearchCommandsTest, F3RepeatsTheLastSearchUpwardsAfterTheDialogWasClosed) {
    // 8 is the end of the text, so the upward search meets the matches at 6, 3 and 0 in that
    // order.
    Load("ab ab ab", 8, 0);
    QWidget* dialog = OpenFind();
    Fill(dialog, "ab", kUp);
    Click(dialog, "FindNext");
    EXPECT_EQ(Selected(), (Selection{6, 2}));
    // Closing hides the dialog but keeps its text and direction, and F3 works from these.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    PressKey(Form, Qt::Key_F3);
    EXPECT_EQ(Selected(), (Selection{3, 2}));
    PressKey(Form, Qt::Key_F3);
    EXPECT_EQ(Selected(), (Selection{0, 2}));
    Interaction.Answers.push_back(IDOK);
    PressKey(Form, Qt::Key_F3);
    ExpectNotFoundMessage(0, "ab");
    // The failed search neither wraps round to the end nor drops the last match.
    EXPECT_EQ(Selected(), (Selection{0, 2}));
}

TEST_F(SearchCommandsTest, F3SearchesTheActiveDocumentFromItsOwnCaret) {
    Load("x1 x2");
    QWidget* dialog = OpenFind();
    Fill(dialog, "x");
    Click(dialog, "FindNext");
    EXPECT_EQ(Selected(), (Selection{0, 1}));
    Form->FileNew1->Execute();
    // The new document has its own text and a caret at 1, so the search that began in the first
    // document finds the x at 2 here.
    Load("yyx", 1, 0);
    PressKey(Form, Qt::Key_F3);
    EXPECT_EQ(Selected(), (Selection{2, 1}));
    // Goes back to the first tab, where the match at {0, 1} is still selected. F3 continues behind
    // it and finds the x at 3.
    Form->PageControl1->SelectNextPage(false);
    PressKey(Form, Qt::Key_F3);
    EXPECT_EQ(Selected(), (Selection{3, 1}));
}

// A dialog left open may still raise its events once the last document has gone.
TEST_F(SearchCommandsTest, WithNoDocumentTheDialogsAndF3DoNothing) {
    QWidget* find = OpenFind();
    Fill(find, "a");
    // Both dialogs are opened and filled while there is still a document. Their search buttons are
    // disabled without a search text, and a click on a disabled button would prove nothing.
    QWidget* replace = OpenReplace();
    Fill(replace, "a", kDown, "b");
    Form->FileClose1->Execute();
    ASSERT_EQ(Form->ActiveMemo(), nullptr);
    // Lets the actions notice that the document has gone, so the check below does not read the
    // earlier state.
    Idle();
    EXPECT_FALSE(Form->SearchFind1->Enabled());
    Click(find, "FindNext");
    for (const char* button : {"FindNext", "Replace", "ReplaceAll"})
        Click(replace, button);
    PressKey(Form, Qt::Key_F3);
    // No answer was queued for a message, since none may appear: with no document there is nothing
    // to report as not found.
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SearchCommandsTest, TheSearchCommandsFollowWhetherADocumentIsOpen) {
    Idle();
    EXPECT_TRUE(Form->SearchFind1->Enabled());
    Form->FileClose1->Execute();
    // Enabled states are refreshed on idle, so each change of the open documents is followed by an
    // idle pass before its check.
    Idle();
    EXPECT_FALSE(Form->SearchFind1->Enabled());
    Form->FileNew1->Execute();
    Idle();
    EXPECT_TRUE(Form->SearchFind1->Enabled());
}

// The Edit menu opened with no document greys Find Next and Replace; the next document must
// find them usable again, by their keys too, without the Search menu opened first.
TEST_F(SearchCommandsTest, F3AndCtrlRWorkInANewDocumentAfterTheEditMenuWasOpenedWithNone) {
    QWidget* dialog = OpenFind();
    // Gives F3 a text to look for. No search is run, yet the filled field is enough to keep F3
    // from opening the dialog later.
    Fill(dialog, "x");
    Form->FindDialog->CloseDialog();
    Form->FileClose1->Execute();
    // Opening the menu is what updates Find Next here, and the assertion confirms that it was
    // greyed before the new document arrives.
    Form->Edit1->Click();
    ASSERT_FALSE(Form->FindNext1->Enabled());
    PressKey(Form, Qt::Key_N, Qt::ControlModifier);
    // With the caret at 0 the first x is at 1, which is what F3 has to select.
    Load("axbx", 0, 0);
    PressKey(Form, Qt::Key_F3);
    EXPECT_EQ(Selected(), (Selection{1, 1}));
    PressKey(Form, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(Form->ReplaceDialog->Window());
    EXPECT_TRUE(Form->ReplaceDialog->Window()->isVisible());
}

TEST_F(SearchCommandsTest, CtrlFAndCtrlROpenTheirDialogs) {
    PressKey(Form, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Form->FindDialog->Window());
    EXPECT_TRUE(Form->FindDialog->Window()->isVisible());
    // The Find dialog is still open at this point; being modeless, it does not keep the form from
    // taking the next key.
    PressKey(Form, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(Form->ReplaceDialog->Window());
    EXPECT_TRUE(Form->ReplaceDialog->Window()->isVisible());
}

// Replace All writes the whole changed span in one step; what follows must still see the text,
// its line breaks and its positions as they now are.
TEST_F(SearchCommandsTest, ReplaceAllLeavesAModifiedMemoThatCannotBeUndone) {
    Load("a\r\n\xE0\r\na", 0, 0);
    // Cleared so that the Modified check further down can only be met by what Replace All does.
    Memo()->SetModified(false);
    QWidget* dialog = OpenReplace();
    // Line breaks cannot be typed into a field; they go in through the dialog's texts.
    Form->ReplaceDialog->SetFindText(QStringLiteral("\r\n"));
    // The replacement contains the search text, the line break, so the run must continue behind
    // each insertion. The Cyrillic letter is the single byte C6 in Windows-1251.
    Form->ReplaceDialog->SetReplaceText(QStringLiteral("\u0416\r\n"));
    Click(dialog, "ReplaceAll");
    // The caret at 0 selects nothing, so the replacement is first inserted there, and then both
    // line breaks are replaced. Three insertions of 3 characters plus the 3 letters of the text
    // make 12, and the caret ends at 11, before the last "a".
    EXPECT_EQ(Memo()->GetTextBuf(), QByteArray("\xC6\r\na\xC6\r\n\xE0\xC6\r\na"));
    EXPECT_EQ(Selected(), (Selection{11, 0}));
    EXPECT_TRUE(Memo()->Modified());
    EXPECT_FALSE(Memo()->CanUndo());
    // The inserted breaks split the text into four lines, and the one with index 2 is the E0
    // letter followed by the inserted C6.
    EXPECT_EQ(Memo()->Lines()->Count(), 4);
    EXPECT_EQ(Memo()->Lines()->Strings(2), QByteArray("\xE0\xC6"));
    // Positions 8 and 9 are the C6 that ends the third line and the carriage return behind it, so
    // a selection may cut a line break in two. Positions left over from the old text would give
    // other bytes.
    Memo()->SetSelStart(8);
    Memo()->SetSelLength(2);
    EXPECT_EQ(Memo()->SelText(), QByteArray("\xC6\r"));
}

} // namespace
