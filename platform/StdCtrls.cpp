/*
 * Puts the class library's edit, label and button controls over Qt widgets: each constructor hands
 * its widget to the base class, and the methods cast Handle() back to that widget's type. Messages
 * such as WM_CUT end in the virtual methods of TCustomEdit, which TMemo passes to its MemoHandle
 * and TEdit to a QLineEdit. TMemoStrings moves whole files in and out of the memo and keeps the
 * format they are saved in; that format's encoding and the engine's text form have to change
 * together. Widget signals come back through Guarded to events such as OnChange and to Click.
 */
#include "platform/StdCtrls.h"
#include "platform/CharacterIndex.h"
#include "platform/CodePage.h"
#include "platform/Encodings.h"
#include "platform/FileNames.h"
#include "platform/FileWriter.h"
#include "platform/Forms.h"
#include "platform/Guard.h"
#include "platform/MemoText.h"
#include "platform/TextFile.h"
#include "platform/qt/KeyChords.h"
#include "platform/qt/MemoHandle.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cerrno>
#include <sys/stat.h>

namespace {
// The class library's words for a text the memo refuses.
QString TooLargeMessage() { return QCoreApplication::translate("TMemo", "Text exceeds memo capacity"); }
QString OutOfMemoryMessage(const QString& FileName) {
    return QCoreApplication::translate("TMemo", "Not enough memory to open file \"%1\"").arg(FileName);
}
} // namespace

TCustomEdit::TCustomEdit(TComponent* AOwner, QWidget* Handle) : TWinControl(AOwner, Handle) {
    SetTabStop(true);
    SetColor(clWindow);
}

// The description is built on the first call and shared from then on. It is not marked Creatable,
// as the class is abstract; TMemo and TEdit name it as their parent and add their own properties.
const TClassInfo& TCustomEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCustomEdit>("TCustomEdit", &TWinControl::StaticClassInfo())
            .Prop<bool>("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection,
                        TDefault::HideSelection)
            .Prop<int>("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, TDefault::MaxLength)
            .Event("OnChange", &TCustomEdit::OnChange)
            .Build();
    return info;
}

// The handlers call the same virtual methods the program calls directly, so a memo and a one-line
// edit answer these messages without handlers of their own. EM_UNDO and WM_UNDO share one.
BEGIN_MESSAGE_MAP(TCustomEdit, TWinControl)
    MESSAGE_HANDLER(EM_CANUNDO, EMCanUndo)
    MESSAGE_HANDLER(EM_UNDO, EMUndo)
    MESSAGE_HANDLER(WM_UNDO, EMUndo)
    MESSAGE_HANDLER(EM_SCROLLCARET, EMScrollCaret)
    MESSAGE_HANDLER(EM_EMPTYUNDOBUFFER, EMEmptyUndoBuffer)
    MESSAGE_HANDLER(EM_GETMODIFY, EMGetModify)
    MESSAGE_HANDLER(EM_SETMODIFY, EMSetModify)
    MESSAGE_HANDLER(WM_CUT, WMCut)
    MESSAGE_HANDLER(WM_COPY, WMCopy)
    MESSAGE_HANDLER(WM_PASTE, WMPaste)
    MESSAGE_HANDLER(WM_CLEAR, WMClear)
END_MESSAGE_MAP

BEGIN_MESSAGE_MAP(TMemo, TCustomEdit)
    MESSAGE_HANDLER(CM_SYSCOLORCHANGE, CMSysColorChange)
END_MESSAGE_MAP

void TCustomEdit::EMCanUndo(TMessage& Message) { Message.Result = CanUndo() ? 1 : 0; }
void TCustomEdit::EMUndo(TMessage& Message) {
    // Asked before Undo, which can itself change the answer: the result tells whether there was
    // something to undo, not whether more is left.
    Message.Result = CanUndo() ? 1 : 0;
    Undo();
}
void TCustomEdit::EMScrollCaret(TMessage&) { ScrollCaret(); }
void TCustomEdit::EMEmptyUndoBuffer(TMessage&) { ClearUndo(); }
void TCustomEdit::EMGetModify(TMessage& Message) { Message.Result = Modified() ? 1 : 0; }
void TCustomEdit::EMSetModify(TMessage& Message) { SetModified(Message.WParam != 0); }
void TCustomEdit::WMCut(TMessage&) { CutToClipboard(); }
void TCustomEdit::WMCopy(TMessage&) { CopyToClipboard(); }
void TCustomEdit::WMPaste(TMessage&) { PasteFromClipboard(); }
void TCustomEdit::WMClear(TMessage&) { ClearSelection(); }

