#include "platform/qt/MemoHandle.h"
#include "platform/CodePage.h"
#include "platform/Encodings.h"
#include "platform/LargeBuffer.h"
#include "platform/TextSearch.h"
#include "platform/qt/AccessibleNotice.h"
#include "platform/qt/KeyChords.h"
#include "platform/qt/MemoAccessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace {
// Text that enters from outside (typing, pasting, dropping, an input method) keeps only what
// the document's 8-bit code page can hold (Windows-1251's for the 8-bit text form, any character
// for a Unicode memo without a code page), and its line breaks become CR LF.
QString Representable(const QString& text, bool ansi, const Encodings::TCodePage* codePage) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += QLatin1String("\r\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            out += QLatin1String("\r\n");
            continue;
        }
        if (!ansi && !codePage) {
            out += c;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
            continue;
        }
        const bool kept = ansi ? CodePage::UnicodeToAnsi(c.unicode()) >= 0 : codePage->Has(c.unicode());
        out += kept ? c : QChar(QLatin1Char('?'));
    }
    return out;
}

// The ordinary editing keys of a plain edit control; every other engine binding goes.
bool IsPlainEditCommand(QsciCommand::Command c) {
    using C = QsciCommand;
    switch (c) {
    case C::LineDown:
    case C::LineDownExtend:
    case C::LineUp:
    case C::LineUpExtend:
    case C::CharLeft:
    case C::CharLeftExtend:
    case C::CharRight:
    case C::CharRightExtend:
    case C::WordLeft:
    case C::WordLeftExtend:
    case C::WordRight:
    case C::WordRightExtend:
    case C::Home:
    case C::HomeExtend:
    case C::VCHome:
    case C::VCHomeExtend:
    case C::LineEnd:
    case C::LineEndExtend:
    case C::HomeDisplay:
    case C::LineEndDisplay:
    case C::DocumentStart:
    case C::DocumentStartExtend:
    case C::DocumentEnd:
    case C::DocumentEndExtend:
    case C::PageUp:
    case C::PageUpExtend:
    case C::PageDown:
    case C::PageDownExtend:
    case C::Delete:
    case C::DeleteBack:
    case C::DeleteWordLeft:
    case C::DeleteWordRight:
    case C::Newline:
    case C::EditToggleOvertype:
    case C::Cancel:
    case C::Undo:
    case C::SelectionCut:
    case C::SelectionCopy:
    case C::Paste:
    case C::SelectAll:
    case C::LineScrollDown:
    case C::LineScrollUp:
    case C::DeleteBackNotLine: return true;
    default: return false;
    }
}
} // namespace

QString MemoHandle::Representable(const QString& Text) const {
    return ::Representable(Text, !FUnicode, FRepertoire);
}

void MemoHandle::SetTextForm(TTextEncoding Encoding) {
    FUnicode = Encoding != teAnsi;
    FRepertoire = FUnicode && TextFormat::IsEightBit(Encoding) ? &Encodings::CodePageOf(Encoding) : nullptr;
}

QByteArray MemoHandle::Restricted(QByteArrayView Utf8) const {
    return FRepertoire ? FRepertoire->Restrict(Utf8) : Utf8.toByteArray();
}

QByteArray MemoHandle::ToText8(QByteArrayView Utf8) const {
    if (!FUnicode) return CodePage::Utf8ToAnsi(Utf8);
    // A copy of the whole text is large: on huge pages it fills faster.
    QByteArray copy(Utf8.size(), Qt::Uninitialized);
    AdviseHugePages(copy);
    if (!Utf8.isEmpty()) std::memcpy(copy.data(), Utf8.data(), size_t(Utf8.size()));
    return copy;
}

QByteArray MemoHandle::FromText8(QByteArrayView Text) const {
    return FUnicode ? Restricted(Text) : CodePage::AnsiToUtf8(Text);
}

