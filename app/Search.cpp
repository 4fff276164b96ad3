#include "app/Search.h"

#include "platform/Messages.h"
#include "platform/StdCtrls.h"

bool FindInMemo(TMemo* Memo, const QString& SearchText, TFindOptions Options) {
    if (!Memo || SearchText.isEmpty()) return false;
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
    // The Replace dialog's searches run forward: the direction is not read.
    Memo->ReplaceAll(Memo->EncodeText(SearchText), Memo->EncodeText(ReplaceText),
                     Options.Contains(frMatchCase));
}
