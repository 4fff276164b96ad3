#pragma once
// Edit controls (the memo and the one-line edit), labels and buttons.

#include "platform/Controls.h"
#include "platform/TextFormat.h"

#include <QByteArray>

class MemoHandle;
class QLineEdit;
class TMemo;
namespace TextFile {
class TFileBytes;
}

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;
DECLARE_ENUM_NAMES(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")

// What every edit control offers; text and positions are those of the 8-bit text (for a memo that
// holds a UTF-8 document, its text is UTF-8, and positions count its characters).
class TCustomEdit : public TWinControl {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr bool HideSelection = true;
        static constexpr int MaxLength = 0;
    };

    TCustomEdit(TComponent* AOwner, QWidget* Handle);

    virtual qsizetype SelStart() const = 0;
    virtual void SetSelStart(qsizetype Value) = 0;
    virtual qsizetype SelLength() const = 0;
    virtual void SetSelLength(qsizetype Value) = 0;
    virtual QByteArray SelText() const = 0;
    // Replaces the selection; the program's own writes are not undoable.
    virtual void SetSelText(QByteArrayView Value) = 0;
    virtual qsizetype GetTextLen() const = 0;
    virtual QByteArray GetTextBuf() const = 0;
    virtual void SetTextBuf(QByteArrayView Value) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool Value) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool Value) = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void ClearUndo() = 0;
    virtual void ClearSelection() = 0;
    virtual void SelectAll() = 0;
    virtual void CutToClipboard() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;
    virtual void ScrollCaret() {}
    bool HideSelection() const { return FHideSelection; }
    virtual void SetHideSelection(bool Value) { FHideSelection = Value; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value) { FMaxLength = Value; }

    TNotifyEvent OnChange;

protected:
    void EMCanUndo(TMessage& Message);
    void EMUndo(TMessage& Message);
    void EMScrollCaret(TMessage& Message);
    void EMEmptyUndoBuffer(TMessage& Message);
    void EMGetModify(TMessage& Message);
    void EMSetModify(TMessage& Message);
    void WMCut(TMessage& Message);
    void WMCopy(TMessage& Message);
    void WMPaste(TMessage& Message);
    void WMClear(TMessage& Message);

private:
    bool FHideSelection = TDefault::HideSelection;
    int FMaxLength = TDefault::MaxLength;
};

// The colours a memo shows its text in and on. The font's default colour (black) and the
// desktop's own colours follow the desktop: its text colour on its window colour. A colour of the
// user's own keeps the classic window colour it was chosen on, white. Either way the text is
// made as readable on its paper as reading needs (ReadableOn); the font keeps its colour.
struct TTextColours {
    QColor Text;
    QColor Paper;
};
TTextColours MemoTextColours(TColor FontColor);

// The memo's lines, as the class library's string list over its text.
class TMemoStrings {
public:
    explicit TMemoStrings(TMemo* Memo) : FMemo(Memo) {}
    int Count() const;
    // Line Index without its line break; the empty string past the end.
    QByteArray Strings(int Index) const;
    // Appends a line: after the final line break when the text ends with one, otherwise after
    // a new CR LF. Not undoable; the caret ends after the inserted text.
    void Add(QByteArrayView Line);
    // Reads the whole file, its line breaks turned into CR LF, and takes its format from its
    // bytes (TextFormat::Detect), or in the encoding given (its byte-order mark skipped, if the
    // file has that encoding's). EFOpenError when it is missing,
    // EFNotReadable when it is there but cannot be opened for reading, EReadError when reading
    // fails part-way, ETextTooLarge when the text is too large for the memo, EOutOfMemory when
    // the memory to hold it cannot be had; the memo then keeps its text and format.
    void LoadFromFile(const QString& FileName);
    void LoadFromFile(const QString& FileName, TTextEncoding Encoding);
    // Writes the text in its format: byte for byte in Windows-1251 with CR LF breaks, as it was
    // read otherwise (TextFormat::ToFileBytes). EFCreateError when it cannot be written.
    void SaveToFile(const QString& FileName) const;

