#include "platform/qt/MemoSearch.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"

#include <algorithm>

namespace MemoSearch {

namespace {
long Sci(MemoHandle* Editor, unsigned int Msg, unsigned long WParam = 0, long LParam = 0) {
    return Editor->SendScintilla(Msg, WParam, LParam);
}

const char* RangePointer(MemoHandle* Editor, long Start, long Length) {
    return reinterpret_cast<const char*>(Sci(Editor, QsciScintillaBase::SCI_GETRANGEPOINTER, Start, Length));
}
} // namespace

TUtf8View Utf8Text(TMemo& Memo) {
    MemoHandle* e = Memo.Editor();
    const long length = Sci(e, QsciScintillaBase::SCI_GETLENGTH);
    const long gap = std::clamp(Sci(e, QsciScintillaBase::SCI_GETGAPPOSITION), 0L, length);
    TUtf8View view;
    // A range that does not reach across the gap is handed out where it lies; asking for the
    // whole text at once would first move up to all of it to close the gap.
    if (gap > 0) view.Front = QByteArrayView(RangePointer(e, 0, gap), gap);
    if (gap < length) view.Back = QByteArrayView(RangePointer(e, gap, length - gap), length - gap);
    view.SelStart = Sci(e, QsciScintillaBase::SCI_GETSELECTIONSTART);
    view.SelEnd = Sci(e, QsciScintillaBase::SCI_GETSELECTIONEND);
    return view;
}

void SelectUtf8(TMemo& Memo, qsizetype Start, qsizetype End) {
    Sci(Memo.Editor(), QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(Start),
        static_cast<long>(End));
}

void ReplaceUtf8(TMemo& Memo, qsizetype Start, qsizetype End, QByteArrayView Utf8) {
    MemoHandle* e = Memo.Editor();
    // The target takes the text with its length, so an embedded NUL goes in like any character.
    // The memo hears of the change through its modification events, as of any other.
    Sci(e, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0);
    Sci(e, QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(Start), static_cast<long>(End));
    Sci(e, QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(Utf8.size()),
        reinterpret_cast<long>(Utf8.isEmpty() ? "" : Utf8.data()));
    Sci(e, QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    Sci(e, QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1);
    Sci(e, QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(Start + Utf8.size()));
}

} // namespace MemoSearch
