// The status bar (View > Status Bar, shown unless the user hides it): where the caret is, how
// much is selected, how the document is saved, and whether it is modified. Kept up to date when
// the program falls idle, from what the memo answers at once (its line index and character
// index), so that a keystroke in a document of any size costs it a few look-ups.
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/StatusBar.h"
#include "platform/StdCtrls.h"

namespace {
// The panels, left to right.
enum TPanel { spCaret, spSelection, spEncoding, spLineBreaks, spModified };

// The selection's length in characters, a line break counting one: the memo counts CR LF two.
qsizetype SelectedCharacters(const TMemo& Memo) {
    const qsizetype start = Memo.SelStart(), length = Memo.SelLength();
    if (length == 0) return 0;
    return length - (Memo.LineFromChar(start + length) - Memo.LineFromChar(start));
}
} // namespace

void TMainF::UpdateStatusBar() {
    if (!StatusBar1->Visible()) return;
    const TMemo* active = ActiveMemo();
    TStatusPanels* panels = StatusBar1->Panels();
    if (!active) {
        for (int i = 0; i < panels->Count(); ++i)
            panels->Items(i)->SetText(QString());
        return;
    }
    const TMemo& memo = *active;
    const QPoint caret = memo.CaretPos();
    panels->Items(spCaret)->SetText(
        tr("Line %1, Column %2").arg(QString::number(caret.y() + 1), QString::number(caret.x() + 1)));
    const qsizetype selected = SelectedCharacters(memo);
    panels->Items(spSelection)->SetText(selected ? tr("%1 selected").arg(selected) : QString());
    panels->Items(spEncoding)->SetText(QLatin1String(TextFormat::EncodingName(memo.Lines()->Encoding())));
    panels->Items(spLineBreaks)
        ->SetText(memo.Lines()->LineBreak() == lbLf ? QStringLiteral("LF") : QStringLiteral("CR LF"));
    panels->Items(spModified)->SetText(memo.Modified() ? tr("Modified") : QString());
}

void TMainF::ViewStatusBar1Execute(TObject*) {
    StatusBar1->SetVisible(!StatusBar1->Visible());
    UpdateStatusBar();
}

void TMainF::ViewStatusBar1Update(TObject*) { ViewStatusBar1->SetChecked(StatusBar1->Visible()); }
