/*
 * Gives the program a printer object and the classes of the print and preview dialogs. The
 * printer's title, range and output file live in a MemoPrinter, made on first use, which the
 * methods read and write directly. Each dialog makes a TPrinter of its own, and PrintMemo joins a
 * printer, a memo and a job.
 */
#include "platform/Printers.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "platform/qt/MemoPrinter.h"

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

// Even a getter can create the engine here. The TPrinter owns it, so the pointer must not be kept
// longer than the TPrinter lives.
MemoPrinter* TPrinter::Handle() const {
    if (!FHandle) FHandle = std::make_unique<MemoPrinter>();
    return FHandle.get();
}

QString TPrinter::Title() const { return Handle()->docName(); }
void TPrinter::SetTitle(const QString& Value) { Handle()->setDocName(Value); }

TPrintRange TPrinter::PrintRange() const {
    // QPrinter's own, which the engine's printRange (the lines to print) hides.
    switch (Handle()->QPrinter::printRange()) {
    case QPrinter::Selection: return prSelection;
    case QPrinter::PageRange: return prPageNums;
    // QPrinter::CurrentPage also comes back as prAllPages.
    default: return prAllPages;
    }
}

void TPrinter::SetPrintRange(TPrintRange Value) {
    Handle()->setPrintRange(Value == prSelection  ? QPrinter::Selection
                            : Value == prPageNums ? QPrinter::PageRange
                                                  : QPrinter::AllPages);
}

QString TPrinter::OutputFileName() const { return Handle()->outputFileName(); }
void TPrinter::SetOutputFileName(const QString& Value) { Handle()->setOutputFileName(Value); }

bool PrintMemo(TPrinter& Printer, TMemo& Memo, const TMemoPrintJob& Job) {
    MemoPrinter& printer = *Printer.Handle();
    // Set before printing starts, and it stays on the printer until the next job replaces it. The
    // result returned is the editor's own.
    printer.Header = Job.Header;
    return Memo.Editor()->Print(printer, Job.SelectionOnly);
}

// ---------------------------------------------------------------------------------------------
TPrintDialog::TPrintDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FPrinter(std::make_unique<TPrinter>()) {}
TPrintDialog::~TPrintDialog() = default;

// The default given for Options has page numbers on, so an empty set differs from it.
const TClassInfo& TPrintDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPrintDialog>("TPrintDialog", &TCommonDialog::StaticClassInfo())
            .Creatable()
            .Prop<TPrintDialogOptions>("Options", &TPrintDialog::Options, &TPrintDialog::SetOptions,
                                       TPrintDialogOptions{poPageNums})
            .Build();
    return info;
}

TPrintPreviewDialog::TPrintPreviewDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FPrinter(std::make_unique<TPrinter>()) {}
TPrintPreviewDialog::~TPrintPreviewDialog() = default;

const TClassInfo& TPrintPreviewDialog::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPrintPreviewDialog>("TPrintPreviewDialog", &TCommonDialog::StaticClassInfo())
            .Creatable()
            .Event("OnPrint", &TPrintPreviewDialog::OnPrint)
            .Build();
    return info;
}
