#include "platform/ToolBar.h"
#include "platform/Guard.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>

namespace {
// A tool button that draws itself as a divider when it is one.
class ToolButtonWidget : public QToolButton {
public:
    bool Divider = false;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!Divider) {
            QToolButton::paintEvent(e);
            return;
        }
        QPainter p(this);
        const int x = width() / 2;
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(x - 1, 2, x - 1, height() - 3);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x, 2, x, height() - 3);
    }
};
} // namespace

TToolButton::TToolButton(TComponent* AOwner) : TControl(AOwner, new ToolButtonWidget) {
    auto* button = static_cast<QToolButton*>(Handle());
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SetBounds(0, 0, 23, 22);
    QObject::connect(button, &QToolButton::clicked, button, [this] { Guarded(this, [this] { Click(); }); });
}

TToolButton::~TToolButton() {
    Destroying();
    SetMenuItem(nullptr);
}

const TClassInfo& TToolButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TToolButton>("TToolButton", &TControl::StaticClassInfo())
            .Creatable()
            .Prop<TToolButtonStyle>("Style", &TToolButton::Style, &TToolButton::SetStyle, tbsButton)
            .Prop<int>("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex, -1)
            .Ref<TPopupMenu>("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu)
            .Ref<TMenuItem>("MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem)
            .Prop<bool>("Down", &TToolButton::Down, &TToolButton::SetDown, false)
            .Prop<bool>("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped, false)
            .Build();
    return info;
}

TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    auto it = std::find(bar->FButtons.begin(), bar->FButtons.end(), this);
    return it == bar->FButtons.end() ? -1 : int(it - bar->FButtons.begin());
}

void TToolButton::SetParent(TWinControl* AParent) {
    if (TToolBar* old = ToolBar()) {
        auto& v = old->FButtons;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    TControl::SetParent(AParent);
    if (TToolBar* bar = ToolBar()) {
        bar->FButtons.push_back(this);
        UpdateLook();
        bar->AlignControls();
    }
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    if (Value == tbsSeparator || Value == tbsDivider) SetWidth(8);
    static_cast<ToolButtonWidget*>(Handle())->Divider = Value == tbsSeparator || Value == tbsDivider;
    static_cast<QToolButton*>(Handle())->setCheckable(Value == tbsCheck);
    UpdateLook();
}

void TToolButton::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    UpdateLook();
}

void TToolButton::SetDown(bool Value) {
    FDown = Value;
    auto* b = static_cast<QToolButton*>(Handle());
    b->setCheckable(FStyle == tbsCheck || Value);
    b->setChecked(Value);
}

void TToolButton::SetAutoSize(bool Value) {
    TControl::SetAutoSize(Value);
    if (TToolBar* bar = ToolBar()) bar->AlignControls();
}

void TToolButton::SetDropdownMenu(TPopupMenu* Value) {
    if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
    FDropdownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TToolButton::SetMenuItem(TMenuItem* Value) {
    if (FMenuItem && FMenuItem != Value) FMenuItem->RemoveFreeNotification(this);
    FMenuItem = Value;
    if (!Value) return;
    Value->FreeNotification(this);
    SetAction(Value->Action());
    SetCaption(Value->Caption());
    SetDown(Value->Checked());
    SetEnabled(Value->Enabled());
    SetHint(Value->Hint());
    SetImageIndex(Value->ImageIndex());
    SetVisible(Value->Visible());
}

void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FDropdownMenu) FDropdownMenu = nullptr;
    if (AComponent == FMenuItem) FMenuItem = nullptr;
}

void TToolButton::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
    TControl::ActionChange(Sender, CheckDefaults);
    if (auto* a = dynamic_cast<TCustomAction*>(Sender)) {
        if (!CheckDefaults || FImageIndex < 0) SetImageIndex(a->ImageIndex());
    }
}

void TToolButton::Click() {
    if (FMenuItem) {
        // A menu button: the item's own OnClick first, then its sub-items drop down.
        FMenuItem->Click();
        if (FMenuItem && FMenuItem->Count() > 0) {
            QMenu* menu = TMenu::CreateQtMenu(FMenuItem, Handle());
            menu->popup(Handle()->mapToGlobal(QPoint(0, Height())));
        }
        return;
    }
    if (FDropdownMenu && FStyle != tbsDropDown) {
        const QPoint p = Handle()->mapToGlobal(QPoint(0, Height()));
        FDropdownMenu->SetPopupComponent(this);
        FDropdownMenu->Popup(p.x(), p.y());
        return;
    }
    TControl::Click();
}

void TToolButton::TextChanged() { UpdateLook(); }

void TToolButton::VisibleChanged() {
    TControl::VisibleChanged();
    if (TToolBar* bar = ToolBar()) bar->AlignControls();
}

void TToolButton::EnabledChanged() { TControl::EnabledChanged(); }

