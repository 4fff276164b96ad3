#include "app/Doc.h"
#include "platform/ComCtrls.h"
#include "platform/FileNames.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

std::int64_t UntitledCount = 0;

TDoc::TDoc(TPageControl* PageControl) {
    FileName.clear();
    FileBacked = false;
    Sheet = new TTabSheet(PageControl->Owner());
    Sheet->SetParent(PageControl);
    Sheet->SetPageControl(PageControl);
    ++UntitledCount;
    FileName = QStringLiteral("Untitled%1").arg(UntitledCount);
    Sheet->SetCaption(FileName);
    Memo = new TMemo(Sheet);
    Memo->SetParent(Sheet);
    Memo->SetAlign(alClient);
    Memo->SetHideSelection(false);
    Memo->SetWordWrap(false);
    Memo->SetScrollBars(ssBoth);
    Memo->SetModified(false);
    PageControl->SetActivePage(Sheet);
}

TDoc::~TDoc() {
    delete Memo;
    delete Sheet;
}

void TDoc::SetFileName(const QString& Path) {
    FileName = Path;
    DiskStamp = TFileStamp{};
    // A name's bytes that are not UTF-8 are shown readably; FileName keeps them exactly.
    Sheet->SetCaption(DisplayFileName(ExtractFileName(Path)));
}