// QScintilla takes and gives the engine's pointer-sized values as long; where long is narrower
// than a pointer, positions and pointers would be cut short, so such a build does not compile.
static_assert(sizeof(long) == sizeof(std::intptr_t), "the edit engine's messages need a pointer-sized long");

std::intptr_t MemoHandle::Sci(unsigned int Msg, std::uintptr_t WParam, std::intptr_t LParam) const {
    return SendScintilla(Msg, static_cast<unsigned long>(WParam), static_cast<long>(LParam));
}

MemoHandle::MemoHandle() {
    setUtf8(true);
    Sci(SCI_SETEOLMODE, SC_EOL_CRLF);
    Sci(SCI_SETPASTECONVERTENDINGS, 1);
    for (int m = 0; m < 5; ++m)
        Sci(SCI_SETMARGINWIDTHN, m, 0);
    Sci(SCI_SETMARGINLEFT, 0, 2);
    setFolding(NoFoldStyle);
    setAutoIndent(false);
    setBraceMatching(NoBraceMatch);
    setCaretLineVisible(false);
    setEolVisibility(false);
    setWhitespaceVisibility(WsInvisible);
    setAutoCompletionSource(AcsNone);
    setMatchedBraceBackgroundColor(QColor());
    Sci(SCI_SETSCROLLWIDTHTRACKING, 1);
    Sci(SCI_SETSCROLLWIDTH, 1);
    Sci(SCI_SETMULTIPLESELECTION, 0);
    Sci(SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
    for (QsciCommand* cmd : standardCommands()->commands())
        if (!IsPlainEditCommand(cmd->command())) {
            cmd->setKey(0);
            cmd->setAlternateKey(0);
        }
    // Redo has no key in a plain edit control.
    Sci(SCI_CLEARCMDKEY, 'Y' + (SCMOD_CTRL << 16));
    Sci(SCI_CLEARCMDKEY, 'Z' + ((SCMOD_CTRL | SCMOD_SHIFT) << 16));
    Sci(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &MemoHandle::Modified);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &MemoHandle::UpdateUi);
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        if (!FZooming && OnZoomed) OnZoomed();
    });
    connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, &MemoHandle::StyleNeeded);
    MemoAccessible::Install();
    LetChordsTypeNothing(this);
}

void MemoHandle::StyleNeeded(int) {
    // The memo shows one style, so the text is styled to its end at once. Text the engine finds
    // unstyled makes it ask again on every paint and count that as a change of style, and a
    // change of style has it check every shown line whole against its layout: a caret blinking
    // on a long line would go over the whole line twice a second.
    const std::intptr_t from = Sci(SCI_GETENDSTYLED), length = Sci(SCI_GETLENGTH);
    if (from >= length) return;
    Sci(SCI_STARTSTYLING, from);
    Sci(SCI_SETSTYLING, length - from, STYLE_DEFAULT);
}

void MemoHandle::UpdateUi(int Updated) {
    // A deletion moves the caret without a selection update.
    if (!(Updated & (SC_UPDATE_SELECTION | SC_UPDATE_CONTENT)) || !AccessibilityListening()) return;
    const qsizetype caret = CaretOffset();
    if (caret == FToldCaret) return;
    FToldCaret = caret;
    QAccessibleTextCursorEvent moved(this, int(caret));
    NotifyAccessibility(moved);
}

void MemoHandle::TellAccessibility(int Position, int ModificationType, const char* Text, int Length) {
    // Told before the change, in character offsets; every earlier insertion is complete by now,
    // so the offsets can be taken.
    if (!AccessibilityListening()) return;
    const qsizetype at = OffsetFromPosition(Position);
    if (ModificationType & SC_MOD_BEFOREDELETE) {
        QAccessibleTextRemoveEvent removed(this, int(at), Text16(at, OffsetFromPosition(Position + Length)));
        NotifyAccessibility(removed);
    } else if ((ModificationType & SC_MOD_BEFOREINSERT) && Text) {
        QAccessibleTextInsertEvent inserted(this, int(at), QString::fromUtf8(Text, Length));
        NotifyAccessibility(inserted);
    }
}