// ---------------------------------------------------------------------------------------------
int TMemoStrings::Count() const { return int(FMemo->Editor()->lines()); }

QByteArray TMemoStrings::Strings(int Index) const { return FMemo->Editor()->Line8(Index); }

void TMemoStrings::Add(QByteArrayView Line) {
    const qsizetype length = FMemo->GetTextLen();
    QByteArray insert;
    // The break goes on the side where one is lacking. Adding "b" to "a" gives "a", CR LF, "b"
    // with no final break; adding it to "a" CR LF gives "a", CR LF, "b", CR LF. An empty memo
    // takes the second form, so its first line ends with a break.
    if (length == 0 || FMemo->Editor()->EndsWithLineBreak())
        insert = Line.toByteArray() + "\r\n";
    else
        insert = "\r\n" + Line.toByteArray();
    // The caret goes to the end first, because SetSelText writes over whatever is selected and
    // would otherwise put the line where the user was.
    FMemo->SetSelStart(length);
    FMemo->SetSelText(insert);
}

void TMemoStrings::LoadFromFile(const QString& FileName) { Load(FileName, nullptr); }

void TMemoStrings::LoadFromFile(const QString& FileName, TTextEncoding Encoding) {
    Load(FileName, &Encoding);
}

void TMemoStrings::Load(const QString& FileName, const TTextEncoding* Encoding) {
    // The file is mapped and its text made straight into the engine from the mapping. A file that
    // another program changed or cut meanwhile is read again into memory of the program's own,
    // where its bytes cannot change under the reading.
    for (const bool map : {true, false})
        if (LoadFrom(TextFile::OpenBytes(FileName, TMemo::Capacity(), map), FileName, Encoding)) return;
}

