#pragma once
// The document's 8-bit text in tests: samples written as UTF-8 in the source and held as the
// document's Windows-1251 bytes, shown back as text in failure messages, every byte once, and a
// sample's bytes in any encoding a file may have.

#include "platform/CodePage.h"
#include "platform/Encodings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The sample as the document's Windows-1251 bytes.
inline QByteArray Ansi(const char8_t* Text) {
    return CodePage::Utf8ToAnsi(QByteArrayView(reinterpret_cast<const char*>(Text)));
}

// The document's bytes as the user reads them.
inline QString Shown(const QByteArray& AnsiText) { return CodePage::AnsiToQString(AnsiText); }

// Every byte value once, in order.
inline QByteArray AllBytes() {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    return all;
}

// A UTF-8 sample as a file in that encoding holds it (without any byte-order mark).
inline QByteArray InEncoding(TTextEncoding Encoding, const QByteArray& Utf8) {
    if (Encoding == teUtf8) return Utf8;
    if (TextFormat::IsUtf16(Encoding)) return Encodings::Utf8ToUtf16(Utf8, Encoding == teUtf16Be);
    return Encodings::CodePageOf(Encoding).Encode(Utf8);
}
