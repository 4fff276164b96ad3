/*
 * Checks the conversions between Windows-1251 bytes and Unicode, UTF-8, QString and CP866,
 * together with the case tables of the code page. Single characters come first, then whole
 * strings, then the 256-entry tables. Text is compared both with literal expected bytes and with
 * what Qt's own UTF-8 conversion gives, so an error made alike in both directions still shows. A
 * character the target cannot hold gives -1 when looked up alone and a question mark in text or in
 * a table.
 */
#include "platform/CodePage.h"
#include "tests/support/AnsiText.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <utility>
#include <vector>

namespace {

// Takes ints so that values above 0x7F can stand in the list without a cast at each, as a char may
// be signed.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values)
        result.append(static_cast<char>(v));
    return result;
}

// The length is found by the terminating NUL, so a literal with a NUL inside would be cut there.
QByteArray Utf8(const char8_t* text) { return QByteArray(reinterpret_cast<const char*>(text)); }

} // namespace

TEST(CodePageTest, AnsiBytesMapToTheirWindows1251Characters) {
    // Picks the ends of the ranges and the odd ones between them: the letters run unbroken from
    // 0xC0 (U+0410) to 0xFF (U+044F), while 0x98 maps to the code point of its own number.
    const std::vector<std::pair<int, char32_t>> cases = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x0402}, {0x88, 0x20AC},
        {0x98, 0x0098}, {0x99, 0x2122}, {0xA0, 0x00A0}, {0xA8, 0x0401}, {0xB8, 0x0451},
        {0xB9, 0x2116}, {0xC0, 0x0410}, {0xDF, 0x042F}, {0xE0, 0x0430}, {0xFF, 0x044F},
    };
    for (auto [byte, unicode] : cases) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(CodePage::AnsiToUnicode(static_cast<unsigned char>(byte)), unicode);
        EXPECT_EQ(CodePage::UnicodeToAnsi(unicode), byte);
    }
}

TEST(CodePageTest, EveryByteComesBackFromItsCharacter) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char32_t u = CodePage::AnsiToUnicode(static_cast<unsigned char>(b));
        // The insert fails if an earlier byte gave the same character, and then the way back could
        // not tell the two apart.
        EXPECT_TRUE(seen.insert(u).second);
        EXPECT_EQ(CodePage::UnicodeToAnsi(u), b);
    }
}

TEST(CodePageTest, CharactersOutsideWindows1251HaveNoByte) {
    // Includes a surrogate and 0x110000, one past the last code point. The answer must be -1,
    // which no byte from 0 to 255 can be confused with.
    for (char32_t u : {0x00E9u, 0x0178u, 0x039Cu, 0x0460u, 0x2500u, 0xD800u, 0xFFFDu, 0x1F600u, 0x110000u}) {
        SCOPED_TRACE(static_cast<unsigned>(u));
        EXPECT_EQ(CodePage::UnicodeToAnsi(u), -1);
    }
}

TEST(CodePageTest, Utf8CodecRoundTripsEveryByteStringIncludingNuls) {
    // Lengths and offsets around the eight-byte steps of the ASCII fast path.
    QByteArray mixed = "plain ascii, then " + AllBytes() + QByteArray(19, '\0') + "tail\xC0";
    std::vector<QByteArray> texts = {QByteArray(), AllBytes(), QByteArray(1, '\0'), mixed};
    // Dropping one to eight leading bytes moves the NULs and the non-ASCII bytes to every position
    // within an eight-byte step.
    for (int shift = 1; shift < 9; ++shift)
        texts.push_back(mixed.mid(shift));
    for (const QByteArray& ansi : texts) {
        SCOPED_TRACE(ansi.toHex().toStdString());
        const QByteArray utf8 = CodePage::AnsiToUtf8(ansi);
        EXPECT_EQ(CodePage::Utf8ToAnsi(utf8), ansi);
        EXPECT_EQ(utf8, CodePage::AnsiToQString(ansi).toUtf8());
        EXPECT_EQ(CodePage::QStringToAnsi(QString::fromUtf8(utf8)), ansi);
    }
}

