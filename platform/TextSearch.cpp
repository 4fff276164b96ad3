#include "platform/TextSearch.h"

#include "platform/CodePage.h"
#include "platform/UnicodeCase.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SCRIBORA_SEARCH_SSE2 1
#include <emmintrin.h>
#endif

namespace TextSearch {
namespace {

// One 8-bit character as the widget holds it: one to three bytes of UTF-8.
struct Encoded {
    unsigned char bytes[4];
    int size;
};

const std::array<Encoded, 256>& Encodings() {
    static const std::array<Encoded, 256> table = [] {
        std::array<Encoded, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QByteArray utf8 = CodePage::AnsiToUtf8(QByteArray(1, static_cast<char>(c)));
            t[c].size = static_cast<int>(utf8.size());
            std::memcpy(t[c].bytes, utf8.constData(), utf8.size());
        }
        return t;
    }();
    return table;
}

// Each character and the characters that ignoring case makes equal to it, itself first. The two
// cases of a letter of the code page take the same number of bytes (a test checks it), so every
// form of a pattern has the pattern's length and its characters lie at the same offsets.
const std::array<std::vector<unsigned char>, 256>& Alikes() {
    static const std::array<std::vector<unsigned char>, 256> table = [] {
        std::array<std::vector<unsigned char>, 256> t;
        const CodePage::Table& upper = CodePage::AnsiUpper();
        for (int c = 0; c < 256; ++c) {
            t[c].push_back(static_cast<unsigned char>(c));
            for (int b = 0; b < 256; ++b)
                if (b != c && upper[b] == upper[c] && Encodings()[b].size == Encodings()[c].size)
                    t[c].push_back(static_cast<unsigned char>(b));
        }
        return t;
    }();
    return table;
}

// One character of a pattern: its own encoding, and with case ignored the encodings of every
// form of it, itself first, all of its size.
struct PatternChar {
    QByteArray encoded;
    QByteArray forms;
};

std::vector<PatternChar> AnsiPattern(QByteArrayView pattern, bool exact) {
    std::vector<PatternChar> chars;
    const auto& enc = Encodings();
    for (const char ch : pattern) {
        const auto c = static_cast<unsigned char>(ch);
        PatternChar pc;
        pc.encoded = QByteArray(reinterpret_cast<const char*>(enc[c].bytes), enc[c].size);
        if (!exact)
            for (const unsigned char b : Alikes()[c])
                pc.forms.append(reinterpret_cast<const char*>(enc[b].bytes), enc[c].size);
        chars.push_back(std::move(pc));
    }
    return chars;
}

std::vector<PatternChar> Utf8Pattern(QByteArrayView pattern, bool exact) {
    std::vector<PatternChar> chars;
    const auto* p = reinterpret_cast<const unsigned char*>(pattern.data());
    const auto* const end = p + pattern.size();
    while (p < end) {
        const unsigned char* const start = p;
        const char32_t u = Utf8::Decode(p, end);
        PatternChar pc;
        pc.encoded = QByteArray(reinterpret_cast<const char*>(start), p - start);
        if (!exact) {
            pc.forms = pc.encoded;
            if (u != Utf8::Invalid) {
                const char32_t upper = UnicodeCase::Upper(u);
                auto add = [&](char32_t form) {
                    if (form == u || Utf8::Size(form) != pc.encoded.size()) return;
                    char bytes[4];
                    char* o = bytes;
                    Utf8::Put(o, form);
                    pc.forms.append(bytes, o - bytes);
                };
                if (UnicodeCase::Upper(upper) == upper) add(upper);
                const auto& lower = UnicodeCase::UpperCased();
                for (auto it = std::lower_bound(lower.begin(), lower.end(),
                                                std::pair<char32_t, char32_t>(upper, 0));
                     it != lower.end() && it->first == upper; ++it)
                    add(it->second);
            }
        }
        chars.push_back(std::move(pc));
    }
    return chars;
}

// Finds the encoded pattern in a run of UTF-8. Candidates are found by testing two bytes at once,
// the last byte of the pattern's first character and the pattern's last byte, at 32 positions per
// step; only where both fit is the whole pattern compared. Testing the last byte of a character
// rather than its first keeps candidates rare in Cyrillic text, where nearly every character
// begins with the same byte. Without SSE2 every position is tested in turn.
//
// A match found this way begins on a character: its first byte is the first byte of a
// character's encoding, which never occurs inside another character.
class Matcher {
public:
    Matcher(const Matcher&) = delete; // FPattern and FForms point into members
    Matcher& operator=(const Matcher&) = delete;

