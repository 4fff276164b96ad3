// Opening files: the Open dialog, the command line and dropped files all write the path into
// OpenDialog's FileName and end in OpenFile, which takes it from nowhere else.
#include "app/DiskChanges.h"
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/Guard.h"
#include "platform/ShellExec.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

namespace {

// A first line that begins with ".LOG" in any ASCII letter case; it cannot hold a line break, so
// only the text's first four characters decide.
bool IsLogFile(QByteArrayView Start) {
    static constexpr char Mark[] = ".LOG";
    if (Start.size() < 4) return false;
    for (int i = 0; i < 4; ++i) {
        char c = Start[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != Mark[i]) return false;
    }
    return true;
}

// What became of the viewer's start, said to the user when it is not there.
void ReportViewerStart(TMainF& Form, TViewerStart Start) {
    switch (Start) {
    case vsStarted: return;
    case vsNoViewer:
        // Said as it is: there is nothing to launch, and the user can mend that.
        MessageBox(&Form,
                   TMainF::tr("There is no other program to read this file with.\nInstall a text viewer, "
                              "or make one the desktop's default program for text files."),
                   AppCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    case vsFailed:
        MessageBox(&Form, TMainF::tr("There was a failure in launching WordPad"), AppCaption,
                   MB_OK | MB_ICONEXCLAMATION);
        return;
    }
}

void OfferExternalViewer(TMainF& Form) {
    const int answer =
        MessageBox(&Form,
                   TMainF::tr("This file too large for Scribora to open.\nWould you like to use "
                              "WordPad to read this file?"),
                   AppCaption, MB_YESNO | MB_ICONINFORMATION);
    if (answer == IDYES) ReportViewerStart(Form, StartExternalViewer(Form.OpenDialog->FileName()));
    // Posted, not sent: a drop or a command line opens all its files first, and the window then
    // closes its usual way, asking about any modified document.
    if (Form.DocList.size() <= 1) PostMessage(&Form, WM_CLOSE);
}

bool OfferNewFile(TMainF& Form) {
    const int answer = MessageBox(&Form,
                                  TMainF::tr("Cannot find the %1 file.\nDo you want to create a new file?")
                                      .arg(DisplayFileName(Form.OpenDialog->FileName())),
                                  AppCaption, MB_YESNO | MB_ICONINFORMATION);
    if (answer != IDYES) {
        // The new tab is not modified, so it closes without a question.
        Form.FileClose1->Execute();
        return false;
    }
    // Not modified, so Save's update rule disables it and nothing is written: the empty document
    // stays tied to the path, and its first save creates the file there without asking for a name.
    Form.FileSave1->Execute();
    return true;
}

// What is there but cannot be read is said so, and the new tab goes again: offering to create it
// would let a save write over it.
void ReportUnreadable(TMainF& Form, const EFNotReadable& Failure) {
    MessageBox(&Form,
               TMainF::tr("Cannot read the %1 file.\n%2.")
                   .arg(DisplayFileName(Form.OpenDialog->FileName()), Failure.Reason()),
               AppCaption, MB_OK | MB_ICONERROR);
    // The new tab is not modified, so it closes without a question.
    Form.FileClose1->Execute();
}

void StampLogFile(TMainF& Form) {
    // Only the first four characters decide, so only they are read: the first line may be the
    // whole of a large text.
    TMemo::TTextReader start;
    if (!IsLogFile(Form.ActiveMemo()->ReadTextPiece(start, 8))) return;
    // An edit like any other: the document counts as modified afterwards.
    Form.ActiveMemo()->Lines()->Add("\r" + Form.ActiveMemo()->EncodeText(DateTimeToStr(Now())));
}

} // namespace

void TMainF::FileOpen1Execute(TObject*) {
    if (OpenDialog->Execute()) OpenFile();
}

void TMainF::OpenFile() {
    // A new, empty tab becomes the active one; it takes the next "Untitled" number.
    TDoc* doc = NewDocument();
    if (!doc) return;
    // The tab and the window carry the file's name whatever becomes of the load.
    doc->SetFileName(OpenDialog->FileName());
    SetCaptionFor(doc);
    doc->FileBacked = true;
    // Taken before the read: a write in between then shows as a change, never the other way.
    RememberDiskState(*doc);
    // The load, and only the load, is guarded: each kind of failure has its own answer.
    bool loaded = true;
    try {
        ActiveMemo()->Lines()->LoadFromFile(OpenDialog->FileName());
    } catch (const ETextTooLarge&) {
        // The empty tab that stays is not the file's text: a save must ask for a name rather
        // than write the empty text over the file.
        doc->FileBacked = false;
        OfferExternalViewer(*this);
        return;
    } catch (const EFNotReadable& e) {
        ReportUnreadable(*this, e);
        return;
    } catch (const EFOpenError&) {
        if (!OfferNewFile(*this)) return;
        loaded = false;
    } catch (...) {
        // Reported here rather than let through, so that a drop or the command line goes on with
        // its next file (and a failure during start-up does not end the program). Untied, as a
        // text too large is.
        doc->FileBacked = false;
        HandleCurrentException(this);
        return;
    }
    // Loaded: from now on the dialog opens where the file dialogs were last used.
    OpenDialog->SetInitialDir(QString());
    if (loaded) RememberRecentFile(doc->FileName);
    StampLogFile(*this);
}
