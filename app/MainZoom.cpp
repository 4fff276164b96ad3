// View > Zoom In, Zoom Out and Reset Zoom (Ctrl++ or Ctrl+=, Ctrl+-, Ctrl+0), and Ctrl with the
// mouse wheel: one zoom for every tab, points added on screen to the editor font, which itself
// stays as chosen and stored.
#include "app/Doc.h"
#include "app/Main.h"
#include "platform/StdCtrls.h"

#include <algorithm>

namespace {
// As far as the edit engine zooms.
constexpr int SmallestScale = -10, LargestScale = 20;
} // namespace

void TMainF::SetViewScale(int Value) {
    FViewScale = std::clamp(Value, SmallestScale, LargestScale);
    for (TDoc* doc : DocList)
        doc->Memo->SetZoom(FViewScale);
}

void TMainF::ApplyViewScale(TMemo* Memo) {
    Memo->SetZoom(FViewScale);
    Memo->OnZoom = TNotifyEvent(this, &TMainF::MemoZoomed);
}

void TMainF::MemoZoomed(TObject* Sender) {
    if (auto* memo = dynamic_cast<TMemo*>(Sender)) SetViewScale(memo->Zoom());
}

// The actions' Tag: 1 zooms in, 2 out, 0 resets.
void TMainF::ViewZoomExecute(TObject* Sender) {
    auto* action = dynamic_cast<TComponent*>(Sender);
    const int tag = action ? action->Tag() : 0;
    SetViewScale(tag == 1 ? FViewScale + 1 : tag == 2 ? FViewScale - 1 : 0);
}
