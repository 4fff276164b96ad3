#pragma once
// The document's 8-bit text in tests: samples written as UTF-8 in the source and held as the
// document's Windows-1251 bytes, shown back as text in failure messages, and every byte once.

#include "platform/CodePage.h"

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
