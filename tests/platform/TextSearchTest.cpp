/*
 * Checks text search and replace-all on UTF-8 text whose patterns and replacements come in an
 * 8-bit code page. Table cases state positions in characters; Held encodes the text, splits it
 * into two runs, turns the selection into bytes for the call and turns a found match back into
 * characters. Replace-all results are applied to the held runs, decoded to 8-bit and compared
 * along with the caret and the count. Other tests chain searches, cover each byte value, probe the
 * ends of a view and check the span of an edit. The last two compare random inputs with a
 * step-by-step reference working on the 8-bit text.
 */
#include "platform/TextSearch.h"
#include "platform/CodePage.h"
#include "tests/support/SearchReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using TextSearch::Options;
using TextSearch::Selection;

// The four pairings of direction and case. The utf8 option is left at its default because the
// patterns used with these are 8-bit; Held encodes only the text.
constexpr Options kDown{.matchCase = false, .down = true};
constexpr Options kUp{.matchCase = false, .down = false};
constexpr Options kDownCase{.matchCase = true, .down = true};
constexpr Options kUpCase{.matchCase = true, .down = false};

// Literals with embedded NULs keep their full length.
template <std::size_t N> QByteArray B(const char (&s)[N]) { return QByteArray(s, N - 1); }

// An 8-bit text as the memo's widget holds it: UTF-8, in two runs split at byte Gap as the edit
// engine keeps them either side of its gap. The cases are written in characters of the 8-bit
// text; this turns their positions into bytes and back.
class Held {
public:
    // Records the offset of each byte that does not continue a character, that is, whose top two
    // bits are not 10. "a\x96z" encodes to five bytes, 1 + 3 + 1, and gives starts 0, 1, 4 and
    // then the end, 5.
    explicit Held(const QByteArray& ansi, qsizetype gap = 0) : utf8_(TextSearch::Encode(ansi)) {
        for (qsizetype i = 0; i < utf8_.size(); ++i)
            if ((static_cast<unsigned char>(utf8_[i]) & 0xC0) != 0x80) starts_.push_back(i);
        // The end is stored as one more start, so a selection or match that reaches the end of the
        // text converts like one inside it. An empty text gets the single entry 0.
        starts_.push_back(utf8_.size());
        // A gap past the text becomes its end, which leaves the second run empty; without the
        // clamp, slicing in text() would go out of range. The gap is a byte offset and may fall
        // inside a character.
        gap_ = std::clamp<qsizetype>(gap, 0, utf8_.size());
    }

    qsizetype bytes() const { return utf8_.size(); }

    // Both runs are views into utf8_, so the result must not outlive this object.
    TextSearch::Text text() const {
        const QByteArrayView all(utf8_);
        return {all.first(gap_), all.sliced(gap_)};
    }

    // A character offset as a byte offset; past the end the extra counts one byte each, so that
    // selections outside the text stay outside.
    qsizetype byteAt(qsizetype ch) const {
        // The last entry of starts_ is the end, not a character, hence the minus one. For "abc" n
        // is 3, so character 10 maps to byte 3 + 7 = 10. Negative offsets are not handled.
        const auto n = static_cast<qsizetype>(starts_.size()) - 1;
        return ch <= n ? starts_[ch] : utf8_.size() + (ch - n);
    }

    qsizetype charAt(qsizetype byte) const {
        // starts_ ascends by construction, so a binary search finds the character, and its index
        // is the character offset.
        const auto it = std::lower_bound(starts_.begin(), starts_.end(), byte);
        // A match that begins or ends inside a character is reported here. The check does not stop
        // the test: the function goes on to return the index of the next start.
        EXPECT_TRUE(it != starts_.end() && *it == byte) << "not on a character: " << byte;
        return it - starts_.begin();
    }

    // Both ends are converted and then subtracted, because characters differ in width and a length
    // cannot be converted alone. In "a\x96\x96z" the selection {2, 2} runs from byte 4 to byte 8
    // and becomes {4, 4}.
    Selection toBytes(Selection chars) const {
        const qsizetype start = byteAt(chars.start);
        return {start, byteAt(chars.start + chars.length) - start};
    }

