/*
 * Tests the text conversions directly on byte strings, with no form or memo involved. Sample
 * tables written in UTF-8 pass through Ansi first, because the conversions work on one byte per
 * character. Fixed samples pin the expected results, while sweeps over all 256 byte values check
 * what samples could miss: kept length, untouched bytes and which conversions can be reversed. The
 * tests share no mutable state, so they can run in any order. A conversion is chosen by its enum
 * value cast to int, the same number that serves as its tag.
 */
#include "app/Convert.h"

#include "platform/CodePage.h"
#include "tests/support/AnsiText.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Both strings are UTF-8 here and become single-byte text only inside the loop, so a sample may
// use only characters that the Windows code page has.
struct Case {
    Conversion conversion;
    const char8_t* input;
    const char8_t* expected;
};

} // namespace

TEST(ConvertTest, ConversionsGiveTheDocumentedResults) {
    // The rows also fix where a capital may start. For Capitalize only the start of the text and a
    // space count: "a  b\tc,d" gives "A  B\tc,d", so tab, comma and line break start no word. For
    // Sentence the letter must directly follow the period: "ONE. TWO.THREE" gives "One.
    // two.Three".
    const std::vector<Case> cases = {
        {Conversion::Uppercase, u8"Привет, мир! ёЁ abc", u8"ПРИВЕТ, МИР! ЁЁ ABC"},
        {Conversion::Lowercase, u8"ПРИВЕТ, Мир! Ёё ABC", u8"привет, мир! ёё abc"},
        {Conversion::Capitalize, u8"HELLO WORLD", u8"Hello World"},
        {Conversion::Capitalize, u8"hello\r\nworld", u8"Hello\r\nworld"},
        {Conversion::Capitalize, u8" one two", u8" one Two"},
        {Conversion::Capitalize, u8"llo wor", u8"Llo Wor"},
        {Conversion::Capitalize, u8"a  b\tc,d", u8"A  B\tc,d"},
        {Conversion::Capitalize, u8"ЁЛКА ПАЛКА ", u8"Ёлка Палка "},
        {Conversion::Sentence, u8"ONE. TWO.THREE", u8"One. two.Three"},
        {Conversion::Sentence, u8".A..B. ", u8".a..B. "},
        {Conversion::InvertCase, u8"Hello World", u8"hELLO wORLD"},
        {Conversion::InvertCase, u8"Ab1,Я-ё µ!", u8"aB1,я-Ё µ!"},
        {Conversion::Rot13, u8"Hello, World 2000", u8"Uryyb, Jbeyq 2000"},
        {Conversion::Rot13, u8"Az Nm Привет", u8"Nm Az Привет"},
        {Conversion::QwertyToJcuken, u8"ghbdtn", u8"привет"},
        {Conversion::QwertyToJcuken, u8"Ghbdtn", u8"Привет"},
        {Conversion::QwertyToJcuken, u8"Hello, world.", u8"Руддщб цщкдвю"},
        {Conversion::QwertyToJcuken, u8"1 2`~/?! уже", u8"1 2`~/?! уже"},
        {Conversion::JcukenToQwerty, u8"Привет, мир!", u8"Ghbdtn, vbh!"},
        {Conversion::JcukenToQwerty, u8"ёлка Ёж", u8"ёkrf Ё;"},
        {Conversion::JcukenToQwerty, u8"Latin 123", u8"Latin 123"},
    };
    for (const Case& c : cases) {
        const QByteArray input = Ansi(c.input);
        SCOPED_TRACE(testing::Message() << int(c.conversion) << ": " << Shown(input).toStdString());
        // ConvertInPlace overwrites its buffer, so it gets a copy; the untouched input is needed
        // again for ConvertText below.
        QByteArray text = input;
        ConvertInPlace(c.conversion, std::span<char>(text.data(), text.size()));
        EXPECT_EQ(Shown(text), Shown(Ansi(c.expected)));
        // The in-place and the copying entry points must agree byte for byte.
        EXPECT_EQ(ConvertText(int(c.conversion), input), text);
    }
}

