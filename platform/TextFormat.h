#pragma once
// How a document's text stands in its file: the 8-bit code page (Windows-1251) or UTF-8, with or
// without a byte-order mark, and CR LF or LF line breaks. The memo always holds CR LF breaks, so
// that a position counts a line break as two whatever the file holds; the file's own breaks are
// put back on save.

#include <QByteArray>
#include <QByteArrayView>

enum class TTextEncoding { teAnsi, teUtf8 };
using enum TTextEncoding;
enum class TTextLineBreak { lbCrLf, lbLf };
using enum TTextLineBreak;

struct TTextFormat {
    TTextEncoding Encoding = teAnsi;
    TTextLineBreak LineBreak = lbCrLf;
    bool ByteOrderMark = false; // written ahead of a UTF-8 text
    friend bool operator==(const TTextFormat&, const TTextFormat&) = default;
};

namespace TextFormat {

inline constexpr QByteArrayView Utf8Bom{"\xEF\xBB\xBF", 3};

// What one pass over a file's bytes tells.
struct TDetection {
    // UTF-8 when the bytes are valid UTF-8 that holds a multi-byte sequence or begins with the
    // byte-order mark; LF when there is an LF and no CR. Everything else is the 8-bit CR LF form.
    TTextFormat Format;
    bool ValidUtf8 = true; // the bytes after any byte-order mark
    bool Ascii = true;     // no byte of 0x80 or more after any byte-order mark
    // Known only for valid UTF-8: every CR and LF stands in a CR LF pair, and the characters
    // (code points) after any byte-order mark.
    bool PairedBreaks = true;
    qsizetype Characters = 0;
};
TDetection Detect(QByteArrayView bytes);

// The file's bytes for the memo's text (CR LF breaks, in the document's encoding): with LF
// breaks every CR LF, lone CR and lone LF becomes one LF; a UTF-8 text with a byte-order mark
// gets it in front.
QByteArray ToFileBytes(QByteArrayView text, TTextFormat format);

} // namespace TextFormat
