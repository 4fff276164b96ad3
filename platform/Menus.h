#pragma once
// Menus: a tree of items with captions, shortcuts, check marks and enabled states; a main menu
// that a menu bar shows, and pop-up menus.

#include "platform/ActnList.h"

class QMenu;
class QWidget;
class TMenu;
class TMenuItem;

using TMenuChangeEvent = TMethod<TObject*, TMenuItem*, bool>;

class TMenuItem : public TComponent {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr bool Checked = false;
        static constexpr bool Enabled = true;
        static constexpr int ImageIndex = -1;
        static constexpr TShortCut ShortCut = scNone;
        static constexpr bool Visible = true;
    };

    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    // More keys that choose the item, shown beside ShortCut.
    const TShortCutList& SecondaryShortCuts() const { return FSecondaryShortCuts; }
    void SetSecondaryShortCuts(const TShortCutList& Value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value) { FHint = Value; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    bool IsLine() const { return FCaption == QLatin1String("-"); }

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int Index) const { return FItems.at(Index); }
    TMenuItem* Parent() const { return FParent; }
    int IndexOf(const TMenuItem* Item) const;
    void Add(TMenuItem* Item);
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);
    void Remove(TMenuItem* Item);
    // The menu this item belongs to, found through its root.

    // Choosing the item: its action, or its OnClick handler.
    virtual void Click();

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    TNotifyEvent OnClick;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The items below go with the item, whoever owns them, as a control's controls do.
    void ForEachFreedWith(const TGetChildProc& Proc) const override;
    void DestroyComponents() override;
    // Any change of this item or of an item below it; the root tells its menu.
    void MenuChanged(bool Rebuild);

private:
    friend class TMenu;
    void ActionChange(TBasicAction* Sender);
    void SubItemChanged(TMenuItem* Source, bool Rebuild);
    QString FCaption;
    TShortCut FShortCut = TDefault::ShortCut;
    TShortCutList FSecondaryShortCuts;
    bool FChecked = TDefault::Checked;
    bool FEnabled = TDefault::Enabled;
    bool FVisible = TDefault::Visible;
    QString FHint;
    int FImageIndex = TDefault::ImageIndex;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // set on a menu's root item
    std::unique_ptr<TActionLink> FActionLink;
};

class TMenu : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems.get(); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value) { FImages = Value; }
    TMenuItem* FindItem(TShortCut ShortCut) const;
    // A main-menu item's own shortcut acts as choosing it from its menu: the OnClick of each
    // menu above it runs, outermost first, then the item runs if it and every menu above it
    // are enabled. True when the shortcut belongs to an item of this menu.
    bool IsShortCut(TShortCut ShortCut);
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // Raised for a change of any item at any depth (caption, shortcut, enabled state,
    // visibility, picture, items added or removed; not a check mark alone); Rebuild when the
    // menu's shape changed. Silent while the menu is read, and raised once when it is loaded.
    TMenuChangeEvent OnChange;

    // Builds a Qt menu of Parent's sub-items. Opening a submenu runs its item's OnClick first,
    // choosing an entry runs the item's Click; the Qt menu deletes itself once closed.
    static QMenu* CreateQtMenu(TMenuItem* Parent, QWidget* ParentWidget);

protected:
    friend class TMenuItem;
    virtual void MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild);
    void Loaded() override;

private:
    std::unique_ptr<TMenuItem> FItems;
    TCustomImageList* FImages = nullptr;
};

class TMainMenu : public TMenu {
    DECLARE_CLASSINFO
public:
    explicit TMainMenu(TComponent* AOwner);
};

class TPopupMenu : public TMenu {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr bool AutoPopup = true;
    };

    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // Runs OnPopup, then shows the items at the screen point (X, Y); it does not wait.
    virtual void Popup(int X, int Y);
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // The Qt menu on screen while the menu is open, else null.
    QMenu* ShownMenu() const;

    TNotifyEvent OnPopup;

protected:
    virtual void DoPopup(TObject* Sender);

private:
    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = TDefault::AutoPopup;
    class QPointerHolder;
    std::unique_ptr<QPointerHolder> FShown;
};