    Matcher(QByteArrayView pattern, Options options) : FExact(options.matchCase) {
        const std::vector<PatternChar> chars =
            options.utf8 ? Utf8Pattern(pattern, FExact) : AnsiPattern(pattern, FExact);
        for (const PatternChar& pc : chars) {
            const int size = static_cast<int>(pc.encoded.size());
            if (!FExact) {
                FChars.push_back(
                    {FEncoded.size(), size, FFormBytes.size(), static_cast<int>(pc.forms.size() / size)});
                FFormBytes.append(pc.forms);
            }
            FEncoded.append(pc.encoded);
        }
        FLength = FEncoded.size();
        FPattern = reinterpret_cast<const unsigned char*>(FEncoded.constData());
        FForms = reinterpret_cast<const unsigned char*>(FFormBytes.constData());
        if (FLength == 0) return;
        const int firstSize = static_cast<int>(chars.front().encoded.size());
        const int lastSize = static_cast<int>(chars.back().encoded.size());
        FHeadAt = firstSize - 1;
        FHead = ClassOf(0, firstSize - 1);
        FTail = ClassOf(qsizetype(chars.size()) - 1, lastSize - 1);
    }

    qsizetype Size() const { return FLength; }

    // The first match beginning in [from, text.size() - FLength], or -1.
    qsizetype FirstIn(QByteArrayView text, qsizetype from) const {
        return FHead.oneTest && FTail.oneTest ? FirstIn<true>(text, from) : FirstIn<false>(text, from);
    }

    // The last match beginning in [0, to], or -1.
    qsizetype LastIn(QByteArrayView text, qsizetype to) const {
        return FHead.oneTest && FTail.oneTest ? LastIn<true>(text, to) : LastIn<false>(text, to);
    }

private:
    static constexpr qsizetype BlockSize = 32;

    struct Char {
        qsizetype offset; // of its bytes in the encoded pattern
        int size;
        qsizetype forms; // where its forms begin in FForms, each size bytes long
        int count;
    };

    // The byte values found at one offset of a pattern position across the forms of its
    // character. Most pairs of cases differ in one bit there, and then one test covers both:
    // (b | mask) == value.
    struct ByteClass {
        bool has[256] = {};
        unsigned char members[256];
        int count = 0;
        bool oneTest = false;
        unsigned char mask = 0;
        unsigned char value = 0;
    };

    ByteClass ClassOf(qsizetype charIndex, int byteInChar) const {
        ByteClass c;
        auto add = [&c](unsigned char b) {
            if (!c.has[b]) {
                c.has[b] = true;
                c.members[c.count++] = b;
            }
        };
        if (FExact) {
            // Without case the pattern's own bytes are the only form: the first character ends at
            // byteInChar, the last character's byte is the pattern's last.
            add(FPattern[charIndex == 0 ? byteInChar : FLength - 1]);
        } else {
            const Char& ch = FChars[charIndex];
            for (int k = 0; k < ch.count; ++k)
                add(FForms[ch.forms + qsizetype(k) * ch.size + byteInChar]);
        }
        const unsigned diff = c.count == 2 ? c.members[0] ^ c.members[1] : 0;
        c.oneTest = c.count == 1 || (c.count == 2 && std::has_single_bit(diff));
        c.mask = static_cast<unsigned char>(diff);
        c.value = static_cast<unsigned char>(c.members[0] | diff);
        return c;
    }

    template <bool OneTest> qsizetype FirstIn(QByteArrayView text, qsizetype from) const {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const qsizetype lastStart = text.size() - FLength;
        qsizetype k = std::max<qsizetype>(from, 0);
#ifdef SCRIBORA_SEARCH_SSE2
        for (; k + BlockSize - 1 <= lastStart; k += BlockSize) {
            for (uint32_t bits = Candidates<OneTest>(p + k); bits != 0; bits &= bits - 1) {
                const qsizetype at = k + std::countr_zero(bits);
                if (MatchesAt(p + at)) return at;
            }
        }
#endif
        for (; k <= lastStart; ++k) {
            if (FitsAt(p + k) && MatchesAt(p + k)) return k;
        }
        return -1;
    }