    // Finding nothing passes through unchanged, so callers can compare the result directly with
    // std::nullopt.
    std::optional<Selection> toChars(std::optional<Selection> bytes) const {
        if (!bytes) return std::nullopt;
        const qsizetype start = charAt(bytes->start);
        return Selection{start, charAt(bytes->start + bytes->length) - start};
    }

    // Only the positions are converted; the pattern is handed over in its 8-bit form.
    std::optional<Selection> find(Selection chars, const QByteArray& pattern, Options options) const {
        return toChars(TextSearch::Find(text(), toBytes(chars), pattern, options));
    }

private:
    // Owns the bytes that text() gives out views of.
    QByteArray utf8_;
    std::vector<qsizetype> starts_; // the byte where each character begins, and the end
    qsizetype gap_ = 0;
};

// Counts the bytes that start a character. Given the part of a text before a byte caret, it yields
// the caret in characters.
qsizetype CharsIn(QByteArrayView utf8) {
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// The search relies on this: every form of a pattern, whatever the case of its letters, has the
// pattern's length in bytes.
TEST(SearchEncoding, IgnoringCaseNeverChangesTheLengthOfACharacter) {
    const CodePage::Table& upper = CodePage::AnsiUpper();
    // All 65536 pairs are tried, and two bytes count as the same letter when their upper cases are
    // equal. \xB8 and \xA8 are such a pair, and each takes two bytes in UTF-8.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            if (upper[a] == upper[b]) {
                SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
                EXPECT_EQ(TextSearch::Encode(QByteArray(1, char(a))).size(),
                          TextSearch::Encode(QByteArray(1, char(b))).size());
            }
}

// Selection and expected match are in characters of the 8-bit text, and an empty expected value
// means that nothing may be found. The claim is printed when the case fails.
struct FindCase {
    const char* claim;
    QByteArray text;
    Selection selection;
    QByteArray pattern;
    Options options;
    std::optional<Selection> expected;
};

