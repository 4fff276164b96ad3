// FindInMemo and Replace All on a real memo against the step-by-step search: the memo searches its
// widget's bytes in two runs around the edit engine's gap and answers in its own character
// offsets, which must agree with the 8-bit text's.
#include "platform/CodePage.h"
#include "platform/StdCtrls.h"
#include "tests/app/SearchFixture.h"

#include <algorithm>
#include <vector>

namespace {

using TextSearch::Selection;

TFindOptions FindOptionsOf(TextSearch::Options Options) {
    TFindOptions o;
    if (Options.down) o.Include(frDown);
    if (Options.matchCase) o.Include(frMatchCase);
    return o;
}

// Random texts for a memo: as the memo holds them, every line break is CR LF, and patterns,
// replacements and selections never split one. (Lone CR and LF are the pure search's business,
// tested beside it.) Words of Latin and Cyrillic letters in both cases, a three-byte character,
// blanks and NUL.
class RandomMemoTexts {
public:
    explicit RandomMemoTexts(unsigned Seed) : FRandom(Seed) {}

    // Sel and Gap are byte offsets into Text taken from token boundaries, so neither can fall
    // between the CR and the LF of a line break.
    struct TCase {
        QByteArray Text;
        QByteArray Pattern;
        QByteArray Replacement;
        Selection Sel;
        qsizetype Gap;
    };

    TCase Next() {
        // One text in four may run to 199 tokens, the others stop at 39. Zero tokens are possible
        // and give an empty text.
        std::vector<QByteArray> tokens = Tokens(FRandom.pick(4) == 0 ? FRandom.pick(200) : FRandom.pick(40));
        TCase c;
        // Holds the offset before each token and the end of the text, n + 1 entries for n tokens.
        // The tokens "a", CR LF, "b" give 0, 1, 3, 4, so offset 2, inside the line break, can
        // never be picked.
        std::vector<qsizetype> bounds{0};
        for (const QByteArray& t : tokens) {
            c.Text += t;
            bounds.push_back(c.Text.size());
        }
        const auto n = static_cast<int>(tokens.size());
        // An empty text has no token to cut a pattern from; otherwise one case in three takes a
        // pattern drawn without regard to the text, so that searches without a match occur too.
        if (n == 0 || FRandom.pick(3) == 0) {
            c.Pattern = Join(Tokens(1 + FRandom.pick(3)));
        } else {
            const int from = FRandom.pick(n);
            // The bound n - from keeps the run inside the text: at the last token it is 1, and the
            // count can only be 1.
            const int count = 1 + FRandom.pick(std::min(4, n - from));
            c.Pattern = Join({tokens.begin() + from, tokens.begin() + from + count});
            const CodePage::Table& upper = CodePage::AnsiUpper();
            const CodePage::Table& lower = CodePage::AnsiLower();
            // Changing some bytes to upper or lower case lets a pattern cut from the text differ
            // from it by case alone, which tells the two matchCase settings apart.
            for (char& ch : c.Pattern)
                if (FRandom.pick(3) == 0) {
                    const auto u = static_cast<unsigned char>(ch);
                    ch = static_cast<char>(FRandom.pick(2) ? upper[u] : lower[u]);
                }
        }
        // A replacement equal to the pattern matches again as soon as it is inserted, so the loop
        // must step over it to come to an end. Zero tokens give an empty replacement, which
        // deletes.
        c.Replacement = FRandom.pick(4) == 0 ? c.Pattern : Join(Tokens(FRandom.pick(4)));
        const int a = FRandom.pick(n + 1);
        const int b = a + FRandom.pick(n - a + 1);
        c.Sel = {bounds[a], bounds[b] - bounds[a]};
        c.Gap = bounds[FRandom.pick(n + 1)];
        return c;
    }

    TextSearch::Options Options() { return FRandom.options(); }

private:
    // NUL is made by count and value, since a QByteArray built from a C string stops at the first
    // NUL and would come out empty. The 11 given to pick is the size of the table and must change
    // with it.
    std::vector<QByteArray> Tokens(int Count) {
        static const char* const kTokens[] = {"a",    "A",    "b",    "B", "\xE0", "\xC0",
                                              "\xB8", "\xA8", "\x96", " ", "\r\n"};
        std::vector<QByteArray> out;
        for (int i = 0; i < Count; ++i)
            out.push_back(FRandom.pick(12) == 0 ? QByteArray(1, '\0')
                                                : QByteArray(kTokens[FRandom.pick(11)]));
        return out;
    }
    static QByteArray Join(const std::vector<QByteArray>& Tokens) {
        QByteArray out;
        for (const QByteArray& t : Tokens)
            out += t;
        return out;
    }

