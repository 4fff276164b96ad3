// Saving and closing, and the save-changes question.
#include "app/DiskChanges.h"
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileStamp.h"
#include "platform/StdCtrls.h"

#include <algorithm>

bool TMainF::SaveFile() {
    TDoc* doc = ActiveDoc();
    if (!doc || !ActiveMemo()) return false;
    // Declining to overwrite another program's writes leaves the document as a failed save does.
    if (!MayOverwrite(*this, *doc)) return false;
    // A write that fails puts the old bytes back, but the file's time is the write's: a file that
    // was as the document knew it is known so again, and no other program is seen in it.
    const bool known = !FileChangedSince(doc->FileName, doc->DiskStamp);
    try {
        ActiveMemo()->Lines()->SaveToFile(doc->FileName);
        ActiveMemo()->SetModified(false);
    } catch (...) {
        if (known && doc->DiskStamp.Known) RememberDiskState(*doc);
        // Every failure, whatever raised it, ends in the one message; the document stays modified
        // and the dialog keeps its folder.
        MessageBox(this,
                   tr("Cannot save the %1 file.\nMake sure that there is enough disk space and filename and "
                      "path are correct.")
                       .arg(PageControl1->ActivePage()->Caption()),
                   AppCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    RememberDiskState(*doc);
    RememberRecentFile(doc->FileName);
    // From now on the dialog opens in the folder last chosen in a file dialog.
    SaveDialog->SetInitialDir(QString());
    return true;
}

void TMainF::FileSave1Execute(TObject*) {
    TDoc* doc = ActiveDoc();
    if (!doc) return;
    if (doc->FileBacked)
        SaveFile();
    else
        FileSaveAs1->Execute();
}

void TMainF::FileSave1Update(TObject*) { FileSave1->SetEnabled(ActiveMemo() && ActiveMemo()->Modified()); }

void TMainF::FileSaveAs1Execute(TObject*) {
    TDoc* doc = ActiveDoc();
    if (!doc) return;
    SaveDialog->SetFileName(doc->FileName);
    if (!SaveDialog->Execute()) return;
    // The new name comes before the write, so a failed write leaves the document under it.
    const QString path = SaveDialog->FileName();
    doc->SetFileName(path);
    doc->FileBacked = true;
    SetCaptionFor(doc);
    SaveFile();
}

void TMainF::FileSaveAs1Update(TObject*) { FileSaveAs1->SetEnabled(ActiveMemo() != nullptr); }

void TMainF::FileSaveAll1Execute(TObject*) {
    for (std::size_t i = 0; i < DocList.size(); ++i) {
        // The tab is shown as its change event shows it: the caption names the document saved,
        // and after the loop the last tab, the one the user then types into.
        PageControl1->SetActivePage(DocList[i]->Sheet);
        PageControl1Change(PageControl1);
        // Save's own rule skips a document that is not modified.
        FileSave1->Execute();
    }
}

void TMainF::FileSaveAll1Update(TObject*) { FileSaveAll1->SetEnabled(ActiveMemo() != nullptr); }

int TMainF::QuerySaveChanges(TTabSheet* Page) {
    // The tab asked about is shown, and the caption names it: after a Cancel it is the tab the
    // user goes on typing into.
    PageControl1->SetActivePage(Page);
    PageControl1Change(PageControl1);
    TMemo* memo = ActiveMemo();
    if (!memo || !memo->Modified()) return IDYES;
    int answer = MessageBox(
        this,
        tr("The text in the %1 file has changed.\nDo you want to save the changes?").arg(Page->Caption()),
        AppCaption, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDYES) {
        FileSave1->Execute();
        // A cancelled Save As or a failed write keeps the document, as Cancel would.
        if (memo->Modified()) answer = IDCANCEL;
    }
    return answer == IDCANCEL ? IDNO : IDYES;
}

void TMainF::FileClose1Execute(TObject*) {
    if (QuerySaveChanges(PageControl1->ActivePage()) != IDYES) return;
    if (TDoc* doc = ActiveDoc()) DocList.Free(doc);
    // Destroying the sheet made the tab after it active; stepping back makes the closed tab's
    // left neighbour (the last tab, for the first) the active one.
    PageControl1->SelectNextPage(false);
    PageControl1Change(PageControl1);
}

void TMainF::FileClose1Update(TObject*) { FileClose1->SetEnabled(ActiveMemo() != nullptr); }

void TMainF::FileCloseAll1Execute(TObject*) {
    while (!DocList.empty()) {
        if (QuerySaveChangesAt(0) != IDYES) return;
        // Answered already: Close must not ask a second time. A No gives the text up here.
        if (TDoc* doc = ActiveDoc()) doc->Memo->SetModified(false);
        FileClose1->Execute();
    }
}

void TMainF::FileCloseAll1Update(TObject*) { FileCloseAll1->SetEnabled(ActiveMemo() != nullptr); }

void TMainF::FormCloseQuery(TObject*, bool& CanClose) {
    // From the last tab to the first; nothing is closed here, the window takes the tabs with it.
    for (int i = PageControl1->PageCount() - 1; i >= 0; --i) {
        if (QuerySaveChangesAt(i) != IDYES) {
            CanClose = false;
            return;
        }
    }
}
