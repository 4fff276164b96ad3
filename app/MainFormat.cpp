// How the active document is saved: the File menu's Encoding and Line Breaks submenus. Choosing
// an encoding converts the text to it (asking first when a code page lacks some of its
// characters) and counts as a change, as the saved file will differ; reopening reads the file
// again in the encoding chosen, for a file whose detection the user disagrees with. The actions'
// update handlers keep the check marks on the active document's choice.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/FileStamp.h"
#include "platform/StdCtrls.h"

#include <algorithm>
#include <climits>

namespace {

// The encoding actions' Tag: the encoding's number in TTextEncoding (0 Windows-1251, 1 UTF-8,
// 2 KOI8-R, ...), plus WithMark for the form of UTF-8 that begins with its byte-order mark. UTF-16
// is written with its mark once chosen; a UTF-16 file read without one keeps none.
constexpr int WithMark = 0x100;

struct TSaveForm {
    TTextEncoding Encoding = teAnsi;
    bool Mark = false;
};

int TagOf(TObject* Sender) {
    auto* component = dynamic_cast<TComponent*>(Sender);
    return component ? component->Tag() : 0;
}

TTextEncoding EncodingOfTag(int Tag) {
    const int number = Tag & ~WithMark;
    return number >= 0 && number <= int(teUtf16Be) ? static_cast<TTextEncoding>(number) : teAnsi;
}

TSaveForm SaveFormOf(TObject* Sender) {
    const int tag = TagOf(Sender);
    const TTextEncoding encoding = EncodingOfTag(tag);
    return {encoding, (tag & WithMark) != 0 || TextFormat::IsUtf16(encoding)};
}

// Whether the memo is saved in that form: UTF-8 comes with and without its mark, the other
// encodings in one form each.
bool IsSavedAs(const TMemo& Memo, TSaveForm Form) {
    return Memo.Lines()->Encoding() == Form.Encoding &&
           (Form.Encoding != teUtf8 || Memo.Lines()->WriteBOM() == Form.Mark);
}

TTextLineBreak LineBreakOf(TObject* Sender) { return TagOf(Sender) == 1 ? lbLf : lbCrLf; }

void SetActionState(TObject* Sender, bool Enabled, bool Checked) {
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) {
        action->SetEnabled(Enabled);
        action->SetChecked(Checked);
    }
}

QString TabCaption(const TMainF& Form) { return Form.PageControl1->ActivePage()->Caption(); }

// Whether the user accepts losing the characters that the code page lacks; nothing is asked when
// there are none.
bool MayLoseCharacters(TMainF& Form, TMemo& Memo, TTextEncoding Encoding) {
    const qsizetype lacking = Memo.CharactersNotIn(Encoding);
    if (lacking == 0) return true;
    const QString name = QLatin1String(TextFormat::EncodingName(Encoding));
    const QString text =
        lacking == 1
            ? TMainF::tr("The text in the %1 file holds 1 character that %2 does not have; it will become "
                         "\"?\".\nDo you want to save it in %2?")
            : TMainF::tr("The text in the %1 file holds %n characters that %2 does not have; they will "
                         "become \"?\".\nDo you want to save it in %2?",
                         nullptr, int(std::min<qsizetype>(lacking, INT_MAX)));
    return MessageBox(&Form, text.arg(TabCaption(Form), name), AppCaption, MB_YESNO | MB_ICONEXCLAMATION) ==
           IDYES;
}

// Whether the user gives up the document's changes for the file's text read anew.
bool MayLoseChanges(TMainF& Form, TTextEncoding Encoding) {
    return MessageBox(&Form,
                      TMainF::tr("The text in the %1 file has changed.\nDo you want to lose the changes and "
                                 "reopen it as %2?")
                          .arg(TabCaption(Form), QLatin1String(TextFormat::EncodingName(Encoding))),
                      AppCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

} // namespace

void TMainF::EncodingUpdate(TObject* Sender) {
    SetActionState(Sender, ActiveMemo() != nullptr,
                   ActiveMemo() && IsSavedAs(*ActiveMemo(), SaveFormOf(Sender)));
}

void TMainF::EncodingExecute(TObject* Sender) {
    TMemo* memo = ActiveMemo();
    const TSaveForm form = SaveFormOf(Sender);
    if (!memo || IsSavedAs(*memo, form)) return;
    if (!MayLoseCharacters(*this, *memo, form.Encoding)) return;
    memo->Lines()->SetEncoding(form.Encoding);
    memo->Lines()->SetWriteBOM(form.Mark);
    memo->SetModified(true);
}

void TMainF::ReopenUpdate(TObject* Sender) {
    const TDoc* doc = ActiveDoc();
    SetActionState(Sender,
                   ActiveMemo() && doc && doc->FileBacked &&
                       ActiveMemo()->Lines()->Encoding() != EncodingOfTag(TagOf(Sender)),
                   false);
}

void TMainF::ReopenExecute(TObject* Sender) {
    TDoc* doc = ActiveDoc();
    TMemo* memo = ActiveMemo();
    if (!doc || !memo) return;
    const TTextEncoding encoding = EncodingOfTag(TagOf(Sender));
    // The text read anew is all the file's: what was typed goes only when the user says so.
    if (memo->Modified() && !MayLoseChanges(*this, encoding)) return;
    // Taken before the read, as on opening; a read that fails leaves text and stamp as they were.
    const TFileStamp stamp = GetFileStamp(doc->FileName);
    memo->Lines()->LoadFromFile(doc->FileName, encoding);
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
