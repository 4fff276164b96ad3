// Search > Go to Line... (Ctrl+G): the caret to the start of the line chosen, scrolled into view.
#include "app/GoToLine.h"
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/StdCtrls.h"

#include <memory>

void TMainF::SearchGoToLine1Update(TObject*) { SearchGoToLine1->SetEnabled(ActiveMemo() != nullptr); }

void TMainF::SearchGoToLine1Execute(TObject*) {
    TMemo* memo = ActiveMemo();
    if (!memo) return;
    const auto box = std::make_unique<TGoToLineF>(this);
    box->SetLines(memo->Lines()->Count(), memo->CaretPos().y() + 1);
    box->PlaceOver(*this);
    if (box->ShowModal() != mrOk || box->Line() == 0) return;
    memo->SetCaretPos(QPoint(0, int(box->Line() - 1)));
    memo->ScrollCaret();
    memo->SetFocus();
}
