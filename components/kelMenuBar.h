#pragma once
// A tool bar that shows the top-level items of a main menu as flat captioned buttons, so that
// the menu can sit in a band of a cool bar; pressing a button drops its items down. It keeps
// the buttons in step with the menu, draws them in the system's menu font, grey while its form
// is inactive, and can take the native menu bar away from the form that owns the menu.

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ToolBar.h"

class TKelMenuBar : public TToolBar {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The stored defaults of what the bar publishes anew, each written once: the constructor
    // and the fields start there and the writer leaves a property at its default out.
    struct TDefault : TToolBar::TDefault {
        static constexpr TEdgeBorders EdgeBorders = TEdgeBorders{};
        static constexpr bool AutoHideMenu = true;
    };

    explicit TKelMenuBar(TComponent* AOwner);
    ~TKelMenuBar() override;

    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* Value);
    bool AutoHideMenu() const { return FAutoHideMenu; }
    void SetAutoHideMenu(bool Value);

    virtual void HideMenu();
    virtual void SubClassParentForm();
    virtual void RestoreWndProc();
    virtual void RebuildMenuBar();
    void MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild);

    void SetParent(TWinControl* AParent) override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    void ApplySysMenuFont();
    void SysFontChanged(TMessage& Message);
    void CustomDrawNotify(TMessage& Message);
    void NewFormWndProc(TMessage& Message);

private:
    bool FAutoHideMenu = TDefault::AutoHideMenu;
    TMenuChangeEvent FOldMenuChange;
    TMainMenu* FMenu = nullptr;
    TMainMenu* FPendingMenu = nullptr; // a Menu read from a form description, taken up in Loaded
    TWndMethod FOldFormWndProc;
    TCustomForm* FParentForm = nullptr;
};
