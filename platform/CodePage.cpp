#include "platform/CodePage.h"
#include "platform/Encodings.h"
#include "platform/LargeBuffer.h"
#include "platform/UnicodeCase.h"
#include "platform/Utf8.h"

#include <QChar>

#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace CodePage {

namespace {

constexpr char32_t NoChar = Utf8::Invalid;

enum Flag : unsigned char { Upper = 1, Lower = 2, Alpha = 4 };

struct Tables {
    std::array<char32_t, 256> ansiToUnicode;
    std::array<char16_t, 256> ansiToUtf16;
    // Code point to Windows-1251 byte in two levels: the high byte of a BMP code point picks a page
    // (page 0 is all empty), the low byte the entry. An entry of 0 means "none", as only U+0000
    // maps to the byte 0.
    std::array<unsigned char, 256> pageOf{};
    std::vector<Table> pages;
    Table ansiToOem, oemToAnsi, upper, lower;
    std::array<unsigned char, 256> flags{};
    // The byte for every code point of two bytes of UTF-8 (U+0080 to U+07FF), '?' where there is
    // none: a Cyrillic letter decoded in one step.
    std::array<unsigned char, 0x800> twoByteToAnsi{};

    int ToAnsi(char32_t u) const {
        if (u == 0) return 0;
        if (u > 0xFFFF) return -1;
        unsigned char b = pages[pageOf[u >> 8]][u & 0xFF];
        return b != 0 ? b : -1;
    }
};

void BuildAnsi(Tables& t) {
    t.ansiToUnicode = ReadCodePage("CP1251");
    for (int b = 0; b < 256; ++b) {
        // A byte the code page leaves undefined (0x98) stands for the C1 control of the same value,
        // so that every byte has a character and comes back from it.
        if (t.ansiToUnicode[b] == NoChar || t.ansiToUnicode[b] > 0xFFFF) t.ansiToUnicode[b] = char32_t(b);
    }
    t.pages.assign(1, Table{});
    for (int b = 0; b < 256; ++b) {
        const char32_t u = t.ansiToUnicode[b];
        unsigned char& page = t.pageOf[u >> 8];
        if (page == 0) {
            page = static_cast<unsigned char>(t.pages.size());
            t.pages.push_back(Table{});
        }
        unsigned char& entry = t.pages[page][u & 0xFF];
        if (entry == 0) entry = static_cast<unsigned char>(b);
    }
    for (char32_t u = 0x80; u < 0x800; ++u) {
        const int a = t.ToAnsi(u);
        t.twoByteToAnsi[u] = a >= 0 ? static_cast<unsigned char>(a) : '?';
    }
    for (int b = 0; b < 256; ++b) {
        const char32_t u = t.ansiToUnicode[b];
        t.ansiToUtf16[b] = static_cast<char16_t>(u);
    }
}

void BuildOem(Tables& t) {
    const std::array<char32_t, 256> oemToUnicode = ReadCodePage("CP866");
    t.ansiToOem.fill('?');
    t.oemToAnsi.fill('?');
    for (int o = 255; o >= 0; --o) {
        if (oemToUnicode[o] == NoChar) continue;
        const int a = t.ToAnsi(oemToUnicode[o]);
        if (a < 0) continue;
        t.oemToAnsi[o] = static_cast<unsigned char>(a);
        t.ansiToOem[a] = static_cast<unsigned char>(o);
    }
}

void BuildCase(Tables& t) {
    for (int b = 0; b < 256; ++b) {
        const char32_t u = t.ansiToUnicode[b];
        const int up = t.ToAnsi(UnicodeCase::Upper(u));
        const int low = t.ToAnsi(UnicodeCase::Lower(u));
        t.upper[b] = static_cast<unsigned char>(up >= 0 ? up : b);
        t.lower[b] = static_cast<unsigned char>(low >= 0 ? low : b);
        t.flags[b] = (QChar::isUpper(u) ? Upper : 0) | (QChar::isLower(u) ? Lower : 0) |
                     (QChar::isLetter(u) ? Alpha : 0);
    }
}

const Tables& T() {
    static const Tables tables = [] {
        Tables t;
        BuildAnsi(t);
        BuildOem(t);
        BuildCase(t);
        return t;
    }();
    return tables;
}

constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// True when the next eight bytes are all ASCII; the bulk of most texts goes through this test.
inline bool AsciiWord(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return (w & HighBits) == 0;
}

} // namespace

