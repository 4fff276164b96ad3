#pragma once
// A tool bar that shows the top-level items of a main menu as flat captioned buttons, so that
// the menu can sit in a band of a cool bar; pressing a button drops its items down.

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ToolBar.h"

class TKelMenuBar : public TToolBar {
    DECLARE_CLASSINFO
public:
    explicit TKelMenuBar(TComponent* AOwner);
    ~TKelMenuBar() override;

    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    bool AutoHideMenu() const { return FAutoHideMenu; }
    void SetAutoHideMenu(bool Value);

    virtual void HideMenu();
    virtual void RebuildMenuBar();
    void MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild);

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

private:
    bool FAutoHideMenu = true;
    TMenuChangeEvent FOldMenuChange;
    TMainMenu* FMenu = nullptr;
    TMainMenu* FPendingMenu = nullptr;
};