void MemoHandle::Modified(int Position, int ModificationType, const char* Text, int Length, int, int, int,
                          int, int, int) {
    // Only the notices before a change are asked for: after an insertion or deletion the widget
    // itself spends time in proportion to the position of the change, which a keystroke at the
    // end of a large text cannot afford.
    if (FFilling) return;
    TellAccessibility(Position, ModificationType, Text, Length);
    if (ModificationType & SC_MOD_BEFOREINSERT)
        FIndex.BeforeInsert(Position, Text ? QByteArrayView(Text, Length) : QByteArrayView(), Length);
    if (ModificationType & SC_MOD_BEFOREDELETE) FIndex.BeforeDelete(Position, Length);
    if (ModificationType & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) {
        FModified = true;
        Stamp();
    }
}

void MemoHandle::Stamp() { ++FChangeStamp; }

qsizetype MemoHandle::TTextSource::Length() const { return FMemo.Sci(SCI_GETLENGTH); }

QByteArrayView MemoHandle::TTextSource::Piece(qsizetype From, qsizetype To) const {
    // Up to the gap or from it, never across: a range across it would first close the gap.
    const qsizetype gap = FMemo.Sci(SCI_GETGAPPOSITION);
    if (From < gap) To = std::min(To, gap);
    if (To <= From) return {};
    const char* p = FMemo.RangePointer(From, To - From);
    return p ? QByteArrayView(p, To - From) : QByteArrayView();
}

qsizetype MemoHandle::PositionFromOffset(qsizetype Offset) const { return FIndex.Position(Offset); }

qsizetype MemoHandle::OffsetFromPosition(qsizetype Position) const { return FIndex.Offset(Position); }

qsizetype MemoHandle::CaretOffset() const { return OffsetFromPosition(Sci(SCI_GETCURRENTPOS)); }

QString MemoHandle::Text16(qsizetype From, qsizetype To) const {
    const qsizetype length = TextLength8();
    From = std::clamp<qsizetype>(From, 0, length);
    To = std::clamp<qsizetype>(To, From, length);
    const qsizetype a = PositionFromOffset(From), b = PositionFromOffset(To);
    return QString::fromUtf8(RangePointer(a, b - a), b - a);
}

std::pair<qsizetype, qsizetype> MemoHandle::LineSpan(qsizetype Offset) const {
    const std::intptr_t line = Sci(SCI_LINEFROMPOSITION, PositionFromOffset(Offset));
    return {OffsetFromPosition(Sci(SCI_POSITIONFROMLINE, line)),
            OffsetFromPosition(Sci(SCI_POSITIONFROMLINE, line + 1))};
}

std::pair<qsizetype, qsizetype> MemoHandle::WordSpan(qsizetype Offset) const {
    const qsizetype at = PositionFromOffset(Offset);
    return {OffsetFromPosition(Sci(SCI_WORDSTARTPOSITION, at, 1)),
            OffsetFromPosition(Sci(SCI_WORDENDPOSITION, at, 1))};
}

QRect MemoHandle::CharacterRect(qsizetype Offset) const {
    const qsizetype at = PositionFromOffset(Offset);
    const qsizetype next = Sci(SCI_POSITIONAFTER, at);
    const int x = int(Sci(SCI_POINTXFROMPOSITION, 0, at)), y = int(Sci(SCI_POINTYFROMPOSITION, 0, at));
    const int h = int(Sci(SCI_TEXTHEIGHT, Sci(SCI_LINEFROMPOSITION, at)));
    const bool sameLine = Sci(SCI_LINEFROMPOSITION, next) == Sci(SCI_LINEFROMPOSITION, at);
    const int w = sameLine && next > at ? int(Sci(SCI_POINTXFROMPOSITION, 0, next)) - x : 1;
    // The engine's points are in its viewport; the interface answers in the widget's.
    return QRect(viewport()->mapTo(this, QPoint(x, y)), QSize(std::max(1, w), h));
}

