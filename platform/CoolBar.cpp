/*
 * Lays out two kinds of container: a bar that stacks bands one to a row, stretching the control of
 * each across it beside a grip, and a scroller that shows a wide control between two arrow
 * buttons. The containers refer to these controls, make them their own children and ask for free
 * notification, so Notification can drop the reference when one goes. Changes to a band end in
 * Changed(), and the bar's OnUpdate handler runs AlignControls; the scroller's SetControl and
 * SetPosition call its own AlignControls directly. Both layouts hold FPlacing while they move
 * children, so a nested call returns at once, and both do nothing during loading or destruction.
 */
#include "platform/CoolBar.h"
#include "platform/Guard.h"
#include "platform/qt/CoolBarWidget.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {
constexpr int BandGap = 4; // the band's border above and below its control
} // namespace

TCoolBand::TCoolBand(TCollection* Collection) : TCollectionItem(Collection) {}

// The band does not free its control; it only drops the reference.
TCoolBand::~TCoolBand() { FControl = nullptr; }

const TClassInfo& TCoolBand::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCoolBand>("TCoolBand", &TCollectionItem::StaticClassInfo())
            .Ref<TWinControl>("Control", &TCoolBand::Control, &TCoolBand::SetControl)
            .Prop<int>("MinHeight", &TCoolBand::MinHeight, &TCoolBand::SetMinHeight, TDefault::MinHeight)
            .Prop<int>("Width", &TCoolBand::Width, &TCoolBand::SetWidth, TDefault::Width)
            .Prop<bool>("Visible", &TCoolBand::Visible, &TCoolBand::SetVisible, TDefault::Visible)
            .Prop<bool>("Break", &TCoolBand::Break, &TCoolBand::SetBreak, TDefault::Break)
            .Prop<QString>("Text", &TCoolBand::Text, &TCoolBand::SetText, QString())
            .Build();
    return info;
}

// Null when the band has no collection or the collection's owner is not a TCoolBar, so callers
// test the result.
TCoolBar* TCoolBand::CoolBar() const {
    return Collection() ? dynamic_cast<TCoolBar*>(Collection()->GetOwner()) : nullptr;
}

void TCoolBand::SetControl(TWinControl* Value) {
    if (Value == FControl) return;
    // Set before the reparenting below, so a layout that runs during SetParent already finds the
    // new control in its band.
    FControl = Value;
    if (Value) {
        if (TCoolBar* bar = CoolBar()) {
            if (Value->Parent() != bar) Value->SetParent(bar);
            // Lets the bar's Notification clear this reference when the control is destroyed
            // before the band.
            Value->FreeNotification(bar);
        }
    }
    Changed();
}

void TCoolBand::SetMinHeight(int Value) {
    FMinHeight = Value;
    Changed();
}
void TCoolBand::SetWidth(int Value) {
    FWidth = Value;
    Changed();
}
void TCoolBand::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    if (FControl) FControl->SetVisible(Value);
    Changed();
}
void TCoolBand::SetBreak(bool Value) {
    FBreak = Value;
    Changed();
}
void TCoolBand::SetText(const QString& Value) {
    FText = Value;
    Changed();
}

// The larger of MinHeight and the control's current height: MinHeight 25 with a control 22 high
// gives 25. A band without a control still has MinHeight.
int TCoolBand::Height() const {
    int h = FMinHeight;
    if (FControl) h = std::max(h, FControl->Height());
    return h;
}

TCoolBands::TCoolBands(TCoolBar* Owner)
    : TCollection(Owner, TCoolBand::StaticClassInfo(), [](TCollection* c) { return new TCoolBand(c); }) {}

// ---------------------------------------------------------------------------------------------
TCoolBar::TCoolBar(TComponent* AOwner)
    : TWinControl(AOwner, new CoolBarWidget), FBands(std::make_unique<TCoolBands>(this)) {
    // Collects the bounds of the controls, not of whole rows. Bands that are hidden or have no
    // control add nothing, so a position in the list is not a band index.
    static_cast<CoolBarWidget*>(Handle())->BandRects = [this] {
        std::vector<QRect> rects;
        for (int i = 0; i < FBands->Count(); ++i) {
            TCoolBand* band = FBands->Items(i);
            if (band->Visible() && band->Control()) rects.push_back(band->Control()->BoundsRect());
        }
        return rects;
    };
    FBands->OnUpdate = [this] {
        if (!ComponentState().Contains(csDestroying)) AlignControls();
    };
    SetBounds(0, 0, 150, 75);
}