// Every case runs with the engine's gap at every byte of the text, so that matches meet the seam
// between the two runs at each of their bytes.
TEST(SearchFind, SelectsTheMatchTheCommandDescribes) {
    // Windows-1251: "Привет", "пРИВЕТ", "ёж", "Ё", an en dash (three bytes in UTF-8).
    const QByteArray privet = B("\xCF\xF0\xE8\xE2\xE5\xF2");
    const QByteArray privetMixed = B("\xEF\xD0\xC8\xC2\xC5\xD2");
    // A forward search starts at the end of the selection, while a backward match must end at or
    // before its start. In "aaaa" with {0, 2}, "aa" is found downward at 2; with {3, 1} it is
    // found upward at 1, since a match at 2 would end at 4, inside the selection.
    const std::vector<FindCase> cases = {
        {"forward from the very start finds a later match", "abc", {0, 0}, "b", kDown, Selection{1, 1}},
        {"forward from the very start finds a match at 0", "abc", {0, 0}, "a", kDown, Selection{0, 1}},
        {"forward never finds the selection again", "abcabc", {0, 3}, "abc", kDown, Selection{3, 3}},
        {"forward skips a match beginning in the selection", "aaaa", {0, 2}, "aa", kDown, Selection{2, 2}},
        {"forward from the end finds nothing", "abc", {3, 0}, "c", kDown, std::nullopt},
        {"backward from the end finds the nearest match", "abc abc", {7, 0}, "abc", kUp, Selection{4, 3}},
        {"backward finds a match ending at the selection", "aaaa", {3, 1}, "aa", kUp, Selection{1, 2}},
        {"backward never finds a match overlapping the selection", "aaa", {1, 1}, "aa", kUp, std::nullopt},
        {"backward from the very start finds nothing", "abc", {0, 0}, "a", kUp, std::nullopt},
        {"ignoring case finds lower case", "abc", {0, 0}, "ABC", kDown, Selection{0, 3}},
        {"ignoring case finds mixed case", "xAbc", {0, 0}, "ABC", kDown, Selection{1, 3}},
        {"matching case skips other cases", "abc Abc ABC", {0, 0}, "ABC", kDownCase, Selection{8, 3}},
        {"matching case finds nothing in other cases", "abc Abc", {0, 0}, "ABC", kDownCase, std::nullopt},
        {"ignoring case folds Cyrillic", privet, {0, 0}, privetMixed, kDown, Selection{0, 6}},
        {"matching case keeps Cyrillic cases apart", privet, {0, 0}, privetMixed, kDownCase, std::nullopt},
        {"ignoring case folds Cyrillic backward", "x" + privet, {7, 0}, privetMixed, kUp, Selection{1, 6}},
        {"ignoring case folds yo", B("\xB8\xE6"), {0, 0}, B("\xA8"), kDown, Selection{0, 1}},
        {"ignoring case folds backward too", B("\xB8\xE6"), {2, 0}, B("\xA8\xC6"), kUp, Selection{0, 2}},
        {"a Cyrillic letter is not found inside another",
         B("\xE0\xF0"),
         {0, 0},
         B("\xF0"),
         kDown,
         Selection{1, 1}},
        {"a three-byte character is one character",
         B("a\x96\x96z"),
         {0, 0},
         B("\x96z"),
         kDown,
         Selection{2, 2}},
        {"CR LF counts as two characters", "a\r\nb", {0, 0}, "b", kDown, Selection{3, 1}},
        {"a line break can be searched for", "a\r\nb", {0, 0}, "\r\n", kDown, Selection{1, 2}},
        {"an embedded NUL is an ordinary character", B("a\0b\0c"), {0, 0}, B("\0c"), kDown, Selection{3, 2}},
        {"an empty pattern finds nothing", "abc", {0, 0}, "", kDown, std::nullopt},
        {"an empty text has nothing to find", "", {0, 0}, "a", kDown, std::nullopt},
        {"a pattern longer than the text finds nothing", "ab", {0, 0}, "abc", kDown, std::nullopt},
        // A shortcut "characters outside the selection == pattern length -> not found" would miss
        // both of these.
        {"forward finds all the rest after the selection", "xab", {0, 1}, "ab", kDown, Selection{1, 2}},
        {"backward finds the whole text before the selection", "ab", {1, 1}, "a", kUp, Selection{0, 1}},
        {"a selection past the end is clamped to the text", "abc", {10, 5}, "c", kUp, Selection{2, 1}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.claim);
        // The gap counts bytes, so the loop's limit is the encoded length and not the size of the
        // 8-bit text.
        const qsizetype bytes = Held(c.text).bytes();
        // The limit is included: gap 0 leaves the first run empty and the last gap leaves the
        // second one empty.
        for (qsizetype gap = 0; gap <= bytes; ++gap) {
            SCOPED_TRACE("gap at byte " + std::to_string(gap));
            EXPECT_EQ(Held(c.text, gap).find(c.selection, c.pattern, c.options), c.expected);
        }
    }
}

