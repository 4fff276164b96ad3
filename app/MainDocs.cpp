// The document tabs: new documents, the active tab, the caption, moving between tabs.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/StdCtrls.h"

#include <algorithm>

void TMainF::SetCaptionFor(const TDoc* Doc) {
    SetCaption(Doc ? AppCaption + QStringLiteral(" - ") + ShownFileName(Doc->FileName) : AppCaption);
}

// Searches by sheet, so nothing relies on DocList and the tabs sharing an order; a null page or
// one without a document gives null.
TDoc* TMainF::DocOf(const TTabSheet* Page) const {
    if (!Page) return nullptr;
    const auto found =
        std::find_if(DocList.begin(), DocList.end(), [Page](TDoc* d) { return d->Sheet == Page; });
    return found != DocList.end() ? *found : nullptr;
}

TDoc* TMainF::ActiveDoc() const { return DocOf(PageControl1->ActivePage()); }

TMemo* TMainF::ActiveMemo() const {
    const TDoc* doc = ActiveDoc();
    return doc ? doc->Memo : nullptr;
}

void TMainF::FileNew1Execute(TObject*) {
    // The count rises before use: after 2, the new document gets 3.
    TDoc* doc = DocList.Add(std::make_unique<TDoc>(PageControl1, ++UntitledCount));
    doc->Memo->Font()->Assign(FontDialog->Font());
    doc->Memo->SetPopupMenu(PopupMenu1);
    ApplyViewScale(doc->Memo);
    SetCaptionFor(doc);
}

void TMainF::PageControl1Change(TObject*) { SetCaptionFor(ActiveDoc()); }

TDoc* TMainF::NewDocument() {
    // The command made the new document the active one, or did not run.
    const std::size_t before = DocList.size();
    // Without the size comparison, a command that ran but added nothing would return the
    // previously active document, and OpenFile would load over it.
    if (!FileNew1->Execute() || DocList.size() == before) return nullptr;
    return ActiveDoc();
}

void TMainF::CloseDocument(TDoc* Doc) {
    // The close command is handed no document, so Doc's page must be active first.
    PageControl1->SetActivePage(Doc->Sheet);
    PageControl1Change(PageControl1);
    FileClose1->Execute();
}

// Only ever raises the count: at 3, taking 5 makes the next new document 6, while taking 2 leaves
// the next at 4.
void TMainF::TakeUntitledNumber(std::int64_t Number) { UntitledCount = std::max(UntitledCount, Number); }

void TMainF::NextFile1Click(TObject*) { PageControl1->SelectNextPage(true); }

void TMainF::PreviousFile1Click(TObject*) { PageControl1->SelectNextPage(false); }

// The index is a position among PageControl1's pages, not in DocList.
int TMainF::QuerySaveChangesAt(int PageIndex) { return QuerySaveChanges(PageControl1->Pages(PageIndex)); }