// Read one byte at a time, so that a byte iconv leaves undefined costs only that byte.
std::array<char32_t, 256> ReadCodePage(const char* name) {
    iconv_t cd = iconv_open("UTF-32LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("The system's iconv cannot convert from ") + name + ".");
    std::array<char32_t, 256> result;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            sizeof out - outLeft != 4) {
            result[b] = NoChar;
            continue;
        }
        result[b] =
            char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
    }
    iconv_close(cd);
    return result;
}

char32_t AnsiToUnicode(unsigned char c) { return T().ansiToUnicode[c]; }

int UnicodeToAnsi(char32_t u) { return T().ToAnsi(u); }

QByteArray AnsiToUtf8(QByteArrayView ansi) {
    // At most three bytes a character, and three of slack so that every character can be stored
    // as a whole word; the pages never written are never made resident, and the shrinking
    // afterwards gives them back without a copy.
    QByteArray result(3 * ansi.size() + 3, Qt::Uninitialized);
    AdviseHugePages(result);
    result.resize(AnsiToUtf8Into(ansi, result.data()));
    result.squeeze();
    return result;
}

qsizetype AnsiToUtf8Into(QByteArrayView ansi, char* out) {
    // The same table as the other code pages', built from the same iconv reading.
    return Encodings::CodePageOf(teAnsi).DecodeInto(ansi, out);
}

qsizetype CountNotInAnsi(QByteArrayView utf8) {
    const Tables& t = T();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    qsizetype count = 0;
    while (p < end) {
        if (end - p >= 8 && AsciiWord(p)) {
            p += 8;
            continue;
        }
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const char32_t u = Utf8::Decode(p, end);
        // The byte '?' stands only for the question mark itself.
        if (u == NoChar || t.ToAnsi(u) < 0) ++count;
    }
    return count;
}

QByteArray Utf8ToAnsi(QByteArrayView utf8) {
    const Tables& t = T();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();

    // Never longer than the input: each character takes at least one byte of UTF-8.
    QByteArray result(utf8.size(), Qt::Uninitialized);
    AdviseHugePages(result);
    char* const begin = result.data();
    char* o = begin;
    while (p < end) {
        if (end - p >= 8 && AsciiWord(p)) {
            std::memcpy(o, p, 8);
            p += 8;
            o += 8;
            continue;
        }
        if (*p < 0x80) {
            *o++ = static_cast<char>(*p++);
            continue;
        }
        // Two bytes, the usual length of a Cyrillic letter, decoded in one step.
        while (end - p >= 2 && *p >= 0xC2 && *p <= 0xDF && (p[1] & 0xC0) == 0x80) {
            *o++ = static_cast<char>(t.twoByteToAnsi[(*p & 0x1F) << 6 | (p[1] & 0x3F)]);
            p += 2;
        }
        if (p == end || *p < 0x80) continue;
        const char32_t u = Utf8::Decode(p, end);
        const int a = u == NoChar ? -1 : t.ToAnsi(u);
        *o++ = a >= 0 ? static_cast<char>(a) : '?';
    }
    const qsizetype size = o - begin;
    if (size != result.size()) {
        result.resize(size);
        result.squeeze();
    }
    return result;
}

QString AnsiToQString(QByteArrayView ansi) {
    const Tables& t = T();
    QString result(ansi.size(), Qt::Uninitialized);
    auto* o = reinterpret_cast<char16_t*>(result.data());
    const auto* p = reinterpret_cast<const unsigned char*>(ansi.data());
    for (qsizetype i = 0, n = ansi.size(); i < n; ++i)
        o[i] = t.ansiToUtf16[p[i]];
    return result;
}

QByteArray QStringToAnsi(QStringView text) {
    const Tables& t = T();
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    QByteArray result(text.size(), Qt::Uninitialized);
    char* const begin = result.data();
    char* o = begin;
    while (p < end) {
        const char16_t c = *p++;
        if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            // A character beyond the BMP is one character, hence one '?'.
            ++p;
            *o++ = '?';
            continue;
        }
        const int a = t.ToAnsi(c); // a lone surrogate finds no byte
        *o++ = a >= 0 ? static_cast<char>(a) : '?';
    }
    result.resize(o - begin);
    return result;
}

const Table& AnsiToOem() { return T().ansiToOem; }
const Table& OemToAnsi() { return T().oemToAnsi; }
const Table& AnsiUpper() { return T().upper; }
const Table& AnsiLower() { return T().lower; }

bool IsAnsiUpper(unsigned char c) { return T().flags[c] & Upper; }
bool IsAnsiLower(unsigned char c) { return T().flags[c] & Lower; }
bool IsAnsiAlpha(unsigned char c) { return T().flags[c] & Alpha; }

} // namespace CodePage
