// Text read in the wrong encoding, put right: the classic cases and real sentences in every pair
// of code pages, the pair chosen by the model; text that reads right already is left alone.
#include "platform/CodePageRepair.h"
#include "platform/Encodings.h"

#include <gtest/gtest.h>

using namespace CodePageRepair;

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

// The text as it shows when its bytes in Actual are read in ReadAs.
QByteArray Misread(const QByteArray& Utf8, TPair Pair) {
    const QByteArray bytes = Pair.Actual == teUtf8 ? Utf8 : Encodings::CodePageOf(Pair.Actual).Encode(Utf8);
    return Encodings::CodePageOf(Pair.ReadAs).Decode(bytes);
}

constexpr TTextEncoding CodePages[] = {teAnsi, teKoi8R, teKoi8U, teCp866, teIso88595, teMacCyrillic};

} // namespace

TEST(CodePageRepairTest, TheClassicCasesArePutRight) {
    const struct {
        const char8_t* Shown;
        TPair Pair;
    } cases[] = {
        {u8"рТЙЧЕФ, НЙТ", {teAnsi, teKoi8R}},         // KOI8-R read as Windows-1251
        {u8"оПХБЕР, ЛХП", {teKoi8R, teAnsi}},         // the reverse
        {u8"╧ЁштхЄ, ьшЁ", {teCp866, teAnsi}},         // Windows-1251 read as CP866
        {u8"РџСЂРёРІРµС‚, РјРёСЂ", {teAnsi, teUtf8}}, // UTF-8 read as Windows-1251
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.Shown));
        const std::optional<TPair> chosen = Choose(U8(c.Shown));
        ASSERT_TRUE(chosen);
        EXPECT_EQ(*chosen, c.Pair);
        EXPECT_EQ(Reread(U8(c.Shown), *chosen), U8(u8"Привет, мир"));
    }
}

TEST(CodePageRepairTest, ASentenceMisreadInAnyPairIsPutRight) {
    // From Debian's Russian translation of GTK.
    const QByteArray text = U8(u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом.");
    int pairs = 0;
    for (const TTextEncoding actual : CodePages) {
        for (const TTextEncoding readAs : CodePages) {
            if (readAs == actual) continue;
            const QByteArray shown = Misread(text, {readAs, actual});
            // KOI8-R and KOI8-U read Russian alike: nothing is misread between them.
            if (shown == text) continue;
            SCOPED_TRACE(std::string(TextFormat::EncodingName(actual)) + " read as " +
                         TextFormat::EncodingName(readAs));
            const std::optional<TPair> chosen = Choose(shown);
            ASSERT_TRUE(chosen);
            EXPECT_EQ(Reread(shown, *chosen), text);
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 25);
}

TEST(CodePageRepairTest, TextThatReadsRightOrHasNoCyrillicIsLeftAlone) {
    for (const char8_t* text :
         {u8"Привет, мир", u8"Нажмите на элемент в палитре, чтобы сделать его текущим цветом.",
          u8"Hello, world", u8"", u8"Größe der Datei", u8"中文 и 😀"}) {
        SCOPED_TRACE(reinterpret_cast<const char*>(text));
        EXPECT_FALSE(Choose(U8(text)));
    }
    // A pair that cannot reread it: Windows-1251 has no box-drawing character; the bytes of
    // "Привет" in Windows-1251 are no UTF-8.
    EXPECT_FALSE(Reread(U8(u8"╔═╗"), {teAnsi, teKoi8R}));
    EXPECT_FALSE(Reread(U8(u8"Привет"), {teAnsi, teUtf8}));
}
