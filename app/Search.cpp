#include "app/Search.h"

#include "platform/Messages.h"
#include "platform/StdCtrls.h"

bool FindInMemo(TMemo* Memo, const QString& SearchText, TFindOptions Options) {
    // A character the document's code page lacks is in none of its text.
    if (!Memo || SearchText.isEmpty() || !Memo->CanHold(SearchText)) return false;
    const QByteArray pattern = Memo->EncodeText(SearchText);
    const bool down = Options.Contains(frDown);
    // Forward from the end of the selection (the caret when nothing is selected); backward from
    // its start, so that a match overlapping the selection is not found.
    const qsizetype from = down ? Memo->SelStart() + Memo->SelLength() : Memo->SelStart();
    const qsizetype at = Memo->FindText(pattern, from, down, Options.Contains(frMatchCase));
    if (at < 0) return false;
    Memo->SetSelection(at, at + Memo->CharacterCount(pattern));
    if (!Options.Contains(frReplaceAll)) Memo->Perform(EM_SCROLLCARET, 0, 0);
    return true;
}

void ReplaceAllInMemo(TMemo* Memo, const QString& SearchText, const QString& ReplaceText,
                      TFindOptions Options) {
    if (!Memo) return;
    // The Replace dialog's searches run forward: the direction is not read. A search text with a
    // character the document's code page lacks matches nothing, as the empty one does, so only
    // the selection is replaced.
    const QByteArray pattern = Memo->CanHold(SearchText) ? Memo->EncodeText(SearchText) : QByteArray();
    Memo->ReplaceAll(pattern, Memo->EncodeText(ReplaceText), Options.Contains(frMatchCase));
}