qsizetype MemoHandle::OffsetAt(QPoint Point) const {
    const QPoint p = viewport()->mapFrom(this, Point);
    const qsizetype at = Sci(SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
    return at < 0 ? -1 : OffsetFromPosition(at);
}

void MemoHandle::Select(qsizetype From, qsizetype To) {
    SetSelection(From, To);
    ScrollCaret();
}

void MemoHandle::SetSelection(qsizetype From, qsizetype To) {
    const qsizetype length = TextLength8();
    Sci(SCI_SETSEL, PositionFromOffset(std::clamp<qsizetype>(From, 0, length)),
        PositionFromOffset(std::clamp<qsizetype>(To, 0, length)));
}

void MemoHandle::ScrollRange(qsizetype From, qsizetype To) {
    Sci(SCI_SCROLLRANGE, PositionFromOffset(To), PositionFromOffset(From));
}

void MemoHandle::ReplaceRange(qsizetype From, qsizetype To, const QString& Text) {
    if (isReadOnly()) return;
    const qsizetype length = TextLength8();
    From = std::clamp<qsizetype>(From, 0, length);
    To = std::clamp<qsizetype>(To, From, length);
    const QByteArray utf8 = Representable(Text).toUtf8();
    Sci(SCI_SETTARGETRANGE, PositionFromOffset(From), PositionFromOffset(To));
    Sci(SCI_REPLACETARGET, utf8.size(), utf8.constData());
}

MemoHandle::TRuns MemoHandle::Runs() const {
    const qsizetype length = Sci(SCI_GETLENGTH);
    const qsizetype gap = std::clamp<qsizetype>(Sci(SCI_GETGAPPOSITION), 0, length);
    TRuns runs;
    // A range that does not reach across the gap is handed out where it lies; asking for the
    // whole text at once would first move up to all of it to close the gap.
    if (gap > 0) runs.Front = QByteArrayView(RangePointer(0, gap), gap);
    if (gap < length) runs.Back = QByteArrayView(RangePointer(gap, length - gap), length - gap);
    return runs;
}

void MemoHandle::ReplaceBytes(qsizetype Start, qsizetype End, QByteArrayView Utf8) {
    // The target takes the text with its length, so an embedded NUL goes in like any character.
    // The index and the memo hear of the change through the modification events, as of any other.
    Sci(SCI_SETUNDOCOLLECTION, 0);
    Sci(SCI_SETTARGETRANGE, Start, End);
    Sci(SCI_REPLACETARGET, Utf8.size(), Utf8.isEmpty() ? "" : Utf8.data());
    Sci(SCI_EMPTYUNDOBUFFER);
    Sci(SCI_SETUNDOCOLLECTION, 1);
    Sci(SCI_GOTOPOS, Start + Utf8.size());
}

qsizetype MemoHandle::FindText8(QByteArrayView Text, qsizetype From, bool Down, bool MatchCase) const {
    // The text is read afresh on every call, where the engine keeps it; a caret at From asks for
    // what lies after it (forward) or before it (backward).
    const TRuns runs = Runs();
    const qsizetype at = PositionFromOffset(std::clamp<qsizetype>(From, 0, TextLength8()));
    const std::optional<TextSearch::Selection> found = TextSearch::Find(
        {runs.Front, runs.Back}, {at, 0}, Text, {.matchCase = MatchCase, .down = Down, .utf8 = FUnicode});
    return found ? OffsetFromPosition(found->start) : -1;
}

qsizetype MemoHandle::ReplaceAll8(QByteArrayView SearchText, QByteArrayView ReplaceText, bool MatchCase) {
    const TRuns runs = Runs();
    const qsizetype start = Sci(SCI_GETSELECTIONSTART);
    const QByteArray replacement = FUnicode ? Restricted(ReplaceText) : ReplaceText.toByteArray();
    const TextSearch::ReplaceAllResult result =
        TextSearch::ReplaceAll({runs.Front, runs.Back}, {start, Sci(SCI_GETSELECTIONEND) - start}, SearchText,
                               replacement, {.matchCase = MatchCase, .down = true, .utf8 = FUnicode});
    ReplaceBytes(result.start, result.start + result.oldLength, result.text);
    return result.count;
}

QByteArray MemoHandle::Text8() const {
    const qsizetype length = Sci(SCI_GETLENGTH);
    const char* p = reinterpret_cast<const char*>(Sci(SCI_GETCHARACTERPOINTER));
    return ToText8(QByteArrayView(p, length));
}

qsizetype MemoHandle::CharactersNotIn(const Encodings::TCodePage& CodePage) const {
    const qsizetype length = Sci(SCI_GETLENGTH);
    const char* p = reinterpret_cast<const char*>(Sci(SCI_GETCHARACTERPOINTER));
    return CodePage.CountLacking(QByteArrayView(p, length));
}

bool MemoHandle::SetText8(QByteArrayView Text) {
    // Decoded a stretch at a time straight into the engine: no copy of the whole text on the way.
    if (TCharacterIndex::IsAscii(Text)) return SetUtf8Text(Text, true);
    if (FUnicode && FRepertoire) {
        const QByteArray restricted = Restricted(Text);
        return SetUtf8Text(restricted, false);
    }
    if (FUnicode) return SetUtf8Text(Text, false);
    MemoText::TSource source = MemoText::TSource::ForCodePage(Text, Encodings::CodePageOf(teAnsi));
    return Fill(source);
}

bool MemoHandle::SetUtf8Text(QByteArrayView Utf8, bool Ascii) {
    MemoText::TSource source = MemoText::TSource::ForUtf8(Utf8, Ascii);
    return Fill(source);
}

bool MemoHandle::Fill(MemoText::TSource& Source, const std::function<bool()>& Intact) {
    // The new text goes into a document of its own, sized for it and without room for styles
    // (the memo shows one style); the room left over takes the first keystrokes and the growth
    // of a Replace All, as a document filled to the brim copies all of itself to grow. The old
    // document stays alive until the new one holds all of its text, so that a fill that fails
    // part-way gives the old text back untouched, with its undo history, caret and scroll.
    const qsizetype size = Source.Size();
    std::intptr_t options = SC_DOCUMENTOPTION_STYLES_NONE;
    if (size > (qsizetype(1) << 30)) options |= SC_DOCUMENTOPTION_TEXT_LARGE;
    const qsizetype room = std::max<qsizetype>(64 * 1024, size / 16);
    void* doc = reinterpret_cast<void*>(Sci(SCI_CREATEDOCUMENT, size + room, options));
    if (!doc) return false;

    // Text set by the program goes in even where the user may not type, as in an edit control.
    const bool readOnly = isReadOnly();
    void* const old = reinterpret_cast<void*>(Sci(SCI_GETDOCPOINTER));
    Sci(SCI_ADDREFDOCUMENT, 0, old);
    const qsizetype anchor = Sci(SCI_GETANCHOR), caret = Sci(SCI_GETCURRENTPOS);
    const std::intptr_t top = Sci(SCI_GETFIRSTVISIBLELINE), left = Sci(SCI_GETXOFFSET);
    const std::intptr_t mask = Sci(SCI_GETMODEVENTMASK);
    FFilling = true;
    Sci(SCI_SETMODEVENTMASK, 0);
    Sci(SCI_SETDOCPOINTER, 0, doc);
    Sci(SCI_RELEASEDOCUMENT, 0, doc); // the view holds it now
    bool filled = false;
    try {
        Sci(SCI_SETEOLMODE, SC_EOL_CRLF);
        Sci(SCI_SETUNDOCOLLECTION, 0);
        Sci(SCI_SETSTATUS, SC_STATUS_OK);
        // A stretch at a time: each is still in the processor's cache when the engine looks for
        // its line breaks.
        std::unique_ptr<char[]> buffer(Source.Copies() ? nullptr : new char[MemoText::TSource::BufferSize]);
        for (QByteArrayView piece; !(piece = Source.Next(buffer.get())).isEmpty();) {
            Sci(SCI_APPENDTEXT, piece.size(), piece.data());
            if (Sci(SCI_GETSTATUS) != SC_STATUS_OK) break;
        }
        if (std::exchange(FFailNextFill, false)) Sci(SCI_SETSTATUS, SC_STATUS_BADALLOC);
        // The engine reports a failed allocation through its status instead of throwing.
        filled = Sci(SCI_GETSTATUS) == SC_STATUS_OK && Sci(SCI_GETLENGTH) == size && (!Intact || Intact());
    } catch (const std::bad_alloc&) {
        filled = false;
    } catch (...) {
        filled = false;
        Sci(SCI_SETDOCPOINTER, 0, old);
        Sci(SCI_RELEASEDOCUMENT, 0, old);
        Sci(SCI_SETMODEVENTMASK, mask);
        FFilling = false;
        throw;
    }
    if (filled) {
        if (Source.Ascii())
            FIndex.ResetAscii();
        else
            FIndex.Reset();
        Sci(SCI_RELEASEDOCUMENT, 0, old);
        Sci(SCI_SETUNDOCOLLECTION, 1);
        Sci(SCI_EMPTYUNDOBUFFER);
        Sci(SCI_SETSAVEPOINT);
        // The caret goes to the start without scrolling it into view, which would lay out the
        // first line whole before the window can show it: a new document shows its start anyway.
        Sci(SCI_SETEMPTYSELECTION, 0);
        Sci(SCI_SETFIRSTVISIBLELINE, 0);
        Sci(SCI_SETXOFFSET, 0);
        Sci(SCI_SETREADONLY, readOnly ? 1 : 0);
    } else {
        // Back to the old document, which was never touched: its own undo collection, end of
        // line mode and read-only state came along with it.
        Sci(SCI_SETDOCPOINTER, 0, old);
        Sci(SCI_RELEASEDOCUMENT, 0, old);
        Sci(SCI_SETSTATUS, SC_STATUS_OK);
        Sci(SCI_SETSEL, anchor, caret);
        Sci(SCI_SETFIRSTVISIBLELINE, top);
        Sci(SCI_SETXOFFSET, left);
    }
    Sci(SCI_SETMODEVENTMASK, mask);
    FFilling = false;
    Stamp();
    return filled;
}

qsizetype MemoHandle::TextLength8() const { return FIndex.Characters(); }

qsizetype MemoHandle::EngineLength() const { return Sci(SCI_GETLENGTH); }

QByteArray MemoHandle::Piece8(qsizetype& Position, qsizetype Bytes) const {
    const qsizetype length = Sci(SCI_GETLENGTH);
    const qsizetype from = std::clamp<qsizetype>(Position, 0, length);
    qsizetype to = std::min(length, from + std::max<qsizetype>(Bytes, 8));
    // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx.
    while (to < length && to > from && (Sci(SCI_GETCHARAT, to) & 0xC0) == 0x80)
        --to;
    Position = to;
    if (to <= from) return {};
    // The engine's own text-range record, whose positions are long; it writes a terminator after
    // the text.
    struct {
        long Min, Max;
        char* Text;
    } range{long(from), long(to), nullptr};
    QByteArray utf8(to - from, Qt::Uninitialized);
    range.Text = utf8.data();
    Sci(SCI_GETTEXTRANGE, 0, &range);
    // ASCII is its own 8-bit form, and needs no code-page tables (built on first use).
    if (FUnicode || TCharacterIndex::IsAscii(utf8)) return utf8;
    return CodePage::Utf8ToAnsi(utf8);
}

QByteArray MemoHandle::Line8(qsizetype Line) const {
    if (Line < 0 || Line >= Sci(SCI_GETLINECOUNT)) return {};
    const qsizetype start = Sci(SCI_POSITIONFROMLINE, Line);
    const qsizetype end = Sci(SCI_GETLINEENDPOSITION, Line);
    return ToText8(QByteArrayView(RangePointer(start, end - start), end - start));
}

bool MemoHandle::EndsWithLineBreak() const {
    const qsizetype length = Sci(SCI_GETLENGTH);
    return length >= 2 && Sci(SCI_GETCHARAT, length - 2) == '\r' && Sci(SCI_GETCHARAT, length - 1) == '\n';
}

qsizetype MemoHandle::SelStart() const { return OffsetFromPosition(Sci(SCI_GETSELECTIONSTART)); }

qsizetype MemoHandle::SelLength() const {
    // Two look-ups in the character index rather than a count over the whole selection.
    return OffsetFromPosition(Sci(SCI_GETSELECTIONEND)) - OffsetFromPosition(Sci(SCI_GETSELECTIONSTART));
}

QByteArray MemoHandle::SelText8() const {
    const qsizetype a = Sci(SCI_GETSELECTIONSTART), b = Sci(SCI_GETSELECTIONEND);
    return ToText8(QByteArrayView(RangePointer(a, b - a), b - a));
}

void MemoHandle::SetSelStart(qsizetype Start) {
    Start = std::clamp<qsizetype>(Start, 0, TextLength8());
    Sci(SCI_SETEMPTYSELECTION, PositionFromOffset(Start));
}

void MemoHandle::SetSelLength(qsizetype Length) {
    const qsizetype anchor = Sci(SCI_GETSELECTIONSTART);
    const qsizetype start = OffsetFromPosition(anchor);
    const qsizetype end = std::clamp<qsizetype>(start + std::max<qsizetype>(0, Length), 0, TextLength8());
    Sci(SCI_SETSEL, anchor, PositionFromOffset(end));
    ScrollCaret();
}

void MemoHandle::ReplaceSel8(QByteArrayView Text) {
    const QByteArray utf8 = FromText8(Text);
    Sci(SCI_SETUNDOCOLLECTION, 0);
    // Through the target, with its length: a NUL in the text is a character like any other.
    Sci(SCI_TARGETFROMSELECTION);
    Sci(SCI_REPLACETARGET, utf8.size(), utf8.constData());
    Sci(SCI_SETEMPTYSELECTION, Sci(SCI_GETTARGETEND));
    Sci(SCI_SCROLLCARET);
    Sci(SCI_EMPTYUNDOBUFFER);
    Sci(SCI_SETUNDOCOLLECTION, 1);
}

void MemoHandle::ClearSel() { Sci(SCI_CLEAR); }

void MemoHandle::ScrollCaret() { Sci(SCI_SCROLLCARET); }

bool MemoHandle::CanUndo() const { return Sci(SCI_CANUNDO) != 0; }

void MemoHandle::UndoLast() { Sci(SCI_UNDO); }

void MemoHandle::EmptyUndo() { Sci(SCI_EMPTYUNDOBUFFER); }

void MemoHandle::SetWordWrapMode(bool Wrap) { setWrapMode(Wrap ? WrapWord : WrapNone); }

void MemoHandle::SetScrollBarsShown(bool Horizontal, bool Vertical) {
    Sci(SCI_SETHSCROLLBAR, Horizontal ? 1 : 0);
    Sci(SCI_SETVSCROLLBAR, Vertical ? 1 : 0);
    // The scroll area lays out its bars on a policy change only while it is shown; a memo
    // hidden for the change (as word wrap does) would show a stale bar when shown again.
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
}

void MemoHandle::SetHideSelection(bool Hide) { Sci(SCI_HIDESELECTION, Hide ? 1 : 0); }

void MemoHandle::ApplyFont(const QFont& Font, const QColor& Text, const QColor& Paper) {
    setFont(Font);
    setColor(Text);
    setPaper(Paper);
    setCaretForegroundColor(Text);
    Sci(SCI_STYLESETFONT, STYLE_DEFAULT, Font.family().toUtf8().constData());
    // In hundredths of a point, within what the engine's int holds: the size may come from the
    // settings store, and be any int.
    const double hundredths = Font.pointSizeF() > 0 ? Font.pointSizeF() * 100 : Font.pixelSize() * 75.0;
    Sci(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT,
        std::intptr_t(std::clamp(hundredths, 1.0, double(std::numeric_limits<int>::max()))));
    Sci(SCI_STYLESETBOLD, STYLE_DEFAULT, Font.bold() ? 1 : 0);
    Sci(SCI_STYLESETITALIC, STYLE_DEFAULT, Font.italic() ? 1 : 0);
    Sci(SCI_STYLESETUNDERLINE, STYLE_DEFAULT, Font.underline() ? 1 : 0);
    Sci(SCI_STYLESETFORE, STYLE_DEFAULT, Text.red() | (Text.green() << 8) | (Text.blue() << 16));
    Sci(SCI_STYLESETBACK, STYLE_DEFAULT, Paper.red() | (Paper.green() << 8) | (Paper.blue() << 16));
    Sci(SCI_STYLECLEARALL);
}

void MemoHandle::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    const auto mods = Event->modifiers();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
        !FWantTabs) {
        focusNextPrevChild(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        return;
    }
    const QString text = Event->text();
    if (FUnicode && !FRepertoire && !(mods & (Qt::ControlModifier | Qt::AltModifier)) &&
        std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); })) {
        // The engine types only a printable first unit, which half of a surrogate pair is not: a
        // character past the first plane goes in as an input method commits it.
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QsciScintilla::inputMethodEvent(&typed);
        return;
    }
    if (!text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString kept = Representable(text);
        if (kept != text && key != Qt::Key_Return && key != Qt::Key_Enter) {
            QKeyEvent replaced(Event->type(), Qt::Key_Question, Qt::NoModifier, kept, Event->isAutoRepeat(),
                               ushort(Event->count()));
            QsciScintilla::keyPressEvent(&replaced);
            return;
        }
    }
    QsciScintilla::keyPressEvent(Event);
}

