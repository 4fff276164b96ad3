// The Convert menu: the ten conversions on the selection or the whole text.
#include "app/Convert.h"
#include "app/Main.h"
#include "platform/StdCtrls.h"

#include <span>

// One handler serves the twenty items of the Convert menu and of ConvertMnu; the clicked item's
// Tag tells the conversion. The main menu's items keep the enabled state of the last UpdateMenus,
// so a click may come with no document open: then there is nothing to convert.
void TMainF::Convert(TObject* Sender) {
    auto* item = dynamic_cast<TComponent*>(Sender);
    TMemo* memo = ActiveMemo();
    if (!memo || !item || !IsConversionTag(item->Tag())) return;

    // The selection, to be restored at the end.
    const qsizetype S = memo->SelStart();
    const qsizetype L = memo->SelLength();

    // One working copy: the selected text, or the whole text when nothing is selected (the
    // whole-text buffer carries its own length, so no separate length query is needed).
    QByteArray text = L != 0 ? memo->SelText() : memo->GetTextBuf();

    // Converted in place; every conversion keeps the length in characters (a UTF-8 document's
    // characters may change their length in bytes).
    if (memo->TextIsUtf8())
        ConvertUtf8InPlace(item->Tag(), text);
    else
        ConvertInPlace(item->Tag(), std::span<char>(text.data(), size_t(text.size())));

    // One write-back, neither form of which is undoable. A selection of the whole text goes
    // back as the whole text: the same result, and on a large document a fraction of the cost of
    // replacing the selection in place.
    if (L != 0 && !(S == 0 && L == memo->GetTextLen()))
        memo->SetSelText(text);
    else
        memo->SetTextBuf(text);

    // Marked modified even when nothing changed or the text is empty.
    memo->SetModified(true);

    // As the length is unchanged, the same characters are selected again, now converted.
    memo->SetSelStart(S);
    memo->SetSelLength(L);
}
