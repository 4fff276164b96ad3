#include "app/Search.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define SCRIBORA_SEARCH_SSE2 1
#include <emmintrin.h>
#endif

namespace Search {
namespace {

// Ignoring case compares the upper-case forms of text and pattern byte by byte, as if both had
// been upper-cased first; matching case compares through the identity. The text itself is never
// copied or converted.
const CodePage::Table& FoldFor(Options options) {
    static const CodePage::Table identity = [] {
        CodePage::Table t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<unsigned char>(c);
        return t;
    }();
    return options.matchCase ? identity : CodePage::AnsiUpper();
}

// Candidates are found by testing two bytes of the pattern at once, its first and its last, at 32
// positions per step; only where both fit is the rest compared. Testing two bytes keeps false
// candidates rare even for a common first letter. Without SSE2 every position is tested in turn.
class Matcher {
public:
    Matcher(const Matcher&) = delete; // pat_ points into folded_
    Matcher& operator=(const Matcher&) = delete;

    Matcher(QByteArrayView pattern, Options options)
        : fold_(FoldFor(options)), m_(pattern.size()), exact_(options.matchCase) {
        folded_.resize(m_);
        for (qsizetype i = 0; i < m_; ++i)
            folded_[i] = static_cast<char>(fold_[static_cast<unsigned char>(pattern[i])]);
        pat_ = reinterpret_cast<const unsigned char*>(folded_.constData());
        head_ = ClassOf(pat_[0]);
        tail_ = ClassOf(pat_[m_ - 1]);
    }

    // The first match beginning in [from, text.size() - m], or -1.
    qsizetype first(QByteArrayView text, qsizetype from) const {
        return head_.oneTest && tail_.oneTest ? first<true>(text, from) : first<false>(text, from);
    }

    // The last match beginning in [0, to], or -1.
    qsizetype last(QByteArrayView text, qsizetype to) const {
        return head_.oneTest && tail_.oneTest ? last<true>(text, to) : last<false>(text, to);
    }

private:
    static constexpr qsizetype kBlock = 32;

    template <bool OneTest> qsizetype first(QByteArrayView text, qsizetype from) const {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const qsizetype last = text.size() - m_;
        qsizetype k = std::max<qsizetype>(from, 0);
#ifdef SCRIBORA_SEARCH_SSE2
        for (; k + kBlock - 1 <= last; k += kBlock) {
            for (uint32_t bits = candidates<OneTest>(p + k); bits != 0; bits &= bits - 1) {
                const qsizetype at = k + std::countr_zero(bits);
                if (matchesInside(p + at)) return at;
            }
        }
#endif
        for (; k <= last; ++k) {
            if (fitsAt(p + k) && matchesInside(p + k)) return k;
        }
        return -1;
    }

    template <bool OneTest> qsizetype last(QByteArrayView text, qsizetype to) const {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        qsizetype k = std::min(to, text.size() - m_);
#ifdef SCRIBORA_SEARCH_SSE2
        for (; k - (kBlock - 1) >= 0; k -= kBlock) {
            const qsizetype base = k - (kBlock - 1);
            for (uint32_t bits = candidates<OneTest>(p + base); bits != 0;
                 bits &= ~(0x80000000u >> std::countl_zero(bits))) {
                const qsizetype at = base + 31 - std::countl_zero(bits);
                if (matchesInside(p + at)) return at;
            }
        }
#endif
        for (; k >= 0; --k) {
            if (fitsAt(p + k) && matchesInside(p + k)) return k;
        }
        return -1;
    }

    bool fitsAt(const unsigned char* at) const {
        return fold_[at[0]] == pat_[0] && fold_[at[m_ - 1]] == pat_[m_ - 1];
    }

    // Every byte that folds to the given one: the two cases of a letter, or the byte alone. Most
    // pairs of cases differ in one bit, and then one test covers both: (b | mask) == value.
    struct ByteClass {
        unsigned char members[256];
        int count = 0;
        bool oneTest = false;
        unsigned char mask = 0;
        unsigned char value = 0;
    };

