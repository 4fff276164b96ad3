#pragma once
// Character offsets <-> byte positions in the memo's UTF-8 text, kept in step with its changes
// at a cost that does not grow with the text. Points (position, offset) stand about every
// Spacing bytes; a look-up counts the characters from the nearest point before it. A change
// shifts the points after it; where the change is too large to count, or its text is not told,
// the points after it are dropped and made again by the next look-up that goes past them.
// A text of one-byte characters needs no points: there offsets are positions.

#include <QByteArrayView>

#include <utility>
#include <vector>

class TCharacterIndex {
public:
    // Where the bytes are read: the text's length, and the bytes from From on, up to To or
    // fewer (the engine keeps a gap that one stretch must not cross), never none while From < To.
    class TSource {
    public:
        virtual ~TSource() = default;
        virtual qsizetype Length() const = 0;
        virtual QByteArrayView Piece(qsizetype From, qsizetype To) const = 0;
    };

    static constexpr qsizetype Spacing = 16 * 1024;

    explicit TCharacterIndex(const TSource& Source) : FSource(Source) {}

    // A new text: either every character is one byte, or its points are to be made from the
    // source as look-ups need them.
    void ResetAscii();
    void Reset();

    qsizetype Offset(qsizetype Position);
    qsizetype Position(qsizetype Offset);
    qsizetype Characters() { return Offset(FSource.Length()); }
    bool Ascii() const { return FAscii; }

    // Told before the change, while the text is still as it was. Text may be empty with Length
    // not 0: the inserted text is not told.
    void BeforeInsert(qsizetype Position, QByteArrayView Text, qsizetype Length);
    void BeforeDelete(qsizetype Position, qsizetype Length);

    // Counting in a buffer: characters in it (bytes that start a UTF-8 sequence), and the byte
    // where character number Characters starts (or the end).
    static qsizetype CountIn(QByteArrayView Utf8);
    static bool IsAscii(QByteArrayView Text);
    static qsizetype AdvanceIn(QByteArrayView Utf8, qsizetype& Characters);

private:
    using TPoint = std::pair<qsizetype, qsizetype>; // position, offset
    qsizetype Count(qsizetype From, qsizetype To) const;
    // The first character start at or after Position.
    qsizetype Boundary(qsizetype Position) const;
    // Adds points past the last while Short says the last falls short, or up to the end.
    template <class F> void ExtendWhile(F Short);
    // The last point at or before a position, or an offset.
    std::size_t LastAtPosition(qsizetype Position) const;
    std::size_t LastAtOffset(qsizetype Offset) const;
    // Puts points into a stretch between two points that changes have made long.
    void Split(std::size_t Index);
    void DropAfter(qsizetype Position);

    const TSource& FSource;
    bool FAscii = true;
    std::vector<TPoint> FPoints{{0, 0}};
};