    template <bool OneTest> qsizetype LastIn(QByteArrayView text, qsizetype to) const {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        qsizetype k = std::min(to, text.size() - FLength);
#ifdef SCRIBORA_SEARCH_SSE2
        for (; k - (BlockSize - 1) >= 0; k -= BlockSize) {
            const qsizetype base = k - (BlockSize - 1);
            for (uint32_t bits = Candidates<OneTest>(p + base); bits != 0;
                 bits &= ~(0x80000000u >> std::countl_zero(bits))) {
                const qsizetype at = base + 31 - std::countl_zero(bits);
                if (MatchesAt(p + at)) return at;
            }
        }
#endif
        for (; k >= 0; --k) {
            if (FitsAt(p + k) && MatchesAt(p + k)) return k;
        }
        return -1;
    }

    bool FitsAt(const unsigned char* at) const {
        return FHead.has[at[FHeadAt]] && FTail.has[at[FLength - 1]];
    }

    static bool Same(const unsigned char* a, const unsigned char* b, int size) {
        for (int i = 0; i < size; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    bool MatchesAt(const unsigned char* at) const {
        if (FExact) return std::memcmp(at, FPattern, FLength) == 0;
        for (const Char& ch : FChars) {
            const unsigned char* t = at + ch.offset;
            const unsigned char* f = FForms + ch.forms;
            int k = 0;
            while (k < ch.count && !Same(t, f, ch.size)) {
                ++k;
                f += ch.size;
            }
            if (k == ch.count) return false;
        }
        return true;
    }

#ifdef SCRIBORA_SEARCH_SSE2
    template <bool OneTest> static __m128i InClass(__m128i bytes, const ByteClass& c) {
        if constexpr (OneTest) {
            const __m128i masked = _mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(c.mask)));
            return _mm_cmpeq_epi8(masked, _mm_set1_epi8(static_cast<char>(c.value)));
        } else {
            __m128i hit = _mm_setzero_si128();
            for (int i = 0; i < c.count; ++i)
                hit =
                    _mm_or_si128(hit, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(c.members[i]))));
            return hit;
        }
    }

    template <bool OneTest> uint32_t Candidates16(const unsigned char* at) const {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + FHeadAt));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + FLength - 1));
        const __m128i hit = _mm_and_si128(InClass<OneTest>(heads, FHead), InClass<OneTest>(tails, FTail));
        return static_cast<uint32_t>(_mm_movemask_epi8(hit));
    }

    // Bit i set: both probes fit for a match at position at + i. Reads 32 bytes from at + FHeadAt
    // and from at + FLength - 1, which the callers keep inside the text.
    template <bool OneTest> uint32_t Candidates(const unsigned char* at) const {
        return Candidates16<OneTest>(at) | Candidates16<OneTest>(at + 16) << 16;
    }
#endif

    bool FExact;
    QByteArray FEncoded;   // the pattern as given, encoded
    QByteArray FFormBytes; // ignoring case: every form of each character, character by character
    std::vector<Char> FChars;
    const unsigned char* FPattern = nullptr;
    const unsigned char* FForms = nullptr;
    qsizetype FLength = 0;
    int FHeadAt = 0;
    ByteClass FHead;
    ByteClass FTail;
};

// Over the two runs of the text: the front, the seam, then the back (forward), or the other way
// round (backward). Across the seam the last m - 1 bytes of the front and the first m - 1 of the
// back are copied side by side: the only copy a search makes, and only when it reaches the seam.
struct Seam {
    QByteArray bytes;
    qsizetype base; // where bytes[0] lies in the whole text
};

Seam SeamOf(Text text, qsizetype m) {
    const qsizetype a = std::min(m - 1, text.front.size());
    const qsizetype b = std::min(m - 1, text.back.size());
    Seam seam{QByteArray(), text.front.size() - a};
    if (a == 0 || b == 0) return seam;
    seam.bytes.reserve(a + b);
    seam.bytes.append(text.front.last(a));
    seam.bytes.append(text.back.first(b));
    return seam;
}

