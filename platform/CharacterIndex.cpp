/*
 * Turns character offsets into byte positions and back, over UTF-8 text read piece by piece from a
 * source. A sorted list of points, the first at (0, 0), grows as look-ups need it. A look-up
 * extends the list, splits a stretch that has grown too long, then counts from the last point
 * before its target. BeforeInsert and BeforeDelete shift or drop points and must run before the
 * text changes, since a deletion counts the characters still there. While the text is ASCII the
 * points are not consulted.
 */
#include "platform/CharacterIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Changes larger than this are not counted: the points after them are made again when needed.
constexpr qsizetype LargeChange = 1024 * 1024;

bool IsContinuation(char Byte) { return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80; }

// How many bytes of a word continue a UTF-8 sequence (10xxxxxx): their high bits are marked and
// summed by one multiplication (no processor feature assumed for counting bits).
int Continuations(std::uint64_t Word) {
    // The shift brings each byte's second-highest bit under its highest, so a mark survives only
    // where the bits read 10. 0xA9 (10101001) leaves a mark, 0xC3 (11000011) does not.
    const std::uint64_t marks = (Word & ~(Word << 1) & 0x8080808080808080ull) >> 7;
    // The multiplication adds the eight marks up in the top byte; the sum is at most 8, so nothing
    // overflows.
    return int((marks * 0x0101010101010101ull) >> 56);
}

} // namespace

bool TCharacterIndex::IsAscii(QByteArrayView Text) {
    // Eight bytes at a time, since whole documents are checked.
    const char* p = Text.data();
    const char* const end = p + Text.size();
    std::uint64_t high = 0;
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        high |= w;
        if (high & 0x8080808080808080ull) return false;
    }
    for (; p < end; ++p)
        high |= static_cast<unsigned char>(*p);
    // A word with a high bit has returned already, so only the lowest byte, into which the tail
    // was merged, can still hold one.
    return (high & 0x80) == 0;
}

qsizetype TCharacterIndex::CountIn(QByteArrayView Utf8) {
    const char* p = Utf8.data();
    const char* const end = p + Utf8.size();
    qsizetype continuations = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time: a byte's counter in `sums` grows by one for each continuation byte
    // at its place, for at most 255 blocks before the counters are added up.
    const __m128i limit = _mm_set1_epi8(char(0xC0)); // the continuation bytes are below, as signed bytes
    while (end - p >= 16) {
        __m128i sums = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && end - p >= 16; ++blocks, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // A match is 0xFF, that is -1, so subtracting it adds one. 0xA9 is -87, below the
            // limit of -64, and counts; 0xC3 is -61 and does not.
            sums = _mm_sub_epi8(sums, _mm_cmplt_epi8(v, limit));
        }
        // Adds up each half's eight counters into a 64-bit lane, at most 8 * 255 = 2040, too much
        // for a byte; the next step joins the two lanes.
        const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
        continuations += _mm_cvtsi128_si32(total) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(total, total));
    }
#endif
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        continuations += Continuations(w);
    }
    for (; p < end; ++p)
        continuations += IsContinuation(*p);
    return Utf8.size() - continuations;
}

qsizetype TCharacterIndex::AdvanceIn(QByteArrayView Utf8, qsizetype& Characters) {
    const char* const begin = Utf8.data();
    const char* p = begin;
    const char* const end = p + Utf8.size();
    // A word may be passed whole while the character sought does not start in it.
    for (; end - p >= 8; p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const qsizetype starts = 8 - Continuations(w);
        // A word with exactly as many starts as are left is passed too: with 8 letters and
        // Characters 8 the count falls to 0, and the next start found is the answer.
        if (starts > Characters) break;
        Characters -= starts;
    }
    for (; p < end; ++p) {
        if (IsContinuation(*p)) continue;
        if (Characters == 0) return p - begin;
        --Characters;
    }
    // The end was reached first; Characters now holds what is still to be passed, and Position
    // goes on with it in the next piece.
    return p - begin;
}

qsizetype TCharacterIndex::Count(qsizetype From, qsizetype To) const {
    qsizetype n = 0;
    while (From < To) {
        const QByteArrayView piece = FSource.Piece(From, To);
        if (piece.isEmpty()) break;
        n += CountIn(piece);
        From += piece.size();
    }
    return n;
}

qsizetype TCharacterIndex::Boundary(qsizetype Position) const {
    const qsizetype length = FSource.Length();
    while (Position < length) {
        // Four bytes are enough for valid text, where at most three continuation bytes follow one
        // another.
        const QByteArrayView piece = FSource.Piece(Position, std::min(length, Position + 4));
        if (piece.isEmpty()) break;
        for (char c : piece) {
            if (!IsContinuation(c)) return Position;
            ++Position;
        }
    }
    return std::min(Position, length);
}

void TCharacterIndex::ResetAscii() {
    FAscii = true;
    FPoints.assign(1, {0, 0});
}

void TCharacterIndex::Reset() {
    // The points are made as look-ups need them, from the source.
    FAscii = false;
    FPoints.assign(1, {0, 0});
}

template <class F> void TCharacterIndex::ExtendWhile(F Short) {
    const qsizetype length = FSource.Length();
    // No point is made in the last Spacing bytes. A text of 40000 bytes, with characters starting
    // there, gets points at 0, 16384 and 32768, and stops as 32768 + 16384 passes the end.
    while (Short(FPoints.back()) && FPoints.back().first + Spacing < length) {
        const auto [at, offset] = FPoints.back();
        const qsizetype next = Boundary(at + Spacing);
        FPoints.emplace_back(next, offset + Count(at, next));
    }
}

