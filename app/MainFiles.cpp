// Opening files: the Open dialog, the command line and dropped files all end in OpenFile.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"

void TMainF::FileOpen1Execute(TObject*) {
    if (OpenDialog->Execute()) OpenFile();
}

void TMainF::OpenFile() {
    FileNew1->Execute();
    TDoc* doc = DocList.back();
    doc->SetFileName(OpenDialog->FileName());
    doc->FileBacked = true;
    SetCaptionFor(doc);
    ActiveMemo->Lines()->LoadFromFile(OpenDialog->FileName());
}