TEST(CodePageTest, Utf8IntoACallersBufferStaysWithinTheRoomAsked) {
    const QByteArray threeByteChars(40, '\x88'); // the euro sign
    const QByteArray lastAscii = threeByteChars + "x";
    for (const QByteArray& ansi : {threeByteChars, lastAscii, AllBytes()}) {
        SCOPED_TRACE(ansi.toHex().toStdString());
        // No character here takes more than three bytes in UTF-8: forty euro signs make 120 bytes,
        // and the room is 121. The sixteen '#' beyond it show any write past the room; bytes
        // between the written text and the end of the room may change.
        const qsizetype room = 3 * ansi.size() + 1;
        QByteArray buffer(room + 16, '#');
        const qsizetype written = CodePage::AnsiToUtf8Into(ansi, buffer.data());
        EXPECT_EQ(buffer.left(written), CodePage::AnsiToUtf8(ansi));
        EXPECT_EQ(buffer.mid(room), QByteArray(16, '#'));
    }
}

TEST(CodePageTest, CyrillicTextEncodesAsUtf8) {
    // A letter's byte follows from its code point: П is U+041F, 0x0F past U+0410, hence 0xC0 +
    // 0x0F = 0xCF. The last four bytes, Ё, ё, € and №, lie outside that run.
    const QByteArray ansi = Bytes({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, ',', ' ', 0xA8, 0xB8, 0x88, 0xB9});
    const QByteArray utf8 = Utf8(u8"Привет, Ёё€№");
    EXPECT_EQ(CodePage::AnsiToUtf8(ansi), utf8);
    EXPECT_EQ(CodePage::Utf8ToAnsi(utf8), ansi);
    EXPECT_EQ(CodePage::AnsiToQString(ansi), QString::fromUtf8(utf8));
}

TEST(CodePageTest, Utf8ThatWindows1251CannotHoldBecomesOneQuestionMarkPerCharacter) {
    // A valid character without a byte gives one mark however long it is, and so does a sequence
    // cut short. Where the second byte can never follow the lead, each byte counts alone, so E0 80
    // AF gives three. In D0 D0 9F the first byte is lost, but the second starts a good П. The last
    // literals are split because "\x88" would otherwise take the 9 as another hex digit.
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {Utf8(u8"café"), "caf?"},
        {Utf8(u8"a😀b"), "a?b"},
        {Utf8(u8"├─┤"), "???"},
        {"\x80", "?"},      // a stray continuation byte
        {"\xC0\xAF", "??"}, // overlong forms
        {"\xE0\x80\xAF", "???"},
        {"\xF0\x80\x80\xAF", "????"},
        {"\xE2\x82", "?"},            // a character cut short at the end
        {"\xE2\x82z", "?z"},          // ... and in the middle, the next byte kept
        {"\xD0\xD0\x9F", "?\xCF"},    // a lead byte without its continuation
        {"\xED\xA0\x80", "???"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", "????"}, // beyond U+10FFFF
        {"\xFE\xFF", "??"},           // bytes that never occur in UTF-8
        {"12345678\xE2\x82\xAC"
         "9",
         "12345678\x88"
         "9"},
    };
    for (const auto& [utf8, ansi] : cases) {
        SCOPED_TRACE(utf8.toHex().toStdString());
        EXPECT_EQ(CodePage::Utf8ToAnsi(utf8), ansi);
    }
}

TEST(CodePageTest, QStringThatWindows1251CannotHoldBecomesOneQuestionMarkPerCharacter) {
    // The emoji is two UTF-16 units but one character, so the pair must give a single mark.
    EXPECT_EQ(CodePage::QStringToAnsi(QString::fromUtf8(Utf8(u8"Ё😀é"))), Bytes({0xA8, '?', '?'}));
    const QChar loneSurrogates[] = {QChar(0xD800), QChar('x'), QChar(0xDC00)};
    EXPECT_EQ(CodePage::QStringToAnsi(QStringView(loneSurrogates, 3)), "?x?");
}

TEST(CodePageTest, EmptyTextStaysEmpty) {
    EXPECT_TRUE(CodePage::AnsiToUtf8({}).isEmpty());
    EXPECT_TRUE(CodePage::Utf8ToAnsi({}).isEmpty());
    EXPECT_TRUE(CodePage::AnsiToQString({}).isEmpty());
    EXPECT_TRUE(CodePage::QStringToAnsi({}).isEmpty());
}

