// File > Print... (Ctrl+P) and File > Print Preview...: the active document in its font, wrapped
// as it is shown, each page headed by its name and number; the selection alone when the print
// dialog is told so.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

namespace {
// The name the pages are headed with: the file's, or "Untitled" and its number, as its tab shows it.
QString HeaderOf(const TDoc& Doc) { return Doc.Sheet->Caption(); }

void PrintDocument(TMainF& Form, TPrinter& Printer) {
    const TDoc* doc = Form.ActiveDoc();
    if (!doc) return;
    TMemoPrintJob job;
    job.Header = HeaderOf(*doc);
    job.SelectionOnly = Printer.PrintRange() == prSelection;
    if (!PrintMemo(Printer, *doc->Memo, job))
        MessageBox(&Form, TMainF::tr("Cannot print the %1 file.").arg(job.Header), AppCaption,
                   MB_OK | MB_ICONERROR);
}
} // namespace

void TMainF::FilePrintUpdate(TObject* Sender) {
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) action->SetEnabled(ActiveMemo() != nullptr);
}

void TMainF::FilePrint1Execute(TObject*) {
    const TDoc* doc = ActiveDoc();
    if (!doc) return;
    // The selection can be printed alone only when there is one.
    TPrintDialogOptions options{poPageNums};
    if (doc->Memo->SelLength() > 0) options.Include(poSelection);
    PrintDialog->SetOptions(options);
    PrintDialog->Printer()->SetTitle(HeaderOf(*doc));
    if (PrintDialog->Execute()) PrintDocument(*this, *PrintDialog->Printer());
}

void TMainF::FilePrintPreview1Execute(TObject*) {
    const TDoc* doc = ActiveDoc();
    if (!doc) return;
    PrintPreviewDialog->Printer()->SetTitle(HeaderOf(*doc));
    PrintPreviewDialog->Execute();
}

void TMainF::PrintPreviewDialogPrint(TObject*) { PrintDocument(*this, *PrintPreviewDialog->Printer()); }
