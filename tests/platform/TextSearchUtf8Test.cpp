// The search over a UTF-8 document's text: any character, case by Unicode's simple upper case,
// judged by Unicode's own data.
#include "platform/TextSearch.h"
#include "tests/support/SearchReference.h"
#include "tests/support/UnicodeData.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

using namespace TextSearch;

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

const TUnicodeData& Data() {
    static const TUnicodeData data;
    return data;
}

// Characters one at a time, compared by their upper case: the rule, slowly.
std::optional<Selection> ReferenceFind(const QByteArray& Text, Selection Sel, const QByteArray& Pattern,
                                       bool MatchCase, bool Down) {
    const QList<uint> text = QString::fromUtf8(Text).toUcs4();
    const QList<uint> pattern = QString::fromUtf8(Pattern).toUcs4();
    // Byte offsets of each character.
    std::vector<qsizetype> at{0};
    for (uint u : text)
        at.push_back(at.back() + QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1).toUtf8().size());
    const auto index = [&](qsizetype byte) {
        return qsizetype(std::find(at.begin(), at.end(), byte) - at.begin());
    };
    const auto same = [&](qsizetype k) {
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const char32_t t = text[k + i], p = pattern[i];
            if (MatchCase ? t != p : Data().Upper(t) != Data().Upper(p)) return false;
        }
        return true;
    };
    const qsizetype m = pattern.size(), n = text.size();
    if (m == 0) return std::nullopt;
    if (Down) {
        for (qsizetype k = index(Sel.start + Sel.length); k + m <= n; ++k)
            if (same(k)) return Selection{at[k], at[k + m] - at[k]};
    } else {
        for (qsizetype k = index(Sel.start) - m; k >= 0; --k)
            if (same(k)) return Selection{at[k], at[k + m] - at[k]};
    }
    return std::nullopt;
}

} // namespace

TEST(SearchUtf8, FindsCharactersOfAnyScriptAsTheRuleSays) {
    const char8_t* alphabet[] = {u8"a", u8"A",  u8"ж", u8"Ж",    u8"σ", u8"ς",
                                 u8"Σ", u8"中", u8"😀", u8"\r\n", u8"ё", u8"Ё"};
    std::mt19937 random(8);
    for (int n = 0; n < 2000; ++n) {
        QByteArray text, pattern;
        std::vector<qsizetype> starts{0};
        for (int i = int(random() % 40); i > 0; --i) {
            text += U8(alphabet[random() % std::size(alphabet)]);
            starts.push_back(text.size());
        }
        for (int i = 1 + int(random() % 3); i > 0; --i)
            pattern += U8(alphabet[random() % std::size(alphabet)]);
        const bool matchCase = random() % 2, down = random() % 2;
        const qsizetype a = starts[random() % starts.size()], b = starts[random() % starts.size()];
        const Selection sel{std::min(a, b), std::abs(a - b)};
        // The engine's gap may stand at any character.
        const qsizetype gap = starts[random() % starts.size()];
        const Text runs{QByteArrayView(text).first(gap), QByteArrayView(text).sliced(gap)};
        SCOPED_TRACE(SearchReference::Show(text) + " / " + SearchReference::Show(pattern));
        EXPECT_EQ(Find(runs, sel, pattern, {.matchCase = matchCase, .down = down, .utf8 = true}),
                  ReferenceFind(text, sel, pattern, matchCase, down));
    }
}

TEST(SearchUtf8, ReplaceAllPutsInTheUtf8ReplacementAsItIs) {
    const QByteArray text = U8(u8"Σοφία σοφία ΣΟΦΊΑ");
    const ReplaceAllResult r = ReplaceAll({text}, {0, 0}, U8(u8"σοφία"), U8(u8"智慧"),
                                          {.matchCase = false, .down = true, .utf8 = true});
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.applyTo({text}), U8(u8"智慧智慧 智慧 智慧"));
}

// Ignoring case, a character finds each of its cases and each character of its upper case that
// takes as many bytes as it does (the Kelvin sign does not find k); no other.
TEST(SearchUtf8, IgnoringCaseEveryCasedCharacterFindsExactlyItsCasesOfItsLength) {
    const TUnicodeData& data = Data();
    ASSERT_TRUE(data.Loaded());
    std::map<char32_t, std::set<char32_t>> byUpper;
    for (const char32_t u : data.Cased()) {
        byUpper[data.Upper(u)].insert(u);
        if (data.Upper(data.Upper(u)) == data.Upper(u)) byUpper[data.Upper(u)].insert(data.Upper(u));
    }
    const Options blind{.matchCase = false, .down = true, .utf8 = true};
    int wrong = 0;
    for (const auto& [upper, members] : byUpper)
        for (const char32_t p : members)
            for (const char32_t t : members) {
                const QByteArray pattern = Utf8Of(p), text = "x" + Utf8Of(t) + "x";
                const bool found = Find({text}, {0, 0}, pattern, blind).has_value();
                if (found == (pattern.size() == Utf8Of(t).size()) || ++wrong > 20) continue;
                ADD_FAILURE() << std::hex << "U+" << unsigned(p) << (found ? " finds" : " does not find")
                              << " U+" << unsigned(t);
            }
    // And a character of another upper case is not found: each against its neighbours.
    for (const char32_t u : data.Cased()) {
        const char32_t other = u + 1;
        if (data.Upper(other) == data.Upper(u)) continue;
        EXPECT_FALSE(Find({Utf8Of(other)}, {0, 0}, Utf8Of(u), blind).has_value()) << std::hex << unsigned(u);
    }
    // Named: "ᾼ" for "ᾳ", both three bytes, which the toolkit's table did not make equal.
    EXPECT_EQ(Find({U8(u8"aᾼb")}, {0, 0}, U8(u8"ᾳ"), blind), (Selection{1, 3}));
    EXPECT_EQ(Find({U8(u8"aᾳb")}, {0, 0}, U8(u8"ᾼ"), blind), (Selection{1, 3}));
}