// Each match becomes the selection for the next search, as when a user repeats the command. Going
// down "aaaaa", "aa" is found at 0 and 2, and then only one character is left; going up it is
// found at 3 and 1, and again one is left.
TEST(SearchFind, RepeatedSearchesStepFromMatchToMatchThenFindNothing) {
    struct Run {
        QByteArray text;
        Selection from;
        QByteArray pattern;
        Options options;
        std::vector<qsizetype> starts;
    };
    const std::vector<Run> runs = {
        {"aaaaa", {0, 0}, "aa", kDown, {0, 2}},
        {"abab", {0, 0}, "a", kDown, {0, 2}},
        {"abc abc", {7, 0}, "abc", kUp, {4, 0}},
        {"aaaaa", {5, 0}, "aa", kUp, {3, 1}},
        {B("\xE0\xE0\xE0\xE0\xE0"), {0, 0}, B("\xC0\xC0"), kDown, {0, 2}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(SearchReference::Show(run.text) + " / " + SearchReference::Show(run.pattern));
        // In the run of two-byte letters, a gap at byte 3 cuts the second letter in half, since
        // that letter takes bytes 2 and 3.
        const Held held(run.text, 3);
        Selection sel = run.from;
        for (qsizetype start : run.starts) {
            const auto found = held.find(sel, run.pattern, run.options);
            // This must be an ASSERT: it leaves the test when nothing was found, before the next
            // line dereferences the empty result.
            ASSERT_EQ(found, (Selection{start, run.pattern.size()}));
            sel = *found;
        }
        EXPECT_EQ(held.find(sel, run.pattern, run.options), std::nullopt);
    }
}

// Every byte value through the block scan and its tail, forward and backward: a sign slip in the
// byte handling shows at 0x80-0xFF, a stray terminator at 0.
TEST(SearchFind, EveryByteValueIsFoundWithAndWithoutCase) {
    // The 256 values in order, twice over, so byte c stands at c and at 256 + c. Forward searches
    // should stop at the first copy and backward ones at the second.
    QByteArray text;
    for (int round = 0; round < 2; ++round)
        for (int c = 0; c < 256; ++c)
            text.append(static_cast<char>(c));
    const Held held(text, Held(text).bytes() / 3);
    const CodePage::Table& upper = CodePage::AnsiUpper();
    const qsizetype end = text.size();
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const QByteArray pattern(1, static_cast<char>(c));
        // For c = 255 the pair is \xFF followed by the \0 that opens the second round. It occurs
        // only at 255, because nothing follows the last \xFF, which is why the backward check
        // below treats that value apart.
        const QByteArray pair = text.mid(c, 2);
        // The lowest and highest byte values sharing c's upper case are where a caseless search
        // should land, forward and backward. Both loops end at c at the latest. For 'a' (97) they
        // give 65 and 97, so the matches are at 65 and 256 + 97 = 353.
        qsizetype firstAlike = 0;
        while (upper[firstAlike] != upper[c])
            ++firstAlike;
        qsizetype lastAlike = 255;
        while (upper[lastAlike] != upper[c])
            --lastAlike;

        EXPECT_EQ(held.find({0, 0}, pattern, kDownCase), (Selection{c, 1}));
        EXPECT_EQ(held.find({end, 0}, pattern, kUpCase), (Selection{256 + c, 1}));
        EXPECT_EQ(held.find({0, 0}, pattern, kDown), (Selection{firstAlike, 1}));
        EXPECT_EQ(held.find({end, 0}, pattern, kUp), (Selection{256 + lastAlike, 1}));
        EXPECT_EQ(held.find({0, 0}, pair, kDownCase), (Selection{c, 2}));
        EXPECT_EQ(held.find({end, 0}, pair, kUpCase), (Selection{c == 255 ? 255 : 256 + c, 2}));
    }
}

// The runs are views into the engine's buffer; bytes beyond either end of the text must not
// complete a match. Every length up to a few blocks puts the end at each place in a block.
TEST(SearchFind, NeverFindsAMatchRunningPastEitherEndOfTheText) {
    // The view has 'a' just before it and 'b' just after it, while it starts with 'b' and ends
    // with 'a'. Reading one byte too far at either end would therefore complete "ab". At n = 1
    // both writes hit the same byte and 'b' stays, so only the front end is tested.
    for (qsizetype n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        QByteArray buffer = "a" + QByteArray(n, 'x') + "b";
        buffer[n] = 'a';
        buffer[1] = 'b';
        const QByteArrayView all = QByteArrayView(buffer).sliced(1, n); // "bxx...xa"
        // The same view as one run and as two halves; at n = 1 the first half is empty.
        for (const TextSearch::Text text :
             {TextSearch::Text{all}, TextSearch::Text{all.first(n / 2), all.sliced(n / 2)}}) {
            for (const Options options : {kDown, kDownCase}) {
                EXPECT_EQ(TextSearch::Find(text, {0, 0}, "ab", options), std::nullopt);
                EXPECT_EQ(
                    TextSearch::Find(text, {n, 0}, "ab", {.matchCase = options.matchCase, .down = false}),
                    std::nullopt);
            }
            // The count of 1 is the replacement of the empty selection at 0, which counts even
            // though no match follows.
            EXPECT_EQ(TextSearch::ReplaceAll(text, {0, 0}, "ab", "", kDown).count, 1);
        }
    }
}