bool TMemoStrings::LoadFrom(const TextFile::TFileBytes& File, const QString& FileName,
                            const TTextEncoding* Encoding) {
    switch (File.Status) {
    case TextFile::rsOpened: break;
    case TextFile::rsTooLarge: throw ETextTooLarge(TooLargeMessage());
    case TextFile::rsOutOfMemory: throw EOutOfMemory(OutOfMemoryMessage(FileName));
    case TextFile::rsCannotOpen: {
        const QString message =
            QCoreApplication::translate("TMemo", "Cannot open file \"%1\". %2").arg(FileName, File.Reason);
        // Only a path that names nothing is missing; what is there but cannot be read is not, and
        // a question to create it would offer to write over it.
        const QByteArray name = EncodeFileName(FileName);
        struct stat st;
        // stat would stop at an embedded NUL and look up a shorter path, so a name holding one
        // counts as missing without being looked up. ENOENT and ENOTDIR say that nothing has this
        // name; after any other error, such as EACCES, the file may well be there and
        // EFNotReadable is thrown.
        const bool missing = name.isEmpty() || FileName.contains(QChar(0)) ||
                             (::stat(name.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR));
        if (!missing) throw EFNotReadable(message, File.Reason);
        throw EFOpenError(message);
    }
    case TextFile::rsReadFailed:
        throw EReadError(
            QCoreApplication::translate("TMemo", "Cannot read file \"%1\". %2").arg(FileName, File.Reason));
    }
    const QByteArrayView bytes = File.Bytes();
    // One pass tells the encoding and the line breaks; a user who disagrees names the encoding.
    const TextFormat::TDetection detection = TextFormat::Detect(bytes);
    TTextFormat format = detection.Format;
    // Naming the encoding that was detected anyway changes nothing, so the detected byte-order
    // mark and line breaks stand.
    if (Encoding && *Encoding != format.Encoding) {
        format.Encoding = *Encoding;
        // Read in another encoding, a byte-order mark of its own is taken as such, any other is
        // characters of it.
        const QByteArrayView mark = TextFormat::ByteOrderMarkOf(*Encoding);
        format.ByteOrderMark = !mark.isEmpty() && bytes.startsWith(mark);
        // The detected line break holds between two encodings that write CR and LF as single
        // bytes. UTF-16 gives each of them two bytes, so with it on either side the breaks have to
        // be looked for again in the encoding chosen.
        if (TextFormat::IsUtf16(*Encoding) || TextFormat::IsUtf16(detection.Format.Encoding))
            format.LineBreak = TextFormat::LineBreakOf(bytes, *Encoding);
    }
    // Counted before the memo is touched: a text that turns out too large leaves it as it was.
    MemoText::TSource text = MemoText::TSource::ForFile(bytes, format, detection, TMemo::Capacity());
    // Asked before the two refusals below, since a count taken from bytes that were changing
    // proves nothing: the file is read again rather than reported as too large.
    if (File.Changed()) return false;
    if (text.TooLarge()) throw ETextTooLarge(TooLargeMessage());
    if (text.OutOfMemory()) throw EOutOfMemory(OutOfMemoryMessage(FileName));
    // Fill returns false for two reasons, and this flag tells them apart. The callback clears it
    // when the file has changed, which leads to another reading; if it is still set, the engine
    // lacked the memory and the load fails.
    bool intact = true;
    // The engine refuses a text only when it cannot have the memory for it.
    if (!FMemo->Editor()->Fill(text, [&] { return intact = !File.Changed(); })) {
        if (intact) throw EOutOfMemory(OutOfMemoryMessage(FileName));
        return false;
    }
    // The format is taken over only once the text is in. Every throw and every return of false
    // above leaves the old format, so a failed load cannot make the old text be saved in the new
    // file's encoding.
    FFormat = format;
    FMemo->Editor()->SetTextForm(format.Encoding);
    FMemo->SetModified(false);
    return true;
}

// Turns the memo's text into bytes by FFormat and writes them. The modified flag is not touched,
// so a caller that treats a save as making the text unmodified has to clear it.
void TMemoStrings::SaveToFile(const QString& FileName) const {
    const FileWriter::TWriteResult r =
        FileWriter::Write(FileName, TextFormat::ToFileBytes(FMemo->GetTextBuf(), FFormat));
    if (!r.Ok)
        throw EFCreateError(
            QCoreApplication::translate("TMemo", "Cannot create file \"%1\". %2").arg(FileName, r.Reason));
}

void TMemoStrings::SetEncoding(TTextEncoding Value) {
    if (Value == FFormat.Encoding) return;
    MemoHandle* editor = FMemo->Editor();
    // CharactersNotIn gives 0 for an encoding that is not 8-bit, so the text is rewritten only on
    // the way to a code page that lacks some of its characters. Otherwise the change of text form
    // below is enough.
    if (FMemo->CharactersNotIn(Value) > 0) {
        // Each lacking character becomes one '?', so every offset still names the same place.
        const qsizetype start = FMemo->SelStart(), length = FMemo->SelLength();
        const QByteArray text = FMemo->GetTextBuf();
        // Restrict works on UTF-8, so the text of an ANSI document is converted first. The text
        // has to be fetched before SetTextForm, which changes the form GetTextBuf would return.
        const QByteArray utf8 = editor->Unicode() ? text : CodePage::AnsiToUtf8(text);
        // The engine must expect UTF-8 before it is given the restricted text, which is still
        // UTF-8 at this point; the switch to the wanted form follows once the text holds nothing
        // that form lacks.
        editor->SetTextForm(teUtf8);
        FMemo->SetTextBuf(Encodings::CodePageOf(Value).Restrict(utf8));
        // Setting the whole text loses the selection, so the one read above is put back, start
        // before length.
        FMemo->SetSelStart(start);
        FMemo->SetSelLength(length);
    }
    editor->SetTextForm(Value);
    FFormat.Encoding = Value;
}

