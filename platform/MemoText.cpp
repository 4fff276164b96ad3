#include "platform/MemoText.h"
#include "platform/CodePage.h"
#include "platform/Encodings.h"
#include "platform/LargeBuffer.h"
#include "platform/TextFile.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <new>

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

// How far from `p` the text is ASCII with only CR LF pairs for breaks, sixteen bytes at a time;
// what is left (the tail, a block that breaks the rule, a CR waiting for its LF in the next
// block) is for the byte-wise check. Without SSE2 that check does it all.
const char* SkipPlainBlocks(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    unsigned pending = 0; // a CR ended the last block, so an LF must begin this one
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned high = unsigned(_mm_movemask_epi8(v));
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        // Each LF right after a CR and nowhere else, counting the CR of the last block.
        if (high != 0 || lfs != (((crs << 1) | pending) & 0xFFFF)) break;
        pending = crs >> 15;
        p += 16;
    }
    return p - pending;
#else
    (void)end;
    return p;
#endif
}

// The write half of ToMemoText, from the first byte that needs a change; `decode` writes the UTF-8
// of a run of 8-bit characters as CodePage::AnsiToUtf8Into does.
template <class Decode>
TMemoText ConvertFrom(QByteArrayView bytes, qsizetype start, qsizetype capacity, const Decode& decode) {
    const char* p = bytes.data() + start;
    const char* const end = bytes.data() + bytes.size();
    // Room for the usual case (at most two bytes a character); more is added when a stretch of
    // three-byte characters needs it. Growing a large buffer remaps it rather than copying.
    QByteArray out(start + 2 * (end - p) + 16, Qt::Uninitialized);
    AdviseHugePages(out);
    std::memcpy(out.data(), bytes.data(), size_t(start));
    qsizetype used = start;
    qsizetype characters = bytes.size();
    bool ascii = true;
    while (p < end) {
        const char* brk = FindBreak(p, end, false);
        // A run of n characters takes at most 3n bytes, the break two, the converter three spare.
        const qsizetype need = used + 3 * (brk - p) + 2 + 3;
        if (need > out.size()) out.resize(std::max(need, out.size() + out.size() / 2));
        const qsizetype written = decode(QByteArrayView(p, brk - p), out.data() + used);
        ascii = ascii && written == brk - p;
        used += written;
        if (brk == end) break;
        if (*brk == '\r' && brk + 1 < end && brk[1] == '\n') {
            p = brk + 2;
        } else {
            p = brk + 1;
            if (++characters > capacity)
                return {.TooLarge = true, .Unchanged = false, .Ascii = false, .Utf8 = {}};
        }
        char* o = out.data() + used;
        o[0] = '\r';
        o[1] = '\n';
        used += 2;
    }
    out.resize(used);
    return {.Ascii = ascii, .Utf8 = std::move(out)};
}

TMemoText TooLargeText() { return {.TooLarge = true, .Unchanged = false, .Ascii = false, .Utf8 = {}}; }
TMemoText OutOfMemoryText() {
    return {.TooLarge = false, .OutOfMemory = true, .Unchanged = false, .Ascii = false, .Utf8 = {}};
}

// The bytes with every CR or LF outside a CR LF pair made one, copied forward in one pass into a
// buffer of the normalised length.
QByteArray NormalizedCopy(QByteArrayView bytes, qsizetype normalizedSize) {
    QByteArray out(normalizedSize, Qt::Uninitialized);
    AdviseHugePages(out);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    char* o = out.data();
    while (p < end) {
        const char* brk = FindBreak(p, end, false);
        std::memcpy(o, p, size_t(brk - p));
        o += brk - p;
        if (brk == end) break;
        p = brk + 1;
        if (*brk == '\r' && p < end && *p == '\n') ++p;
        *o++ = '\r';
        *o++ = '\n';
    }
    return out;
}

} // namespace

TMemoText Utf8ToMemoText(QByteArrayView bytes, const TextFormat::TDetection& detection, qsizetype capacity) {
    try {
        if (!detection.ValidUtf8) {
            const QByteArray valid = QString::fromUtf8(bytes).toUtf8();
            const TextFormat::TDetection again = TextFormat::Detect(valid);
            TMemoText text = Utf8ToMemoText(valid, again, capacity);
            if (!text.TooLarge && text.Unchanged) text = {.Ascii = text.Ascii, .Utf8 = valid};
            return text;
        }
        if (detection.PairedBreaks) {
            if (detection.Characters > capacity) return TooLargeText();
            return {.TooLarge = false, .Unchanged = true, .Ascii = detection.Ascii, .Utf8 = {}};
        }
        const qsizetype normalized = TextFile::NormalizedLength(bytes);
        if (detection.Characters + (normalized - bytes.size()) > capacity) return TooLargeText();
        return {.Ascii = detection.Ascii, .Utf8 = NormalizedCopy(bytes, normalized)};
    } catch (const std::bad_alloc&) {
        return OutOfMemoryText();
    }
}

TMemoText TakeUtf8(QByteArray& bytes, qsizetype skip, const TextFormat::TDetection& detection,
                   qsizetype capacity) {
    try {
        if (skip > 0) bytes.remove(0, skip);
        const qsizetype before = bytes.size();
        if (!detection.PairedBreaks) TextFile::NormalizeLineBreaks(bytes);
        // Each break made whole is one character more.
        if (detection.Characters + (bytes.size() - before) > capacity) return TooLargeText();
        return {.TooLarge = false, .Unchanged = true, .Ascii = detection.Ascii, .Utf8 = {}};
    } catch (const std::bad_alloc&) {
        return OutOfMemoryText();
    }
}

namespace {

template <class Decode>
TMemoText ToMemoTextBy(QByteArrayView bytes, qsizetype capacity, const Decode& decode) {
    if (bytes.size() > capacity) return {.TooLarge = true, .Unchanged = false, .Ascii = false, .Utf8 = {}};
    // Checking only, up to the first byte that must change: a CR or LF outside a CR LF pair, or
    // a byte that is more than one byte of UTF-8.
    const char* const end = bytes.data() + bytes.size();
    const char* p = SkipPlainBlocks(bytes.data(), end);
    for (;;) {
        const char* hit = FindBreak(p, end, true);
        if (hit == end) return {.TooLarge = false, .Unchanged = true, .Ascii = true, .Utf8 = {}};
        if (*hit == '\r' && hit + 1 < end && hit[1] == '\n') {
            p = hit + 2;
            continue;
        }
        try {
            return ConvertFrom(bytes, hit - bytes.data(), capacity, decode);
        } catch (const std::bad_alloc&) {
            return OutOfMemoryText();
        }
    }
}

} // namespace

TMemoText ToMemoText(QByteArrayView bytes, qsizetype capacity) {
    return ToMemoTextBy(bytes, capacity, CodePage::AnsiToUtf8Into);
}

TMemoText ToMemoText(QByteArrayView bytes, qsizetype capacity, const Encodings::TCodePage& codePage) {
    return ToMemoTextBy(bytes, capacity,
                        [&](QByteArrayView run, char* out) { return codePage.DecodeInto(run, out); });
}

TMemoText TakeUtf16(QByteArray& bytes, qsizetype skip, bool bigEndian, qsizetype capacity) {
    try {
        bytes = Encodings::Utf16ToUtf8(QByteArrayView(bytes).sliced(skip), bigEndian);
        return TakeUtf8(bytes, 0, TextFormat::ScanUtf8(bytes), capacity);
    } catch (const std::bad_alloc&) {
        return TooLargeText();
    }
}

} // namespace MemoText
