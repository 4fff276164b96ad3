// The document tabs: new documents, the active tab, the caption, moving between tabs.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"

// Keeps ActiveMemo and the caption in step with the active tab. A new document sets both directly.
// A tab change finds them through the page index, so DocList must keep the order of the tabs.
void TMainF::SetCaptionFor(const TDoc* Doc) {
    SetCaption(Doc ? QStringLiteral("Scribora - ") + Doc->FileName : QStringLiteral("Scribora"));
}

void TMainF::FileNew1Execute(TObject*) {
    auto* doc = new TDoc(PageControl1);
    DocList.push_back(doc);
    doc->Memo->Font()->Assign(FontDialog->Font());
    doc->Memo->SetPopupMenu(PopupMenu1);
    ActiveMemo = doc->Memo;
    SetCaptionFor(doc);
}

void TMainF::PageControl1Change(TObject*) {
    TTabSheet* page = PageControl1->ActivePage();
    const int index = page ? page->PageIndex() : -1;
    if (page && index >= 0 && index < int(DocList.size())) {
        ActiveMemo = DocList[std::size_t(index)]->Memo;
        SetCaptionFor(DocList[std::size_t(index)]);
    } else {
        // FileClose1Execute calls this handler after deleting a document; closing the last tab
        // would otherwise leave ActiveMemo dangling.
        ActiveMemo = nullptr;
        SetCaptionFor(nullptr);
    }
}

void TMainF::NextFile1Click(TObject*) { PageControl1->SelectNextPage(true); }

void TMainF::PreviousFile1Click(TObject*) { PageControl1->SelectNextPage(false); }

// IDYES lets the caller go on, even when the user declined to save; IDNO means stop.
int TMainF::QuerySaveChangesAt(int PageIndex) {
    return QuerySaveChanges(PageControl1->Pages(PageIndex));
}
