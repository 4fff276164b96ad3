#include "platform/MemoText.h"
#include "platform/CharacterIndex.h"
#include "platform/Encodings.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace MemoText {

namespace {

constexpr std::uint64_t OnesWord = 0x0101010101010101ull;
constexpr std::uint64_t HighWord = 0x8080808080808080ull;

// Non-zero exactly when one of the eight bytes of v is zero.
inline std::uint64_t HasZeroByte(std::uint64_t v) { return (v - OnesWord) & ~v & HighWord; }

// The first CR or LF at or after p, or, with `high`, the first byte of 0x80 or more if that comes
// first; `end` when there is none. Eight bytes at a time over the long runs between them.
const char* FindBreak(const char* p, const char* end, bool high) {
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        std::uint64_t hit = HasZeroByte(w ^ (OnesWord * '\r')) | HasZeroByte(w ^ (OnesWord * '\n'));
        if (high) hit |= w & HighWord;
        if (hit) break;
        p += 8;
    }
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\r' || c == '\n' || (high && c >= 0x80)) break;
    }
    return p;
}

// What counting 8-bit bytes tells: the bytes of 0x80 or more, the bytes beyond one that their
// UTF-8 takes in a code page, and the CRs and LFs outside a CR LF pair.
struct TCount {
    qsizetype High = 0;
    qsizetype Extra = 0;
    qsizetype Lone = 0;
};

// The code page's bytes whose UTF-8 takes three bytes (none takes four: every table is within the
// BMP), and the range they lie in, so that a block of text is looked at byte by byte only where
// it holds one of that range.
struct TThreeByte {
    std::array<unsigned char, 256> Is{};
    int Low = 256, High = -1;
    explicit TThreeByte(const Encodings::TCodePage* Page) {
        if (!Page) return;
        for (int b = 0x80; b < 256; ++b)
            if (Utf8::Size(Page->ToUnicode(static_cast<unsigned char>(b))) == 3) {
                Is[size_t(b)] = 1;
                Low = std::min(Low, b);
                High = b;
            }
    }
};

inline bool IsBreak(unsigned char c) { return c == '\r' || c == '\n'; }

// One byte looked at alone, with the bytes either side of it.
inline void CountByte(TCount& c, const unsigned char* p, const unsigned char* begin, const unsigned char* end,
                      const TThreeByte& three, bool Page, bool Breaks) {
    const unsigned char b = *p;
    if (Page && b >= 0x80) {
        ++c.High;
        c.Extra += three.Is[b];
    }
    if (Breaks && IsBreak(b)) {
        const bool paired = b == '\r' ? (end - p > 1 && p[1] == '\n') : (p > begin && p[-1] == '\r');
        c.Lone += paired ? 0 : 1;
    }
}

#ifdef __SSE2__
// The sum of the byte counters, each the count of its place in the blocks so far.
inline qsizetype SumOf(__m128i Counters) {
    const __m128i total = _mm_sad_epu8(Counters, _mm_setzero_si128());
    return _mm_cvtsi128_si32(total) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(total, total));
}
#endif

// Sixteen bytes at a time where the processor has SSE2 (every x86-64 one), each count kept in a
// counter per byte's place (a compare gives -1 where it holds), the rest one by one.
TCount Count(QByteArrayView Bytes, const Encodings::TCodePage* Page, bool Breaks) {
    TCount c;
    const TThreeByte three(Page);
    const auto* const begin = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto* const end = begin + Bytes.size();
    const auto* p = begin;
#ifdef __SSE2__
    // Each block is read with the byte before it and the byte after it, so the first byte and the
    // last sixteen are counted one by one.
    if (p < end) CountByte(c, p++, begin, end, three, Page != nullptr, Breaks);
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i flip = _mm_set1_epi8(char(0x80));
    // The range in signed bytes after flipping the top bit, so that signed compares order them.
    const __m128i low = _mm_set1_epi8(char(std::min(three.Low, 255) ^ 0x80));
    const __m128i high = _mm_set1_epi8(char(std::max(three.High, 0) ^ 0x80));
    while (end - p > 16) {
        __m128i highs = zero, lone = zero;
        for (int blocks = 0; blocks < 255 && end - p > 16; ++blocks, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if (Page) {
                const __m128i isHigh = _mm_cmplt_epi8(v, zero);
                highs = _mm_sub_epi8(highs, isHigh);
                if (three.High >= 0 && _mm_movemask_epi8(isHigh) != 0) {
                    const __m128i x = _mm_xor_si128(v, flip);
                    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(x, low), _mm_cmpgt_epi8(x, high));
                    for (unsigned m = unsigned(_mm_movemask_epi8(_mm_andnot_si128(outside, isHigh))); m != 0;
                         m &= m - 1)
                        c.Extra += three.Is[p[std::countr_zero(m)]];
                }
            }
            if (Breaks) {
                const __m128i crs = _mm_cmpeq_epi8(v, cr), lfs = _mm_cmpeq_epi8(v, lf);
                if (_mm_movemask_epi8(_mm_or_si128(crs, lfs)) != 0) {
                    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
                    const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
                    // A CR without an LF after it, an LF without a CR before it.
                    const __m128i alone = _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(after, lf), crs),
                                                       _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), lfs));
                    lone = _mm_sub_epi8(lone, alone);
                }
            }
        }
        c.High += SumOf(highs);
        c.Lone += SumOf(lone);
    }
