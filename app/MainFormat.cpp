// How the active document is saved: the File menu's Encoding and Line Breaks submenus. Choosing
// one keeps the document's characters and counts as a change, as the saved file will differ;
// reopening reads an unmodified file again in the other encoding, for a file whose detection the
// user disagrees with. The actions' update handlers keep the check marks on the active
// document's choice.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileStamp.h"
#include "platform/StdCtrls.h"

namespace {

// The actions' Tag: 0 for Windows-1251 and CR LF, 1 for UTF-8 and LF.
TTextEncoding EncodingOf(TObject* Sender) {
    auto* action = dynamic_cast<TComponent*>(Sender);
    return action && action->Tag() == 1 ? teUtf8 : teAnsi;
}

TTextLineBreak LineBreakOf(TObject* Sender) {
    auto* action = dynamic_cast<TComponent*>(Sender);
    return action && action->Tag() == 1 ? lbLf : lbCrLf;
}

void SetActionState(TObject* Sender, bool Enabled, bool Checked) {
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) {
        action->SetEnabled(Enabled);
        action->SetChecked(Checked);
    }
}

// Whether the user accepts losing the characters that Windows-1251 lacks; nothing is asked when
// there are none.
bool MayLoseCharacters(TMainF& Form, TMemo& Memo) {
    const qsizetype lacking = Memo.CharactersNotInAnsi();
    if (lacking == 0) return true;
    const QString count =
        lacking == 1 ? QStringLiteral("1 character that Windows-1251 does not have; it")
                     : QStringLiteral("%1 characters that Windows-1251 does not have; they").arg(lacking);
    return MessageBox(&Form,
                      QStringLiteral("The text in the ") + Form.PageControl1->ActivePage()->Caption() +
                          QStringLiteral(" file holds ") + count +
                          QStringLiteral(" will become \"?\".\nDo you want to save it in Windows-1251?"),
                      AppCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

} // namespace

void TMainF::EncodingUpdate(TObject* Sender) {
    SetActionState(Sender, ActiveMemo() != nullptr,
                   ActiveMemo() && ActiveMemo()->Lines()->Encoding() == EncodingOf(Sender));
}

void TMainF::EncodingExecute(TObject* Sender) {
    TMemo* memo = ActiveMemo();
    const TTextEncoding encoding = EncodingOf(Sender);
    if (!memo || memo->Lines()->Encoding() == encoding) return;
    if (encoding == teAnsi && !MayLoseCharacters(*this, *memo)) return;
    memo->Lines()->SetEncoding(encoding);
    memo->SetModified(true);
}

void TMainF::ReopenUpdate(TObject* Sender) {
    const TDoc* doc = ActiveDoc();
    // Only a text that is all the file's, so nothing typed is lost to the reading.
    SetActionState(Sender,
                   ActiveMemo() && doc && doc->FileBacked && !ActiveMemo()->Modified() &&
                       ActiveMemo()->Lines()->Encoding() != EncodingOf(Sender),
                   false);
}

void TMainF::ReopenExecute(TObject* Sender) {
    TDoc* doc = ActiveDoc();
    if (!doc || !ActiveMemo()) return;
    // Taken before the read, as on opening; a read that fails leaves text and stamp as they were.
    const TFileStamp stamp = GetFileStamp(doc->FileName);
    ActiveMemo()->Lines()->LoadFromFile(doc->FileName, EncodingOf(Sender));
    doc->DiskStamp = stamp;
}

void TMainF::LineBreakUpdate(TObject* Sender) {
    SetActionState(Sender, ActiveMemo() != nullptr,
                   ActiveMemo() && ActiveMemo()->Lines()->LineBreak() == LineBreakOf(Sender));
}

void TMainF::LineBreakExecute(TObject* Sender) {
    TMemo* memo = ActiveMemo();
    const TTextLineBreak lineBreak = LineBreakOf(Sender);
    if (!memo || memo->Lines()->LineBreak() == lineBreak) return;
    memo->Lines()->SetLineBreak(lineBreak);
    memo->SetModified(true);
}
