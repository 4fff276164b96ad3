// Undo, Delete, Select All and the date and time insertions. They act on the active document's
// memo wherever the focus is; Cut, Copy and Paste are the standard edit actions instead, which
// follow the focus.
#include "app/Main.h"
#include "platform/ActnList.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

#include <array>

namespace {
// Indexed by the Tag of the Insert Time/Date items: short date and long time, short date,
// long date, short time, long time.
const std::array<QString, 5> DateTimeFormats = {
    QStringLiteral("c"), QStringLiteral("ddddd"), QStringLiteral("dddddd"),
    QStringLiteral("t"), QStringLiteral("tt"),
};

void SetActionEnabled(TObject* Sender, bool Enabled) {
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) action->SetEnabled(Enabled);
}
} // namespace

void TMainF::EditUndo1Execute(TObject*) {
    if (ActiveMemo()) ActiveMemo()->Perform(EM_UNDO, 0, 0);
}

void TMainF::EditUndo1Update(TObject* Sender) {
    SetActionEnabled(Sender, ActiveMemo() && ActiveMemo()->Perform(EM_CANUNDO, 0, 0) != 0);
}

void TMainF::EditDelete1Execute(TObject*) {
    if (ActiveMemo()) ActiveMemo()->ClearSelection();
}

void TMainF::EditDelete1Update(TObject* Sender) {
    SetActionEnabled(Sender, ActiveMemo() && ActiveMemo()->SelLength() > 0);
}

void TMainF::EditSelAll1Execute(TObject*) {
    if (ActiveMemo()) ActiveMemo()->SelectAll();
}

void TMainF::EditSelAll1Update(TObject* Sender) { SetActionEnabled(Sender, ActiveMemo() != nullptr); }

void TMainF::DateTimeClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!ActiveMemo() || !item || item->Tag() < 0 || item->Tag() >= int(DateTimeFormats.size())) return;
    // The current local date and time.
    const TDateTime moment = Now();
    // In the form the item stands for, by the user's regional formats.
    const QString text = FormatDateTime(DateTimeFormats[std::size_t(item->Tag())], moment);
    // In place of the selection, with nothing added around it.
    ActiveMemo()->SetSelText(ActiveMemo()->EncodeText(text));
}