TEST(CodePageTest, WindowsToDosKeepsExactlyTheCharactersCp866Holds) {
    // Holds Windows-1251 byte values, not CP866 ones.
    std::set<int> inCp866;
    for (int b = 0; b < 0x80; ++b)
        inCp866.insert(b);
    for (int b = 0xC0; b < 0x100; ++b)
        inCp866.insert(b);
    for (int b : {0xA0, 0xA1, 0xA2, 0xA4, 0xA8, 0xAA, 0xAF, 0xB0, 0xB7, 0xB8, 0xB9, 0xBA, 0xBF})
        inCp866.insert(b);

    const CodePage::Table& toOem = CodePage::AnsiToOem();
    const CodePage::Table& toAnsi = CodePage::OemToAnsi();
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        if (inCp866.count(b)) {
            // A held character wrongly sent to '?' fails here too, since '?' comes back as 0x3F.
            // Where each one lands in CP866 is not seen by this round trip; the next test pins
            // that.
            EXPECT_EQ(toAnsi[toOem[b]], b);
        } else {
            EXPECT_EQ(toOem[b], '?');
        }
    }
}

TEST(CodePageTest, CodePageTablesPlaceCharactersWhereCp866HasThem) {
    // CP866 splits the small letters: 0xE0 to 0xEF go to 0xA0 to 0xAF, but 0xF0 to 0xFF go on at
    // 0xE0, hence the cases on both sides of the break.
    const std::vector<std::pair<int, int>> ansiToOem = {
        {'A', 'A'},   {0xC0, 0x80}, {0xDF, 0x9F}, {0xE0, 0xA0}, {0xEF, 0xAF}, {0xF0, 0xE0}, {0xFF, 0xEF},
        {0xA8, 0xF0}, {0xB8, 0xF1}, {0xB9, 0xFC}, {0xA0, 0xFF}, {0xB0, 0xF8}, {0x88, '?'},  {0x98, '?'},
    };
    for (auto [ansi, oem] : ansiToOem) {
        SCOPED_TRACE(ansi);
        EXPECT_EQ(CodePage::AnsiToOem()[ansi], oem);
    }
    // Box drawing and the square root sign have no Windows-1251 form.
    for (int oem : {0xB3, 0xC4, 0xDB, 0xFB}) {
        SCOPED_TRACE(oem);
        EXPECT_EQ(CodePage::OemToAnsi()[oem], '?');
    }
}

TEST(CodePageTest, CaseTablesPairExactlyTheWindows1251Letters) {
    // Capital first, then small. These are listed one by one because their distance varies: 0x80
    // and 0x90 are 16 apart, 0x81 and 0x83 only 2.
    std::vector<std::pair<int, int>> pairs = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
        {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
        {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    for (int k = 0; k < 26; ++k)
        pairs.emplace_back('A' + k, 'a' + k);
    for (int k = 0; k < 32; ++k)
        pairs.emplace_back(0xC0 + k, 0xE0 + k);

    CodePage::Table upper, lower;
    // Both tables start as the identity, so a byte in no pair is expected to map to itself.
    for (int b = 0; b < 256; ++b)
        upper[b] = lower[b] = static_cast<unsigned char>(b);
    for (auto [capital, small] : pairs) {
        upper[small] = static_cast<unsigned char>(capital);
        lower[capital] = static_cast<unsigned char>(small);
    }
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(CodePage::AnsiUpper()[b], upper[b]);
        EXPECT_EQ(CodePage::AnsiLower()[b], lower[b]);
        EXPECT_EQ(CodePage::IsAnsiUpper(b), lower[b] != b);
        // 0xB5 is a small letter that its upper table entry leaves unchanged, so the rule does not
        // hold for it.
        if (b != 0xB5) {
            EXPECT_EQ(CodePage::IsAnsiLower(b), upper[b] != b);
        }
    }
}

TEST(CodePageTest, LetterWhoseCapitalWindows1251LacksStaysAsItIs) {
    // The micro sign's capital is Greek Mu, which the code page does not have.
    EXPECT_TRUE(CodePage::IsAnsiLower(0xB5));
    EXPECT_TRUE(CodePage::IsAnsiAlpha(0xB5));
    EXPECT_EQ(CodePage::AnsiUpper()[0xB5], 0xB5);
    // A digit, a space and signs, among them § (0xA7) and № (0xB9), which stand amid the letters
    // of the upper half.
    for (int b : {0x30, 0x20, 0x3F, 0x98, 0xA7, 0xB9}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(CodePage::IsAnsiAlpha(b));
    }
}
