#include "platform/TextFormat.h"
#include "platform/CyrillicDetector.h"
#include "platform/Encodings.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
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

struct TEncodingNames {
    TTextEncoding Encoding;
    const char* Name;
    const char* Key;
};
constexpr TEncodingNames Names[] = {
    {teAnsi, "Windows-1251", "windows-1251"},
    {teUtf8, "UTF-8", "utf-8"},
    {teKoi8R, "KOI8-R", "koi8-r"},
    {teKoi8U, "KOI8-U", "koi8-u"},
    {teCp866, "CP866", "cp866"},
    {teIso88595, "ISO-8859-5", "iso-8859-5"},
    {teMacCyrillic, "Mac Cyrillic", "mac-cyrillic"},
    {teUtf16Le, "UTF-16 LE", "utf-16le"},
    {teUtf16Be, "UTF-16 BE", "utf-16be"},
};

const TEncodingNames& NamesOf(TTextEncoding e) {
    for (const TEncodingNames& n : Names)
        if (n.Encoding == e) return n;
    return Names[0];
}

inline char16_t Unit(const unsigned char* p, bool bigEndian) {
    return bigEndian ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
}

// A unit no text holds: a control character other than tab, the line breaks and form feed, or a
// noncharacter.
inline bool IsControlUnit(char16_t u) {
    if (u < 0x20) return u != '\t' && u != '\n' && u != '\f' && u != '\r';
    return (u >= 0x7F && u <= 0x9F) || u == 0xFFFE || u == 0xFFFF;
}

bool HasControlUnit(QByteArrayView bytes, bool bigEndian) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        if (IsControlUnit(Unit(p + i, bigEndian))) return true;
    return false;
}

TTextLineBreak Utf16LineBreak(QByteArrayView bytes, bool bigEndian) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    bool cr = false, lf = false;
    for (qsizetype i = 0; i + 1 < bytes.size() && !cr; i += 2) {
        const char16_t u = Unit(p + i, bigEndian);
        cr = u == '\r';
        lf = lf || u == '\n';
    }
    return lf && !cr ? lbLf : lbCrLf;
}

TDetection Utf16Detection(TTextEncoding encoding, bool bom, QByteArrayView units) {
    TDetection result;
    result.Format = {encoding, Utf16LineBreak(units, encoding == teUtf16Be), bom};
    result.ValidUtf8 = false;
    result.Ascii = false;
    result.PairedBreaks = false;
    return result;
}

} // namespace

QByteArrayView ByteOrderMarkOf(TTextEncoding e) {
    switch (e) {
    case teUtf8: return Utf8Bom;
    case teUtf16Le: return Utf16LeBom;
    case teUtf16Be: return Utf16BeBom;
    default: return {};
    }
}

const char* EncodingName(TTextEncoding e) { return NamesOf(e).Name; }
const char* EncodingKey(TTextEncoding e) { return NamesOf(e).Key; }

std::optional<TTextEncoding> EncodingFromKey(QByteArrayView key) {
    for (const TEncodingNames& n : Names)
        if (key == QByteArrayView(n.Key)) return n.Encoding;
    return std::nullopt;
}

std::optional<TTextEncoding> Utf16WithoutMark(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.size() % 2 != 0) return std::nullopt;
    const QByteArrayView prefix = bytes.first(std::min<qsizetype>(bytes.size(), 64 * 1024));
    const auto* p = reinterpret_cast<const unsigned char*>(prefix.data());
    // Units whose high half is 0x00 or 0x04, for either byte order.
    std::array<qsizetype, 2> latinOrCyrillic{};
    for (qsizetype i = 0; i < prefix.size(); i += 2) {
        latinOrCyrillic[0] += (p[i + 1] == 0x00 || p[i + 1] == 0x04) ? 1 : 0;
        latinOrCyrillic[1] += (p[i] == 0x00 || p[i] == 0x04) ? 1 : 0;
    }
    const qsizetype units = prefix.size() / 2;
    std::optional<TTextEncoding> found;
    for (const bool bigEndian : {false, true}) {
        if (4 * latinOrCyrillic[bigEndian ? 1 : 0] < 3 * units) continue;
        if (HasControlUnit(prefix, bigEndian)) continue;
        // Both orders plausible: that is doubt.
        if (found) return std::nullopt;
        found = bigEndian ? teUtf16Be : teUtf16Le;
    }
    if (!found) return std::nullopt;
    const bool bigEndian = *found == teUtf16Be;
    if (!Encodings::IsValidUtf16(bytes, bigEndian) || HasControlUnit(bytes.sliced(prefix.size()), bigEndian))
        return std::nullopt;
    return found;
}

TDetection Detect(QByteArrayView bytes) {
    for (const TTextEncoding utf16 : {teUtf16Le, teUtf16Be}) {
        const QByteArrayView units = bytes.sliced(std::min<qsizetype>(2, bytes.size()));
        if (bytes.startsWith(ByteOrderMarkOf(utf16)) && Encodings::IsValidUtf16(units, utf16 == teUtf16Be))
            return Utf16Detection(utf16, true, units);
    }
    TDetection result = ScanUtf8(bytes);
    if (result.Format.Encoding == teUtf8) return result;
    // Cyrillic and Latin UTF-16 is mostly bytes below 0x80, so ASCII is no proof against it.
    if (const std::optional<TTextEncoding> utf16 = Utf16WithoutMark(bytes))
        return Utf16Detection(*utf16, false, bytes);
    // Bytes behind a UTF-8 mark that are not UTF-8 stay Windows-1251, byte for byte, as the mark
    // said the file is no 8-bit text at all.
    if (!result.Ascii && !bytes.startsWith(Utf8Bom))
        result.Format.Encoding = CyrillicDetector::Judge(bytes).Encoding;
    return result;
}

TTextLineBreak LineBreakOf(QByteArrayView bytes, TTextEncoding encoding) {
    if (IsUtf16(encoding)) return Utf16LineBreak(bytes, encoding == teUtf16Be);
    const auto has = [&](char c) { return std::memchr(bytes.data(), c, size_t(bytes.size())) != nullptr; };
    return !has('\r') && has('\n') ? lbLf : lbCrLf;
}

TDetection ScanUtf8(QByteArrayView bytes) {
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

namespace {

// The text with every break as one LF.
QByteArray WithLfBreaks(QByteArrayView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* o = out.data();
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

} // namespace

QByteArray ToFileBytes(QByteArrayView text, TTextFormat format) {
    const bool lf = format.LineBreak == lbLf;
    // The memo's text form is the file's for Windows-1251 and UTF-8; the others are encoded.
    const bool recode = format.Encoding != teAnsi && format.Encoding != teUtf8;
    const QByteArrayView mark = format.ByteOrderMark ? ByteOrderMarkOf(format.Encoding) : QByteArrayView();
    if (!recode && !lf) {
        if (mark.isEmpty()) return text.toByteArray();
        QByteArray out;
        out.reserve(mark.size() + text.size());
        out.append(mark);
        out.append(text);
        return out;
    }
    QByteArray out = lf ? WithLfBreaks(text) : QByteArray();
    if (recode) {
        const QByteArrayView broken = lf ? QByteArrayView(out) : text;
        out = IsUtf16(format.Encoding) ? Encodings::Utf8ToUtf16(broken, format.Encoding == teUtf16Be)
                                       : Encodings::CodePageOf(format.Encoding).Encode(broken);
    }
    if (!mark.isEmpty()) out.prepend(mark);
    return out;
}

} // namespace TextFormat
