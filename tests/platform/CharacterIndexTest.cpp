// The character index kept in step with random changes: every answer agrees with counting the
// whole text again, for texts long enough to hold many points, read in two pieces around a gap.
#include "platform/CharacterIndex.h"
#include "tests/support/GapText.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The reference: offsets counted from the start.
qsizetype OffsetOf(const std::string& Text, qsizetype Position) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < Position; ++i)
        n += (static_cast<unsigned char>(Text[size_t(i)]) & 0xC0) != 0x80;
    return n;
}

// One, two and three bytes of UTF-8: 'a', 'Ж', '€'.
std::string RandomText(std::mt19937& Random, std::size_t Characters, int AsciiPercent) {
    static const char* const pieces[] = {"a", " ", "\r\n", "\xD0\x96", "\xE2\x82\xAC"};
    std::string s;
    for (std::size_t i = 0; i < Characters; ++i) {
        const int r = int(Random() % 100);
        s += r < AsciiPercent ? pieces[Random() % 3] : pieces[3 + Random() % 2];
    }
    return s;
}

// A position at a character start, chosen at random.
qsizetype RandomBoundary(std::mt19937& Random, const std::string& Text) {
    qsizetype p = qsizetype(Random() % (Text.size() + 1));
    while (p < qsizetype(Text.size()) && (static_cast<unsigned char>(Text[size_t(p)]) & 0xC0) == 0x80)
        ++p;
    return p;
}

void ExpectAgrees(TCharacterIndex& Index, const std::string& Text, std::mt19937& Random) {
    const qsizetype total = OffsetOf(Text, qsizetype(Text.size()));
    ASSERT_EQ(Index.Characters(), total);
    for (int probe = 0; probe < 20; ++probe) {
        const qsizetype p = RandomBoundary(Random, Text);
        const qsizetype o = OffsetOf(Text, p);
        ASSERT_EQ(Index.Offset(p), o) << "position " << p;
        ASSERT_EQ(Index.Position(o), p) << "offset " << o;
    }
    ASSERT_EQ(Index.Position(total), qsizetype(Text.size()));
    ASSERT_EQ(Index.Position(total + 5), qsizetype(Text.size())) << "past the end is the end";
}

TEST(CharacterIndexTest, AgreesWithCountingAfterRandomChanges) {
    struct Case {
        const char* Name;
        int AsciiPercent;   // of the starting text and the insertions
        bool StartsAsAscii; // the starting text is all one-byte characters
    };
    for (const Case& c : {Case{"mostly Cyrillic", 30, false}, Case{"mostly Latin", 95, false},
                          Case{"Latin until a letter of two bytes arrives", 100, true}}) {
        SCOPED_TRACE(c.Name);
        std::mt19937 random(7);
        TGapText text;
        TCharacterIndex index(text);
        text.Text = RandomText(random, 120 * 1024, c.AsciiPercent);
        if (c.StartsAsAscii)
            index.ResetAscii();
        else
            index.Reset();
        ExpectAgrees(index, text.Text, random);
        for (int step = 0; step < 300; ++step) {
            const qsizetype at = RandomBoundary(random, text.Text);
            text.Gap = RandomBoundary(random, text.Text);
            const int kind = int(random() % 10);
            if (kind < 5) {
                // An insertion, now and then a large one or one whose text is not told.
                const std::size_t n = kind == 0 ? 40 * 1024 : 1 + random() % 40;
                const std::string added =
                    RandomText(random, n, c.StartsAsAscii && step < 150 ? 100 : c.AsciiPercent);
                const bool told = kind != 1;
                index.BeforeInsert(
                    at, told ? QByteArrayView(added.data(), qsizetype(added.size())) : QByteArrayView(),
                    qsizetype(added.size()));
                text.Text.insert(size_t(at), added);
            } else {
                const qsizetype end = RandomBoundary(
                    random,
                    text.Text.substr(0, std::min(text.Text.size(), size_t(at) + (kind == 5 ? 60000 : 50))));
                if (end <= at) continue;
                index.BeforeDelete(at, end - at);
                text.Text.erase(size_t(at), size_t(end - at));
            }
            text.Gap = std::min(text.Gap, text.Length());
            ExpectAgrees(index, text.Text, random);
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(index.Ascii(), false);
    }
}

TEST(CharacterIndexTest, CountingAndAdvancingInABuffer) {
    // "aЖ€b": starts at bytes 0, 1, 3 and 6.
    const QByteArray text = "a\xD0\x96\xE2\x82\xAC"
                            "b";
    EXPECT_EQ(TCharacterIndex::CountIn(text), 4);
    for (const auto& [characters, byte] : {std::pair{0, 0}, {1, 1}, {2, 3}, {3, 6}, {4, 7}}) {
        qsizetype left = characters;
        EXPECT_EQ(TCharacterIndex::AdvanceIn(text, left), byte) << characters;
    }
    EXPECT_TRUE(TCharacterIndex::IsAscii("plain text\r\n"));
    EXPECT_FALSE(TCharacterIndex::IsAscii("plain text and \xD0\x96"));
}

} // namespace
