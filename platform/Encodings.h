#pragma once
// The encodings a document's file may have beside the program's own 8-bit text: the Cyrillic
// code pages (KOI8-R, KOI8-U, CP866, ISO-8859-5, Mac Cyrillic, and Windows-1251 itself for
// counting and converting) and UTF-16 in either byte order. Each code page is a table of 256
// distinct characters built once from iconv, so that any byte read as a character comes back as
// that byte; a byte iconv leaves undefined stands for the code point of its own value, as 0x98
// does in Windows-1251. Texts on the editor's side are UTF-8.

#include "platform/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <vector>

namespace Encodings {

class TCodePage {
public:
    // Reads the table from iconv (std::runtime_error when iconv lacks the code page).
    explicit TCodePage(const char* IconvName);

    char32_t ToUnicode(unsigned char Byte) const { return FToUnicode[Byte]; }
    // The byte of a code point, or -1 when the code page has no such character.
    int FromUnicode(char32_t Code) const;
    bool Has(char32_t Code) const { return FromUnicode(Code) >= 0; }

    // The UTF-8 of the bytes, into a buffer with room for 3 * Bytes.size() + 3 (three bytes past
    // the result may be scribbled on); returns the length written.
    qsizetype DecodeInto(QByteArrayView Bytes, char* Out) const;
    QByteArray Decode(QByteArrayView Bytes) const;
    // The bytes of a UTF-8 text; a character the code page lacks, or a malformed part, becomes '?'.
    QByteArray Encode(QByteArrayView Utf8) const;
    // The characters of a UTF-8 text the code page lacks (each of which Encode makes '?').
    qsizetype CountLacking(QByteArrayView Utf8) const;
    // The UTF-8 text with each character the code page lacks made '?', so that every character of
    // the result has a byte; the number of characters stays.
    QByteArray Restrict(QByteArrayView Utf8) const;

private:
    template <class Ascii, class Other> void Walk(QByteArrayView Utf8, Ascii ascii, Other other) const;
    struct TSequence {
        char Bytes[3];
        unsigned char Size;
    };
    std::array<char32_t, 256> FToUnicode;
    std::array<TSequence, 256> FUtf8;
    // Code point to byte in two levels, as in the Windows-1251 tables: the high byte of a BMP code
    // point picks a page, whose entries are a byte + 1 (0 for none).
    std::array<unsigned char, 256> FPageOf{};
    std::vector<std::array<unsigned short, 256>> FPages;
    // The byte for every code point of two bytes of UTF-8, -1 for none: most letters in one step.
    std::array<short, 0x800> FTwoByte{};
};

// The table of an 8-bit encoding (IsEightBit); built on first use.
const TCodePage& CodePageOf(TTextEncoding Encoding);

// UTF-16 in the given byte order, without any byte-order mark. Valid: an even number of bytes,
// every surrogate in a pair. Decoding makes every unit that is not, and an odd last byte, U+FFFD.
bool IsValidUtf16(QByteArrayView Bytes, bool BigEndian);
QByteArray Utf16ToUtf8(QByteArrayView Bytes, bool BigEndian);
// The UTF-16 of a UTF-8 text; a malformed part becomes U+FFFD.
QByteArray Utf8ToUtf16(QByteArrayView Utf8, bool BigEndian);

} // namespace Encodings