void TMemoStrings::SetFormat(TTextFormat Value) {
    // SetEncoding has to come first. It compares the new encoding with the one in FFormat and
    // returns when they agree, so with FFormat assigned beforehand the text would stay in its old
    // form under the new format's name.
    SetEncoding(Value.Encoding);
    FFormat = Value;
}

// ---------------------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner, new MemoHandle), FLines(this) {
    BridgeWidget(Editor()->viewport());
    Editor()->OnZoomed = [this] {
        Guarded(this, [this] {
            if (OnZoom) OnZoom(this);
        });
    };
    SetBounds(0, 0, 185, 89);
    ApplyScrollBars();
    // Run through the setter, not left to the field's initial value, so that the engine's wrap
    // mode and the scroll bars that depend on it agree with the property from the start.
    SetWordWrap(TDefault::WordWrap);
    FontChanged();
}

const TClassInfo& TMemo::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TMemo>("TMemo", &TCustomEdit::StaticClassInfo())
            .Creatable()
            .Prop<bool>("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap, TDefault::WordWrap)
            .Prop<TScrollStyle>("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, TDefault::ScrollBars)
            .Prop<bool>("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs, TDefault::WantTabs)
            .Build();
    return info;
}

// The cast is unchecked and holds because the constructor passes a new MemoHandle as the control's
// handle.
MemoHandle* TMemo::Editor() const { return static_cast<MemoHandle*>(Handle()); }

qsizetype TMemo::SelStart() const { return Editor()->SelStart(); }
void TMemo::SetSelStart(qsizetype Value) { Editor()->SetSelStart(Value); }
qsizetype TMemo::SelLength() const { return Editor()->SelLength(); }
void TMemo::SetSelLength(qsizetype Value) { Editor()->SetSelLength(Value); }
QByteArray TMemo::SelText() const { return Editor()->SelText8(); }
void TMemo::SetSelText(QByteArrayView Value) { Editor()->ReplaceSel8(Value); }
qsizetype TMemo::GetTextLen() const { return Editor()->TextLength8(); }
QByteArray TMemo::GetTextBuf() const { return Editor()->Text8(); }
QByteArray TMemo::ReadTextPiece(TTextReader& Reader, qsizetype Size) const {
    QByteArray piece = Editor()->Piece8(Reader.Position, Size);
    // Compared after Piece8 has moved Position on, and in the engine's own length, which need not
    // equal GetTextLen. An empty memo is therefore done after the first call.
    Reader.Done = Reader.Position >= Editor()->EngineLength();
    return piece;
}
quint64 TMemo::ChangeStamp() const { return Editor()->ChangeStamp(); }
void TMemo::SetTextBuf(QByteArrayView Value) {
    // Checked before the engine is touched, so a refused text leaves the old one in place. The
    // size is in bytes of the given text: with the starting capacity of 268435456 a text of just
    // that size passes and one byte more throws.
    if (Value.size() > FCapacity) throw ETextTooLarge(TooLargeMessage());
    if (!Editor()->SetText8(Value))
        throw EOutOfMemory(QCoreApplication::translate("TMemo", "Not enough memory for the text"));
}
bool TMemo::Modified() const { return Editor()->ModifiedFlag(); }
void TMemo::SetModified(bool Value) { Editor()->SetModifiedFlag(Value); }
bool TMemo::ReadOnly() const { return Editor()->isReadOnly(); }
void TMemo::SetReadOnly(bool Value) { Editor()->SetReadOnlyMode(Value); }
bool TMemo::CanUndo() const { return Editor()->CanUndo(); }
void TMemo::Undo() { Editor()->UndoLast(); }
void TMemo::ClearUndo() { Editor()->EmptyUndo(); }
void TMemo::ClearSelection() { Editor()->ClearSel(); }
void TMemo::SelectAll() { Editor()->selectAll(true); }
void TMemo::CutToClipboard() { Editor()->cut(); }
void TMemo::CopyToClipboard() { Editor()->copy(); }
void TMemo::PasteFromClipboard() { Editor()->paste(); }
void TMemo::ScrollCaret() { Editor()->ScrollCaret(); }
QPoint TMemo::CaretPos() const { return Editor()->CaretPoint(); }
void TMemo::SetCaretPos(QPoint Value) { Editor()->SetCaretPoint(Value); }
qsizetype TMemo::LineFromChar(qsizetype CharIndex) const { return Editor()->LineFromOffset(CharIndex); }
qsizetype TMemo::LineIndex(qsizetype Line) const { return Editor()->LineStartOffset(Line); }
qsizetype TMemo::FirstVisibleLine() const { return Editor()->FirstVisibleLine(); }
void TMemo::SetFirstVisibleLine(qsizetype Line) { Editor()->SetFirstVisibleLine(Line); }
int TMemo::HorzScrollPos() const { return Editor()->HorizontalOffset(); }
void TMemo::SetHorzScrollPos(int Pixels) { Editor()->SetHorizontalOffset(Pixels); }
int TMemo::Zoom() const { return Editor()->Zoom(); }
void TMemo::SetZoom(int Points) { Editor()->SetZoom(Points); }
void TMemo::SetSelection(qsizetype Start, qsizetype End) { Editor()->SetSelection(Start, End); }
qsizetype TMemo::FindText(QByteArrayView Text, qsizetype From, bool Down, bool MatchCase) const {
    return Editor()->FindText8(Text, From, Down, MatchCase);
}
qsizetype TMemo::ReplaceAll(QByteArrayView SearchText, QByteArrayView ReplaceText, bool MatchCase) {
    return Editor()->ReplaceAll8(SearchText, ReplaceText, MatchCase);
}

bool TMemo::TextIsUtf8() const { return Editor()->Unicode(); }

// ANSI comes first because its memo text is one byte a character. Any other code page keeps its
// text as UTF-8 cut down to the characters the page has, and the remaining encodings take the
// UTF-8 as it is.
QByteArray TMemo::EncodeText(const QString& Value) const {
    const TTextEncoding encoding = Lines()->Encoding();
    if (encoding == teAnsi) return CodePage::QStringToAnsi(Value);
    if (TextFormat::IsEightBit(encoding)) return Encodings::CodePageOf(encoding).Restrict(Value.toUtf8());
    return Value.toUtf8();
}

bool TMemo::CanHold(const QString& Value) const {
    const TTextEncoding encoding = Lines()->Encoding();
    return !TextFormat::IsEightBit(encoding) ||
           Encodings::CodePageOf(encoding).CountLacking(Value.toUtf8()) == 0;
}

// The text must be in the memo's own form, as EncodeText gives it. Two Cyrillic letters are four
// bytes of UTF-8 but count as 2; in an ANSI document they are two bytes, and the size is the
// count.
qsizetype TMemo::CharacterCount(QByteArrayView Text) const {
    return TextIsUtf8() ? TCharacterIndex::CountIn(Text) : Text.size();
}

qsizetype TMemo::CharactersNotIn(TTextEncoding Encoding) const {
    // The memo holds only characters of its own code page.
    if (!TextFormat::IsEightBit(Encoding) || Encoding == Lines()->Encoding()) return 0;
    return Editor()->CharactersNotIn(Encodings::CodePageOf(Encoding));
}

qsizetype TMemo::CharactersNotInAnsi() const { return CharactersNotIn(teAnsi); }

void TMemo::SetHideSelection(bool Value) {
    TCustomEdit::SetHideSelection(Value);
    Editor()->SetHideSelection(false);
}

void TMemo::SetWordWrap(bool Value) {
    FWordWrap = Value;
    Editor()->SetWordWrapMode(Value);
    // The horizontal bar depends on the wrap mode as well as on the style asked for, so it is
    // worked out again here.
    ApplyScrollBars();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    ApplyScrollBars();
}

// FScrollBars keeps the style as asked and only what is shown is narrowed. With ssBoth, a wrapped
// memo shows the vertical bar alone, and turning the wrap off brings the horizontal one back.
void TMemo::ApplyScrollBars() {
    // A wrapped memo has nothing to scroll sideways, as in the plain edit control.
    const bool h = (FScrollBars == ssHorizontal || FScrollBars == ssBoth) && !FWordWrap;
    const bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
    Editor()->SetScrollBarsShown(h, v);
}

void TMemo::SetWantTabs(bool Value) {
    FWantTabs = Value;
    Editor()->SetWantTabs(Value);
}

TTextColours MemoTextColours(TColor FontColor) {
    const QPalette palette = QApplication::palette();
    TTextColours colours;
    // Black fails this test, as the lower bound is strict, so it takes the desktop's colours
    // below. A plain colour such as red passes and gets white paper whatever the desktop looks
    // like.
    if (FontColor > clBlack && FontColor <= clWhite) {
        colours.Text = ColorToQColor(FontColor);
        colours.Paper = QColor(Qt::white);
    } else {
        // Black on a dark desktop's window colour would not be read.
        colours.Text = (FontColor & clSystemColor) ? ColorToQColor(FontColor) : palette.color(QPalette::Text);
        colours.Paper = palette.color(QPalette::Base);
    }
    // Comes last because it needs the paper already chosen. The result goes into the returned
    // colours only, not into the font.
    colours.Text = ReadableOn(colours.Text, colours.Paper);
    return colours;
}

// Works from the font's own colour each time, not from the colours last applied, so a change from
// a light to a dark desktop and back ends where it began.
void TMemo::FontChanged() {
    const TTextColours colours = MemoTextColours(Font()->Color());
    Editor()->ApplyFont(Font()->ToQFont(), colours.Text, colours.Paper);
}

void TMemo::CMSysColorChange(TMessage& Message) {
    // Named by class on purpose: the base class's message map handles the message first, while a
    // plain Dispatch would find this handler again and never end.
    TCustomEdit::Dispatch(Message);
    FontChanged();
}

// ---------------------------------------------------------------------------------------------
TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner, new QLineEdit) {
    SetBounds(0, 0, 121, 21);
    LetChordsTypeNothing(Editor());
    // textChanged is raised for changes made by the program too, so OnChange also runs after
    // SetText and SetTextBuf when they alter the text. With the editor as the context object, the
    // connection ends when the widget does.
    QObject::connect(Editor(), &QLineEdit::textChanged, Editor(), [this] {
        Guarded(this, [this] {
            if (OnChange) OnChange(this);
        });
    });
}

const TClassInfo& TEdit::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TEdit>("TEdit", &TCustomEdit::StaticClassInfo())
            .Creatable()
            .Prop<QString>("Text", &TEdit::Text, &TEdit::SetText, QString())
            .Prop<bool>("NumbersOnly", &TEdit::NumbersOnly, &TEdit::SetNumbersOnly, false)
            .Build();
    return info;
}

