// The code-page conversions: every 8-bit text survives each road to Unicode and back, the
// buffer form agrees with the whole form, and UTF-8 from outside (valid or not) converts safely;
// valid UTF-8 made only of Windows-1251 characters comes back exactly.
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

#include <QList>

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray bytes = Fuzz::Bytes(Data, Size);

    // The input as 8-bit text.
    const QByteArray utf8 = CodePage::AnsiToUtf8(bytes);
    Fuzz::Check(CodePage::Utf8ToAnsi(utf8) == bytes, "AnsiToUtf8 round trip", bytes);
    const QString text = CodePage::AnsiToQString(bytes);
    Fuzz::Check(text.size() == bytes.size(), "AnsiToQString length", bytes);
    Fuzz::Check(text.toUtf8() == utf8, "AnsiToQString agrees with AnsiToUtf8", bytes);
    Fuzz::Check(CodePage::QStringToAnsi(text) == bytes, "AnsiToQString round trip", bytes);
    std::vector<char> buffer(std::size_t(3 * bytes.size() + 1));
    const qsizetype written = CodePage::AnsiToUtf8Into(bytes, buffer.data());
    Fuzz::Check(QByteArrayView(buffer.data(), written) == utf8, "AnsiToUtf8Into", bytes);
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        Fuzz::Check(CodePage::UnicodeToAnsi(CodePage::AnsiToUnicode(u)) == u, "AnsiToUnicode round trip");
        const unsigned char oem = CodePage::AnsiToOem()[u];
        if (oem != '?') Fuzz::Check(CodePage::OemToAnsi()[oem] == u, "OEM round trip");
    }

    // The input as UTF-8 from outside: a clipboard, a drop, a file name.
    const QByteArray ansi = CodePage::Utf8ToAnsi(bytes);
    const QString decoded = QString::fromUtf8(bytes);
    if (decoded.toUtf8() == bytes) {
        bool representable = true;
        for (const char32_t u : decoded.toUcs4())
            representable = representable && CodePage::UnicodeToAnsi(u) >= 0;
        if (representable) {
            Fuzz::Check(CodePage::AnsiToUtf8(ansi) == bytes, "Utf8ToAnsi round trip", bytes);
            Fuzz::Check(CodePage::QStringToAnsi(decoded) == ansi, "QStringToAnsi agrees with Utf8ToAnsi",
                        bytes);
        }
    }
    (void)CodePage::QStringToAnsi(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2));
    return 0;
}
