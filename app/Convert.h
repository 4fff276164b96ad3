#pragma once
// The Convert menu's ten conversions, over the 8-bit (Windows-1251) text of a document. Each maps
// every character to exactly one character, so a text keeps its length, and each is one pass.

#include "platform/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <span>
#include <string_view>

// The menu items' Tag values.
enum class Conversion : int {
    WinToDos = 1,
    DosToWin = 2,
    Uppercase = 3,
    Lowercase = 4,
    Capitalize = 5,
    Sentence = 6,
    InvertCase = 7,
    Rot13 = 8,
    QwertyToJcuken = 9,
    JcukenToQwerty = 10,
};

// The retyping rows: position k of RusChars is the letter that the ЙЦУКЕН layout types on the key
// where QWERTY types position k of EngChars. RusChars is the Windows-1251 codes C0..FF in order
// (А..Я, а..я); Ё and ё are in neither row and pass retyping unchanged.
inline constexpr std::string_view RusChars{"\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                                           "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
                                           "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
                                           "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF",
                                           64};
inline constexpr std::string_view EngChars{
    "F<DULT:PBQRKVYJGHCNEA{WXIO}SM\">Zf,dult;pbqrkvyjghcnea[wxio]sm'.z"};
static_assert(RusChars.size() == 64 && EngChars.size() == 64);

bool IsConversionTag(int tag);

// Converts the text in place by the menu item's Tag. An unknown tag leaves the text as it is.
void ConvertInPlace(int tag, std::span<char> text);
void ConvertInPlace(Conversion conversion, std::span<char> text);

QByteArray ConvertText(int tag, QByteArrayView text);

// The same conversions over the characters of a UTF-8 document's text: the case changes by
// Unicode's simple case mappings with the same word and sentence rules, ROT-13 on the Latin
// letters, retyping by the rows' letters, and WIN->DOS and DOS->WIN sending each character
// Windows-1251 holds through its byte as the 8-bit conversions do, the rest left as it is. Each
// keeps the number of characters (not always of bytes). Bytes that are not UTF-8 stay. In the
// text of a document of a code page (Repertoire, an 8-bit encoding), a letter whose other case
// that code page lacks stays as it is, as in Windows-1251.
QByteArray ConvertUtf8Text(int tag, QByteArrayView utf8, TTextEncoding Repertoire = teUtf8);
void ConvertUtf8InPlace(int tag, QByteArray& utf8, TTextEncoding Repertoire = teUtf8);
