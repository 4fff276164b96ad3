#include "app/DiskChanges.h"
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/AppEvnts.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/FileWatch.h"
#include "platform/Guard.h"
#include "platform/StdCtrls.h"

#include <algorithm>

void RememberDiskState(TDoc& Doc) { Doc.DiskStamp = GetFileStamp(Doc.FileName); }

bool MayOverwrite(TMainF& Form, const TDoc& Doc) {
    if (!Doc.FileBacked || !FileChangedSince(Doc.FileName, Doc.DiskStamp)) return true;
    return MessageBox(&Form,
                      TMainF::tr("The %1 file has been changed by another program since it was opened "
                                 "or saved.\nDo you want to overwrite it?")
                          .arg(DisplayFileName(Doc.FileName)),
                      AppCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// ---------------------------------------------------------------------------------------------
TDiskChanges::TDiskChanges(TComponent* AOwner)
    : TComponent(AOwner), FEvents(new TApplicationEvents(this)), FWatcher(new TFileWatcher(this)),
      FSettle(new TTimer(this)), FCheck(new TTimer(this)) {
    FEvents->OnIdle = TNotifyEvent(this, &TDiskChanges::Idle);
    FWatcher->OnChange = TFileChangeEvent(this, &TDiskChanges::FileChanged);
    FSettle->SetEnabled(false);
    FSettle->SetInterval(SettleMs);
    FSettle->OnTimer = TNotifyEvent(this, &TDiskChanges::Settled);
    FCheck->SetEnabled(false);
    FCheck->SetInterval(1);
    FCheck->OnTimer = TNotifyEvent(this, &TDiskChanges::CheckTimer);
}

const TClassInfo& TDiskChanges::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TDiskChanges>("TDiskChanges", &TComponent::StaticClassInfo()).Creatable().Build();
    return info;
}

TMainF* TDiskChanges::Form() const { return dynamic_cast<TMainF*>(Owner()); }

void TDiskChanges::Idle(TObject*) {
    TMainF* form = Form();
    if (!form || form->ComponentState().Contains(csDestroying)) return;
    // The files of the documents tied to one, as they are named now.
    QStringList files;
    for (TDoc* doc : form->DocList)
        if (doc->FileBacked) files << doc->FileName;
    FWatcher->SetFiles(files);
    // Coming back to the window is the moment to look: whatever happened meanwhile is seen then,
    // watched or not.
    const bool active = form->Active();
    if (active && !FWasActive) FDue = true;
    FWasActive = active;
    if (FDue && active && !FChecking && !InModalState()) FCheck->SetEnabled(true);
}

void TDiskChanges::FileChanged(TObject*, const QString&) {
    // A write may come in several steps: looked at once it has rested.
    FSettle->SetEnabled(false);
    FSettle->SetInterval(SettleMs);
    FSettle->SetEnabled(true);
}

void TDiskChanges::Settled(TObject*) {
    FSettle->SetEnabled(false);
    FDue = true;
}

void TDiskChanges::CheckTimer(TObject*) {
    FCheck->SetEnabled(false);
    TMainF* form = Form();
    if (!form || !form->Active() || InModalState()) return;
    CheckFiles();
}

void TDiskChanges::CheckFiles() {
    TMainF* form = Form();
    if (!form || FChecking) return;
    FDue = false;
    FChecking = true;
    // A copy: a question lets the user act on the window, and a document may go meanwhile.
    const std::vector<TDoc*> docs(form->DocList.begin(), form->DocList.end());
    for (TDoc* doc : docs)
        if (std::find(form->DocList.begin(), form->DocList.end(), doc) != form->DocList.end())
            Guarded(this, [&] { CheckDocument(*doc); });
    FChecking = false;
}

void TDiskChanges::CheckDocument(TDoc& Doc) {
    if (!Doc.FileBacked || !Doc.DiskStamp.Known) return;
    // Told once: until the document is read or written again, what happened is not told anew.
    if (Doc.DiskAnswered.Known && Doc.DiskAnswered == Doc.DiskStamp) return;
    const TFileStamp now = GetFileStamp(Doc.FileName);
    const bool deleted = Doc.DiskStamp.Exists && !now.Exists;
    if (!deleted && !FileChangedSince(Doc.FileName, Doc.DiskStamp)) return;
    TMainF& form = *Form();
    const QString name = DisplayFileName(Doc.FileName);
    // A reading that fails is told once too, not at every return to the window.
    Doc.DiskAnswered = Doc.DiskStamp;
    if (!deleted && !Doc.Memo->Modified()) {
        ReloadInPlace(Doc);
        return;
    }
    // Asked or told with its tab shown, as the save-changes question is.
    form.PageControl1->SetActivePage(Doc.Sheet);
    form.PageControl1Change(form.PageControl1);
    if (deleted) {
        // Nothing of it is on disk now: the text is the only copy, and a save writes it anew.
        Doc.Memo->SetModified(true);
        MessageBox(&form,
                   TMainF::tr("The %1 file has been deleted by another program.\nIts text stays open here, "
                              "marked as changed.")
                       .arg(name),
                   AppCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Keeping the changes is the default: Enter loses nothing.
    const int answer = MessageBox(&form,
                                  TMainF::tr("The %1 file has been changed by another program.\nDo you want "
                                             "to reload it and lose your changes?")
                                      .arg(name),
                                  AppCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
    // No keeps the text, and Save then asks before writing over the file, as it always does.
    if (answer == IDYES) ReloadInPlace(Doc);
}

void TDiskChanges::ReloadInPlace(TDoc& Doc) {
    TMemo& memo = *Doc.Memo;
    const qsizetype start = memo.SelStart(), length = memo.SelLength();
    const qsizetype top = memo.FirstVisibleLine();
    const int left = memo.HorzScrollPos();
    // Taken before the read, as on opening: a write in between shows as a change.
    const TFileStamp stamp = GetFileStamp(Doc.FileName);
    // Read as on opening, but never stamped: the ".LOG" stamp is an opening's. A failure (the file
    // gone again, now too large) keeps the text as it was and is told.
    memo.Lines()->LoadFromFile(Doc.FileName);
    Doc.DiskStamp = stamp;
    const qsizetype end = memo.GetTextLen();
    memo.SetSelection(std::min(start, end), std::min(start + length, end));
    memo.SetFirstVisibleLine(top);
    memo.SetHorzScrollPos(left);
}
