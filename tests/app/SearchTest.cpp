/*
 * Checks the search on plain 8-bit text, without a window. Hand-written cases state the rules one
 * at a time, sweeps over byte values and text lengths look for slips at the edges, and random
 * texts are compared with a step-by-step reference search. Find returns the match as a selection,
 * which can be passed back in to continue from there. ReplaceAll returns one edit, which applyTo
 * puts into the text, so the tests look at the resulting text and caret as well as at the edit's
 * own fields. The random tests use fixed seeds, so a failing case comes back on the next run.
 */
#include "app/Search.h"
#include "platform/CodePage.h"
#include "tests/support/SearchReference.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Search {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// Selection; elsewhere a failure would show the raw bytes of the struct.
void PrintTo(const Selection& s, std::ostream* os) {
    *os << "{" << s.start << ", " << s.length << "}";
}
} // namespace Search

namespace {

using Search::Options;
using Search::Selection;

constexpr Options kDown{.matchCase = false, .down = true};
constexpr Options kUp{.matchCase = false, .down = false};
constexpr Options kDownCase{.matchCase = true, .down = true};
constexpr Options kUpCase{.matchCase = true, .down = false};

// Literals with embedded NULs keep their full length.
template <std::size_t N> QByteArray B(const char (&s)[N]) {
    // N counts the terminating zero of the literal, which is not part of the text: B("\0c") gives
    // two bytes, NUL and "c".
    return QByteArray(s, N - 1);
}

// Bytes outside printable ASCII become two-digit hex escapes, so NULs, line breaks and Cyrillic
// letters can be told apart in a failure message: "a\r\n" shows as a\x0d\x0a.
std::string Show(const QByteArray& bytes) {
    std::string out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0').toStdString();
    }
    return out;
}

struct FindCase {
    const char* claim;
    QByteArray text;
    Selection selection;
    QByteArray pattern;
    Options options;
    // Empty when the search must find nothing.
    std::optional<Selection> expected;
};

TEST(SearchFind, SelectsTheMatchTheCommandDescribes) {
    // Windows-1251: "Привет", "пРИВЕТ", "ёж", "Ё".
    const QByteArray privet = B("\xCF\xF0\xE8\xE2\xE5\xF2");
    const QByteArray privetMixed = B("\xEF\xD0\xC8\xC2\xC5\xD2");
    // A forward search starts at the end of the selection: with "aaaa" and {0, 2} it starts at 2,
    // so the match at 1 is passed over. A backward match must end at or before the start of the
    // selection: with {3, 1} the nearest "aa" is 1 to 3. A selection past the end is first brought
    // back to the text, so {10, 5} in "abc" acts as a caret at 3.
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
        {"ignoring case folds yo", B("\xB8\xE6"), {0, 0}, B("\xA8"), kDown, Selection{0, 1}},
        {"ignoring case folds backward too", B("\xB8\xE6"), {2, 0}, B("\xA8\xC6"), kUp, Selection{0, 2}},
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
        EXPECT_EQ(Search::Find(c.text, c.selection, c.pattern, c.options), c.expected);
    }
}

TEST(SearchFind, RepeatedSearchesStepFromMatchToMatchThenFindNothing) {
    struct Run {
        QByteArray text;
        Selection from;
        QByteArray pattern;
        Options options;
        std::vector<qsizetype> starts;
    };
    // Each match becomes the selection for the next search. Backward through "aaaaa" from 5, "aa"
    // is found at 3, then at 1 because it must end by 3, and then one character is left, too few
    // for a match.
    const std::vector<Run> runs = {
        {"aaaaa", {0, 0}, "aa", kDown, {0, 2}},
        {"abab", {0, 0}, "a", kDown, {0, 2}},
        {"abc abc", {7, 0}, "abc", kUp, {4, 0}},
        {"aaaaa", {5, 0}, "aa", kUp, {3, 1}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(Show(run.text) + " / " + Show(run.pattern));
        Selection sel = run.from;
        for (qsizetype start : run.starts) {
            const auto found = Search::Find(run.text, sel, run.pattern, run.options);
            // Must be an ASSERT, since the next line dereferences the result.
            ASSERT_EQ(found, (Selection{start, run.pattern.size()}));
            sel = *found;
        }
        EXPECT_EQ(Search::Find(run.text, sel, run.pattern, run.options), std::nullopt);
    }
}

// Every byte value through the block scan and its tail, forward and backward: a sign slip in the
// byte handling shows at 0x80-0xFF, a stray terminator at 0.
TEST(SearchFind, EveryByteValueIsFoundWithAndWithoutCase) {
    QByteArray text;
    // Two rounds put each byte value c at c and again at 256 + c, so the forward and the backward
    // search have different right answers.
    for (int round = 0; round < 2; ++round)
        for (int c = 0; c < 256; ++c)
            text.append(static_cast<char>(c));
    const CodePage::Table& upper = CodePage::AnsiUpper();
    const qsizetype end = text.size();
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        const QByteArray pattern(1, static_cast<char>(c));
        const QByteArray pair = text.mid(c, 2);
        // The lowest and the highest byte with the same upper case as c are where a search
        // ignoring case must stop first. For "a", 97, they are 65 and 97, so forward gives 65 and
        // backward 256 + 97 = 353. Both loops end at c at the latest.
        qsizetype firstAlike = 0;
        while (upper[firstAlike] != upper[c])
            ++firstAlike;
        qsizetype lastAlike = 255;
        while (upper[lastAlike] != upper[c])
            --lastAlike;

        EXPECT_EQ(Search::Find(text, {0, 0}, pattern, kDownCase), (Selection{c, 1}));
        EXPECT_EQ(Search::Find(text, {end, 0}, pattern, kUpCase), (Selection{256 + c, 1}));
        EXPECT_EQ(Search::Find(text, {0, 0}, pattern, kDown), (Selection{firstAlike, 1}));
        EXPECT_EQ(Search::Find(text, {end, 0}, pattern, kUp), (Selection{256 + lastAlike, 1}));
        EXPECT_EQ(Search::Find(text, {0, 0}, pair, kDownCase), (Selection{c, 2}));
        // The pair for 255 is 0xFF followed by the 0 that opens the second round. It occurs only
        // once, at 255, because the text ends after the second 0xFF.
        EXPECT_EQ(Search::Find(text, {end, 0}, pair, kUpCase), (Selection{c == 255 ? 255 : 256 + c, 2}));
    }
}