void TToolButton::UpdateLook() {
    auto* b = static_cast<QToolButton*>(Handle());
    TToolBar* bar = ToolBar();
    const bool divider = FStyle == tbsSeparator || FStyle == tbsDivider;
    const bool captions = bar && bar->ShowCaptions();
    QIcon icon;
    if (bar && bar->Images() && FImageIndex >= 0 && !divider) icon = bar->Images()->Icon(FImageIndex);
    b->setIcon(icon);
    if (bar && bar->Images()) b->setIconSize(QSize(bar->Images()->Width(), bar->Images()->Height()));
    b->setText(captions && !divider ? Caption() : QString());
    b->setToolButtonStyle(captions ? (icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon)
                                   : Qt::ToolButtonIconOnly);
    if (bar) b->setAutoRaise(bar->Flat());
    AdjustSize();
    if (bar) bar->AlignControls();
}

QSize TToolButton::AutoSizeExtent() const {
    TToolBar* bar = ToolBar();
    if (!bar || FStyle == tbsSeparator || FStyle == tbsDivider) return QSize(-1, -1);
    if (bar->ShowCaptions()) {
        const QFontMetrics fm(Handle()->font());
        QString text = Caption();
        text.remove(QLatin1Char('&'));
        return QSize(fm.horizontalAdvance(text) + 16, bar->ButtonHeight());
    }
    return QSize(bar->ButtonWidth(), bar->ButtonHeight());
}

// ---------------------------------------------------------------------------------------------
TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner, nullptr) {
    SetBounds(0, 0, 150, 29);
    Handle()->setAutoFillBackground(false);
}

TToolBar::~TToolBar() {
    Destroying();
    FButtons.clear();
}

const TClassInfo& TToolBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TToolBar>("TToolBar", &TWinControl::StaticClassInfo())
            .Creatable()
            .Prop<int>("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight, 22)
            .Prop<int>("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth, 23)
            .Prop<bool>("Flat", &TToolBar::Flat, &TToolBar::SetFlat, false)
            .Prop<bool>("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions, false)
            .Prop<TEdgeBorders>("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders, TEdgeBorders{ebTop})
            .Ref<TCustomImageList>("Images", &TToolBar::Images, &TToolBar::SetImages)
            .Ref<TCustomImageList>("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages)
            .Build();
    return info;
}

void TToolBar::SetButtonHeight(int Value) {
    FButtonHeight = Value;
    for (TToolButton* b : FButtons) b->UpdateLook();
    AlignControls();
}
void TToolBar::SetButtonWidth(int Value) {
    FButtonWidth = Value;
    AlignControls();
}
void TToolBar::SetFlat(bool Value) {
    FFlat = Value;
    for (TToolButton* b : FButtons) b->UpdateLook();
}
void TToolBar::SetShowCaptions(bool Value) {
    FShowCaptions = Value;
    for (TToolButton* b : FButtons) b->UpdateLook();
    AlignControls();
}
void TToolBar::SetImages(TCustomImageList* Value) {
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value) Value->FreeNotification(this);
    for (TToolButton* b : FButtons) b->UpdateLook();
    AlignControls();
}
void TToolBar::SetHotImages(TCustomImageList* Value) {
    if (FHotImages) FHotImages->RemoveFreeNotification(this);
    FHotImages = Value;
    if (Value) Value->FreeNotification(this);
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FHotImages) FHotImages = nullptr;
    auto& v = FButtons;
    v.erase(std::remove(v.begin(), v.end(), AComponent), v.end());
}

void TToolBar::ControlsChanged() {
    // Buttons leave the bar when they are removed as child controls.
    std::vector<TToolButton*> kept;
    for (TToolButton* b : FButtons)
        for (int i = 0; i < ControlCount(); ++i)
            if (Controls(i) == b) {
                kept.push_back(b);
                break;
            }
    FButtons = std::move(kept);
}

void TToolBar::Loaded() {
    TWinControl::Loaded();
    for (TToolButton* b : FButtons) b->UpdateLook();
    AlignControls();
}

QSize TToolBar::AutoSizeExtent() const {
    int x = 0;
    for (TToolButton* b : FButtons)
        if (b->Visible()) x += b->Width();
    return QSize(x, FButtonHeight);
}

void TToolBar::AlignControls() {
    if (FPlacing || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    FPlacing = true;
    int x = 0;
    for (TToolButton* b : FButtons) {
        if (!b->Visible()) continue;
        int w = b->Width();
        if (b->Style() == tbsButton || b->Style() == tbsCheck || b->Style() == tbsDropDown) {
            const QSize s = b->AutoSize() ? b->AutoSizeExtent() : QSize(FButtonWidth, FButtonHeight);
            w = s.width() >= 0 ? s.width() : w;
        }
        b->SetBounds(x, 0, w, FButtonHeight);
        x += w;
    }
    FPlacing = false;
    AdjustSize();
}

void TToolBar::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TToolButton* b : FButtons)
        if (b->Owner() == Root) Proc(b);
}