TEST(ConvertTest, CodePageConversionsUseCp866) {
    const QByteArray win = Ansi(u8"Привет, Ёж №1");
    // The literal is split before "1" because a hex escape takes every hex digit that follows:
    // "\xFC1" would be read as one escape too large for a char.
    const QByteArray dos("\x8F\xE0\xA8\xA2\xA5\xE2, \xF0\xA6 \xFC"
                         "1");
    EXPECT_EQ(ConvertText(int(Conversion::WinToDos), win), dos);
    EXPECT_EQ(ConvertText(int(Conversion::DosToWin), dos), win);
}

TEST(ConvertTest, EveryConversionKeepsTheLengthOfEveryByteString) {
    // Zero bytes in the middle show that the length comes from the array and not from a
    // terminator.
    const QByteArray all = AllBytes() + QByteArray(3, '\0') + AllBytes();
    for (int tag = 1; tag <= 10; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(ConvertText(tag, all).size(), all.size());
        EXPECT_TRUE(ConvertText(tag, {}).isEmpty());
    }
}

TEST(ConvertTest, UnknownTagLeavesTheTextAsItIs) {
    const QByteArray all = AllBytes();
    // 0 and 11 lie just outside the valid tags 1 to 10.
    for (int tag : {0, 11, -1}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(IsConversionTag(tag));
        EXPECT_EQ(ConvertText(tag, all), all);
    }
}

TEST(ConvertTest, Rot13ChangesOnlyAsciiLettersAndUndoesItself) {
    const QByteArray all = AllBytes();
    const QByteArray once = ConvertText(int(Conversion::Rot13), all);
    EXPECT_EQ(ConvertText(int(Conversion::Rot13), once), all);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Spelled out as ASCII ranges so that Cyrillic letters, which are bytes above 0x7F, count
        // as unchanged.
        const bool asciiLetter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        EXPECT_EQ(once[b] != all[b], asciiLetter);
    }
}

// This holds only if a letter whose other case is missing from the code page stays as it is;
// replaced by another character, it could not come back.
TEST(ConvertTest, InvertCaseTwiceRestoresEveryByte) {
    const QByteArray all = AllBytes();
    const auto invert = int(Conversion::InvertCase);
    EXPECT_EQ(ConvertText(invert, ConvertText(invert, all)), all);
}

TEST(ConvertTest, RetypingRowsPairCyrillicLettersWithTheirKeys) {
    EXPECT_EQ(QByteArrayView(RusChars.data(), RusChars.size()),
              Ansi(u8"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя"));
    // The rows are paired by position, so a repeated character in either would make one direction
    // ambiguous.
    EXPECT_EQ(std::set<char>(RusChars.begin(), RusChars.end()).size(), 64u);
    EXPECT_EQ(std::set<char>(EngChars.begin(), EngChars.end()).size(), 64u);

    const QByteArray rus(RusChars.data(), RusChars.size());
    const QByteArray eng(EngChars.data(), EngChars.size());
    EXPECT_EQ(ConvertText(int(Conversion::QwertyToJcuken), eng), rus);
    EXPECT_EQ(ConvertText(int(Conversion::JcukenToQwerty), rus), eng);
}