void MemoHandle::inputMethodEvent(QInputMethodEvent* Event) {
    const QString commit = Event->commitString();
    const QString kept = Representable(commit);
    if (kept == commit) {
        QsciScintilla::inputMethodEvent(Event);
        return;
    }
    QInputMethodEvent replaced(Event->preeditString(), Event->attributes());
    replaced.setCommitString(kept, Event->replacementStart(), Event->replacementLength());
    QsciScintilla::inputMethodEvent(&replaced);
}

bool MemoHandle::canInsertFromMimeData(const QMimeData* Source) const {
    // Dropped files belong to the window, which opens them; only text goes into the memo.
    if (Source->hasUrls()) {
        for (const QUrl& u : Source->urls())
            if (u.isLocalFile()) return false;
    }
    return Source->hasText();
}

void MemoHandle::dragEnterEvent(QDragEnterEvent* Event) {
    if (Event->mimeData()->hasUrls())
        Event->ignore();
    else
        QsciScintilla::dragEnterEvent(Event);
}

void MemoHandle::dragMoveEvent(QDragMoveEvent* Event) {
    if (Event->mimeData()->hasUrls())
        Event->ignore();
    else
        QsciScintilla::dragMoveEvent(Event);
}

void MemoHandle::dropEvent(QDropEvent* Event) {
    if (Event->mimeData()->hasUrls())
        Event->ignore();
    else
        QsciScintilla::dropEvent(Event);
}

QByteArray MemoHandle::fromMimeData(const QMimeData* Source, bool& Rectangular) const {
    Rectangular = false;
    return Representable(Source->text()).toUtf8();
}