TCoolBar::~TCoolBar() {
    // Both callbacks capture this and lead to FBands, which is destroyed once this body ends. They
    // are cleared first so that neither the widget nor the collection can call into a
    // half-destroyed bar.
    static_cast<CoolBarWidget*>(Handle())->BandRects = nullptr;
    FBands->OnUpdate = nullptr;
}

const TClassInfo& TCoolBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TCoolBar>("TCoolBar", &TWinControl::StaticClassInfo())
            .Creatable()
            .Object<TCoolBands>("Bands", &TCoolBar::Bands)
            .Prop<TCoolBandMaximize>("BandMaximize", &TCoolBar::BandMaximize, &TCoolBar::SetBandMaximize,
                                     TDefault::BandMaximize)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TCoolBar, TWinControl)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, WMLButtonDblClk)
END_MESSAGE_MAP

void TCoolBar::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    // The loop runs on after a match, so a control named by two bands is cleared from both.
    if (Operation == opRemove && FBands)
        for (int i = 0; i < FBands->Count(); ++i)
            if (FBands->Items(i)->Control() == AComponent) FBands->Items(i)->SetControl(nullptr);
}

void TCoolBar::Loaded() {
    TWinControl::Loaded();
    // SetVisible reaches only a control the band already has, and SetControl does not pass the
    // band's visibility on. Applying it here makes the result independent of the order in which
    // the two were read.
    for (int i = 0; i < FBands->Count(); ++i)
        if (TWinControl* c = FBands->Items(i)->Control()) c->SetVisible(FBands->Items(i)->Visible());
    AlignControls();
}

// Adds up the rows as AlignControls steps through them: visible bands 25 and 30 high give 29 + 34
// = 63. The width of -1 leaves the current width alone.
QSize TCoolBar::AutoSizeExtent() const {
    int h = 0;
    for (int i = 0; i < FBands->Count(); ++i)
        if (FBands->Items(i)->Visible()) h += FBands->Items(i)->Height() + BandGap;
    return QSize(-1, h);
}

void TCoolBar::AlignControls() {
    if (FPlacing || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    FPlacing = true;
    // One band a row, each control right of its band's grip, filling the row.
    int y = 0;
    for (int i = 0; i < FBands->Count(); ++i) {
        TCoolBand* band = FBands->Items(i);
        if (!band->Visible()) continue;
        const int h = band->Height();
        // With BandGap 4 the control starts one pixel below the row's top, so a first band 25 high
        // has its control at y = 1 and the next row begins at 29. Two pixels stay free on the
        // right, and a bar narrower than its grip gives width 0 rather than a negative one.
        if (TWinControl* c = band->Control())
            c->SetBounds(GripWidth, y + BandGap / 2 - 1, std::max(0, Width() - GripWidth - 2), h);
        y += h + BandGap;
    }
    FPlacing = false;
    AdjustSize();
    Invalidate();
}

void TCoolBar::WMLButtonDblClk(TMessage& Message) {
    // Double-clicking a band's grip maximises the band: with one band a row it already spans
    // the bar, so there is nothing more to do than accept the click.
    if (FBandMaximize == bmDblClick && LoWordSigned(Message.LParam) < GripWidth) Message.Result = 1;
}

// ---------------------------------------------------------------------------------------------
namespace {
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType type) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setAutoRaise(true);
    // Clicking an arrow leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    // Holding the button down repeats clicked, so the scrolling continues step by step.
    b->setAutoRepeat(true);
    // Opaque, so that the scrolled control does not show through beneath the arrow.
    b->setAutoFillBackground(true);
    // Named as a tab strip's scroll arrows are, in Qt's own words (and its translations).
    b->setAccessibleName(type == Qt::LeftArrow ? QCoreApplication::translate("QTabBar", "Scroll Left")
                                               : QCoreApplication::translate("QTabBar", "Scroll Right"));
    b->hide();
    return b;
}
constexpr int ArrowWidth = 12;
constexpr int ScrollStep = 40;
} // namespace

