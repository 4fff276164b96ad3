#pragma once
// How a document's text stands in its file: the 8-bit code page (Windows-1251), another Cyrillic
// code page, UTF-8 or UTF-16, with or without a byte-order mark, and CR LF or LF line breaks. The
// memo always holds CR LF breaks, so that a position counts a line break as two whatever the file
// holds; the file's own breaks are put back on save.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// teAnsi is Windows-1251, the program's own 8-bit text; the other code pages are one byte a
// character too, each of whose 256 bytes is a character of its own.
enum class TTextEncoding {
    teAnsi,
    teUtf8,
    teKoi8R,
    teKoi8U,
    teCp866,
    teIso88595,
    teMacCyrillic,
    teUtf16Le,
    teUtf16Be
};
using enum TTextEncoding;
enum class TTextLineBreak { lbCrLf, lbLf };
using enum TTextLineBreak;

struct TTextFormat {
    TTextEncoding Encoding = teAnsi;
    TTextLineBreak LineBreak = lbCrLf;
    bool ByteOrderMark = false; // written ahead of a UTF-8 or UTF-16 text
    friend bool operator==(const TTextFormat&, const TTextFormat&) = default;
};

namespace TextFormat {

inline constexpr QByteArrayView Utf8Bom{"\xEF\xBB\xBF", 3};
inline constexpr QByteArrayView Utf16LeBom{"\xFF\xFE", 2};
inline constexpr QByteArrayView Utf16BeBom{"\xFE\xFF", 2};

inline constexpr TTextEncoding AllEncodings[] = {teAnsi,     teUtf8,        teKoi8R,   teKoi8U,  teCp866,
                                                 teIso88595, teMacCyrillic, teUtf16Le, teUtf16Be};
// One byte a character: Windows-1251 and the other code pages.
constexpr bool IsEightBit(TTextEncoding e) { return e != teUtf8 && e != teUtf16Le && e != teUtf16Be; }
constexpr bool IsUtf16(TTextEncoding e) { return e == teUtf16Le || e == teUtf16Be; }
// The mark of a Unicode encoding (empty for the code pages).
QByteArrayView ByteOrderMarkOf(TTextEncoding e);
// The encoding's name as the user reads it ("Windows-1251", "KOI8-R", "UTF-16 LE", ...), and as a
// recovery copy stores it ("windows-1251", "koi8-r", "utf-16le", ...).
const char* EncodingName(TTextEncoding e);
const char* EncodingKey(TTextEncoding e);
std::optional<TTextEncoding> EncodingFromKey(QByteArrayView key);

// What one pass over a file's bytes tells.
struct TDetection {
    // UTF-16 when the bytes are valid UTF-16 behind its byte-order mark, or without one where
    // they leave no doubt (Utf16WithoutMark); UTF-8 when they are valid UTF-8 that holds a
    // multi-byte sequence or begins with the byte-order mark; else an 8-bit code page, the one
    // the Cyrillic detector finds in the text, Windows-1251 unless it finds one plainly (and
    // after a UTF-8 mark, which says the file is no 8-bit text). LF
    // when there is an LF and no CR (in UTF-16, among its units), else CR LF.
    TTextFormat Format;
    bool ValidUtf8 = true; // the bytes after any byte-order mark; false for a UTF-16 text
    bool Ascii = true;     // no byte of 0x80 or more after any byte-order mark (nor UTF-16)
    // Known only for valid UTF-8: every CR and LF stands in a CR LF pair, and the characters
    // (code points) after any byte-order mark.
    bool PairedBreaks = true;
    qsizetype Characters = 0;
};
TDetection Detect(QByteArrayView bytes);
// The UTF-8 part of that pass alone: UTF-8 or Windows-1251, as if there were no other encodings.
TDetection ScanUtf8(QByteArrayView bytes);
// The line breaks of bytes read in the given encoding.
TTextLineBreak LineBreakOf(QByteArrayView bytes, TTextEncoding encoding);

// The byte order of UTF-16 without a mark, where the bytes leave no doubt: valid UTF-16 in that
// order and in no other, holding no control character but tab, line breaks and form feed, most
// of its units (three in four) Latin or Cyrillic characters, so that the bytes of one half of
// each unit are all 0x00 or 0x04, which no 8-bit text has. Judged by a prefix, then checked
// whole.
std::optional<TTextEncoding> Utf16WithoutMark(QByteArrayView bytes);

// The file's bytes for the memo's text (CR LF breaks, in the memo's text form: 8-bit for
// Windows-1251, UTF-8 for the others): with LF breaks every CR LF, lone CR and lone LF becomes
// one LF; the text is then encoded, and a byte-order mark put in front when the format has one.
QByteArray ToFileBytes(QByteArrayView text, TTextFormat format);

} // namespace TextFormat
