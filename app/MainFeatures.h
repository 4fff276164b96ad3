#pragma once
// What a daily Linux editor adds to the main window beside its designed parts. The form
// description binds these by name, as it does the window's own (Main.h).

class TPrintDialog;
class TPrintPreviewDialog;
class TStatusBar;

// The components of the form these need, set by the form-description reader.
#define TMAINF_FEATURE_FIELDS(F)                                                                             \
    F(TMenuItem, RecentFiles1)                                                                               \
    F(TMenuItem, ClearRecent1)                                                                               \
    F(TStatusBar, StatusBar1)                                                                                \
    F(TPrintDialog, PrintDialog)                                                                             \
    F(TAction, FilePrint1)                                                                                   \
    F(TAction, FilePrintPreview1)                                                                            \
    F(TPrintPreviewDialog, PrintPreviewDialog)                                                               \
    F(TAction, ViewStatusBar1)                                                                               \
    F(TAction, SearchGoToLine1)

// Their handlers.
#define TMAINF_FEATURE_HANDLERS(M)                                                                           \
    M(ApplicationEvents1Idle, TObject* Sender)                                                               \
    /* File > Recent Files: the list read anew as it opens, an entry, Clear. */                              \
    M(RecentFiles1Click, TObject* Sender)                                                                    \
    M(RecentFileClick, TObject* Sender)                                                                      \
    M(ClearRecent1Click, TObject* Sender)                                                                    \
    /* File > Print and Print Preview. */                                                                    \
    M(FilePrint1Execute, TObject* Sender)                                                                    \
    M(FilePrintPreview1Execute, TObject* Sender)                                                             \
    M(FilePrintUpdate, TObject* Sender)                                                                      \
    M(PrintPreviewDialogPrint, TObject* Sender)                                                              \
    /* View > Status Bar. */                                                                                 \
    M(ViewStatusBar1Execute, TObject* Sender)                                                                \
    M(ViewStatusBar1Update, TObject* Sender)                                                                 \
    /* View > Zoom In, Zoom Out, Reset Zoom. */                                                              \
    M(ViewZoomExecute, TObject* Sender)                                                                      \
    /* Search > Go to Line. */                                                                               \
    M(SearchGoToLine1Execute, TObject* Sender)                                                               \
    M(SearchGoToLine1Update, TObject* Sender)