    // How the text is saved; a new memo's is Windows-1251 with CR LF breaks. Setting the
    // encoding keeps the characters, except that those an 8-bit code page lacks become '?' on the
    // way to it (TMemo::CharactersNotIn counts them); the text is not marked modified.
    TTextFormat Format() const { return FFormat; }
    TTextEncoding Encoding() const { return FFormat.Encoding; }
    void SetEncoding(TTextEncoding Value);
    TTextLineBreak LineBreak() const { return FFormat.LineBreak; }
    void SetLineBreak(TTextLineBreak Value) { FFormat.LineBreak = Value; }
    bool WriteBOM() const { return FFormat.ByteOrderMark; }
    void SetWriteBOM(bool Value) { FFormat.ByteOrderMark = Value; }
    // The format as a whole, for a text that is then set in that encoding (a recovery copy).
    void SetFormat(TTextFormat Value);

private:
    void Load(const QString& FileName, const TTextEncoding* Encoding);
    // False when the file changed while its bytes were used: they are to be read again.
    bool LoadFrom(const TextFile::TFileBytes& File, const QString& FileName, const TTextEncoding* Encoding);
    TMemo* FMemo;
    TTextFormat FFormat;
};

class TMemo : public TCustomEdit {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TCustomEdit::TDefault {
        static constexpr bool WordWrap = true;
        static constexpr TScrollStyle ScrollBars = ssNone;
        static constexpr bool WantTabs = false;
    };

    explicit TMemo(TComponent* AOwner);

    MemoHandle* Editor() const;
    TMemoStrings* Lines() { return &FLines; }
    const TMemoStrings* Lines() const { return &FLines; }

    qsizetype SelStart() const override;
    void SetSelStart(qsizetype Value) override;
    qsizetype SelLength() const override;
    void SetSelLength(qsizetype Value) override;
    QByteArray SelText() const override;
    void SetSelText(QByteArrayView Value) override;
    qsizetype GetTextLen() const override;
    QByteArray GetTextBuf() const override;
    // ETextTooLarge beyond the capacity, EOutOfMemory when the engine cannot have the memory;
    // either way the memo keeps its text.
    void SetTextBuf(QByteArrayView Value) override;
    // The text as GetTextBuf has it, a stretch at a time, each cheap enough to be taken between
    // two keystrokes: Reader starts at the beginning and each call gives the next stretch of
    // about Size bytes until Reader.Done. Good only while the text stays unchanged.
    struct TTextReader {
        qsizetype Position = 0;
        bool Done = false;
    };
    QByteArray ReadTextPiece(TTextReader& Reader, qsizetype Size) const;
    // Changes whenever the text does (to a value never used before by any memo).
    quint64 ChangeStamp() const;
    bool Modified() const override;
    void SetModified(bool Value) override;
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;
    bool CanUndo() const override;
    void Undo() override;
    void ClearUndo() override;
    void ClearSelection() override;
    void SelectAll() override;
    void CutToClipboard() override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;
    void ScrollCaret() override;
    void SetHideSelection(bool Value) override;

    // Selects [Start, End) with the caret at End, without scrolling it into view.
    void SetSelection(qsizetype Start, qsizetype End);
    // Where Text next occurs from the offset From: forward (Down), the first occurrence that
    // begins at or after From; backward, the nearest that ends at or before it, so one overlapping
    // From is not found. With MatchCase letters match in their own case only, else in either
    // (Cyrillic too). -1 when there is none; an empty Text is never found. The text is searched
    // where the memo keeps it, without a copy.
    qsizetype FindText(QByteArrayView Text, qsizetype From, bool Down, bool MatchCase) const;
    // ReplaceText in place of the selection (at a caret it is inserted), then in place of every
    // occurrence of SearchText after it, each search starting behind the text just put in, so it
    // ends even when ReplaceText holds SearchText. One change of the text, not undoable; the caret
    // ends behind the last replacement with nothing selected, scrolled into view. Returns the
    // replacements made, the selection's own included.
    qsizetype ReplaceAll(QByteArrayView SearchText, QByteArrayView ReplaceText, bool MatchCase);

