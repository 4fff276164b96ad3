#pragma once
// The page control and its tab sheets.

#include "platform/Controls.h"

class QTabWidget;
class TPageControl;

class TTabSheet : public TWinControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr bool TabVisible = true;
        static constexpr int ImageIndex = -1;
    };

    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    void SetParent(TWinControl* AParent) override;
    int PageIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = TDefault::TabVisible;
    int FImageIndex = TDefault::ImageIndex;
};

class TPageControl : public TWinControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr bool HotTrack = false;
    };

    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return int(FPages.size()); }
    TTabSheet* Pages(int Index) const { return FPages.at(Index); }
    TTabSheet* ActivePage() const { return FActivePage; }
    // Setting the active page from code does not raise OnChange.
    void SetActivePage(TTabSheet* Page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int Index);
    // The page after (or before) CurPage, wrapping around; with CheckTabVisible, hidden tabs
    // are skipped. Null when there is no page.
    TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    // Selects the next or previous page and raises OnChange, unless it is the active one.
    void SelectNextPage(bool GoForward, bool CheckTabVisible = true);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    // The tabs never take the focus, not even by a click: it stays with the pages' controls.
    void SetTabStop(bool Value) override;

    void AlignControls() override {}
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    QTabWidget* TabWidget() const;

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    void PlaceChildWidget(TControl*) override {}
    void CMChildKey(TMessage& Message);
    DECLARE_MESSAGE_MAP

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void UpdateTab(TTabSheet* Page);
    void UserChangedTab(int Index);
    void FocusActivePage();
    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
    bool FHotTrack = TDefault::HotTrack;
    bool FSettingPage = false;
};
