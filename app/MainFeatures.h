#pragma once
// What a daily Linux editor adds to the main window beside its designed parts. The form
// description binds these by name, as it does the window's own (Main.h).

// The components of the form these need, set by the form-description reader.
#define TMAINF_FEATURE_FIELDS(F) F(TAction, SearchGoToLine1)

// Their handlers.
#define TMAINF_FEATURE_HANDLERS(M)                                                                           \
    /* View > Zoom In, Zoom Out, Reset Zoom. */                                                              \
    M(ViewZoomExecute, TObject* Sender)                                                                      \
    /* Search > Go to Line. */                                                                               \
    M(SearchGoToLine1Execute, TObject* Sender)                                                               \
    M(SearchGoToLine1Update, TObject* Sender)
