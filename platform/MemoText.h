#pragma once
// The form in which the memo's edit engine holds a text: UTF-8, CR LF line breaks; one code
// point per 8-bit character of a document in a code page, the file's own characters in a UTF-8
// or UTF-16 one. Only the memo fills its engine from it.

#include "platform/TextFormat.h"

namespace Encodings {
class TCodePage;
}

#include <QByteArray>
#include <QByteArrayView>

namespace MemoText {

// The memo's form of a file's bytes: the line breaks normalised as TextFile::NormalizeLineBreaks does and
// every Windows-1251 character decoded to UTF-8, both in one pass. Bytes that already are that
// form (ASCII with CR LF breaks only, the usual case for a large file) are not copied at all.
struct TMemoText {
    bool TooLarge = false;    // more than `capacity` characters once normalised; nothing else is set
    bool OutOfMemory = false; // the memory to make it could not be had; nothing else is set
    bool Unchanged = false;   // the bytes themselves are the text, and Utf8 stays empty
    bool Ascii = false;       // every character is one byte
    QByteArray Utf8;
};
TMemoText ToMemoText(QByteArrayView bytes, qsizetype capacity);
// The same for a document in another 8-bit code page.
TMemoText ToMemoText(QByteArrayView bytes, qsizetype capacity, const Encodings::TCodePage& codePage);

// The same for a UTF-8 document, from the file's bytes after any byte-order mark and what their
// detection found: only the line breaks are normalised. Bytes that are not UTF-8 (a file
// reopened as UTF-8 against its detection) become U+FFFD, each maximal bad part one character.
TMemoText Utf8ToMemoText(QByteArrayView bytes, const TextFormat::TDetection& detection, qsizetype capacity);
// The same for the bytes of a valid UTF-8 file, made in their own buffer: the byte-order mark
// dropped (Skip bytes) and the breaks normalised in place, which spares a second buffer of the
// text's size. Unchanged then means that the bytes, as they are now, are the text.
TMemoText TakeUtf8(QByteArray& bytes, qsizetype skip, const TextFormat::TDetection& detection,
                   qsizetype capacity);
// The same for UTF-16 after any byte-order mark: the text decoded into `bytes` itself (units
// that are not UTF-16 become U+FFFD), so Unchanged means that `bytes`, as they are now, are it.
TMemoText TakeUtf16(QByteArray& bytes, qsizetype skip, bool bigEndian, qsizetype capacity);

} // namespace MemoText
