#pragma once
// The memo's Qt handle: a QScintilla widget set up as a plain multi-line edit control. It is
// the only place that speaks the edit engine's raw messages. Positions here are character
// offsets of the text (CR LF counts two); the widget holds the characters in UTF-8. Its text
// form ("8" below) is the 8-bit text, one code point per 8-bit character, or in a Unicode memo
// (a document in any other encoding) the widget's UTF-8 itself, which may hold any character, or
// in the document of another 8-bit code page only the characters of that code page.

#include "platform/CharacterIndex.h"
#include "platform/MemoText.h"
#include "platform/TextFormat.h"

#include <QRect>
#include <Qsci/qsciscintilla.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace Encodings {
class TCodePage;
}
class MemoPrinter;

class MemoHandle : public QsciScintilla {
    // Its own class name, so that the memo's accessible interface (MemoAccessible) is found
    // before the engine widget's.
    Q_OBJECT

public:
    MemoHandle();

    // The whole 8-bit text, and setting it anew in one fill with undo collection off; the
    // undo history is emptied and the caret goes to the start. False when the engine could not
    // hold the text (out of memory); the memo then keeps its old text, undo history and caret.
    QByteArray Text8() const;
    bool SetText8(QByteArrayView Text);
    // The same fill from text already in the widget's UTF-8; `Ascii` tells that every character
    // is one byte.
    bool SetUtf8Text(QByteArrayView Utf8, bool Ascii);
    // The same fill from a text made a stretch at a time; with `Intact`, the text is taken only
    // when it still answers true once every stretch is in (the file it came from did not change).
    bool Fill(MemoText::TSource& Source, const std::function<bool()>& Intact = {});
    // The text form and the characters that may enter for a document in that encoding: the 8-bit
    // text for Windows-1251, else UTF-8, which in another 8-bit code page holds only that code
    // page's characters. The widget's text stays as it is.
    void SetTextForm(TTextEncoding Encoding);
    bool Unicode() const { return FUnicode; }
    // The characters of the text that the code page lacks.
    qsizetype CharactersNotIn(const Encodings::TCodePage& CodePage) const;
    // Tests make the next fill fail part-way, as an engine that runs out of memory does.
    static void FailNextFillForTesting() { FFailNextFill = true; }
    qsizetype TextLength8() const;
    // The 8-bit text of about Bytes of the engine's bytes from Position on, ending on a whole
    // character, read without moving the engine's gap or asking the character index, so that
    // a large text can be copied a stretch at a time between keystrokes; Position moves past it.
    QByteArray Piece8(qsizetype& Position, qsizetype Bytes) const;
    qsizetype EngineLength() const;
    // Grows with every change to the memo's text: equal stamps of one memo mean the same text.
    quint64 ChangeStamp() const { return FChangeStamp; }
    // Line `Line` (0-based) without its line break.
    QByteArray Line8(qsizetype Line) const;
    bool EndsWithLineBreak() const;

    qsizetype SelStart() const;
    qsizetype SelLength() const;
    QByteArray SelText8() const;
    void SetSelStart(qsizetype Start);
    void SetSelLength(qsizetype Length);
    // Replaces the selection; not undoable, so the undo history is emptied.
    void ReplaceSel8(QByteArrayView Text);
    // Deletes the selection as the Delete key does: undoable, clipboard untouched.
    void ClearSel();
    void ScrollCaret();

    bool CanUndo() const;
    void UndoLast();
    void EmptyUndo();
    bool ModifiedFlag() const { return FModified; }
    void SetModifiedFlag(bool Value) { FModified = Value; }

    void SetWordWrapMode(bool Wrap);
    void SetScrollBarsShown(bool Horizontal, bool Vertical);
    void SetHideSelection(bool Hide);
    void SetReadOnlyMode(bool ReadOnly) { setReadOnly(ReadOnly); }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    // The font, and the colours of the text (the caret's too) and of the paper behind it.
    void ApplyFont(const QFont& Font, const QColor& Text, const QColor& Paper);

    // Where the caret is and what is shown (MemoHandleView.cpp). Lines count from 0, columns in
    // characters from the line's start; a line break ends its line.
    QPoint CaretPoint() const;
    void SetCaretPoint(QPoint Point);
    qsizetype LineFromOffset(qsizetype Offset) const;
    qsizetype LineStartOffset(qsizetype Line) const;
    qsizetype FirstVisibleLine() const;
    void SetFirstVisibleLine(qsizetype Line);
    int HorizontalOffset() const;
    void SetHorizontalOffset(int Pixels);
    // Points added to the font's size on screen; the engine keeps it within -10 and 20.
    int Zoom() const;
    void SetZoom(int Points);
    // Told when the user changes the zoom (Ctrl and the wheel), not when SetZoom does.
    std::function<void()> OnZoomed;

    // Prints the text, or the selection alone, in the memo's font and wrapped as it is shown
    // (MemoPrinter.cpp); false when the printer could not take it.
    bool Print(MemoPrinter& Printer, bool SelectionOnly);

