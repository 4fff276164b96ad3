/*
 * Builds and tears down a document's tab and memo, turns names into captions and keeps the owning
 * list. A new document's FileName holds "Untitled" and its number whatever the interface language;
 * UntitledNumber recognises that form, and ShownFileName translates it for the tab. Free removes a
 * single document, and Clear repeats it until the list is empty.
 */
#include "app/Doc.h"
#include "platform/ComCtrls.h"
#include "platform/FileNames.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

#include <algorithm>

TDoc::TDoc(TPageControl* PageControl, std::int64_t Number) {
    FileName.clear();
    FileBacked = false;
    Sheet = new TTabSheet(PageControl->Owner());
    Sheet->SetParent(PageControl);
    Sheet->SetPageControl(PageControl);
    FileName = QStringLiteral("Untitled%1").arg(Number);
    Sheet->SetCaption(ShownFileName(FileName));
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
    // The sheet owns the memo, so deleting the sheet first would free the memo too and leave this
    // pointer dangling.
    delete Memo;
    delete Sheet;
}

void TDoc::SetFileName(const QString& Path) {
    FileName = Path;
    DiskStamp = TFileStamp{};
    // A name's bytes that are not UTF-8 are shown readably; FileName keeps them exactly. A
    // restored untitled document's name is shown as a new one's is.
    Sheet->SetCaption(UntitledNumber(Path) ? ShownFileName(Path) : DisplayFileName(ExtractFileName(Path)));
}

std::int64_t UntitledNumber(const QString& FileName) {
    static const QString Prefix = QStringLiteral("Untitled");
    if (!FileName.startsWith(Prefix)) return 0;
    bool ok = false;
    const qlonglong n = FileName.mid(Prefix.size()).toLongLong(&ok);
    // "Untitled3" gives 3; "Untitled", "Untitled0" and "Untitled-2" give 0.
    return ok && n > 0 && n < (std::int64_t(1) << 62) ? n : 0;
}

QString ShownFileName(const QString& FileName) {
    if (const std::int64_t number = UntitledNumber(FileName))
        return QCoreApplication::translate("TDoc", "Untitled%1").arg(number);
    return DisplayFileName(FileName);
}

// ---------------------------------------------------------------------------------------------
TDoc* TDocList::Add(std::unique_ptr<TDoc> Doc) {
    FDocs.push_back(std::move(Doc));
    return FDocs.back().get();
}

void TDocList::Free(TDoc* Doc) {
    const auto at = std::find_if(FDocs.begin(), FDocs.end(), [Doc](const auto& d) { return d.get() == Doc; });
    if (at == FDocs.end()) return;
    // The local keeps the document alive through the erase; its destructor runs on return. A
    // pointer that isn't listed has already been ignored.
    const std::unique_ptr<TDoc> going = std::move(*at);
    FDocs.erase(at);
}

void TDocList::Clear() {
    while (!FDocs.empty())
        Free(FDocs.front().get());
}