std::size_t TCharacterIndex::LastAtPosition(qsizetype Position) const {
    const auto it = std::upper_bound(FPoints.begin(), FPoints.end(), Position,
                                     [](qsizetype p, const TPoint& point) { return p < point.first; });
    // The search finds the first point beyond Position. As the first point is at 0, a Position of
    // 0 or more always has one before it and the subtraction cannot wrap.
    return std::size_t(it - FPoints.begin()) - 1;
}

std::size_t TCharacterIndex::LastAtOffset(qsizetype Offset) const {
    const auto it = std::upper_bound(FPoints.begin(), FPoints.end(), Offset,
                                     [](qsizetype o, const TPoint& point) { return o < point.second; });
    return std::size_t(it - FPoints.begin()) - 1;
}

void TCharacterIndex::Split(std::size_t Index) {
    if (Index + 1 >= FPoints.size()) return;
    const qsizetype end = FPoints[Index + 1].first;
    if (end - FPoints[Index].first <= 4 * Spacing) return;
    std::vector<TPoint> added;
    auto [at, offset] = FPoints[Index];
    for (;;) {
        const qsizetype next = Boundary(at + Spacing);
        // Stops where the remainder would be half a Spacing or less. A stretch from 0 to 70000
        // gets points at 16384, 32768 and 49152, but none at 65536, only 4464 bytes before the
        // end.
        if (next + Spacing / 2 >= end) break;
        offset += Count(at, next);
        at = next;
        added.emplace_back(at, offset);
    }
    FPoints.insert(FPoints.begin() + std::ptrdiff_t(Index) + 1, added.begin(), added.end());
}

qsizetype TCharacterIndex::Offset(qsizetype Position) {
    Position = std::clamp<qsizetype>(Position, 0, FSource.Length());
    if (FAscii) return Position;
    ExtendWhile([&](const TPoint& last) { return last.first < Position; });
    Split(LastAtPosition(Position));
    const auto [at, offset] = FPoints[LastAtPosition(Position)];
    // A position inside a character counts that character as passed: for a text of é (C3 A9),
    // positions 1 and 2 both give offset 1.
    return offset + Count(at, Position);
}

qsizetype TCharacterIndex::Position(qsizetype Offset) {
    const qsizetype length = FSource.Length();
    Offset = std::max<qsizetype>(0, Offset);
    if (FAscii) return std::min(Offset, length);
    ExtendWhile([&](const TPoint& last) { return last.second < Offset; });
    Split(LastAtOffset(Offset));
    // Searched again, since Split may have put a nearer point in.
    const std::size_t index = LastAtOffset(Offset);
    qsizetype at = FPoints[index].first;
    qsizetype left = Offset - FPoints[index].second;
    while (at < length) {
        const QByteArrayView piece = FSource.Piece(at, length);
        if (piece.isEmpty()) break;
        const qsizetype step = AdvanceIn(piece, left);
        at += step;
        // A step shorter than the piece means the character was found in it.
        if (step < piece.size()) return at;
    }
    return std::min(at, length);
}

void TCharacterIndex::DropAfter(qsizetype Position) {
    FPoints.erase(FPoints.begin() + std::ptrdiff_t(LastAtPosition(Position)) + 1, FPoints.end());
}

void TCharacterIndex::BeforeInsert(qsizetype Position, QByteArrayView Text, qsizetype Length) {
    const bool told = Text.size() == Length;
    if (FAscii) {
        if (told && IsAscii(Text)) return;
        // Everything before the insertion is still one byte a character.
        FAscii = false;
        FPoints.assign(1, {0, 0});
        // With one byte a character up to here, the offset equals the position and needs no
        // counting.
        if (Position > 0) FPoints.emplace_back(Position, Position);
        return;
    }
    if (FPoints.back().first <= Position) return;
    if (!told || Length > LargeChange) {
        DropAfter(Position);
        return;
    }
    const qsizetype characters = CountIn(Text);
    // A point exactly at Position stays, as the new text comes after it. Inserting é at 100 turns
    // a point (16384, 16000) into (16386, 16001).
    for (auto& [at, offset] : FPoints)
        if (at > Position) {
            at += Length;
            offset += characters;
        }
}

void TCharacterIndex::BeforeDelete(qsizetype Position, qsizetype Length) {
    if (FAscii || FPoints.back().first <= Position) return;
    if (Length > LargeChange) {
        DropAfter(Position);
        return;
    }
    const qsizetype end = Position + Length;
    // Counted now, while the source still holds the bytes.
    const qsizetype characters = Count(Position, end);
    // Points inside the deleted stretch go; the ones after it move back with it.
    std::size_t kept = 0;
    for (const auto& [at, offset] : FPoints) {
        TPoint moved{at, offset};
        if (at > Position && at < end) continue;
        if (at >= end) moved = {at - Length, offset - characters};
        // A point at the end of the stretch lands on Position, where one may stand already: with
        // points at 16384 and 32768, deleting the bytes between them leaves both at 16384, and the
        // first is kept.
        if (kept > 0 && FPoints[kept - 1].first == moved.first) continue;
        // Written in place: kept never runs ahead of the point being read, so no unread point is
        // overwritten.
        FPoints[kept++] = moved;
    }
    FPoints.resize(kept);
}
