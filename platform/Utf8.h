#pragma once
// Reading and writing UTF-8 one code point at a time, strictly: an overlong form, a surrogate, a
// code point past U+10FFFF or a cut sequence is no character. Shared by the file-format
// detection, the search and the conversions of a UTF-8 document.

#include <cstdint>

namespace Utf8 {

inline constexpr char32_t Invalid = 0xFFFFFFFF;

// The code point that begins at p, p moved past it; on a malformed sequence Invalid, with p moved
// past its longest well-formed start (at least one byte), so that what follows is read anew.
inline char32_t Decode(const unsigned char*& p, const unsigned char* end) {
    const unsigned char c = *p++;
    if (c < 0x80) return c;
    int more;
    char32_t u;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
        u = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        u = c & 0x0F;
        if (c == 0xE0) low = 0xA0;  // overlong
        if (c == 0xED) high = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        u = c & 0x07;
        if (c == 0xF0) low = 0x90;  // overlong
        if (c == 0xF4) high = 0x8F; // beyond U+10FFFF
    } else {
        return Invalid;
    }
    for (int i = 0; i < more; ++i) {
        if (p == end || *p < low || *p > high) return Invalid;
        u = u << 6 | (*p++ & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return u;
}

// The bytes a code point takes.
inline int Size(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

// Writes the code point at o (up to four bytes) and moves o past it.
inline void Put(char*& o, char32_t u) {
    if (u < 0x80) {
        *o++ = char(u);
    } else if (u < 0x800) {
        *o++ = char(0xC0 | (u >> 6));
        *o++ = char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        *o++ = char(0xE0 | (u >> 12));
        *o++ = char(0x80 | ((u >> 6) & 0x3F));
        *o++ = char(0x80 | (u & 0x3F));
    } else {
        *o++ = char(0xF0 | (u >> 18));
        *o++ = char(0x80 | ((u >> 12) & 0x3F));
        *o++ = char(0x80 | ((u >> 6) & 0x3F));
        *o++ = char(0x80 | (u & 0x3F));
    }
}

} // namespace Utf8
