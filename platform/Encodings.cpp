/*
 * Converts text between the 8-bit Cyrillic code pages, UTF-16 and UTF-8. A TCodePage is built once
 * per encoding and then only read: decoding copies a ready UTF-8 sequence for each byte, while
 * Encode, CountLacking and Restrict all go through Walk and so agree on what a character is and
 * which ones are lacking. The converters that return a new array mostly allocate for the worst
 * case, write through a raw pointer and cut the result to length, so each size bound must hold for
 * malformed input too.
 */
#include "platform/Encodings.h"
#include "platform/CodePage.h"
#include "platform/LargeBuffer.h"
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Encodings {

namespace {

// The top bit of each of eight bytes; a byte is ASCII exactly when that bit is clear.
constexpr std::uint64_t HighBits = 0x8080808080808080ull;

// True when the next eight bytes are all ASCII, which every one of these code pages keeps as it is.
inline bool AsciiWord(const unsigned char* p) {
    std::uint64_t w;
    // memcpy allows an unaligned p, and the mask is the same in either byte order. The caller must
    // make sure that eight bytes remain.
    std::memcpy(&w, p, 8);
    return (w & HighBits) == 0;
}

// Null for an encoding without a table here; CodePageOf asks only for the six that are named.
const char* IconvName(TTextEncoding e) {
    switch (e) {
    case teAnsi: return "CP1251";
    case teKoi8R: return "KOI8-R";
    case teKoi8U: return "KOI8-U";
    case teCp866: return "CP866";
    case teIso88595: return "ISO-8859-5";
    case teMacCyrillic: return "MAC-CYRILLIC";
    default: return nullptr;
    }
}

} // namespace

TCodePage::TCodePage(const char* IconvName) {
    FToUnicode = CodePage::ReadCodePage(IconvName);
    // Marks the code points below 256 that some byte already maps to, so that the filling below
    // cannot give one character to two bytes.
    std::array<bool, 256> latin1Used{};
    for (char32_t u : FToUnicode)
        if (u < 256) latin1Used[u] = true;
    for (int b = 0; b < 256; ++b) {
        char32_t& u = FToUnicode[b];
        if (u != Utf8::Invalid && u <= 0xFFFF && !(u >= 0xD800 && u <= 0xDFFF)) continue;
        // A byte the code page leaves undefined (or that leaves the BMP) stands for the code point
        // of its value, unless another byte of the code page already stands for that.
        if (latin1Used[b])
            throw std::runtime_error(std::string("The code page ") + IconvName +
                                     " has no character for a byte.");
        u = char32_t(b);
        latin1Used[b] = true;
    }
    // Page 0 stays empty and serves every high byte without characters, so FromUnicode needs no
    // test for a missing page: it reads 0 and returns -1.
    FPages.assign(1, {});
    for (int b = 0; b < 256; ++b) {
        const char32_t u = FToUnicode[b];
        unsigned char& page = FPageOf[u >> 8];
        if (page == 0) {
            page = static_cast<unsigned char>(FPages.size());
            FPages.push_back({});
        }
        unsigned short& entry = FPages[page][u & 0xFF];
        // Two bytes with one character could not both survive a round trip, so such a table is
        // refused.
        if (entry != 0)
            throw std::runtime_error(std::string("The code page ") + IconvName + " has a character twice.");
        // Stored as b + 1 to keep 0 for "none", which is why entries are wider than a byte: 0xFF
        // is stored as 256. In Windows-1251 byte 0xC0 is U+0410, so page 0x04 holds 193 at 0x10,
        // and FromUnicode gives back 192.
        entry = static_cast<unsigned short>(b + 1);
        TSequence& s = FUtf8[b];
        char* o = s.Bytes;
        // Fits the three bytes of TSequence because the first loop left only BMP code points
        // outside the surrogates.
        Utf8::Put(o, u);
        s.Size = static_cast<unsigned char>(o - s.Bytes);
    }
    // Has to come after the pages are filled, as it looks each code point up in them.
    for (char32_t u = 0; u < 0x800; ++u)
        FTwoByte[u] = static_cast<short>(FromUnicode(u));
}

int TCodePage::FromUnicode(char32_t Code) const {
    // A higher code point would index past the 256 entries of FPageOf.
    if (Code > 0xFFFF) return -1;
    return int(FPages[FPageOf[Code >> 8]][Code & 0xFF]) - 1;
}

// A UTF-8 text a character at a time: ASCII to `ascii` in runs, every other character to `other`
// with its bytes and its byte in the code page (-1 for none, and for a malformed part).
template <class Ascii, class Other>
void TCodePage::Walk(QByteArrayView Utf8, Ascii ascii, Other other) const {
    const auto* p = reinterpret_cast<const unsigned char*>(Utf8.data());
    const auto* const end = p + Utf8.size();
    while (p < end) {
        if (end - p >= 8 && AsciiWord(p)) {
            ascii(p, 8);
            p += 8;
            continue;
        }
        const unsigned char* const start = p;
        if (*p < 0x80) {
            ascii(p, 1);
            ++p;
        } else if (end - p >= 2 && *p >= 0xC2 && *p <= 0xDF && (p[1] & 0xC0) == 0x80) {
            p += 2;
            // Joins the payload bits of both bytes: D0 90 gives 0x10 << 6 | 0x10 = 0x410. Lead
            // bytes C0 and C1 could only start overlong forms, so they are left to Utf8::Decode.
            other(start, 2, int(FTwoByte[(*start & 0x1F) << 6 | (start[1] & 0x3F)]));
        } else {
            // Decode moves p past what it consumed, which makes p - start the length handed on.
            const char32_t u = Utf8::Decode(p, end);
            other(start, p - start, u == Utf8::Invalid ? -1 : FromUnicode(u));
        }
    }
}

qsizetype TCodePage::DecodeInto(QByteArrayView Bytes, char* Out) const {
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* const end = p + Bytes.size();
    char* o = Out;
    while (p < end) {
        if (end - p >= 8 && AsciiWord(p)) {
            std::memcpy(o, p, 8);
            p += 8;
            o += 8;
            continue;
        }
        const TSequence& s = FUtf8[*p++];
        // Copies the whole four-byte struct, a fixed size being quicker than a variable one, but
        // advances by Size alone. The next sequence overwrites the surplus; after a last one-byte
        // character three stray bytes remain, hence the spare room in the buffer.
        std::memcpy(o, &s, 4);
        o += s.Size;
    }
    return o - Out;
}

QByteArray TCodePage::Decode(QByteArrayView Bytes) const {
    QByteArray result(3 * Bytes.size() + 3, Qt::Uninitialized);
    AdviseHugePages(result);
    result.resize(DecodeInto(Bytes, result.data()));
    result.squeeze();
    return result;
}

QByteArray TCodePage::Encode(QByteArrayView Utf8) const {
    // Never longer than the UTF-8: each character takes at least one byte of it.
    QByteArray result(Utf8.size(), Qt::Uninitialized);
    AdviseHugePages(result);
    char* o = result.data();
    Walk(
        Utf8,
        [&](const unsigned char* p, qsizetype n) {
            std::memcpy(o, p, size_t(n));
            o += n;
        },
        [&](const unsigned char*, qsizetype, int byte) { *o++ = byte >= 0 ? static_cast<char>(byte) : '?'; });
    result.resize(o - result.constData());
    result.squeeze();
    return result;
}

qsizetype TCodePage::CountLacking(QByteArrayView Utf8) const {
    qsizetype count = 0;
    Walk(
        Utf8, [](const unsigned char*, qsizetype) {},
        [&](const unsigned char*, qsizetype, int byte) { count += byte < 0 ? 1 : 0; });
    return count;
}

QByteArray TCodePage::Restrict(QByteArrayView Utf8) const {
    // Malformed parts count as lacking, so this shortcut returns only well-formed text unchanged.
    if (CountLacking(Utf8) == 0) return Utf8.toByteArray();
    // '?' is never longer than the character it stands for.
    QByteArray result(Utf8.size(), Qt::Uninitialized);
    char* o = result.data();
    // Used for ASCII runs and for characters the code page has, since both stay in UTF-8 here.
    const auto copy = [&](const unsigned char* p, qsizetype n) {
        std::memcpy(o, p, size_t(n));
        o += n;
    };
    Walk(Utf8, copy, [&](const unsigned char* p, qsizetype n, int byte) {
        if (byte >= 0)
            copy(p, n);
        else
            *o++ = '?';
    });
    result.resize(o - result.constData());
    return result;
}

namespace {

// Each code page's table, built on its first use (a static's initialisation is thread-safe).
template <TTextEncoding E> const TCodePage& Page() {
    // If the constructor throws, the static stays unbuilt and the next call tries again.
    static const TCodePage page(IconvName(E));
    return page;
}

} // namespace

const TCodePage& CodePageOf(TTextEncoding Encoding) {
    switch (Encoding) {
    case teKoi8R: return Page<teKoi8R>();
    case teKoi8U: return Page<teKoi8U>();
    case teCp866: return Page<teCp866>();
    case teIso88595: return Page<teIso88595>();
    case teMacCyrillic: return Page<teMacCyrillic>();
    // teAnsi and any value not listed above get the Windows-1251 table.
    default: return Page<teAnsi>();
    }
}

namespace {

inline char16_t Unit(const unsigned char* p, bool bigEndian) {
    return bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
}

inline void PutUnit(char*& o, char16_t u, bool bigEndian) {
    o[bigEndian ? 0 : 1] = char(u >> 8);
    o[bigEndian ? 1 : 0] = char(u & 0xFF);
    o += 2;
}

} // namespace

bool IsValidUtf16(QByteArrayView Bytes, bool BigEndian) {
    if (Bytes.size() % 2 != 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* const end = p + Bytes.size();
    while (p < end) {
        const char16_t u = Unit(p, BigEndian);
        p += 2;
        if (u < 0xD800 || u > 0xDFFF) continue;
        // A low surrogate with no high one before it, or a high one at the very end.
        if (u >= 0xDC00 || p == end) return false;
        const char16_t low = Unit(p, BigEndian);
        if (low < 0xDC00 || low > 0xDFFF) return false;
        p += 2;
    }
    return true;
}

QByteArray Utf16ToUtf8(QByteArrayView Bytes, bool BigEndian) {
    // A unit becomes at most three bytes of UTF-8, a pair four.
    QByteArray result(3 * (Bytes.size() / 2) + 3 + 4, Qt::Uninitialized);
    AdviseHugePages(result);
    char* o = result.data();
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    // Rounded down to whole units, so Unit never reads past the end; an odd last byte is dealt
    // with after the loop.
    const auto* const end = p + (Bytes.size() & ~qsizetype(1));
    while (p < end) {
        char32_t u = Unit(p, BigEndian);
        p += 2;
        if (u >= 0xD800 && u <= 0xDFFF) {
            const char16_t low = p < end ? Unit(p, BigEndian) : 0;
            if (u < 0xDC00 && low >= 0xDC00 && low <= 0xDFFF) {
                // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                p += 2;
            } else {
                // Only the one unit is consumed, so whatever follows is still read by itself: D800
                // 0041 becomes U+FFFD and then "A".
                u = 0xFFFD;
            }
        }
        Utf8::Put(o, u);
    }
    if (Bytes.size() % 2 != 0) Utf8::Put(o, 0xFFFD);
    result.resize(o - result.constData());
    result.squeeze();
    return result;
}

QByteArray Utf8ToUtf16(QByteArrayView Utf8, bool BigEndian) {
    // Each byte of UTF-8 gives at most one unit (a four-byte character two).
    QByteArray result(2 * Utf8.size(), Qt::Uninitialized);
    AdviseHugePages(result);
    char* o = result.data();
    const auto* p = reinterpret_cast<const unsigned char*>(Utf8.data());
    const auto* const end = p + Utf8.size();
    while (p < end) {
        char32_t u = Utf8::Decode(p, end);
        if (u == Utf8::Invalid) u = 0xFFFD;
        if (u >= 0x10000) {
            // Splits the 20 bits above 0x10000: for 0x1F600 the rest is 0xF600, giving D83D and
            // DE00.
            PutUnit(o, char16_t(0xD800 + ((u - 0x10000) >> 10)), BigEndian);
            PutUnit(o, char16_t(0xDC00 + ((u - 0x10000) & 0x3FF)), BigEndian);
        } else {
            PutUnit(o, char16_t(u), BigEndian);
        }
    }
    result.resize(o - result.constData());
    result.squeeze();
    return result;
}

} // namespace Encodings