// What the user meets: text typed with the other keyboard layout on, and what was meant. Between
// them the words press every key of the row, capitals and punctuation keys included.
TEST(ConvertTest, RetypingTurnsWordsTypedInTheWrongLayoutIntoTheWordsMeant) {
    struct Typed {
        const char8_t* qwerty;
        const char8_t* jcuken;
    };
    const Typed cases[] = {
        // Russian typed with the Latin layout on.
        {u8"ghbdtn", u8"привет"},
        {u8"C]tim ;t 'nb[ vzurb[ ahfywepcrb[ ,ekjr lf dsgtq xf.",
         u8"Съешь же этих мягких французских булок да выпей чаю"},
        {u8"C}TIM :T \"NB{ VZURB{ AHFYWEPCRB{ <EKJR LF DSGTQ XF>",
         u8"СЪЕШЬ ЖЕ ЭТИХ МЯГКИХ ФРАНЦУЗСКИХ БУЛОК ДА ВЫПЕЙ ЧАЮ"},
        {u8"ob j,tl OB", u8"щи обед ЩИ"},
        // English typed with the Cyrillic layout on.
        {u8"Hello, world.", u8"Руддщб цщкдвю"},
        {u8"QWERTY", u8"ЙЦУКЕН"},
        {u8"Scribora", u8"Ыскшищкф"},
        {u8"<HTML>", u8"БРЕЬДЮ"},
        {u8"The quick brown fox jumps over the lazy dog", u8"Еру йгшсл икщцт ащч огьзы щмук еру дфян вщп"},
        {u8"{\"a\": [1, 2]};", u8"ХЭфЭЖ х1б 2ъЪж"},
    };
    // Gathers the row's letters met in the samples; a set, so repeats don't count and the final
    // size shows whether all 64 occurred.
    std::set<char> lettersMet;
    for (const Typed& c : cases) {
        const QByteArray qwerty = Ansi(c.qwerty);
        const QByteArray jcuken = Ansi(c.jcuken);
        SCOPED_TRACE(Shown(jcuken).toStdString());
        EXPECT_EQ(Shown(ConvertText(int(Conversion::QwertyToJcuken), qwerty)), Shown(jcuken));
        // The way back must restore the typed keys exactly, so a sample can't hold Cyrillic
        // letters on its Latin side.
        EXPECT_EQ(Shown(ConvertText(int(Conversion::JcukenToQwerty), jcuken)), Shown(qwerty));
        for (const char ch : jcuken)
            if (RusChars.find(ch) != std::string_view::npos) lettersMet.insert(ch);
    }
    EXPECT_EQ(lettersMet.size(), RusChars.size()) << "a key of the row that no word presses";
}

TEST(ConvertTest, RetypingChangesExactlyTheCharactersOfItsRow) {
    const QByteArray all = AllBytes();
    const QByteArray toRus = ConvertText(int(Conversion::QwertyToJcuken), all);
    const QByteArray toEng = ConvertText(int(Conversion::JcukenToQwerty), all);
    // A key returns to itself: 'g' becomes 'п', then 'g' again. A 'п' already in the text passes
    // the first step unchanged and ends as 'g'.
    const QByteArray back = ConvertText(int(Conversion::JcukenToQwerty), toRus);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char c = static_cast<char>(b);
        // An exact match in both directions: a row character that stayed the same fails, as does a
        // changed one outside the row.
        EXPECT_EQ(toRus[b] != c, EngChars.find(c) != std::string_view::npos);
        EXPECT_EQ(toEng[b] != c, RusChars.find(c) != std::string_view::npos);
        // Text without Cyrillic letters survives the round trip; the letters themselves become keys.
        if (b < 0xC0) {
            EXPECT_EQ(back[b], c);
        }
    }
}

TEST(ConvertTest, WindowsToDosAndBackRestoresWhatCp866Holds) {
    const QByteArray all = AllBytes();
    const QByteArray dos = ConvertText(int(Conversion::WinToDos), all);
    const QByteArray back = ConvertText(int(Conversion::DosToWin), dos);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // A '?' in the result marks a character CP866 lacks, unless the source byte was itself
        // '?'; that one belongs to the other branch and must return unchanged.
        if (dos[b] == '?' && b != '?') {
            EXPECT_EQ(back[b], '?');
        } else {
            EXPECT_EQ(back[b], all[b]);
        }
    }
    // Every Cyrillic letter is among what survives.
    for (int b = 0xC0; b < 0x100; ++b)
        EXPECT_NE(dos[b], '?') << b;
}
