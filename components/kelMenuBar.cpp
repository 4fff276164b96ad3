#include "components/kelMenuBar.h"
#include "platform/CommCtrl.h"
#include "platform/SysParams.h"

namespace {
bool Designing(const TComponent* C) { return C->ComponentState().Contains(csDesigning); }
} // namespace

TKelMenuBar::TKelMenuBar(TComponent* AOwner) : TToolBar(AOwner) {
    SetFlat(true);
    SetColor(clMenu);
    SetAutoSize(true);
    SetShowCaptions(true);
    SetEdgeBorders(TDefault::EdgeBorders);
    // No control may be dropped into the bar; csMenuEvents brings it the form's keyboard menu.
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csMenuEvents});
}

TKelMenuBar::~TKelMenuBar() {
    // A bar that goes before its form or its menu undoes its hooks where it still can: a party
    // that chained over the form's procedure after the bar keeps calling what it saved.
    RestoreWndProc();
    if (FMenu && FMenu->OnChange == TMenuChangeEvent(this, &TKelMenuBar::MenuChanged))
        FMenu->OnChange = FOldMenuChange;
}

const TClassInfo& TKelMenuBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TKelMenuBar>("TKelMenuBar", &TToolBar::StaticClassInfo())
            .Creatable()
            .Ref<TMainMenu>("Menu", &TKelMenuBar::Menu, &TKelMenuBar::SetMenu)
            .Prop<TEdgeBorders>("EdgeBorders", &TKelMenuBar::EdgeBorders, &TKelMenuBar::SetEdgeBorders,
                                TDefault::EdgeBorders)
            .Prop<bool>("AutoHideMenu", &TKelMenuBar::AutoHideMenu, &TKelMenuBar::SetAutoHideMenu,
                        TDefault::AutoHideMenu)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TKelMenuBar, TToolBar)
    MESSAGE_HANDLER(CM_WININICHANGE, SysFontChanged)
    MESSAGE_HANDLER(CN_NOTIFY, CustomDrawNotify)
END_MESSAGE_MAP

void TKelMenuBar::SetMenu(TMainMenu* Value) {
    if (ComponentState().Contains(csLoading)) {
        // References are resolved only once the whole description is read.
        FPendingMenu = Value;
        return;
    }
    if (Value == FMenu) return;
    if (FMenu) {
        // A menu on its way out has no handler left to give back.
        if (!FMenu->ComponentState().Contains(csDestroying)) FMenu->OnChange = FOldMenuChange;
        FMenu->RemoveFreeNotification(this);
    }
    FMenu = Value;
    if (Value) {
        // Told of the menu's end whoever owns it.
        Value->FreeNotification(this);
        FOldMenuChange = Value->OnChange;
        Value->OnChange = TMenuChangeEvent(this, &TKelMenuBar::MenuChanged);
    }
    RebuildMenuBar();
    if (FAutoHideMenu) HideMenu();
}

void TKelMenuBar::SetAutoHideMenu(bool Value) {
    if (Value == FAutoHideMenu) return;
    FAutoHideMenu = Value;
    if (Value) HideMenu();
}

void TKelMenuBar::HideMenu() {
    if (Designing(this) || ComponentState().Contains(csLoading) || !FMenu) return;
    // The form that owns the menu loses its native menu bar, not necessarily the bar's form.
    if (auto* form = dynamic_cast<TCustomForm*>(FMenu->Owner())) form->SetMenu(nullptr);
}

void TKelMenuBar::RebuildMenuBar() {
    if (!FMenu) {
        while (ButtonCount() > 0)
            delete Buttons(0);
        return;
    }
    const int n = FMenu->Items()->Count();
    while (ButtonCount() < n) {
        auto* button = new TToolButton(this);
        try {
            button->SetParent(this);
            button->SetAutoSize(true);
            // The drop-down moves only between Grouped buttons.
            button->SetGrouped(true);
        } catch (...) {
            delete button;
            throw;
        }
    }
    // Surplus buttons go from the front; every button is bound again below.
    while (ButtonCount() > n)
        delete Buttons(0);
    for (int i = 0; i < n; ++i)
        Buttons(i)->SetMenuItem(FMenu->Items()->Items(i));
}

