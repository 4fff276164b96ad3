#pragma once
// Printing (the class library's Printers unit, and its print dialog): the printer a document goes
// to, Qt's print dialog that chooses it and its preview, and a memo printed through the edit
// engine's own printer, in its font and wrapped as it is shown, with the document's name and the
// page number at the head of each page.

#include "platform/Dialogs.h"

#include <memory>

class MemoPrinter;
class TMemo;

enum class TPrintRange { prAllPages, prSelection, prPageNums };
using enum TPrintRange;

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Qt's printer, made on first use: the print support is loaded when the user first prints,
    // not at every start.
    MemoPrinter* Handle() const;
    // The document's name, for the print queue and a PDF's title.
    QString Title() const;
    void SetTitle(const QString& Value);
    // What the print dialog chose to print.
    TPrintRange PrintRange() const;
    void SetPrintRange(TPrintRange Value);
    // A PDF file to print into instead of a printer; empty for a printer.
    QString OutputFileName() const;
    void SetOutputFileName(const QString& Value);

private:
    mutable std::unique_ptr<MemoPrinter> FHandle;
};

struct TMemoPrintJob {
    QString Header;             // the document's name at the head of each page
    bool SelectionOnly = false; // the selected text alone
};

// Prints the memo's text on the printer; false when the printer could not take it (a PDF that
// cannot be written, a printer gone).
bool PrintMemo(TPrinter& Printer, TMemo& Memo, const TMemoPrintJob& Job);

enum class TPrintDialogOption {
    poPrintToFile,
    poPageNums,
    poSelection,
    poWarning,
    poHelp,
    poDisablePrintToFile
};
using enum TPrintDialogOption;
using TPrintDialogOptions = TSet<TPrintDialogOption>;
DECLARE_ENUM_NAMES(TPrintDialogOption, "poPrintToFile", "poPageNums", "poSelection", "poWarning", "poHelp",
                   "poDisablePrintToFile")

// The print dialog: the printer, the pages, the selection alone when poSelection offers it.
class TPrintDialog : public TCommonDialog {
    DECLARE_CLASSINFO
public:
    explicit TPrintDialog(TComponent* AOwner);
    ~TPrintDialog() override;

    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions Value) { FOptions = Value; }
    TPrintRange PrintRange() const { return FPrinter->PrintRange(); }
    TPrinter* Printer() const { return FPrinter.get(); }

private:
    TPrintDialogOptions FOptions{poPageNums};
    std::unique_ptr<TPrinter> FPrinter;
};

// Qt's print preview: the pages as they will print, drawn by OnPrint on the dialog's Printer;
// printing from the preview draws them once more, on the printer then chosen.
class TPrintPreviewDialog : public TCommonDialog {
    DECLARE_CLASSINFO
public:
    explicit TPrintPreviewDialog(TComponent* AOwner);
    ~TPrintPreviewDialog() override;

    TPrinter* Printer() const { return FPrinter.get(); }

    TNotifyEvent OnPrint;

private:
    std::unique_ptr<TPrinter> FPrinter;
};
