#pragma once
// Tool bars and their buttons.

#include "platform/Controls.h"

class TCustomImageList;
class TMenuItem;
class TPopupMenu;
class TToolBar;
class MenuTracker;
class QPainter;
class QStyleOption;

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
using enum TToolButtonStyle;
DECLARE_ENUM_NAMES(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider")

enum class TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
using enum TEdgeBorder;
using TEdgeBorders = TSet<TEdgeBorder>;
DECLARE_ENUM_NAMES(TEdgeBorder, "ebLeft", "ebTop", "ebRight", "ebBottom")

class TToolButton : public TControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TControl::TDefault {
        static constexpr TToolButtonStyle Style = tbsButton;
        static constexpr int ImageIndex = -1;
        static constexpr bool Down = false;
        static constexpr bool Grouped = false;
    };

    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;

    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* Value);
    TMenuItem* MenuItem() const { return FMenuItem; }
    // Binds the button to a menu item: it takes the item's action, caption, check mark (as
    // Down), enabled state, hint, picture and visibility.
    void SetMenuItem(TMenuItem* Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool Grouped() const { return FGrouped; }
    void SetGrouped(bool Value) { FGrouped = Value; }
    void SetAutoSize(bool Value) override;
    TToolBar* ToolBar() const;
    int Index() const;

    // A button bound to a menu item drops the item's sub-items down under itself (after the
    // item's own OnClick); any other runs its action, OnClick or drop-down menu.
    void Click() override;
    void SetParent(TWinControl* AParent) override;
    // The menu tracking's look: hot (highlighted) and pressed (its drop-down is open).
    void SetTrackingLook(bool Hot, bool Pressed);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ActionChange(TBasicAction* Sender, bool CheckDefaults) override;
    void TextChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    QSize AutoSizeExtent() const override;

private:
    friend class TToolBar;
    void UpdateLook();
    TToolButtonStyle FStyle = TDefault::Style;
    int FImageIndex = TDefault::ImageIndex;
    TPopupMenu* FDropdownMenu = nullptr;
    TMenuItem* FMenuItem = nullptr;
    bool FDown = TDefault::Down;
    bool FGrouped = TDefault::Grouped;
    bool FTrackHot = false;
    bool FTrackPressed = false;
};

class TToolBar : public TWinControl {
    DECLARE_CLASSINFO
    DECLARE_MESSAGE_MAP
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr int ButtonHeight = 22;
        static constexpr int ButtonWidth = 23;
        static constexpr bool Flat = false;
        static constexpr bool ShowCaptions = false;
        static constexpr TEdgeBorders EdgeBorders = TEdgeBorders{ebTop};
    };

    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;

    int ButtonCount() const { return int(FButtons.size()); }
    TToolButton* Buttons(int Index) const { return FButtons.at(Index); }
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int Value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool Value);
    TEdgeBorders EdgeBorders() const { return FEdgeBorders; }
    void SetEdgeBorders(TEdgeBorders Value) { FEdgeBorders = Value; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TCustomImageList* Value);

    // Places the buttons left to right and, with AutoSize, fits the bar around them.
    void AlignControls() override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // Menu buttons: those bound to a menu item. The bar is a menu bar when it shows captions
    // and every button is one; then Alt, F10 and Alt with an access letter reach it as the
    // form's keyboard menu.
    bool IsMenuBar() const;
    // The next (or previous) visible, enabled, Grouped button after From, wrapping around at
    // the ends; From null starts before the first (or after the last). Null when there is none.
    TToolButton* NextGroupedButton(TToolButton* From, bool Forward) const;
    // The visible, enabled menu button whose caption has Key as its access letter, or null.
    TToolButton* FindAccelButton(QChar Key) const;
    // The drop-down of a menu button: its item's OnClick, then the item's sub-items under it,
    // tracked as a menu bar tracks them. ByKeyboard selects the first entry.
    void DropDownButton(TToolButton* Button, bool ByKeyboard);
    // The button whose drop-down is open, or the highlighted one in keyboard menu mode; else null.
    TToolButton* TrackedButton() const;
    void EndMenuTracking();
    // Whether the bar's colour is dark: its pictures are then those drawn for a dark bar.
    bool DarkBack() const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ControlsChanged() override;
    QSize AutoSizeExtent() const override;
    void Loaded() override;
    void WMSysCommand(TMessage& Message);
    void CMSysColorChange(TMessage& Message);

private:
    friend class TToolButton;
    MenuTracker* Tracker();
    // The custom-draw questions for one button about to be painted, through CN_NOTIFY; false
    // when the answer is to skip the default drawing.
    bool CustomDrawButton(TToolButton* Button, QPainter& Painter, const QStyleOption& Option,
                          QColor& TextColor);
    std::unique_ptr<MenuTracker> FTracker;
    std::vector<TToolButton*> FButtons;
    int FButtonHeight = TDefault::ButtonHeight;
    int FButtonWidth = TDefault::ButtonWidth;
    bool FFlat = TDefault::Flat;
    bool FShowCaptions = TDefault::ShowCaptions;
    TEdgeBorders FEdgeBorders{TDefault::EdgeBorders};
    TCustomImageList* FImages = nullptr;
    TCustomImageList* FHotImages = nullptr;
    bool FPlacing = false;
};
