#include "platform/TextFormat.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextFormat {

namespace {

// The state of the one pass, shared by the block-wise and the byte-wise part.
struct TScan {
    bool AnyCr = false;
    bool AnyLf = false;
    bool Paired = true;
    bool LastWasCr = false; // the byte before the next one is a CR waiting for its LF
    bool Valid = true;
    qsizetype Continuations = 0;

    void Byte(unsigned char c) {
        if (c == '\n') {
            AnyLf = true;
            Paired = Paired && LastWasCr;
            LastWasCr = false;
        } else {
            Paired = Paired && !LastWasCr;
            LastWasCr = c == '\r';
            AnyCr = AnyCr || LastWasCr;
        }
    }
};

#ifdef __SSE2__
// The 64 bytes at p as four 16-byte vectors, and a mask of the bytes each test picks, bit i for
// byte i.
struct TBlock {
    __m128i V[4];
    explicit TBlock(const unsigned char* p) {
        for (int i = 0; i < 4; ++i)
            V[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    }
    template <class F> std::uint64_t Mask(F test) const {
        std::uint64_t m = 0;
        for (int i = 0; i < 4; ++i)
            m |= std::uint64_t(unsigned(_mm_movemask_epi8(test(V[i])))) << (16 * i);
        return m;
    }
};

// Blocks of 64 bytes that hold only ASCII and two-byte sequences, each lead followed by its
// continuation (the usual case for Latin, Cyrillic and Greek text), taken at once; returns where
// a block first breaks that rule, for the byte-wise part. A lead that ends a block is checked
// against the next one; a block that fails then is left from that lead on.
const unsigned char* SkipSimpleBlocks(const unsigned char* p, const unsigned char* end, TScan& s) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i contLimit = _mm_set1_epi8(char(0xC0)); // continuation bytes: 0x80-0xBF, below it
    const __m128i leadLow = _mm_set1_epi8(char(0xC1));   // two-byte leads: 0xC2-0xDF
    const __m128i leadHigh = _mm_set1_epi8(char(0xE0));
    std::uint64_t pendingLead = 0;
    while (end - p >= 64) {
        const TBlock block(p);
        const std::uint64_t high = block.Mask([](__m128i v) { return v; });
        std::uint64_t conts = 0;
        std::uint64_t leads = 0;
        if (high != 0) {
            // Signed compares: the bytes 0x80-0xFF are the negative ones.
            conts = block.Mask([&](__m128i v) { return _mm_cmplt_epi8(v, contLimit); });
            leads = block.Mask([&](__m128i v) {
                return _mm_and_si128(_mm_cmpgt_epi8(v, leadLow), _mm_cmplt_epi8(v, leadHigh));
            });
            if ((high & ~(conts | leads)) != 0 || conts != ((leads << 1) | pendingLead)) break;
        } else if (pendingLead) {
            break;
        }
        const std::uint64_t crs = block.Mask([&](__m128i v) { return _mm_cmpeq_epi8(v, cr); });
        const std::uint64_t lfs = block.Mask([&](__m128i v) { return _mm_cmpeq_epi8(v, lf); });
        if ((crs | lfs) != 0) {
            s.AnyCr = s.AnyCr || crs != 0;
            s.AnyLf = s.AnyLf || lfs != 0;
            s.Paired = s.Paired && lfs == ((crs << 1) | std::uint64_t(s.LastWasCr));
            s.LastWasCr = (crs >> 63) != 0;
        } else if (s.LastWasCr) {
            s.Paired = false;
            s.LastWasCr = false;
        }
        s.Continuations += std::popcount(conts);
        pendingLead = leads >> 63;
        p += 64;
    }
    // A lead left waiting is read again, with its sequence, by the byte-wise part; as it is no
    // line break, reading it twice changes nothing there.
    return p - pendingLead;
}
#endif

} // namespace

TDetection Detect(QByteArrayView bytes) {
    TDetection result;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const bool bom = bytes.startsWith(Utf8Bom);
    if (bom) p += Utf8Bom.size();
    const auto* const start = p;
    TScan s;
    while (p < end) {
#ifdef __SSE2__
        p = SkipSimpleBlocks(p, end, s);
        if (p == end) break;
#endif
        // Byte-wise for the next 64 bytes, whole sequences at a time.
        const unsigned char* const stop = std::min(end, p + 64);
        while (p < stop) {
            const unsigned char c = *p;
            if (c < 0x80) {
                s.Byte(c);
                ++p;
                continue;
            }
            const unsigned char* const lead = p;
            if (Utf8::Decode(p, end) == Utf8::Invalid) {
                s.Valid = false;
                break;
            }
            s.Byte(c);
            s.Continuations += (p - lead) - 1;
        }
        if (!s.Valid) break;
    }
    if (!s.Valid) {
        // Not UTF-8, so only the line breaks are left to learn: is there a CR, an LF.
        const auto rest = [&](char c) { return std::memchr(p, c, size_t(end - p)) != nullptr; };
        s.AnyCr = s.AnyCr || rest('\r');
        s.AnyLf = s.AnyLf || (!s.AnyCr && rest('\n'));
        s.Paired = false;
    } else if (s.LastWasCr) {
        s.Paired = false;
    }
    result.ValidUtf8 = s.Valid;
    result.Ascii = s.Valid && s.Continuations == 0;
    result.PairedBreaks = s.Valid && s.Paired;
    result.Characters = s.Valid ? (end - start) - s.Continuations : 0;
    result.Format.Encoding = s.Valid && (bom || s.Continuations > 0) ? teUtf8 : teAnsi;
    result.Format.ByteOrderMark = s.Valid && bom;
    result.Format.LineBreak = s.AnyLf && !s.AnyCr ? lbLf : lbCrLf;
    return result;
}

QByteArray ToFileBytes(QByteArrayView text, TTextFormat format) {
    const bool bom = format.Encoding == teUtf8 && format.ByteOrderMark;
    QByteArray out;
    if (format.LineBreak == lbCrLf) {
        if (!bom) return text.toByteArray();
        out.reserve(Utf8Bom.size() + text.size());
        out.append(Utf8Bom);
        out.append(text);
        return out;
    }
    out.resize((bom ? Utf8Bom.size() : 0) + text.size());
    char* o = out.data();
    if (bom) {
        std::memcpy(o, Utf8Bom.data(), size_t(Utf8Bom.size()));
        o += Utf8Bom.size();
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
        const char* const runEnd = cr ? cr : end;
        std::memcpy(o, p, size_t(runEnd - p));
        o += runEnd - p;
        if (!cr) break;
        // A CR, alone or with its LF, is one LF; a lone LF is copied as it is.
        *o++ = '\n';
        p = cr + 1;
        if (p < end && *p == '\n') ++p;
    }
    out.resize(o - out.constData());
    return out;
}

} // namespace TextFormat
