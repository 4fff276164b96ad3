/*
 * Answers a screen reader's questions about the memo, and carries out its edits, by forwarding
 * them to MemoHandle. Install registers the factory through which Qt gets this interface for a
 * memo. Offsets here are the memo's character offsets, which MemoHandle turns into engine
 * positions. The queries for text at, before and after an offset share Span: the first returns the
 * span found, the other two call Span again at its edge to reach the neighbour.
 */
#include "platform/qt/MemoAccessible.h"
#include "platform/qt/MemoHandle.h"

#include <algorithm>

namespace {
QAccessibleInterface* MemoFactory(const QString& ClassName, QObject* Object) {
    // Qt passes the name from the meta-object, so this string must follow a rename of MemoHandle.
    // Null leaves the object to other factories.
    if (ClassName != QLatin1String("MemoHandle")) return nullptr;
    auto* memo = qobject_cast<MemoHandle*>(Object);
    return memo ? new MemoAccessible(memo) : nullptr;
}
} // namespace

MemoAccessible::MemoAccessible(MemoHandle* Memo) : QAccessibleWidget(Memo, QAccessible::EditableText) {}

void MemoAccessible::Install() {
    // The static's initialiser runs once, however many memos call this from their constructors.
    static const bool installed = [] {
        QAccessible::installFactory(MemoFactory);
        return true;
    }();
    (void)installed;
}

// The cast holds because the constructor accepts nothing but a MemoHandle.
MemoHandle* MemoAccessible::Memo() const { return static_cast<MemoHandle*>(widget()); }

void* MemoAccessible::interface_cast(QAccessible::InterfaceType Type) {
    // The caller casts the void pointer straight back to the interface asked for. With several
    // bases these lie at different addresses, so the conversion to the right base must come first.
    if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    // A read-only memo falls through to the base class, which offers no editing interface.
    if (Type == QAccessible::EditableTextInterface && !Memo()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

QAccessible::State MemoAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.editable = !Memo()->isReadOnly();
    s.readOnly = Memo()->isReadOnly();
    s.selectableText = true;
    return s;
}

QString MemoAccessible::text(QAccessible::Text Kind) const {
    // The value is the whole text, which a screen reader reads through the text interface
    // instead; copying a large document for it would cost what this interface saves.
    if (Kind == QAccessible::Value) return {};
    return QAccessibleWidget::text(Kind);
}

void MemoAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const {
    *StartOffset = *EndOffset = 0;
    // The memo has at most one selection, index 0; any other index, or an empty selection, reports
    // 0 to 0.
    if (SelectionIndex != 0 || Memo()->SelLength() == 0) return;
    *StartOffset = int(Memo()->SelStart());
    *EndOffset = int(Memo()->SelStart() + Memo()->SelLength());
}

int MemoAccessible::selectionCount() const { return Memo()->SelLength() > 0 ? 1 : 0; }

void MemoAccessible::addSelection(int StartOffset, int EndOffset) { setSelection(0, StartOffset, EndOffset); }

void MemoAccessible::removeSelection(int SelectionIndex) {
    // Collapses the selection onto the caret, so the caret keeps its place.
    if (SelectionIndex == 0) Memo()->Select(Memo()->CaretOffset(), Memo()->CaretOffset());
}

void MemoAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset) {
    // EndOffset is where the caret lands, and Select also scrolls it into view.
    if (SelectionIndex == 0) Memo()->Select(StartOffset, EndOffset);
}

int MemoAccessible::cursorPosition() const { return int(Memo()->CaretOffset()); }

void MemoAccessible::setCursorPosition(int Position) { Memo()->Select(Position, Position); }

QString MemoAccessible::text(int StartOffset, int EndOffset) const {
    return Memo()->Text16(StartOffset, EndOffset);
}