TPageScroller::TPageScroller(TComponent* AOwner) : TWinControl(AOwner, nullptr) {
    FLeftArrow = MakeArrow(Handle(), Qt::LeftArrow);
    FRightArrow = MakeArrow(Handle(), Qt::RightArrow);
    QObject::connect(FLeftArrow, &QToolButton::clicked, FLeftArrow,
                     [this] { Guarded(this, [this] { SetPosition(FPosition - ScrollStep); }); });
    QObject::connect(FRightArrow, &QToolButton::clicked, FRightArrow,
                     [this] { Guarded(this, [this] { SetPosition(FPosition + ScrollStep); }); });
    SetBounds(0, 0, 150, 45);
}

const TClassInfo& TPageScroller::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TPageScroller>("TPageScroller", &TWinControl::StaticClassInfo())
            .Creatable()
            .Ref<TWinControl>("Control", &TPageScroller::Control, &TPageScroller::SetControl)
            .Prop<bool>("AutoScroll", &TPageScroller::AutoScroll, &TPageScroller::SetAutoScroll,
                        TDefault::AutoScroll)
            .Build();
    return info;
}

void TPageScroller::SetControl(TWinControl* Value) {
    if (Value == FControl) return;
    FControl = Value;
    if (Value) {
        if (Value->Parent() != this) Value->SetParent(this);
        Value->FreeNotification(this);
    }
    AlignControls();
}

void TPageScroller::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FControl) FControl = nullptr;
}

// Compares with the full width, without taking off the arrows, since they take up room only once
// the control does not fit.
bool TPageScroller::ArrowsShown() const { return FControl && FControl->Width() > Width(); }

void TPageScroller::SetPosition(int Value) {
    // The range counts only the view between the arrows: a scroller 150 wide shows 126, so a
    // control 160 wide scrolls from 0 to 34. A control 140 wide gives a range of 14 although it
    // fits, and AlignControls then puts the position back to 0.
    const int range = FControl ? std::max(0, FControl->Width() - (Width() - 2 * ArrowWidth)) : 0;
    FPosition = std::clamp(Value, 0, range);
    AlignControls();
}

void TPageScroller::ScrollInView(TControl* AControl) {
    if (!FControl || !AControl || !ArrowsShown()) return;
    // Measured inside the scrolled control, so the result does not depend on the current position.
    // AControl's widget must lie within FControl's, as mapTo requires.
    const QPoint at = AControl->Handle()->mapTo(FControl->Handle(), QPoint(0, 0));
    const int view = Width() - 2 * ArrowWidth;
    int position = FPosition;
    // The right edge is tested first and the left edge last, so the left one wins when AControl is
    // wider than the view. With a view of 126, a control at 200 that is 30 wide moves position 0
    // to 104; one 200 wide first gives 274, then 200.
    if (at.x() + AControl->Width() > position + view) position = at.x() + AControl->Width() - view;
    if (at.x() < position) position = at.x();
    if (position != FPosition) SetPosition(position);
}

void TPageScroller::AlignControls() {
    if (FPlacing || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    FPlacing = true;
    if (FControl) {
        const bool arrows = ArrowsShown();
        if (!arrows) FPosition = 0;
        const int origin = arrows ? ArrowWidth : 0;
        // At position 34 a control 160 wide in a scroller of 150 starts at 12 - 34 = -22 and ends
        // at 138, just where the right arrow begins. It keeps its own width, which ArrowsShown and
        // the range are worked out from, and takes the scroller's height.
        FControl->SetBounds(origin - FPosition, 0, FControl->Width(), Height());
        FLeftArrow->setGeometry(0, 0, ArrowWidth, Height());
        FRightArrow->setGeometry(Width() - ArrowWidth, 0, ArrowWidth, Height());
        FLeftArrow->setVisible(arrows);
        FRightArrow->setVisible(arrows);
        // The scrolled control passes beneath the arrows and may have been added after them, so
        // they are brought to the front at each layout.
        FLeftArrow->raise();
        FRightArrow->raise();
    }
    FPlacing = false;
}