void TKelMenuBar::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) {
    RebuildMenuBar();
    if (FOldMenuChange) FOldMenuChange(Sender, Source, Rebuild);
}

void TKelMenuBar::ApplySysMenuFont() {
    NONCLIENTMETRICS metrics;
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // A font of the bar's own no longer follows its parent's, as with any explicitly set font.
    SetParentFont(false);
    Font()->SetHandle(CreateFontIndirect(metrics.lfMenuFont));
    Font()->SetColor(FParentForm && !FParentForm->Active() ? clGrayText : clMenuText);
    SetColor(clMenu);
}

void TKelMenuBar::SysFontChanged(TMessage& Message) {
    if (Message.WParam == SPI_SETNONCLIENTMETRICS) ApplySysMenuFont();
    TToolBar::Dispatch(Message);
}

void TKelMenuBar::CustomDrawNotify(TMessage& Message) {
    const auto* header = reinterpret_cast<const NMHDR*>(Message.LParam);
    if (header && header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<NMTBCUSTOMDRAW*>(Message.LParam);
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
            Message.Result = CDRF_NOTIFYITEMDRAW;
            return;
        }
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            // Captions in the bar's font colour, menu text or grey, not the buttons' own.
            draw->clrText = COLORREF(ColorToRGB(Font()->Color()));
            Message.Result = CDRF_NEWFONT;
            return;
        }
    }
    TToolBar::Dispatch(Message);
}

void TKelMenuBar::SubClassParentForm() {
    if (Designing(this)) return;
    RestoreWndProc();
    // Still hooked: another party chained over the bar, and hooking again would close the chain
    // into a loop. The bar stays where it is in that chain.
    if (FParentForm) return;
    TWinControl* p = Parent();
    while (p && !dynamic_cast<TCustomForm*>(p))
        p = p->Parent();
    if (!p) return;
    FParentForm = static_cast<TCustomForm*>(p);
    FOldFormWndProc = FParentForm->WindowProc;
    FParentForm->WindowProc = TWndMethod(this, &TKelMenuBar::NewFormWndProc);
}

void TKelMenuBar::RestoreWndProc() {
    if (Designing(this) || !FOldFormWndProc || !FParentForm) return;
    // Only the top of the chain can be taken out; below another party's hook the bar stays.
    if (!(FParentForm->WindowProc == TWndMethod(this, &TKelMenuBar::NewFormWndProc))) return;
    FParentForm->WindowProc = FOldFormWndProc;
    FOldFormWndProc = nullptr;
    FParentForm = nullptr;
}

void TKelMenuBar::NewFormWndProc(TMessage& Message) {
    TWndMethod next = FOldFormWndProc;
    if (Message.Msg == WM_DESTROY)
        RestoreWndProc();
    else if (Message.Msg == WM_NCACTIVATE)
        Font()->SetColor(Message.WParam == WA_ACTIVE ? clMenuText : clGrayText);
    // The bar never consumes a form message.
    if (next) next(Message);
}

void TKelMenuBar::SetParent(TWinControl* AParent) {
    // The hook follows the form the bar lives on, loading included.
    RestoreWndProc();
    TToolBar::SetParent(AParent);
    SubClassParentForm();
}

void TKelMenuBar::Loaded() {
    TToolBar::Loaded();
    ApplySysMenuFont();
    SetMenu(FPendingMenu);
    SubClassParentForm();
}

void TKelMenuBar::Notification(TComponent* AComponent, TOperation Operation) {
    if (AComponent == FMenu && Operation == opRemove) SetMenu(nullptr);
    TToolBar::Notification(AComponent, Operation);
}

// The buttons are made from the menu after every load; none is ever written.
void TKelMenuBar::GetChildren(const TGetChildProc&, TComponent*) {}
