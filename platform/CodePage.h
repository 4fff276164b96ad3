#pragma once
// The program's 8-bit text: Windows-1251 (the ANSI code page) and CP866 (the OEM code page).
// Every table is built once, on first use, from iconv and Unicode's simple case mappings; nothing
// here is typed in by hand.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>

namespace CodePage {

using Table = std::array<unsigned char, 256>;

// A code page as the system's iconv knows it, each byte read alone: its code point, or
// Utf8::Invalid for a byte the code page leaves undefined. std::runtime_error when iconv lacks
// the code page.
std::array<char32_t, 256> ReadCodePage(const char* IconvName);

// One Windows-1251 character as a Unicode code point. The byte 0x98, which the code page leaves
// undefined, maps to U+0098 so that every byte value survives a round trip.
char32_t AnsiToUnicode(unsigned char c);
// The Windows-1251 byte of a code point, or -1 when the code page has no such character.
int UnicodeToAnsi(char32_t u);

// Whole texts, in one linear pass. A character the code page lacks becomes '?'.
QByteArray AnsiToUtf8(QByteArrayView ansi);
// The same into a buffer of the caller's with room for 3 * ansi.size() + 1 bytes (one byte more
// than the longest result may be scribbled on); returns the length written. Converting a large
// text piece by piece into one reused buffer spares the page faults of a fresh copy of it all.
qsizetype AnsiToUtf8Into(QByteArrayView ansi, char* out);
QByteArray Utf8ToAnsi(QByteArrayView utf8);
// The characters of a UTF-8 text that Windows-1251 lacks (each of which Utf8ToAnsi makes '?').
qsizetype CountNotInAnsi(QByteArrayView utf8);
QString AnsiToQString(QByteArrayView ansi);
QByteArray QStringToAnsi(QStringView text);

// Byte-to-byte tables. A character the target code page lacks becomes '?'; a letter whose other
// case Windows-1251 lacks stays as it is.
const Table& AnsiToOem();
const Table& OemToAnsi();
const Table& AnsiUpper();
const Table& AnsiLower();

bool IsAnsiUpper(unsigned char c);
bool IsAnsiLower(unsigned char c);
bool IsAnsiAlpha(unsigned char c);

} // namespace CodePage