void TEdit::SetNumbersOnly(bool Value) {
    FNumbersOnly = Value;
    // QLineEdit does not delete the validator it is given up for another, so without this line
    // each change of the property would leave one behind as a child of the editor. Deleting null,
    // when there is none, does nothing.
    delete Editor()->validator();
    // The pattern has to match the whole text: "12" passes and "12a" does not. The star also
    // admits the empty text, so the field can be cleared.
    Editor()->setValidator(
        Value ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Editor())
              : nullptr);
}

QLineEdit* TEdit::Editor() const { return static_cast<QLineEdit*>(Handle()); }
QString TEdit::Text() const { return Editor()->text(); }
void TEdit::SetText(const QString& Value) { Editor()->setText(Value); }
qsizetype TEdit::SelStart() const {
    // selectionStart is -1 when nothing is selected, hence the caret's place instead. The caret
    // alone would not do: with characters 2 to 5 selected from the left it stands at 5, while the
    // start is 2.
    return Editor()->hasSelectedText() ? Editor()->selectionStart() : Editor()->cursorPosition();
}
void TEdit::SetSelStart(qsizetype Value) { Editor()->setCursorPosition(int(Value)); }
qsizetype TEdit::SelLength() const { return Editor()->selectedText().size(); }
// Counts from the current start, so SetSelStart has to be called first: start 2 and then length 3
// selects the characters from 2 up to 5 and leaves the caret at 5.
void TEdit::SetSelLength(qsizetype Value) { Editor()->setSelection(int(SelStart()), int(Value)); }
QByteArray TEdit::SelText() const { return CodePage::QStringToAnsi(Editor()->selectedText()); }
// insert replaces the selection and validates the result, so with NumbersOnly set a text with
// letters in it is not taken.
void TEdit::SetSelText(QByteArrayView Value) { Editor()->insert(CodePage::AnsiToQString(Value)); }
qsizetype TEdit::GetTextLen() const { return Editor()->text().size(); }
QByteArray TEdit::GetTextBuf() const { return CodePage::QStringToAnsi(Editor()->text()); }
void TEdit::SetTextBuf(QByteArrayView Value) { Editor()->setText(CodePage::AnsiToQString(Value)); }
bool TEdit::Modified() const { return Editor()->isModified(); }
void TEdit::SetModified(bool Value) { Editor()->setModified(Value); }
bool TEdit::ReadOnly() const { return Editor()->isReadOnly(); }
void TEdit::SetReadOnly(bool Value) { Editor()->setReadOnly(Value); }
bool TEdit::CanUndo() const { return Editor()->isUndoAvailable(); }
void TEdit::Undo() { Editor()->undo(); }
void TEdit::ClearSelection() { Editor()->del(); }
void TEdit::SelectAll() { Editor()->selectAll(); }
void TEdit::CutToClipboard() { Editor()->cut(); }
void TEdit::CopyToClipboard() { Editor()->copy(); }
void TEdit::PasteFromClipboard() { Editor()->paste(); }

