// The ten conversions over the characters of a UTF-8 document.
#include "app/Convert.h"
#include "platform/CodePage.h"
#include "platform/Encodings.h"
#include "tests/support/UnicodeData.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace {

QByteArray U8(const char8_t* Text) { return QByteArray(reinterpret_cast<const char*>(Text)); }

struct Case {
    Conversion Kind;
    const char8_t* Text;
    const char8_t* Expected;
};

} // namespace

TEST(ConvertUtf8Test, EachConversionActsOnCharactersOfAnyScript) {
    const Case cases[] = {
        {Conversion::Uppercase, u8"привет, ёж, straße, ωμέγα, ǆ 中", u8"ПРИВЕТ, ЁЖ, STRAßE, ΩΜΈΓΑ, Ǆ 中"},
        {Conversion::Lowercase, u8"ПРИВЕТ ЁЖ ΩΜΈΓΑ Ǆ", u8"привет ёж ωμέγα ǆ"},
        {Conversion::Lowercase, u8"ĀŽ ÆØ", u8"āž æø"},
        {Conversion::Capitalize, u8"ПРИВЕТ МИР\r\nновая строка", u8"Привет Мир\r\nновая Строка"},
        {Conversion::Capitalize, u8" ωμέγα ālpha", u8" ωμέγα Ālpha"},
        {Conversion::Sentence, u8"ОДИН. ДВА.ТРИ ăĂ", u8"Один. два.Три ăă"},
        {Conversion::InvertCase, u8"Привет Ωmega Ǆ", u8"пРИВЕТ ωMEGA ǆ"},
        {Conversion::Rot13, u8"Hello, Мир ā 2000", u8"Uryyb, Мир ā 2000"},
        {Conversion::QwertyToJcuken, u8"Ghbdtn, vbh! ā", u8"Приветб мир! ā"},
        {Conversion::JcukenToQwerty, u8"Привет, мир! ёлка ā", u8"Ghbdtn, vbh! ёkrf ā"},
        // A DOS text read as Windows text comes back, and what Windows-1251 lacks stays.
        {Conversion::DosToWin, u8"ЏаЁўҐв ā", u8"Привет ā"},
        {Conversion::WinToDos, u8"Привет ā", u8"ЏаЁўҐв ā"},
        // A character that grows part-way: what came before was written over the text itself.
        {Conversion::QwertyToJcuken, u8"абв ghbdtn", u8"абв привет"},
        {Conversion::Capitalize, u8"AA ɐb ɐc", u8"Aa Ɐb Ɐc"},
        {Conversion::Uppercase, u8"", u8""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reinterpret_cast<const char*>(c.Text));
        const QByteArray result = ConvertUtf8Text(int(c.Kind), U8(c.Text));
        EXPECT_EQ(QString::fromUtf8(result), QString::fromUtf8(U8(c.Expected)));
        EXPECT_EQ(QString::fromUtf8(result).toUcs4().size(), QString::fromUtf8(U8(c.Text)).toUcs4().size())
            << "the number of characters is kept";
    }
}

// The lengths in bytes may change (ɐ to Ɐ is two bytes to three, ı to I two to one), not the
// characters' count; malformed bytes and NUL pass as they are.
TEST(ConvertUtf8Test, CharactersThatChangeTheirLengthInBytesAndMalformedBytes) {
    const QByteArray grows = U8(u8"ɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐɐ");
    const QByteArray grown = ConvertUtf8Text(int(Conversion::Uppercase), grows);
    EXPECT_EQ(grown, QString::fromUtf8(grows).toUpper().toUtf8());
    EXPECT_EQ(grown.size(), grows.size() / 2 * 3);
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Uppercase), U8(u8"ıx")), QByteArray("IX"));
    const QByteArray odd = QByteArray("a\0\xFF\xD0", 4) + U8(u8"ж");
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Uppercase), odd), QByteArray("A\0\xFF\xD0", 4) + U8(u8"Ж"));
    EXPECT_EQ(ConvertUtf8Text(99, U8(u8"ж")), U8(u8"ж")) << "an unknown tag changes nothing";
}

// Every character that has another case, each after a blank, through the case changes: what
// Unicode's data gives, character for character.
TEST(ConvertUtf8Test, TheCaseChangesFollowUnicodesSimpleMappingsForEveryCasedCharacter) {
    const TUnicodeData data;
    ASSERT_TRUE(data.Loaded());
    QByteArray text, upper, lower, inverted;
    for (const char32_t u : data.Cased()) {
        text += ' ' + Utf8Of(u);
        upper += ' ' + Utf8Of(data.Upper(u));
        lower += ' ' + Utf8Of(data.Lower(u));
        inverted += ' ' + Utf8Of(data.IsLower(u) ? data.Upper(u) : data.Lower(u));
    }
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Uppercase), text), upper);
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Lowercase), text), lower);
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::InvertCase), text), inverted);
    // Named for the reader: the characters the toolkit's table had left as they were.
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Lowercase), U8(u8"İSTANBUL")), U8(u8"istanbul"));
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Uppercase), U8(u8"ᾳ ᾀ ῳ")), U8(u8"ᾼ ᾈ ῼ"));
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Capitalize), U8(u8"ᾳλφα")), U8(u8"ᾼλφα"));
}

// In the document of a code page every character through a case change stays one of the code
// page's: its other case where the code page has it, else itself (Mac Cyrillic's µ and ƒ, whose
// capitals it lacks), as Windows-1251's own 8-bit conversions do.
TEST(ConvertUtf8Test, InACodePagesTextALetterWhoseOtherCaseTheCodePageLacksStaysAsItIs) {
    const Conversion cases[] = {Conversion::Uppercase, Conversion::Lowercase, Conversion::Capitalize,
                                Conversion::Sentence, Conversion::InvertCase};
    for (const TTextEncoding e : TextFormat::AllEncodings) {
        if (!TextFormat::IsEightBit(e)) continue;
        const Encodings::TCodePage& page = Encodings::CodePageOf(e);
        for (const Conversion kind : cases) {
            for (int b = 0; b < 256; ++b) {
                const QByteArray c = page.Decode(QByteArray(1, char(b)));
                const QByteArray free = ConvertUtf8Text(int(kind), c);
                const QByteArray kept = ConvertUtf8Text(int(kind), c, e);
                SCOPED_TRACE(testing::Message() << TextFormat::EncodingName(e) << ", tag " << int(kind)
                                                << ", " << c.toStdString());
                EXPECT_EQ(kept, page.CountLacking(free) == 0 ? free : c);
                if (e == teAnsi) {
                    EXPECT_EQ(kept, CodePage::AnsiToUtf8(ConvertText(int(kind), QByteArray(1, char(b)))))
                        << "as the 8-bit conversion";
                }
            }
        }
    }
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Uppercase), U8(u8"µ ƒ ёж"), teMacCyrillic), U8(u8"µ ƒ ЁЖ"));
    EXPECT_EQ(ConvertUtf8Text(int(Conversion::Uppercase), U8(u8"µ ƒ ёж")), U8(u8"Μ Ƒ ЁЖ"));
}
