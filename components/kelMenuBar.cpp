#include "components/kelMenuBar.h"

TKelMenuBar::TKelMenuBar(TComponent* AOwner) : TToolBar(AOwner) {
    SetFlat(true);
    SetColor(clMenu);
    SetAutoSize(true);
    SetShowCaptions(true);
    SetEdgeBorders({});
}

TKelMenuBar::~TKelMenuBar() {
    Destroying();
    // A bar that goes before its menu gives the menu back the handler it had.
    if (FMenu && FMenu->OnChange == TMenuChangeEvent(this, &TKelMenuBar::MenuChanged)) FMenu->OnChange = FOldMenuChange;
}

const TClassInfo& TKelMenuBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TKelMenuBar>("TKelMenuBar", &TToolBar::StaticClassInfo())
            .Creatable()
            .Ref<TMainMenu>("Menu", &TKelMenuBar::Menu, &TKelMenuBar::SetMenu)
            .Prop<TEdgeBorders>("EdgeBorders", &TKelMenuBar::EdgeBorders, &TKelMenuBar::SetEdgeBorders, TEdgeBorders{})
            .Prop<bool>("AutoHideMenu", &TKelMenuBar::AutoHideMenu, &TKelMenuBar::SetAutoHideMenu, true)
            .Build();
    return info;
}

void TKelMenuBar::SetMenu(TMainMenu* Value) {
    if (ComponentState().Contains(csLoading)) {
        FPendingMenu = Value;
        return;
    }
    if (Value == FMenu) return;
    if (FMenu) FMenu->OnChange = FOldMenuChange;
    FMenu = Value;
    if (Value) {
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
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading) || !FMenu) return;
    if (auto* form = dynamic_cast<TCustomForm*>(FMenu->Owner())) form->SetMenu(nullptr);
}

void TKelMenuBar::RebuildMenuBar() {
    if (!FMenu) {
        while (ButtonCount() > 0) delete Buttons(0);
        return;
    }
    const int n = FMenu->Items()->Count();
    while (ButtonCount() < n) {
        auto* button = new TToolButton(this);
        try {
            button->SetParent(this);
            button->SetAutoSize(true);
            button->SetGrouped(true);
        } catch (...) {
            delete button;
            throw;
        }
    }
    while (ButtonCount() > n) delete Buttons(0);
    for (int i = 0; i < n; ++i) Buttons(i)->SetMenuItem(FMenu->Items()->Items(i));
}

void TKelMenuBar::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) {
    RebuildMenuBar();
    if (FOldMenuChange) FOldMenuChange(Sender, Source, Rebuild);
}

void TKelMenuBar::Loaded() {
    TToolBar::Loaded();
    SetMenu(FPendingMenu);
}

void TKelMenuBar::Notification(TComponent* AComponent, TOperation Operation) {
    if (AComponent == FMenu && Operation == opRemove) SetMenu(nullptr);
    TToolBar::Notification(AComponent, Operation);
}

void TKelMenuBar::GetChildren(const TGetChildProc&, TComponent*) {}