    ByteClass ClassOf(unsigned char folded) const {
        ByteClass c;
        for (int b = 0; b < 256; ++b) {
            if (fold_[b] == folded) c.members[c.count++] = static_cast<unsigned char>(b);
        }
        const unsigned diff = c.count == 2 ? c.members[0] ^ c.members[1] : 0;
        c.oneTest = c.count == 1 || std::has_single_bit(diff);
        c.mask = static_cast<unsigned char>(diff);
        c.value = static_cast<unsigned char>(c.members[0] | diff);
        return c;
    }

    // The first and last bytes are known to fit; the bytes between are compared.
    bool matchesInside(const unsigned char* at) const {
        if (m_ <= 2) return true;
        if (exact_) return std::memcmp(at + 1, pat_ + 1, m_ - 2) == 0;
        for (qsizetype i = 1; i < m_ - 1; ++i) {
            if (fold_[at[i]] != pat_[i]) return false;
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

    template <bool OneTest> uint32_t candidates16(const unsigned char* at) const {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + m_ - 1));
        const __m128i hit = _mm_and_si128(InClass<OneTest>(heads, head_), InClass<OneTest>(tails, tail_));
        return static_cast<uint32_t>(_mm_movemask_epi8(hit));
    }

    // Bit i set: the pattern's first and last bytes fit at position at + i. Reads the 32 bytes at
    // `at` and at `at + m - 1`, which the callers keep inside the text.
    template <bool OneTest> uint32_t candidates(const unsigned char* at) const {
        return candidates16<OneTest>(at) | candidates16<OneTest>(at + 16) << 16;
    }
#endif

    const CodePage::Table& fold_;
    qsizetype m_;
    bool exact_;
    QByteArray folded_;
    const unsigned char* pat_ = nullptr;
    ByteClass head_;
    ByteClass tail_;
};

struct Span {
    qsizetype start;
    qsizetype end;
};

Span Clamp(QByteArrayView text, Selection selection) {
    const qsizetype start = std::clamp<qsizetype>(selection.start, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(selection.length, 0, text.size() - start);
    return {start, start + length};
}

} // namespace

std::optional<Selection> Find(QByteArrayView text, Selection selection, QByteArrayView pattern,
                              Options options) {
    const qsizetype m = pattern.size();
    if (m == 0 || m > text.size()) return std::nullopt;
    const Span sel = Clamp(text, selection);
    const Matcher matcher(pattern, options);
    const qsizetype at = options.down         ? matcher.first(text, sel.end)
                         : sel.start - m >= 0 ? matcher.last(text, sel.start - m)
                                              : -1;
    if (at < 0) return std::nullopt;
    return Selection{at, m};
}

QByteArray ReplaceAllResult::applyTo(QByteArrayView oldText) const {
    QByteArray result;
    result.reserve(oldText.size() - oldLength + text.size());
    result.append(oldText.first(start));
    result.append(text);
    result.append(oldText.sliced(start + oldLength));
    return result;
}

ReplaceAllResult ReplaceAll(QByteArrayView text, Selection selection, QByteArrayView pattern,
                            QByteArrayView replacement, Options options) {
    const Span sel = Clamp(text, selection);
    ReplaceAllResult result;
    result.start = sel.start;
    result.text.reserve(replacement.size() + (text.size() - sel.end));
    result.text.append(replacement);
    result.count = 1;
    qsizetype pos = sel.end; // the caret after each replacement, as an offset into the old text
    if (!pattern.isEmpty() && pattern.size() <= text.size()) {
        const Matcher matcher(pattern, options);
        for (qsizetype at; (at = matcher.first(text, pos)) >= 0; pos = at + pattern.size()) {
            result.text.append(text.sliced(pos, at - pos));
            result.text.append(replacement);
            ++result.count;
        }
    }
    result.oldLength = pos - sel.start;
    return result;
}

} // namespace Search