// Selection and caret are in characters, the caret being that of the resulting text. The count
// includes the replacement of the selection itself.
struct ReplaceAllCase {
    const char* claim;
    QByteArray text;
    Selection selection;
    QByteArray pattern;
    QByteArray replacement;
    Options options;
    QByteArray expected;
    qsizetype caret;
    qsizetype count;
};

TEST(SearchReplaceAll, GivesTheTextAndCaretOfTheReplaceLoop) {
    // The selection is replaced first, whatever it holds, and then the matches after it. "xa a"
    // with the caret at 0 gets a "b" inserted and both "a" replaced, giving "bxb b", caret 5,
    // count 3. Inserted text is not searched again, which is what lets replacing "a" by "aa" come
    // to an end.
    const std::vector<ReplaceAllCase> cases = {
        {"replaces the selection and every match after it", "a a a", {0, 1}, "a", "b", kDown, "b b b", 5, 3},
        {"ends when the replacement contains the pattern", "a a", {0, 1}, "a", "aa", kDown, "aa aa", 5, 2},
        {"inserts at a caret first", "xa a", {0, 0}, "a", "b", kDown, "bxb b", 5, 3},
        {"replaces whatever is selected", "zz a", {0, 2}, "a", "b", kDown, "b b", 3, 2},
        {"ignoring case replaces every case", "a A", {0, 1}, "a", "b", kDown, "b b", 3, 2},
        {"matching case leaves other cases", "a A", {0, 1}, "a", "b", kDownCase, "b A", 1, 1},
        {"leaves matches before the selection", "a a a", {2, 1}, "a", "b", kDown, "a b b", 5, 2},
        {"an empty pattern replaces only the selection", "ab", {0, 2}, "", "x", kDown, "x", 1, 1},
        {"an empty text gets the replacement", "", {0, 0}, "a", "z", kDown, "z", 1, 1},
        {"overlapping matches are taken left to right", "aaaaa", {0, 0}, "aa", "b", kDown, "bbba", 3, 3},
        {"an empty replacement deletes", "a,a,a", {0, 1}, "a", "", kDown, ",,", 2, 3},
        {"a match made with the inserted text is not replaced", "b", {0, 0}, "ab", "a", kDown, "ab", 1, 1},
        {"line breaks are characters", "a\r\nb\r\n", {0, 0}, "\r\n", "\n", kDown, "\na\nb\n", 5, 3},
        {"ignoring case folds yo", B("\xB8 \xA8"), {0, 1}, B("\xA8"), B("\xDF"), kDown, B("\xDF \xDF"), 3, 2},
        {"ignoring case folds Latin and Cyrillic together",
         B("a\xE0 A\xC0"),
         {0, 2},
         B("A\xE0"),
         B("\x96"),
         kDown,
         B("\x96 \x96"),
         3,
         2},
        {"the direction is not read: the loop runs forward", "a a a", {0, 1}, "a", "b", kUp, "b b b", 5, 3},
    };
    for (const ReplaceAllCase& c : cases) {
        SCOPED_TRACE(c.claim);
        const qsizetype bytes = Held(c.text).bytes();
        for (qsizetype gap = 0; gap <= bytes; ++gap) {
            SCOPED_TRACE("gap at byte " + std::to_string(gap));
            const Held held(c.text, gap);
            // The selection goes in as bytes of the UTF-8 text, whereas pattern and replacement
            // stay 8-bit.
            const auto r = TextSearch::ReplaceAll(held.text(), held.toBytes(c.selection), c.pattern,
                                                  c.replacement, c.options);
            const QByteArray after = r.applyTo(held.text());
            // The result is decoded to 8-bit so it can be compared with the table, and both sides
            // go through Show so that a failure prints them in the same form.
            EXPECT_EQ(SearchReference::Show(CodePage::Utf8ToAnsi(after)), SearchReference::Show(c.expected));
            // The caret comes back as a byte offset into the new text. With two en dashes and a
            // space it is 3 + 1 + 3 = 7 bytes, which is 3 characters.
            EXPECT_EQ(CharsIn(QByteArrayView(after).first(r.caret())), c.caret);
            EXPECT_EQ(r.count, c.count);
        }
    }
}