bool MemoAccessible::Span(int Offset, QAccessible::TextBoundaryType Boundary, int* Start, int* End) const {
    const qsizetype length = Memo()->TextLength8();
    // With 5 characters, offset 9 becomes 5, and the character span there is the empty 5 to 5.
    const qsizetype at = std::clamp<qsizetype>(Offset, 0, length);
    std::pair<qsizetype, qsizetype> span;
    switch (Boundary) {
    case QAccessible::CharBoundary: span = {at, std::min(at + 1, length)}; break;
    case QAccessible::WordBoundary: span = Memo()->WordSpan(at); break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: span = Memo()->LineSpan(at); break;
    case QAccessible::NoBoundary: span = {0, length}; break;
    default:
        // Sentences: the base class finds them in the text.
        return false;
    }
    *Start = int(span.first);
    *End = int(span.second);
    return true;
}

QString MemoAccessible::textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                                     int* EndOffset) const {
    if (!Span(Offset, Boundary, StartOffset, EndOffset))
        return QAccessibleTextInterface::textAtOffset(Offset, Boundary, StartOffset, EndOffset);
    return text(*StartOffset, *EndOffset);
}

QString MemoAccessible::textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                                         int* EndOffset) const {
    int start = 0, end = 0;
    if (!Span(Offset, Boundary, &start, &end))
        return QAccessibleTextInterface::textBeforeOffset(Offset, Boundary, StartOffset, EndOffset);
    *StartOffset = *EndOffset = start;
    // At the first span there is nothing before, and the offsets just set leave an empty range at
    // its start.
    if (start == 0 || Boundary == QAccessible::NoBoundary) return {};
    Span(start - 1, Boundary, StartOffset, EndOffset);
    return text(*StartOffset, *EndOffset);
}

QString MemoAccessible::textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                                        int* EndOffset) const {
    int start = 0, end = 0;
    if (!Span(Offset, Boundary, &start, &end))
        return QAccessibleTextInterface::textAfterOffset(Offset, Boundary, StartOffset, EndOffset);
    *StartOffset = *EndOffset = end;
    // Nothing follows the last span; the range stays empty at its end.
    if (end >= characterCount() || Boundary == QAccessible::NoBoundary) return {};
    // The end is exclusive, so it is already the next span's first offset: in the same text,
    // offset 1 gives 0 to 4, then 4 gives "cd".
    Span(end, Boundary, StartOffset, EndOffset);
    return text(*StartOffset, *EndOffset);
}

int MemoAccessible::characterCount() const { return int(Memo()->TextLength8()); }

QRect MemoAccessible::characterRect(int Offset) const {
    const QRect r = Memo()->CharacterRect(Offset);
    // Accessibility works in screen coordinates, the memo in its own; only the corner needs
    // mapping.
    return QRect(Memo()->mapToGlobal(r.topLeft()), r.size());
}

int MemoAccessible::offsetAtPoint(const QPoint& Point) const {
    // A point away from any text gives the memo's -1, passed on as it is.
    return int(Memo()->OffsetAt(Memo()->mapFromGlobal(Point)));
}

void MemoAccessible::scrollToSubstring(int StartIndex, int EndIndex) {
    Memo()->ScrollRange(StartIndex, EndIndex);
}

QString MemoAccessible::attributes(int Offset, int* StartOffset, int* EndOffset) const {
    // One style for the whole text.
    *StartOffset = 0;
    *EndOffset = characterCount();
    (void)Offset;
    return {};
}

void MemoAccessible::deleteText(int StartOffset, int EndOffset) {
    // ReplaceRange checks for read-only itself, so an editing interface obtained before the memo
    // became read-only changes nothing.
    Memo()->ReplaceRange(StartOffset, EndOffset, {});
}

void MemoAccessible::insertText(int Offset, const QString& Text) {
    // An empty range makes the replacement an insertion. More may go in than Text holds: a lone LF
    // becomes CR LF, so three characters with one LF among them become four.
    Memo()->ReplaceRange(Offset, Offset, Text);
}

void MemoAccessible::replaceText(int StartOffset, int EndOffset, const QString& Text) {
    Memo()->ReplaceRange(StartOffset, EndOffset, Text);
}