// ---------------------------------------------------------------------------------------------
TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner, new QLabel) { SetBounds(0, 0, 65, 17); }

const TClassInfo& TLabel::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TLabel>("TLabel", &TGraphicControl::StaticClassInfo())
            .Creatable()
            .Ref<TWinControl>("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
            .Build();
    return info;
}

void TLabel::SetFocusControl(TWinControl* Value) {
    // The old control is let go before the new one is registered. Setting the same control again
    // therefore ends with one registration, and null just clears the link and the label's buddy.
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
    static_cast<QLabel*>(Handle())->setBuddy(Value ? Value->Handle() : nullptr);
}

void TLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // The focus control is going away, so both the pointer and Qt's buddy are dropped; a later
    // SetFocusControl would otherwise call into a destroyed control.
    if (Operation == opRemove && AComponent == FFocusControl) {
        FFocusControl = nullptr;
        static_cast<QLabel*>(Handle())->setBuddy(nullptr);
    }
}

void TLabel::TextChanged() {
    // The widget gets its text before AdjustSize, because AutoSizeExtent answers from sizeHint,
    // which measures the text the label already has.
    static_cast<QLabel*>(Handle())->setText(Caption());
    AdjustSize();
}

QSize TLabel::AutoSizeExtent() const { return Handle()->sizeHint(); }

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    // The lambda calls the virtual Click, so a press on the widget takes the same road as a call
    // from the program, the modal result included.
    QObject::connect(static_cast<QPushButton*>(Handle()), &QPushButton::clicked, Handle(),
                     [this] { Guarded(this, [this] { Click(); }); });
}

const TClassInfo& TButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TButton>("TButton", &TWinControl::StaticClassInfo())
            .Creatable()
            .Prop<int>("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, TDefault::ModalResult)
            .Prop<bool>("Default", &TButton::Default, &TButton::SetDefault, TDefault::Default)
            .Prop<bool>("Cancel", &TButton::Cancel, &TButton::SetCancel, TDefault::Cancel)
            .Build();
    return info;
}

void TButton::SetDefault(bool Value) {
    FDefault = Value;
    static_cast<QPushButton*>(Handle())->setDefault(Value);
}

void TButton::TextChanged() { static_cast<QPushButton*>(Handle())->setText(Caption()); }

void TButton::Click() {
    // A button with a modal result ends its form's modal showing.
    if (FModalResult != 0)
        for (TWinControl* p = Parent(); p; p = p->Parent())
            if (auto* form = dynamic_cast<TCustomForm*>(p)) {
                // The nearest form up the parent chain takes the result and the search stops: for
                // a button on a panel, the panel is passed over and its form is set. This precedes
                // TWinControl::Click, so whatever runs there finds the result in place and can
                // still change it.
                form->SetModalResult(FModalResult);
                break;
            }
    TWinControl::Click();
}
