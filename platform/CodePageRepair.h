#pragma once
// Text that was read in the wrong encoding, put right: the characters shown are turned back into
// the bytes the wrong code page gave them and read again in the right encoding ("рТЙЧЕФ, НЙТ",
// KOI8-R read as Windows-1251, is "Привет, мир" again). Which pair of encodings is chosen by the
// Cyrillic detector's model: the one whose result reads plainly better than the text as it is.

#include "platform/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace CodePageRepair {

struct TPair {
    TTextEncoding ReadAs; // the 8-bit code page the bytes were read in
    TTextEncoding Actual; // the encoding they are in: another 8-bit code page, or UTF-8
    friend bool operator==(const TPair&, const TPair&) = default;
};

// The text (UTF-8) read again by the pair; none when ReadAs lacks one of its characters, or, for
// UTF-8, when its bytes are no UTF-8.
std::optional<QByteArray> Reread(QByteArrayView Utf8, TPair Pair);

// The pair whose rereading reads plainly better than the text itself, judged by its first 64 KiB:
// ahead of it by the detector's margin and reading as text by its rules; of pairs that read it
// alike, the first in the order of the detector's code pages. None when the text reads as well as
// any rereading of it (it is right already, or no Cyrillic at all), or when no pair gives text.
std::optional<TPair> Choose(QByteArrayView Utf8);

} // namespace CodePageRepair