    // The caret's place: X its column in characters, Y its line, both from 0 (the class library's
    // CaretPos). Setting it puts the caret there, within the line, with nothing selected.
    QPoint CaretPos() const;
    void SetCaretPos(QPoint Value);
    // The line an offset is on, and the offset a line starts at (-1 past the last line).
    qsizetype LineFromChar(qsizetype CharIndex) const;
    qsizetype LineIndex(qsizetype Line) const;
    // What is shown: the first line in view and how far the text is scrolled sideways.
    qsizetype FirstVisibleLine() const;
    void SetFirstVisibleLine(qsizetype Line);
    int HorzScrollPos() const;
    void SetHorzScrollPos(int Pixels);
    // Points added on screen to the font's size, from -10 to 20; the font itself stays as it is.
    int Zoom() const;
    void SetZoom(int Points);
    // Raised when the user zooms the memo (Ctrl and the mouse wheel), not by SetZoom.
    TNotifyEvent OnZoom;

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value);

    // The memo's text form: the 8-bit text in a Windows-1251 document, UTF-8 in any other (which
    // in the document of another code page holds only that code page's characters).
    bool TextIsUtf8() const;
    // A string in the memo's text form (what the document's code page lacks becomes '?'), and the
    // characters a text of that form holds.
    QByteArray EncodeText(const QString& Value) const;
    // Whether the memo's text can hold every character of the string: any in UTF-8 and UTF-16,
    // those of its code page in the document of one.
    bool CanHold(const QString& Value) const;
    qsizetype CharacterCount(QByteArrayView Text) const;
    // The characters of the text that an 8-bit encoding lacks (none for the document's own, nor
    // for UTF-8 and UTF-16), which become '?' on the way to it.
    qsizetype CharactersNotIn(TTextEncoding Encoding) const;
    qsizetype CharactersNotInAnsi() const;

    // The most characters a memo holds; a longer text is refused as too large. One value for
    // every memo; tests set a small one (and put it back) to reach the too-large road.
    static qsizetype Capacity() { return FCapacity; }
    static void SetCapacity(qsizetype Value) { FCapacity = Value; }

protected:
    void FontChanged() override;
    void ColorChanged() override {}
    // The desktop's colours changed: the text's follow.
    void CMSysColorChange(TMessage& Message);

private:
    // 256 Mi characters: at this size a file still opens within a few seconds (see the README's
    // Limits); a larger text goes to the outside viewer.
    static inline qsizetype FCapacity = qsizetype(1) << 28;
    void ApplyScrollBars();
    TMemoStrings FLines;
    bool FWordWrap = TDefault::WordWrap;
    TScrollStyle FScrollBars = TDefault::ScrollBars;
    bool FWantTabs = TDefault::WantTabs;
};

// A one-line edit control.
class TEdit : public TCustomEdit {
    DECLARE_CLASSINFO
public:
    explicit TEdit(TComponent* AOwner);
    QLineEdit* Editor() const;
    QString Text() const;
    void SetText(const QString& Value);
    // Only digits can be typed or pasted in.
    bool NumbersOnly() const { return FNumbersOnly; }
    void SetNumbersOnly(bool Value);

    qsizetype SelStart() const override;
    void SetSelStart(qsizetype Value) override;
    qsizetype SelLength() const override;
    void SetSelLength(qsizetype Value) override;
    QByteArray SelText() const override;
    void SetSelText(QByteArrayView Value) override;
    qsizetype GetTextLen() const override;
    QByteArray GetTextBuf() const override;
    // ETextTooLarge beyond the capacity, EOutOfMemory when the engine cannot have the memory;
    // either way the memo keeps its text.
    void SetTextBuf(QByteArrayView Value) override;
    bool Modified() const override;
    void SetModified(bool Value) override;
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;
    bool CanUndo() const override;
    void Undo() override;
    void ClearUndo() override {}
    void ClearSelection() override;
    void SelectAll() override;
    void CutToClipboard() override;
    void CopyToClipboard() override;
    void PasteFromClipboard() override;

private:
    bool FNumbersOnly = false;
};

class TLabel : public TGraphicControl {
    DECLARE_CLASSINFO
public:
    explicit TLabel(TComponent* AOwner);
    // The control that the caption's access letter takes the focus to.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

protected:
    void TextChanged() override;
    QSize AutoSizeExtent() const override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TWinControl* FFocusControl = nullptr;
};

class TButton : public TWinControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr int ModalResult = 0;
        static constexpr bool Default = false;
        static constexpr bool Cancel = false;
    };

    explicit TButton(TComponent* AOwner);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    void Click() override;

protected:
    void TextChanged() override;

private:
    int FModalResult = TDefault::ModalResult;
    bool FDefault = TDefault::Default;
    bool FCancel = TDefault::Cancel;
};
