#pragma once
// The form in which the memo's edit engine holds a text: UTF-8, CR LF line breaks; one code
// point per 8-bit character of a document in a code page, the file's own characters in a UTF-8
// or UTF-16 one. Only the memo fills its engine from it.

#include "platform/TextFormat.h"

namespace Encodings {
class TCodePage;
}

#include <QByteArray>
#include <QByteArrayView>

namespace MemoText {

// A text in the memo's form, made a stretch at a time from bytes that stay where they are (a
// mapped file, the program's 8-bit text), so that it goes straight into the edit engine with no
// copy of the whole text on the way. Its size and characters are counted before the first
// stretch, so the engine is sized once and a text too large is refused before the memo is
// touched. With breaks normalised, a CR or LF outside a CR LF pair becomes CR LF (LF CR is two
// breaks), as TextFile::NormalizeLineBreaks does.
class TSource {
public:
    // The largest stretch, and the room a buffer given to Next must have.
    static constexpr qsizetype Stretch = qsizetype(1) << 20;
    static constexpr qsizetype BufferSize = Stretch + 16;

    // A file's bytes read in `format` (that of `detection`, or another encoding the user chose),
    // any byte-order mark of that encoding included, their breaks normalised. UTF-8 that is not
    // valid gets U+FFFD for each malformed part; UTF-16 for each unit that is no character.
    static TSource ForFile(QByteArrayView Bytes, const TTextFormat& Format,
                           const TextFormat::TDetection& Detection, qsizetype Capacity);
    // Text in the memo's form already (`Ascii`: every character one byte), taken as it is.
    static TSource ForUtf8(QByteArrayView Utf8, bool Ascii);
    // 8-bit text of a code page, decoded; its breaks are kept as they are.
    static TSource ForCodePage(QByteArrayView Bytes, const Encodings::TCodePage& Page);

    // More than the capacity's characters (a CR LF counting as two): nothing else is set.
    bool TooLarge() const { return FTooLarge; }
    // The memory to count it could not be had: nothing else is set.
    bool OutOfMemory() const { return FOutOfMemory; }
    // The bytes the engine will hold, and its characters.
    qsizetype Size() const { return FSize; }
    qsizetype Characters() const { return FCharacters; }
    bool Ascii() const { return FAscii; }
    // The stretches are the bytes themselves (Next needs no buffer).
    bool Copies() const { return FKind == kCopy; }

    // The next stretch, empty at the end: a view of the bytes themselves, or of Buffer (BufferSize
    // bytes of the caller's, used only while that stretch is) into which it was made.
    QByteArrayView Next(char* Buffer);
    // The whole text in one piece, for a caller that needs it so.
    QByteArray ReadAll();

private:
    enum TKind { kCopy, kBreaks, kCodePage, kUtf16, kRepair };
    TSource(TKind Kind, QByteArrayView Bytes) : FKind(Kind), FBytes(Bytes) {}
    // Counts by making every stretch once, for the roads whose size is costly to foretell.
    void CountByMaking();
    void CheckCapacity(qsizetype Capacity);
    qsizetype MakeInto(char* Out);
    qsizetype MakeUtf16(char* Out);
    qsizetype MakeRepaired(char* Out);
    // Writes a break as CR LF at Out, or nothing for the LF of a CR LF.
    void PutBreak(char32_t Break, char*& Out);

    TKind FKind;
    QByteArrayView FBytes;
    const Encodings::TCodePage* FPage = nullptr;
    bool FBreaks = true;     // normalise the breaks
    bool FBigEndian = false; // UTF-16's byte order
    bool FTooLarge = false;
    bool FOutOfMemory = false;
    bool FAscii = false;
    qsizetype FSize = 0;
    qsizetype FCharacters = 0;
    // Where the next stretch starts in the bytes, and whether a CR ended the last one (so that
    // an LF right after it is that CR's).
    qsizetype FAt = 0;
    bool FAfterCr = false;
};

} // namespace MemoText
