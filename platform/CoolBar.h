#pragma once
// The cool bar with its bands, and the page scroller that lets a wide bar scroll in a band.

#include "platform/Controls.h"

class TCoolBar;
class QToolButton;

enum class TCoolBandMaximize { bmNone, bmClick, bmDblClick };
using enum TCoolBandMaximize;
DECLARE_ENUM_NAMES(TCoolBandMaximize, "bmNone", "bmClick", "bmDblClick")

class TCoolBand : public TCollectionItem {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr int MinHeight = 25;
        static constexpr int Width = 0;
        static constexpr bool Visible = true;
        static constexpr bool Break = true;
    };

    explicit TCoolBand(TCollection* Collection);
    ~TCoolBand() override;

    TWinControl* Control() const { return FControl; }
    void SetControl(TWinControl* Value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    bool Break() const { return FBreak; }
    void SetBreak(bool Value);
    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    int Height() const;
    TCoolBar* CoolBar() const;

private:
    TWinControl* FControl = nullptr;
    int FMinHeight = TDefault::MinHeight;
    int FWidth = TDefault::Width;
    bool FVisible = TDefault::Visible;
    bool FBreak = TDefault::Break;
    QString FText;
};

class TCoolBands : public TCollection {
public:
    explicit TCoolBands(TCoolBar* Owner);
    TCoolBand* Items(int Index) const { return static_cast<TCoolBand*>(TCollection::Items(Index)); }
};

class TCoolBar : public TWinControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr TCoolBandMaximize BandMaximize = bmClick;
    };

    explicit TCoolBar(TComponent* AOwner);
    ~TCoolBar() override;

    TCoolBands* Bands() const { return FBands.get(); }
    TCoolBandMaximize BandMaximize() const { return FBandMaximize; }
    void SetBandMaximize(TCoolBandMaximize Value) { FBandMaximize = Value; }
    void AlignControls() override;

    // The width of the grip at each band's left edge.
    static constexpr int GripWidth = 10;

protected:
    QSize AutoSizeExtent() const override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    void WMLButtonDblClk(TMessage& Message);
    DECLARE_MESSAGE_MAP

private:
    friend class TCoolBand;
    std::unique_ptr<TCoolBands> FBands;
    TCoolBandMaximize FBandMaximize = TDefault::BandMaximize;
    bool FPlacing = false;
};

class TPageScroller : public TWinControl {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault : TWinControl::TDefault {
        static constexpr bool AutoScroll = false;
    };

    explicit TPageScroller(TComponent* AOwner);

    TWinControl* Control() const { return FControl; }
    void SetControl(TWinControl* Value);
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value) { FAutoScroll = Value; }
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    // Scrolls so that AControl, the scrolled control or one inside it, is in view; a control
    // wider than the view shows its left edge.
    void ScrollInView(TControl* AControl);
    // The scroll arrows show only while the control is wider than the scroller.
    bool ArrowsShown() const;
    void AlignControls() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TWinControl* FControl = nullptr;
    bool FAutoScroll = TDefault::AutoScroll;
    // How many pixels the control is shifted to the left; 0 shows its left edge.
    int FPosition = 0;
    // Both arrows are children of the scroller's widget, which deletes them.
    QToolButton* FLeftArrow;
    QToolButton* FRightArrow;
    bool FPlacing = false;
};