// The text may be a view into a larger buffer; bytes beyond either end of it must not complete a
// match. Every length up to a few blocks puts the end at each place in a block.
TEST(SearchFind, NeverFindsAMatchRunningPastEitherEndOfTheText) {
    for (qsizetype n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        QByteArray buffer = "a" + QByteArray(n, 'x') + "b";
        buffer[n] = 'a';
        // For n = 1 both writes hit the same byte and this one stays, so the text is "b" with the
        // "a" of the buffer right before it. For longer texts there is a false match waiting at
        // both ends.
        buffer[1] = 'b';
        const QByteArrayView text = QByteArrayView(buffer).sliced(1, n); // "bxx...xa"
        for (const Options options : {kDown, kDownCase}) {
            EXPECT_EQ(Search::Find(text, {0, 0}, "ab", options), std::nullopt);
            EXPECT_EQ(Search::Find(text, {n, 0}, "ab", {.matchCase = options.matchCase, .down = false}),
                      std::nullopt);
        }
        // The one replacement counted is the empty insertion at the caret; a count of 2 would mean
        // that a match was completed with bytes outside the text.
        EXPECT_EQ(Search::ReplaceAll(text, {0, 0}, "ab", "", kDown).count, 1);
    }
}

// The caret is the position after the last inserted text. The count includes the replacement of
// the selection itself, even where that is only a caret, so it is 1 when nothing matches.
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
    // The selection is replaced first, whatever it holds, and the search goes on behind the
    // inserted text. For "aaaaa" with the caret at 0, "b" is inserted, two matches of "aa" become
    // "b" and one "a" is left over: "bbba", caret 3, count 3. Inserting "a" before "b" makes an
    // "ab" that is not matched, because it begins before that point.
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
        {"the direction is not read: the loop runs forward", "a a a", {0, 1}, "a", "b", kUp, "b b b", 5, 3},
    };
    for (const ReplaceAllCase& c : cases) {
        SCOPED_TRACE(c.claim);
        const auto r = Search::ReplaceAll(c.text, c.selection, c.pattern, c.replacement, c.options);
        EXPECT_EQ(Show(r.applyTo(c.text)), Show(c.expected));
        EXPECT_EQ(r.caret(), c.caret);
        EXPECT_EQ(r.count, c.count);
    }
}

TEST(SearchReplaceAll, ChangesOnlyTheSpanFromTheSelectionToTheLastMatch) {
    // The span runs from the selection at 3 to the end of the last match at 6, so three bytes give
    // way to the five of "bb bb" and the caret lands at 3 + 5 = 8.
    const auto r = Search::ReplaceAll("xx a a yy", {3, 1}, "a", "bb", kDown);
    EXPECT_EQ(r.start, 3);
    EXPECT_EQ(r.oldLength, 3);
    EXPECT_EQ(r.text, "bb bb");
    EXPECT_EQ(r.caret(), 8);
    EXPECT_EQ(r.applyTo("xx a a yy"), "xx bb bb yy");
}