#endif
    for (; p < end; ++p)
        CountByte(c, p, begin, end, three, Page != nullptr, Breaks);
    // Each byte of 0x80 or more takes two bytes of UTF-8 at least: every code page keeps ASCII.
    c.Extra += c.High;
    return c;
}

inline char16_t Unit(const unsigned char* p, bool bigEndian) {
    return bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
}

constexpr char32_t Replacement = 0xFFFD;

} // namespace

TSource TSource::ForUtf8(QByteArrayView Utf8, bool Ascii) {
    TSource s(kCopy, Utf8);
    s.FSize = Utf8.size();
    s.FAscii = Ascii;
    s.FCharacters = Ascii ? Utf8.size() : TCharacterIndex::CountIn(Utf8);
    return s;
}

TSource TSource::ForCodePage(QByteArrayView Bytes, const Encodings::TCodePage& Page) {
    TSource s(kCodePage, Bytes);
    s.FPage = &Page;
    s.FBreaks = false;
    const TCount c = Count(Bytes, &Page, false);
    s.FSize = Bytes.size() + c.Extra;
    s.FCharacters = Bytes.size();
    s.FAscii = c.High == 0;
    return s;
}

TSource TSource::ForFile(QByteArrayView Bytes, const TTextFormat& Format,
                         const TextFormat::TDetection& Detection, qsizetype Capacity) {
    const QByteArrayView mark =
        Format.ByteOrderMark ? TextFormat::ByteOrderMarkOf(Format.Encoding) : QByteArrayView();
    const QByteArrayView text = Bytes.sliced(std::min(mark.size(), Bytes.size()));
    // ASCII with CR LF breaks only and no mark, the usual large file, is its own form in every
    // encoding but UTF-16.
    if (Detection.Ascii && Detection.PairedBreaks && !Detection.Format.ByteOrderMark &&
        !TextFormat::IsUtf16(Format.Encoding)) {
        TSource s(kCopy, Bytes);
        s.FSize = s.FCharacters = Bytes.size();
        s.FAscii = true;
        s.CheckCapacity(Capacity);
        return s;
    }
    if (TextFormat::IsEightBit(Format.Encoding)) {
        TSource s(kCodePage, Bytes);
        if (Bytes.size() > Capacity) {
            s.FTooLarge = true;
            return s;
        }
        s.FPage = &Encodings::CodePageOf(Format.Encoding);
        const TCount c = Count(Bytes, s.FPage, true);
        s.FSize = Bytes.size() + c.Extra + c.Lone;
        s.FCharacters = Bytes.size() + c.Lone;
        s.FAscii = c.High == 0;
        s.CheckCapacity(Capacity);
        return s;
    }
    if (TextFormat::IsUtf16(Format.Encoding)) {
        TSource s(kUtf16, text);
        s.FBigEndian = Format.Encoding == teUtf16Be;
        s.CountByMaking();
        s.CheckCapacity(Capacity);
        return s;
    }
    if (!Detection.ValidUtf8) {
        TSource s(kRepair, text);
        s.CountByMaking();
        s.CheckCapacity(Capacity);
        return s;
    }
    TSource s(Detection.PairedBreaks ? kCopy : kBreaks, text);
    const qsizetype lone = Detection.PairedBreaks ? 0 : Count(text, nullptr, true).Lone;
    s.FSize = text.size() + lone;
    s.FCharacters = Detection.Characters + lone;
    s.FAscii = Detection.Ascii;
    s.CheckCapacity(Capacity);
    return s;
}

void TSource::CheckCapacity(qsizetype Capacity) {
    if (FCharacters <= Capacity) return;
    FTooLarge = true;
    FSize = FCharacters = 0;
}

void TSource::CountByMaking() {
    std::unique_ptr<char[]> buffer;
    try {
        buffer.reset(new char[BufferSize]);
    } catch (const std::bad_alloc&) {
        FOutOfMemory = true;
        return;
    }
    FAscii = true;
    for (QByteArrayView piece; !(piece = Next(buffer.get())).isEmpty();) {
        FSize += piece.size();
        const qsizetype characters = TCharacterIndex::CountIn(piece);
        FCharacters += characters;
        FAscii = FAscii && characters == piece.size();
    }
    FAt = 0;
    FAfterCr = false;
}

QByteArrayView TSource::Next(char* Buffer) {
    if (FTooLarge || FOutOfMemory || FAt >= FBytes.size()) return {};
    if (FKind == kCopy) {
        const qsizetype n = std::min(Stretch, FBytes.size() - FAt);
        const QByteArrayView piece = FBytes.sliced(FAt, n);
        FAt += n;
        return piece;
    }
    const qsizetype n = FKind == kUtf16    ? MakeUtf16(Buffer)
                        : FKind == kRepair ? MakeRepaired(Buffer)
                                           : MakeInto(Buffer);
    return {Buffer, n};
}