qsizetype First(const Matcher& matcher, Text text, qsizetype from) {
    const qsizetype split = text.front.size();
    if (const qsizetype at = matcher.FirstIn(text.front, from); at >= 0) return at;
    if (from < split && !text.back.isEmpty()) {
        const Seam seam = SeamOf(text, matcher.Size());
        if (const qsizetype at = matcher.FirstIn(seam.bytes, from - seam.base); at >= 0)
            return seam.base + at;
    }
    if (const qsizetype at = matcher.FirstIn(text.back, from - split); at >= 0) return split + at;
    return -1;
}

qsizetype Last(const Matcher& matcher, Text text, qsizetype to) {
    const qsizetype split = text.front.size();
    if (to >= split) {
        if (const qsizetype at = matcher.LastIn(text.back, to - split); at >= 0) return split + at;
    }
    if (to > split - matcher.Size() && !text.front.isEmpty() && !text.back.isEmpty()) {
        const Seam seam = SeamOf(text, matcher.Size());
        if (const qsizetype at = matcher.LastIn(seam.bytes, to - seam.base); at >= 0) return seam.base + at;
    }
    return matcher.LastIn(text.front, to);
}

// The bytes [from, to) of the whole text.
void AppendRange(QByteArray& out, Text text, qsizetype from, qsizetype to) {
    const qsizetype split = text.front.size();
    if (from < split) out.append(text.front.sliced(from, std::min(to, split) - from));
    if (to > split) {
        const qsizetype start = std::max(from, split) - split;
        out.append(text.back.sliced(start, to - split - start));
    }
}

struct Span {
    qsizetype start;
    qsizetype end;
};

Span Clamp(qsizetype size, Selection selection) {
    const qsizetype start = std::clamp<qsizetype>(selection.start, 0, size);
    const qsizetype length = std::clamp<qsizetype>(selection.length, 0, size - start);
    return {start, start + length};
}

} // namespace

QByteArray Encode(QByteArrayView ansi) { return CodePage::AnsiToUtf8(ansi); }

std::optional<Selection> Find(Text text, Selection selection, QByteArrayView pattern, Options options) {
    if (pattern.isEmpty()) return std::nullopt;
    const Matcher matcher(pattern, options);
    const qsizetype m = matcher.Size();
    if (m > text.size()) return std::nullopt;
    const Span sel = Clamp(text.size(), selection);
    const qsizetype at = options.down         ? First(matcher, text, sel.end)
                         : sel.start - m >= 0 ? Last(matcher, text, sel.start - m)
                                              : -1;
    if (at < 0) return std::nullopt;
    return Selection{at, m};
}

QByteArray ReplaceAllResult::applyTo(Text oldText) const {
    QByteArray result;
    result.reserve(oldText.size() - oldLength + text.size());
    AppendRange(result, oldText, 0, start);
    result.append(text);
    AppendRange(result, oldText, start + oldLength, oldText.size());
    return result;
}

ReplaceAllResult ReplaceAll(Text text, Selection selection, QByteArrayView pattern,
                            QByteArrayView replacement, Options options) {
    const Span sel = Clamp(text.size(), selection);
    const QByteArray encodedReplacement = options.utf8 ? replacement.toByteArray() : Encode(replacement);
    ReplaceAllResult result;
    result.start = sel.start;
    result.text.reserve(encodedReplacement.size() + (text.size() - sel.end));
    result.text.append(encodedReplacement);
    result.count = 1;
    qsizetype pos = sel.end; // the caret after each replacement, as an offset into the old text
    if (!pattern.isEmpty()) {
        const Matcher matcher(pattern, options);
        if (matcher.Size() <= text.size()) {
            for (qsizetype at; (at = First(matcher, text, pos)) >= 0; pos = at + matcher.Size()) {
                AppendRange(result.text, text, pos, at);
                result.text.append(encodedReplacement);
                ++result.count;
            }
        }
    }
    result.oldLength = pos - sel.start;
    return result;
}

} // namespace TextSearch
