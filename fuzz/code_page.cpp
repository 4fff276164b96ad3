// The code-page conversions: every 8-bit text survives each road to Unicode and back, the
// buffer form agrees with the whole form, and UTF-8 from outside (valid or not) converts safely;
// valid UTF-8 made only of Windows-1251 characters comes back exactly. The other code pages keep
// what they hold and count what they lack, UTF-16 comes back, and the repair's choice of a pair
// rereads what it chose.
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/CodePageRepair.h"
#include "platform/Encodings.h"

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

    // The input as UTF-8 for the code pages: each character (each malformed part) one byte, '?' where
    // the code page lacks it.
    const qsizetype characters =
        QString::fromUtf8(Encodings::Utf16ToUtf8(Encodings::Utf8ToUtf16(bytes, false), false))
            .toUcs4()
            .size();
    for (const TTextEncoding e : TextFormat::AllEncodings) {
        if (!TextFormat::IsEightBit(e)) continue;
        const Encodings::TCodePage& page = Encodings::CodePageOf(e);
        const QByteArray encoded = page.Encode(bytes);
        Fuzz::Check(encoded.size() == characters, "Encode keeps the characters", bytes);
        Fuzz::Check(page.Encode(page.Decode(encoded)) == encoded, "code page round trip", bytes);
        const QByteArray restricted = page.Restrict(bytes);
        Fuzz::Check(page.CountLacking(restricted) == 0 && page.Encode(restricted) == encoded, "Restrict",
                    bytes);
        Fuzz::Check(page.CountLacking(bytes) == encoded.count('?') - bytes.count('?'), "CountLacking", bytes);
    }
    for (const bool big : {false, true}) {
        const QByteArray utf16 = Encodings::Utf8ToUtf16(bytes, big);
        Fuzz::Check(Encodings::IsValidUtf16(utf16, big), "Utf8ToUtf16 is valid", bytes);
        if (Encodings::IsValidUtf16(bytes, big))
            Fuzz::Check(Encodings::Utf8ToUtf16(Encodings::Utf16ToUtf8(bytes, big), big) == bytes,
                        "UTF-16 round trip", bytes);
    }
    if (const std::optional<CodePageRepair::TPair> pair = CodePageRepair::Choose(bytes))
        Fuzz::Check(CodePageRepair::Reread(bytes, *pair).has_value(), "a chosen pair rereads", bytes);
    return 0;
}