QByteArray TSource::ReadAll() {
    QByteArray all;
    all.reserve(FSize);
    const std::unique_ptr<char[]> buffer(new char[BufferSize]);
    for (QByteArrayView piece; !(piece = Next(buffer.get())).isEmpty();)
        all.append(piece);
    return all;
}

// Every break becomes CR LF; the LF of a CR LF pair was written with its CR.
void TSource::PutBreak(char32_t Break, char*& Out) {
    const bool secondOfPair = Break == '\n' && FAfterCr;
    FAfterCr = Break == '\r';
    if (secondOfPair) return;
    *Out++ = '\r';
    *Out++ = '\n';
}

// The 8-bit roads and UTF-8 with breaks to mend: runs between breaks copied or decoded whole.
qsizetype TSource::MakeInto(char* Out) {
    const char* p = FBytes.data() + FAt;
    const char* const end = FBytes.data() + FBytes.size();
    char* o = Out;
    char* const limit = Out + Stretch;
    // The bytes one byte may become (a decoder may scribble three past what it writes).
    const qsizetype grow = FPage ? 3 : 1;
#ifdef __SSE2__
    if (!FPage && FBreaks) {
        // Sixteen bytes at a time, stored whole and taken as far as the first break among them.
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8('\n');
        while (end - p >= 16 && limit - o >= 32) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
            const unsigned breaks =
                unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
            const int run = breaks == 0 ? 16 : std::countr_zero(breaks);
            if (run > 0) FAfterCr = false;
            p += run;
            o += run;
            if (run == 16) continue;
            PutBreak(*p++, o);
        }
    }
#endif
    while (p < end && limit - o >= 8) {
        const auto c = static_cast<unsigned char>(*p);
        if (FBreaks && IsBreak(c)) {
            ++p;
            PutBreak(c, o);
            continue;
        }
        FAfterCr = false;
        const char* const stop = std::min(end, p + (limit - o - 5) / grow);
        const char* const run = FBreaks ? FindBreak(p, stop, false) : stop;
        if (FPage) {
            o += FPage->DecodeInto(QByteArrayView(p, run - p), o);
        } else {
            std::memcpy(o, p, size_t(run - p));
            o += run - p;
        }
        p = run;
    }
    FAt = p - FBytes.data();
    return o - Out;
}

qsizetype TSource::MakeUtf16(char* Out) {
    const auto* const base = reinterpret_cast<const unsigned char*>(FBytes.data());
    const auto* p = base + FAt;
    const auto* const end = base + (FBytes.size() & ~qsizetype(1));
    char* o = Out;
    char* const limit = Out + Stretch;
    while (p < end && limit - o >= 8) {
        char32_t u = Unit(p, FBigEndian);
        p += 2;
        if (u == '\r' || u == '\n') {
            PutBreak(u, o);
            continue;
        }
        FAfterCr = false;
        if (u >= 0xD800 && u <= 0xDFFF) {
            const char16_t next = p < end ? Unit(p, FBigEndian) : 0;
            if (u < 0xDC00 && next >= 0xDC00 && next <= 0xDFFF) {
                u = 0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00);
                p += 2;
            } else {
                u = Replacement;
            }
        }
        Utf8::Put(o, u);
    }
    FAt = p - base;
    // An odd byte at the end is no unit.
    if (p == end && FBytes.size() % 2 != 0 && limit - o >= 3) {
        Utf8::Put(o, Replacement);
        FAt = FBytes.size();
    }
    return o - Out;
}

qsizetype TSource::MakeRepaired(char* Out) {
    const auto* const base = reinterpret_cast<const unsigned char*>(FBytes.data());
    const auto* p = base + FAt;
    const auto* const end = base + FBytes.size();
    char* o = Out;
    char* const limit = Out + Stretch;
    while (p < end && limit - o >= 8) {
        const unsigned char c = *p;
        if (IsBreak(c)) {
            ++p;
            PutBreak(c, o);
            continue;
        }
        FAfterCr = false;
        if (c < 0x80) {
            const char* const from = reinterpret_cast<const char*>(p);
            const char* const run = FindBreak(from, from + std::min<qsizetype>(end - p, limit - o - 4), true);
            std::memcpy(o, from, size_t(run - from));
            o += run - from;
            p = reinterpret_cast<const unsigned char*>(run);
            continue;
        }
        // Each malformed part, as long as the longest start of a sequence it holds, is one U+FFFD.
        const unsigned char* const start = p;
        const char32_t u = Utf8::Decode(p, end);
        if (u == Utf8::Invalid) {
            Utf8::Put(o, Replacement);
        } else {
            std::memcpy(o, start, size_t(p - start));
            o += p - start;
        }
    }
    FAt = p - base;
    return o - Out;
}

} // namespace MemoText
