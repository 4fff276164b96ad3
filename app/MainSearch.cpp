// Find, Find Next, Replace and Replace All on the active document, through the modeless Find and
// Replace dialogs and the Search menu. No state is kept here: each search starts from the active
// memo's selection as it finds it, and the dialogs keep their own texts and options.
#include "app/Main.h"
#include "app/Search.h"
#include "platform/ActnList.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"

namespace {

void ShowNotFound(TMainF* Form, const QString& SearchText) {
    MessageBox(Form, TMainF::tr("Cannot find \"%1\".").arg(SearchText), AppCaption, MB_ICONINFORMATION);
}

} // namespace

void TMainF::SearchFind1Execute(TObject*) { FindDialog->Execute(); }

void TMainF::SearchFind1Update(TObject*) { SearchFind1->SetEnabled(ActiveMemo() != nullptr); }

void TMainF::FindNext1Click(TObject*) {
    // Nothing searched for yet: the dialog asks what to search for.
    if (FindDialog->FindText().isEmpty()) {
        FindDialog->Execute();
        return;
    }
    // The Find dialog's text and options as last left, direction included, open or not.
    Find(FindDialog);
}

void TMainF::Replace1Click(TObject*) { ReplaceDialog->Execute(); }

void TMainF::Find(TObject* Sender) {
    // A dialog left open may still ask after the last document has gone.
    auto* dialog = dynamic_cast<TFindDialog*>(Sender);
    if (!ActiveMemo() || !dialog) return;
    if (!FindInMemo(ActiveMemo(), dialog->FindText(), dialog->Options()))
        ShowNotFound(this, dialog->FindText());
}

void TMainF::Replace(TObject*) {
    if (!ActiveMemo()) return;
    const QString& findText = ReplaceDialog->FindText();
    const TFindOptions options = ReplaceDialog->Options();
    if (options.Contains(frReplaceAll)) {
        // What pressing Replace until nothing more is found would leave, in one pass over the
        // text; Replace All reports nothing.
        ReplaceAllInMemo(ActiveMemo(), findText, ReplaceDialog->ReplaceText(), options);
        return;
    }
    // Whatever is selected is replaced, without a test that it matches; at a caret the
    // replacement is inserted. The next match is then selected, ready for the next press.
    ActiveMemo()->SetSelText(ActiveMemo()->EncodeText(ReplaceDialog->ReplaceText()));
    const bool found = FindInMemo(ActiveMemo(), findText, options);
    if (!found && options.Contains(frReplace)) ShowNotFound(this, findText);
}