    SearchReference::RandomTexts FRandom;
};

class SearchInMemoTest : public SearchFixture {
protected:
    // The text with the engine's gap at character Gap: the part before it inserted last.
    void LoadWithGap(const QByteArray& Text, qsizetype Gap, Selection Sel) {
        Memo()->SetTextBuf(Text.mid(Gap));
        Memo()->SetSelStart(0);
        Memo()->SetSelText(Text.left(Gap));
        // The wanted selection is set last, because the insertion above needed the caret at 0.
        Memo()->SetSelStart(Sel.start);
        Memo()->SetSelLength(Sel.length);
        ASSERT_EQ(Memo()->GetTextBuf(), Text);
    }
};

TEST_F(SearchInMemoTest, FindAgreesWithTheStepByStepSearchOnRandomTexts) {
    RandomMemoTexts random(4242);
    for (int i = 0; i < 600; ++i) {
        const RandomMemoTexts::TCase c = random.Next();
        const QByteArray& text = c.Text;
        const QByteArray& pattern = c.Pattern;
        const Selection sel = c.Sel;
        const TextSearch::Options options = random.Options();
        LoadWithGap(text, c.Gap, sel);

        SearchReference::Memo expected{text, sel.start, sel.length};
        const bool found = SearchReference::FindInMemo(expected, pattern, options);
        const bool actual = FindInMemo(Memo(), CodePage::AnsiToQString(pattern), FindOptionsOf(options));
        SCOPED_TRACE(::testing::Message()
                     << "text " << SearchReference::Show(text) << " pattern "
                     << SearchReference::Show(pattern) << " selection {" << sel.start << ", " << sel.length
                     << "} matchCase " << options.matchCase << " down " << options.down);
        ASSERT_EQ(actual, found);
        // Compared after a miss as well, so a failed search that moves the selection is caught
        // too.
        ASSERT_EQ(Selected(), (Selection{expected.selStart, expected.selLength}));
    }
}

TEST_F(SearchInMemoTest, ReplaceAllAgreesWithTheStepByStepLoopOnRandomTexts) {
    RandomMemoTexts random(99);
    for (int i = 0; i < 400; ++i) {
        const RandomMemoTexts::TCase c = random.Next();
        const QByteArray& text = c.Text;
        const QByteArray& pattern = c.Pattern;
        const QByteArray& replacement = c.Replacement;
        const Selection sel = c.Sel;
        const TextSearch::Options options = random.Options();
        LoadWithGap(text, c.Gap, sel);
        // Cleared after loading, so that the flag checked below can only come from Replace All.
        Memo()->SetModified(false);

        SearchReference::Memo expected{text, sel.start, sel.length};
        SearchReference::ReplaceAll(expected, pattern, replacement, options);
        ReplaceAllInMemo(Memo(), CodePage::AnsiToQString(pattern), CodePage::AnsiToQString(replacement),
                         FindOptionsOf(options) + TFindOptions{frReplaceAll});
        SCOPED_TRACE(::testing::Message() << "text " << SearchReference::Show(text) << " pattern "
                                          << SearchReference::Show(pattern) << " replacement "
                                          << SearchReference::Show(replacement) << " selection {" << sel.start
                                          << ", " << sel.length << "} matchCase " << options.matchCase);
        ASSERT_EQ(Memo()->GetTextBuf(), expected.text);
        ASSERT_EQ(Selected(), (Selection{expected.selStart, 0}));
        // The flag follows the edits, not the outcome: replacing a selected "a" by "a" leaves the
        // text equal and still counts. It stays clear only when the text is unchanged, nothing was
        // selected and the replacement is empty.
        ASSERT_EQ(Memo()->Modified(), expected.text != text || sel.length > 0 || !replacement.isEmpty());
        ASSERT_FALSE(Memo()->CanUndo());
    }
}

} // namespace
