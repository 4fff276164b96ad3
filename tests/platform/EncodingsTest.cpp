// The Cyrillic code pages and UTF-16: every byte of every 8-bit code page is a character of its
// own that comes back as that byte, the letters sit where the code pages put them, what a code
// page lacks becomes one '?' each, and UTF-16 keeps its byte order.
#include "platform/Encodings.h"
#include "platform/CodePage.h"
#include "tests/support/AnsiText.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

using namespace Encodings;

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

std::vector<TTextEncoding> EightBit() {
    std::vector<TTextEncoding> all;
    for (const TTextEncoding e : TextFormat::AllEncodings)
        if (TextFormat::IsEightBit(e)) all.push_back(e);
    return all;
}

} // namespace

TEST(EncodingsTest, EveryByteOfEveryCodePageIsACharacterOfItsOwnAndComesBack) {
    ASSERT_EQ(EightBit().size(), 6u);
    for (const TTextEncoding e : EightBit()) {
        SCOPED_TRACE(TextFormat::EncodingName(e));
        const TCodePage& page = CodePageOf(e);
        QSet<char32_t> seen;
        for (int b = 0; b < 256; ++b) {
            const char32_t u = page.ToUnicode(static_cast<unsigned char>(b));
            seen.insert(u);
            EXPECT_EQ(page.FromUnicode(u), b);
            if (b < 0x80) {
                EXPECT_EQ(u, char32_t(b)) << "ASCII is itself";
            }
        }
        EXPECT_EQ(seen.size(), 256);
        // Whole texts: all 256 bytes, NUL included, to UTF-8 and back.
        const QByteArray all = AllBytes();
        const QByteArray utf8 = page.Decode(all);
        EXPECT_EQ(QString::fromUtf8(utf8).toUcs4().size(), 256);
        EXPECT_EQ(page.CountLacking(utf8), 0);
        EXPECT_EQ(page.Restrict(utf8), utf8);
        EXPECT_EQ(page.Encode(utf8), all);
        EXPECT_EQ(page.Decode({}), QByteArray());
        EXPECT_EQ(page.Encode({}), QByteArray());
    }
    // Windows-1251's table is the program's own 8-bit text, 0x98 included.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(CodePageOf(teAnsi).ToUnicode(static_cast<unsigned char>(b)),
                  CodePage::AnsiToUnicode(static_cast<unsigned char>(b)))
            << b;
}

TEST(EncodingsTest, LettersSitWhereEachCodePageHasThem) {
    const struct {
        TTextEncoding Encoding;
        QByteArray Privet; // "Привет, ёЁ"
        QByteArray Extra;  // and a letter or sign of that code page's own
        const char8_t* ExtraText;
    } cases[] = {
        {teAnsi, "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xA8", "\xB3\x98", u8"і\u0098"},
        {teKoi8R, "\xF0\xD2\xC9\xD7\xC5\xD4, \xA3\xB3", "\xA6\x9A", u8"╕\u00A0"},
        {teKoi8U, "\xF0\xD2\xC9\xD7\xC5\xD4, \xA3\xB3", "\xA6\xAD", u8"іґ"},
        {teCp866, "\x8F\xE0\xA8\xA2\xA5\xE2, \xF1\xF0", "\xC9\xF6", u8"╔Ў"},
        {teIso88595, "\xBF\xE0\xD8\xD2\xD5\xE2, \xF1\xA1", "\xF6\xF0", u8"і№"},
        {teMacCyrillic, "\x8F\xF0\xE8\xE2\xE5\xF2, \xDE\xDD", "\xB4\xDF", u8"ія"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TextFormat::EncodingName(c.Encoding));
        const TCodePage& page = CodePageOf(c.Encoding);
        EXPECT_EQ(page.Decode(c.Privet), U8(u8"Привет, ёЁ"));
        EXPECT_EQ(page.Encode(U8(u8"Привет, ёЁ")), c.Privet);
        EXPECT_EQ(page.Decode(c.Extra), U8(c.ExtraText));
    }
}

TEST(EncodingsTest, WhatACodePageLacksBecomesOneQuestionMarkEach) {
    const TCodePage& koi8r = CodePageOf(teKoi8R);
    // Ukrainian і and ґ, the euro sign, a character past the first plane, a malformed byte.
    const QByteArray text = U8(u8"їжак ґ € 😀 ") + "\xFF" + QByteArray("\0ж", 3);
    EXPECT_EQ(koi8r.CountLacking(text), 5);
    EXPECT_EQ(koi8r.Encode(text), QByteArray("?\xD6\xC1\xCB ? ? ? ?\0\xD6", 14));
    EXPECT_EQ(koi8r.Restrict(text), U8(u8"?жак ? ? ? ?") + QByteArray("\0ж", 3));
    // The same text in KOI8-U keeps its Ukrainian letters.
    EXPECT_EQ(CodePageOf(teKoi8U).CountLacking(text), 3);
    EXPECT_FALSE(koi8r.Has(U'ї'));
    EXPECT_TRUE(CodePageOf(teKoi8U).Has(U'ї'));
    EXPECT_EQ(koi8r.FromUnicode(U'😀'), -1);
}

TEST(EncodingsTest, Utf16KeepsItsByteOrderAndEveryCharacter) {
    const QByteArray text = U8(u8"Ж\r\nz€😀") + QByteArray("\0", 1);
    const QByteArray le("\x16\x04\r\0\n\0z\0\xAC\x20\x3D\xD8\x00\xDE\0\0", 16);
    const QByteArray be("\x04\x16\0\r\0\n\0z\x20\xAC\xD8\x3D\xDE\x00\0\0", 16);
    EXPECT_EQ(Utf8ToUtf16(text, false), le);
    EXPECT_EQ(Utf8ToUtf16(text, true), be);
    EXPECT_EQ(Utf16ToUtf8(le, false), text);
    EXPECT_EQ(Utf16ToUtf8(be, true), text);
    EXPECT_TRUE(IsValidUtf16(le, false));
    EXPECT_TRUE(IsValidUtf16(be, true));
    EXPECT_TRUE(IsValidUtf16({}, false));

    const struct {
        const char* Name;
        QByteArray Bytes; // little-endian
        const char8_t* Decoded;
    } invalid[] = {
        {"an odd last byte", QByteArray("a\0b", 3), u8"a\uFFFD"},
        {"a lone high surrogate",
         QByteArray("\x3D\xD8"
                    "a\0",
                    4),
         u8"\uFFFDa"},
        {"a lone low surrogate",
         QByteArray("\x00\xDE"
                    "a\0",
                    4),
         u8"\uFFFDa"},
        {"a high surrogate at the end", QByteArray("a\0\x3D\xD8", 4), u8"a\uFFFD"},
        {"two high surrogates", QByteArray("\x3D\xD8\x3D\xD8\x00\xDE", 6), u8"\uFFFD😀"},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(IsValidUtf16(c.Bytes, false));
        EXPECT_EQ(Utf16ToUtf8(c.Bytes, false), U8(c.Decoded));
    }
    // Malformed UTF-8 becomes U+FFFD on the way to UTF-16.
    EXPECT_EQ(Utf8ToUtf16("a\xFF", false), QByteArray("a\0\xFD\xFF", 4));
}
