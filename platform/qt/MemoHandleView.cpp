// The memo's view: where the caret is in lines and columns, which line is shown first, how far
// it is scrolled sideways, and the zoom. Lines and columns are the engine's; columns are counted
// in characters through the memo's character index, so a long line costs no count from its start.
#include "platform/qt/MemoHandle.h"

#include <algorithm>
#include <limits>

QPoint MemoHandle::CaretPoint() const {
    const qsizetype caret = Sci(SCI_GETCURRENTPOS);
    const qsizetype line = Sci(SCI_LINEFROMPOSITION, caret);
    const qsizetype column = OffsetFromPosition(caret) - OffsetFromPosition(Sci(SCI_POSITIONFROMLINE, line));
    return QPoint(int(std::min<qsizetype>(column, std::numeric_limits<int>::max())), int(line));
}

void MemoHandle::SetCaretPoint(QPoint Point) {
    const qsizetype line =
        std::clamp<qsizetype>(Point.y(), 0, std::max<qsizetype>(0, Sci(SCI_GETLINECOUNT) - 1));
    const qsizetype start = OffsetFromPosition(Sci(SCI_POSITIONFROMLINE, line));
    // Within the line: up to its end, before its break.
    const qsizetype end = OffsetFromPosition(Sci(SCI_GETLINEENDPOSITION, line));
    const qsizetype at = std::clamp<qsizetype>(start + std::max(0, Point.x()), start, end);
    Sci(SCI_SETEMPTYSELECTION, PositionFromOffset(at));
}

qsizetype MemoHandle::LineFromOffset(qsizetype Offset) const {
    return Sci(SCI_LINEFROMPOSITION, PositionFromOffset(std::clamp<qsizetype>(Offset, 0, TextLength8())));
}

qsizetype MemoHandle::LineStartOffset(qsizetype Line) const {
    if (Line < 0 || Line >= Sci(SCI_GETLINECOUNT)) return -1;
    return OffsetFromPosition(Sci(SCI_POSITIONFROMLINE, Line));
}

qsizetype MemoHandle::FirstVisibleLine() const {
    // The engine counts lines as shown, which with word wrap are more than the text's.
    return Sci(SCI_DOCLINEFROMVISIBLE, Sci(SCI_GETFIRSTVISIBLELINE));
}

void MemoHandle::SetFirstVisibleLine(qsizetype Line) {
    Sci(SCI_SETFIRSTVISIBLELINE, Sci(SCI_VISIBLEFROMDOCLINE, std::max<qsizetype>(0, Line)));
}

int MemoHandle::HorizontalOffset() const { return int(Sci(SCI_GETXOFFSET)); }

void MemoHandle::SetHorizontalOffset(int Pixels) { Sci(SCI_SETXOFFSET, std::uintptr_t(std::max(0, Pixels))); }

int MemoHandle::Zoom() const { return int(Sci(SCI_GETZOOM)); }

void MemoHandle::SetZoom(int Points) {
    FZooming = true;
    Sci(SCI_SETZOOM, std::uintptr_t(std::intptr_t(std::clamp(Points, -10, 20))));
    FZooming = false;
}
