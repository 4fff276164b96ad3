#pragma once
// The search behind Find, Find Next, Replace and Replace All. The memo searches its own text in
// place (TMemo::FindText, TMemo::ReplaceAll); here are the routine's steps, in the memo's
// character offsets. The search text and the replacement are turned into the memo's text form
// (8-bit text, or UTF-8 in a UTF-8 document); ignoring case compares characters through their
// upper case (the 8-bit text's mapping, or Unicode's), Cyrillic included. A search text with a
// character that the document's code page lacks is found nowhere in it; such a character of the
// replacement becomes '?', as a typed one does.

#include "platform/Dialogs.h"

#include <QString>

class TMemo;

// Looks for SearchText in Memo from its selection, forward with frDown and backward without it,
// exactly with frMatchCase and ignoring case without, and selects the match found, scrolled into
// view unless frReplaceAll is set. False when there is none: the selection then stays as it was.
bool FindInMemo(TMemo* Memo, const QString& SearchText, TFindOptions Options);

// Replace All on Memo: ReplaceText in place of the selection, then of every match of SearchText
// after it, as pressing Replace again and again would do, in one pass over the text. The caret
// ends behind the last replacement with nothing selected; like every replacement the program
// writes, it cannot be undone.
void ReplaceAllInMemo(TMemo* Memo, const QString& SearchText, const QString& ReplaceText,
                      TFindOptions Options);