    // Character offset <-> the widget's byte position.
    qsizetype PositionFromOffset(qsizetype Offset) const;
    qsizetype OffsetFromPosition(qsizetype Position) const;

    // What the accessible interface reads, all in character offsets: the caret (the moving end
    // of the selection), a stretch of the text, the line (with its break) and the word around
    // an offset as [start, end), a character's box in widget coordinates and the character at
    // a point (-1 where there is none).
    qsizetype CaretOffset() const;
    QString Text16(qsizetype From, qsizetype To) const;
    std::pair<qsizetype, qsizetype> LineSpan(qsizetype Offset) const;
    std::pair<qsizetype, qsizetype> WordSpan(qsizetype Offset) const;
    QRect CharacterRect(qsizetype Offset) const;
    qsizetype OffsetAt(QPoint Point) const;
    // Selects [From, To) with the caret at To, and scrolls it into view.
    void Select(qsizetype From, qsizetype To);
    void ScrollRange(qsizetype From, qsizetype To);
    // Replaces [From, To) as typing would: undoable, and kept to what the code page holds.
    void ReplaceRange(qsizetype From, qsizetype To, const QString& Text);
    // Selects [From, To) with the caret at To, without scrolling.
    void SetSelection(qsizetype From, qsizetype To);

    // Searching the text where the engine keeps it, in its own bytes (TextSearch). FindText8: the
    // offset of the first match of Text that begins at or after From (Down), or of the nearest
    // that ends at or before it; -1 when there is none. ReplaceAll8 returns the replacements
    // made, the selection's own included.
    qsizetype FindText8(QByteArrayView Text, qsizetype From, bool Down, bool MatchCase) const;
    qsizetype ReplaceAll8(QByteArrayView SearchText, QByteArrayView ReplaceText, bool MatchCase);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    bool canInsertFromMimeData(const QMimeData* Source) const override;
    // A drag that carries addresses is not the memo's: the engine would take it and only
    // announce the addresses. Refused here, it goes on to the window, which opens local files.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    QByteArray fromMimeData(const QMimeData* Source, bool& Rectangular) const override;

private:
    // The one door to the engine: a message with pointer-sized arguments and result, so that
    // positions and pointers pass whole.
    std::intptr_t Sci(unsigned int Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0) const;
    template <class T> std::intptr_t Sci(unsigned int Msg, std::uintptr_t WParam, const T* LParam) const {
        return Sci(Msg, WParam, reinterpret_cast<std::intptr_t>(LParam));
    }
    // [Start, Start + Length) of the engine's bytes where they lie; the range must not cross the
    // gap unless closing it is meant.
    const char* RangePointer(std::intptr_t Start, std::intptr_t Length) const {
        return reinterpret_cast<const char*>(Sci(SCI_GETRANGEPOINTER, std::uintptr_t(Start), Length));
    }
    // The engine's bytes as the two runs either side of its gap, valid until the text changes.
    struct TRuns {
        QByteArrayView Front;
        QByteArrayView Back;
    };
    TRuns Runs() const;
    // Puts Utf8 in place of the bytes [Start, End) in one step, not undoable; the caret then
    // stands behind it with nothing selected, scrolled into view.
    void ReplaceBytes(qsizetype Start, qsizetype End, QByteArrayView Utf8);
    void Modified(int Position, int ModificationType, const char* Text, int Length, int Added, int Line,
                  int FoldNow, int FoldPrev, int Token, int AnnotationLinesAdded);
    void UpdateUi(int Updated);
    void StyleNeeded(int Position);
    void TellAccessibility(int Position, int ModificationType, const char* Text, int Length);
    qsizetype FToldCaret = -1; // the caret offset last told to assistive technology
    bool FModified = false;
    quint64 FChangeStamp = 0;
    void Stamp();
    bool FWantTabs = false;
    bool FFilling = false;
    bool FZooming = false; // SetZoom at work: the engine's notice is not the user's
    bool FUnicode = false;
    // The code page whose characters alone may enter a Unicode memo, or none for any character.
    const Encodings::TCodePage* FRepertoire = nullptr;
    // UTF-8 the program puts in, kept to that code page: each character it lacks becomes '?'.
    QByteArray Restricted(QByteArrayView Utf8) const;
    // The widget's UTF-8 in the text form, and back.
    QByteArray ToText8(QByteArrayView Utf8) const;
    QByteArray FromText8(QByteArrayView Text) const;
    QString Representable(const QString& Text) const;
    static inline bool FFailNextFill = false;
    // The engine's bytes, read for the character index.
    class TTextSource : public TCharacterIndex::TSource {
    public:
        explicit TTextSource(const MemoHandle& Memo) : FMemo(Memo) {}
        qsizetype Length() const override;
        QByteArrayView Piece(qsizetype From, qsizetype To) const override;

    private:
        const MemoHandle& FMemo;
    };
    TTextSource FSource{*this};
    // Look-ups extend the index, so even a const question may add to it.
    mutable TCharacterIndex FIndex{FSource};
};
