#pragma once
// What searching a large memo needs beyond TMemo's own interface: the widget's UTF-8 bytes where
// the edit engine keeps them, with no copy and without moving its gap, and a selection and a
// replacement given in those bytes. Every position here is a byte offset into the widget's UTF-8
// text (one code point per 8-bit character), on a character boundary.

#include <QByteArrayView>

class TMemo;

namespace MemoSearch {

struct TUtf8View {
    // The text is Front followed by Back: the runs before and after the engine's gap.
    QByteArrayView Front;
    QByteArrayView Back;
    qsizetype SelStart = 0;
    qsizetype SelEnd = 0;
};

// Valid until the memo's text changes.
TUtf8View Utf8Text(TMemo& Memo);

// Selects [Start, End) with the caret at End, as writing SelStart and then SelLength does.
void SelectUtf8(TMemo& Memo, qsizetype Start, qsizetype End);

// Puts Utf8 in place of [Start, End) in one step: not undoable, so the undo history is emptied,
// as for every replacement the program writes. The caret then stands behind the new text with
// nothing selected, scrolled into view.
void ReplaceUtf8(TMemo& Memo, qsizetype Start, qsizetype End, QByteArrayView Utf8);

} // namespace MemoSearch