// The edit runs from byte 3, where the selection starts, to byte 6, where the last match ends, so
// the old "a a" becomes "bb bb" and the caret is 3 + 5 = 8. The "xx " before and the " yy" after
// stay outside the edit.
TEST(SearchReplaceAll, ChangesOnlyTheSpanFromTheSelectionToTheLastMatch) {
    const auto r = TextSearch::ReplaceAll({"xx a a yy"}, {3, 1}, "a", "bb", kDown);
    EXPECT_EQ(r.start, 3);
    EXPECT_EQ(r.oldLength, 3);
    EXPECT_EQ(r.text, "bb bb");
    EXPECT_EQ(r.caret(), 8);
    EXPECT_EQ(r.applyTo({"xx a a yy"}), "xx bb bb yy");
}

TEST(SearchFind, AgreesWithTheStepByStepSearchOnRandomTexts) {
    SearchReference::RandomTexts random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const QByteArray text = random.text();
        const QByteArray pattern = random.pattern(text);
        const Selection sel = random.selection(text.size());
        const Options options = random.options();
        // The gap is drawn from the encoded size, so it can fall inside a character.
        const Held held(text, random.pick(static_cast<int>(Held(text).bytes()) + 1));

        // The reference works on the 8-bit text, where one byte is one character, so the selection
        // needs no conversion. After a successful search its selection is the match.
        SearchReference::Memo memo{text, sel.start, sel.length};
        const bool found = SearchReference::FindInMemo(memo, pattern, options);
        const auto actual = held.find(sel, pattern, options);
        // Comparing the outcomes first keeps *actual from being read when it is empty. The
        // reference's selection is looked at only when it found something.
        if (actual.has_value() != found || (found && *actual != Selection{memo.selStart, memo.selLength})) {
            ADD_FAILURE() << "text " << SearchReference::Show(text) << " pattern "
                          << SearchReference::Show(pattern) << " selection {" << sel.start << ", "
                          << sel.length << "} matchCase " << options.matchCase << " down " << options.down;
            // Stops at the first disagreement, so the log holds one complete set of inputs and not
            // thousands.
            return;
        }
    }
}

TEST(SearchReplaceAll, AgreesWithTheStepByStepLoopOnRandomTexts) {
    SearchReference::RandomTexts random(77);
    for (int i = 0; i < 5000; ++i) {
        const QByteArray text = random.text();
        const QByteArray pattern = random.pattern(text);
        const QByteArray replacement = random.replacement(pattern);
        const Selection sel = random.selection(text.size());
        const Options options = random.options();
        const Held held(text, random.pick(static_cast<int>(Held(text).bytes()) + 1));

        SearchReference::Memo memo{text, sel.start, sel.length};
        // The reference edits its memo in place: its text is then the expected result and its
        // selStart the expected caret.
        SearchReference::ReplaceAll(memo, pattern, replacement, options);
        const auto r = TextSearch::ReplaceAll(held.text(), held.toBytes(sel), pattern, replacement, options);
        const QByteArray after = r.applyTo(held.text());
        const QByteArray actual = CodePage::Utf8ToAnsi(after);
        const qsizetype caret = CharsIn(QByteArrayView(after).first(r.caret()));
        // The reference must also end with nothing selected; otherwise its selStart would not be a
        // caret to compare with.
        if (actual != memo.text || caret != memo.selStart || memo.selLength != 0) {
            ADD_FAILURE() << "text " << SearchReference::Show(text) << " pattern "
                          << SearchReference::Show(pattern) << " replacement "
                          << SearchReference::Show(replacement) << " selection {" << sel.start << ", "
                          << sel.length << "} matchCase " << options.matchCase << ": got "
                          << SearchReference::Show(actual) << " caret " << caret << ", expected "
                          << SearchReference::Show(memo.text) << " caret " << memo.selStart;
            return;
        }
    }
}

} // namespace
