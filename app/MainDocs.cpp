// The document tabs: new documents, the active tab, the caption, moving between tabs.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/StdCtrls.h"

#include <algorithm>

void TMainF::SetCaptionFor(const TDoc* Doc) {
    SetCaption(Doc ? AppCaption + QStringLiteral(" - ") + DisplayFileName(Doc->FileName) : AppCaption);
}

TDoc* TMainF::DocOf(const TTabSheet* Page) const {
    if (!Page) return nullptr;
    const auto found =
        std::find_if(DocList.begin(), DocList.end(), [Page](TDoc* d) { return d->Sheet == Page; });
    return found != DocList.end() ? *found : nullptr;
}

TDoc* TMainF::ActiveDoc() const { return DocOf(PageControl1->ActivePage()); }

void TMainF::FileNew1Execute(TObject*) {
    auto* doc = new TDoc(PageControl1);
    DocList.push_back(doc);
    doc->Memo->Font()->Assign(FontDialog->Font());
    doc->Memo->SetPopupMenu(PopupMenu1);
    ApplyViewScale(doc->Memo);
    ActiveMemo = doc->Memo;
    SetCaptionFor(doc);
}

void TMainF::PageControl1Change(TObject*) {
    TDoc* doc = ActiveDoc();
    ActiveMemo = doc ? doc->Memo : nullptr;
    SetCaptionFor(doc);
}

void TMainF::NextFile1Click(TObject*) { PageControl1->SelectNextPage(true); }

void TMainF::PreviousFile1Click(TObject*) { PageControl1->SelectNextPage(false); }

int TMainF::QuerySaveChangesAt(int PageIndex) { return QuerySaveChanges(PageControl1->Pages(PageIndex)); }