// Random texts against the step-by-step search. A small alphabet of cased letters (Latin and
// Cyrillic; yo, and letters whose cases differ in more than one bit), CR LF, blank and NUL gives
// many matches and near-matches; full-range bytes cover the rest. Lengths reach past the 32-byte
// blocks of the scan so that block and tail both meet matches.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : rng_(seed) {}

    QByteArray text() {
        // Drawn in a statement of its own: the order in which arguments are evaluated is not
        // fixed, so drawing it inside the call below could change the sequence between compilers.
        const int length = pick(4) == 0 ? pick(300) : pick(40);
        return bytes(length, pick(3) != 0);
    }

    QByteArray pattern(const QByteArray& text) {
        // An empty text has nothing to cut from, and pick needs a bound of at least 1. The length
        // may be 0, which covers the empty pattern.
        if (text.isEmpty() || pick(3) == 0) return bytes(pick(5), true);
        const qsizetype from = pick(static_cast<int>(text.size()));
        QByteArray p = text.mid(from, 1 + pick(6));
        const CodePage::Table& upper = CodePage::AnsiUpper();
        const CodePage::Table& lower = CodePage::AnsiLower();
        for (char& c : p) {
            const auto u = static_cast<unsigned char>(c);
            if (pick(3) == 0) c = static_cast<char>(pick(2) ? upper[u] : lower[u]);
        }
        return p;
    }

    // Half of the replacements equal the pattern or begin with it, the cases in which a loop that
    // searched its own insertions would never end.
    QByteArray replacement(const QByteArray& pattern) {
        switch (pick(4)) {
        case 0:
            return pattern;
        case 1:
            return pattern + bytes(pick(3), true);
        default:
            return bytes(pick(4), true);
        }
    }

    // The start may be the end of the text, and the length never runs past it, so clamping is left
    // to the hand-written cases.
    Selection selection(qsizetype textLength) {
        const qsizetype start = pick(static_cast<int>(textLength) + 1);
        return {start, pick(static_cast<int>(textLength - start) + 1)};
    }

    Options options() { return {.matchCase = pick(2) == 0, .down = pick(2) == 0}; }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    QByteArray bytes(int length, bool cased) {
        static const char alphabet[] = "aAbB\xC0\xE0\xDF\xFF\xA8\xB8\xA1\xA2\xA5\xB4\r\n \0";
        QByteArray out;
        // The array's size includes the terminating zero, which the - 1 leaves out; the NUL
        // written in the literal remains and is drawn like the other bytes.
        for (int i = 0; i < length; ++i)
            out.append(cased ? alphabet[pick(sizeof alphabet - 1)] : static_cast<char>(pick(256)));
        return out;
    }

    std::mt19937 rng_;
};

TEST(SearchFind, AgreesWithTheStepByStepSearchOnRandomTexts) {
    RandomTexts random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const QByteArray text = random.text();
        const QByteArray pattern = random.pattern(text);
        const Selection sel = random.selection(text.size());
        const Options options = random.options();

        SearchReference::Memo memo{text, sel.start, sel.length};
        const bool found = SearchReference::FindInMemo(memo, pattern, options);
        const auto actual = Search::Find(text, sel, pattern, options);
        // Once both sides agree that there is a match, the optional holds a value and may be read.
        // A plain test builds the long message only on a failure, and returning stops at the first
        // one.
        if (actual.has_value() != found || (found && *actual != Selection{memo.selStart, memo.selLength})) {
            ADD_FAILURE() << "text " << Show(text) << " pattern " << Show(pattern) << " selection {"
                          << sel.start << ", " << sel.length << "} matchCase " << options.matchCase
                          << " down " << options.down;
            return;
        }
    }
}

TEST(SearchReplaceAll, AgreesWithTheStepByStepLoopOnRandomTexts) {
    RandomTexts random(77);
    for (int i = 0; i < 5000; ++i) {
        const QByteArray text = random.text();
        const QByteArray pattern = random.pattern(text);
        const QByteArray replacement = random.replacement(pattern);
        const Selection sel = random.selection(text.size());
        const Options options = random.options();

        SearchReference::Memo memo{text, sel.start, sel.length};
        SearchReference::ReplaceAll(memo, pattern, replacement, options);
        const auto r = Search::ReplaceAll(text, sel, pattern, replacement, options);
        const QByteArray actual = r.applyTo(text);
        // The reference must end with a bare caret, so its selStart can be compared with the caret
        // of the edit.
        if (actual != memo.text || r.caret() != memo.selStart || memo.selLength != 0) {
            ADD_FAILURE() << "text " << Show(text) << " pattern " << Show(pattern) << " replacement "
                          << Show(replacement) << " selection {" << sel.start << ", " << sel.length
                          << "} matchCase " << options.matchCase << ": got " << Show(actual) << " caret "
                          << r.caret() << ", expected " << Show(memo.text) << " caret " << memo.selStart;
            return;
        }
    }
}

} // namespace
