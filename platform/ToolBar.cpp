/*
 * Implements a tool bar whose buttons may also act as menu headings. A button joins its bar's
 * FButtons through SetParent, and that list gives the order for layout, indexes, keyboard search
 * and streaming. Most changes to a button end in UpdateLook, which pushes caption, picture and
 * style to the Qt widget and then asks the bar to lay itself out again with AlignControls. Menu
 * presses and the keyboard menu command go to a MenuTracker that the bar makes on first use.
 * Painting goes the other way: the widget calls back through CustomDraw, and the bar puts the
 * question to its CN_NOTIFY handler before the default drawing.
 */
#include "platform/ToolBar.h"
#include "platform/CommCtrl.h"
#include "platform/Guard.h"
#include "platform/ImgList.h"
#include "platform/Menus.h"
#include "platform/qt/MenuTracker.h"
#include "platform/qt/ToolButtonWidget.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {
// The access letter of a caption: the character after a single "&".
QChar AccelChar(const QString& Caption) {
    // The bound i + 1 keeps the look-ahead inside the string, so a lone "&" at the very end yields
    // no letter.
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i)
        if (Caption[i] == QLatin1Char('&')) {
            if (Caption[i + 1] != QLatin1Char('&')) return Caption[i + 1];
            // Steps over both halves of "&&", which stands for a literal ampersand: in "A && &B"
            // the pair is passed over and B is returned.
            ++i;
        }
    return {};
}

COLORREF ToRGB(const QColor& Color) { return COLORREF(QColorToColor(Color)); }
} // namespace

TToolButton::TToolButton(TComponent* AOwner) : TControl(AOwner, new ToolButtonWidget) {
    auto* button = static_cast<ToolButtonWidget*>(Handle());
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The answer starts as true, so a button that is on no tool bar gets the default drawing.
    button->CustomDraw = [this](QPainter& p, const QStyleOption& opt, QColor& text) {
        bool draw = true;
        if (TToolBar* bar = ToolBar())
            Guarded(this, [&] { draw = bar->CustomDrawButton(this, p, opt, text); });
        return draw;
    };
    // Answers true only for a button bound to a menu item and placed on a bar; there Click opens
    // the drop-down. In the other cases nothing is done here and false is returned.
    button->MenuPress = [this] {
        if (!FMenuItem || !ToolBar()) return false;
        Guarded(this, [this] { Click(); });
        return true;
    };
    // The same 23 by 22 as the bar's default ButtonWidth and ButtonHeight.
    SetBounds(0, 0, 23, 22);
    // The widget is also the context object of the connection, so Qt drops the connection together
    // with the widget.
    QObject::connect(button, &QToolButton::clicked, button, [this] { Guarded(this, [this] { Click(); }); });
}

TToolButton::~TToolButton() { SetMenuItem(nullptr); }

// The table is built on the first call and shared afterwards. The names are those under which the
// properties are stored, and the TDefault values are the same constants the fields start from, so
// the two must not drift apart.
const TClassInfo& TToolButton::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TToolButton>("TToolButton", &TControl::StaticClassInfo())
            .Creatable()
            .Prop<TToolButtonStyle>("Style", &TToolButton::Style, &TToolButton::SetStyle, TDefault::Style)
            .Prop<int>("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex,
                       TDefault::ImageIndex)
            .Ref<TPopupMenu>("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu)
            .Ref<TMenuItem>("MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem)
            .Prop<bool>("Down", &TToolButton::Down, &TToolButton::SetDown, TDefault::Down)
            .Prop<bool>("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped, TDefault::Grouped)
            .Build();
    return info;
}

// Null while the button has no parent or sits on some other kind of control, so callers test the
// result before using it.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// The position counts hidden buttons and separators too; -1 means on no bar, or not in its list.
int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    auto it = std::find(bar->FButtons.begin(), bar->FButtons.end(), this);
    return it == bar->FButtons.end() ? -1 : int(it - bar->FButtons.begin());
}

// The old bar is looked up before the inherited call, because ToolBar() reads Parent() and would
// afterwards find the new one. The button is appended at the end of the new bar's list, so
// parenting it to the same bar again moves it to the last place.
void TToolButton::SetParent(TWinControl* AParent) {
    if (TToolBar* old = ToolBar()) {
        auto& v = old->FButtons;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    TControl::SetParent(AParent);
    if (TToolBar* bar = ToolBar()) {
        // Must come before the layout, which places only the buttons in this list.
        bar->FButtons.push_back(this);
        UpdateLook();
        bar->AlignControls();
    }
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    // AlignControls leaves the width of separators and dividers alone, so this 8 holds until
    // someone sets another width.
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
    // Qt ignores setChecked(true) on a button that is not checkable, so a button of another style
    // is made checkable for as long as it is down. The order of these two calls matters for the
    // same reason.
    b->setCheckable(FStyle == tbsCheck || Value);
    b->setChecked(Value);
}

void TToolButton::SetAutoSize(bool Value) {
    TControl::SetAutoSize(Value);
    if (TToolBar* bar = ToolBar()) bar->AlignControls();
}

// The free notification is what lets Notification clear the pointer when the menu is destroyed;
// the previous menu is released from it first.
void TToolButton::SetDropdownMenu(TPopupMenu* Value) {
    if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
    FDropdownMenu = Value;
    if (Value) Value->FreeNotification(this);
}

// The item's values are copied at the time of the call. Null only unbinds: caption, picture and
// the other copied values stay as they were.
void TToolButton::SetMenuItem(TMenuItem* Value) {
    if (FMenuItem && FMenuItem != Value) FMenuItem->RemoveFreeNotification(this);
    // Set before the copying below, since UpdateLook reads FMenuItem to choose the menu look.
    FMenuItem = Value;
    if (!Value) return;
    Value->FreeNotification(this);
    // The action comes first, so that the item's own values are the last ones written.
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
        // With CheckDefaults a picture chosen earlier is kept: an index of 3 stays 3, while -1
        // takes the action's index. Without it the action's index replaces whatever was there.
        if (!CheckDefaults || FImageIndex < 0) SetImageIndex(a->ImageIndex());
    }
}

// A bound menu item takes precedence over a drop-down menu, and that over the inherited click. A
// button of style tbsDropDown skips its DropdownMenu here and runs the inherited click.
void TToolButton::Click() {
    if (FMenuItem) {
        if (TToolBar* bar = ToolBar())
            bar->DropDownButton(this, false);
        else
            FMenuItem->Click();
        return;
    }
    if (FDropdownMenu && FStyle != tbsDropDown) {
        // The bottom left corner of the button in screen coordinates, so the menu opens just
        // beneath it.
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

void TToolButton::EnabledChanged() {
    TControl::EnabledChanged();
    // A button that can no longer be chosen leaves the menu tracking.
    if (TToolBar* bar = ToolBar(); bar && !Enabled() && bar->TrackedButton() == this) bar->EndMenuTracking();
}

void TToolButton::FontChanged() {
    // The colour alone changes no Qt font, so the caption is repainted here.
    TControl::FontChanged();
    Handle()->update();
    // The width of an auto-sized captioned button is measured with its font, so the places of the
    // buttons after it may change.
    if (TToolBar* bar = ToolBar()) bar->AlignControls();
}

void TToolButton::SetTrackingLook(bool Hot, bool Pressed) {
    FTrackHot = Hot;
    FTrackPressed = Pressed;
    static_cast<ToolButtonWidget*>(Handle())->SetTracking(Hot, Pressed);
}

// Derives the widget's whole look from the button and its bar, so it must run again after a change
// to either. Without a bar there is neither picture nor caption.
void TToolButton::UpdateLook() {
    auto* b = static_cast<ToolButtonWidget*>(Handle());
    TToolBar* bar = ToolBar();
    const bool divider = FStyle == tbsSeparator || FStyle == tbsDivider;
    const bool captions = bar && bar->ShowCaptions();
    QIcon icon;
    if (bar && bar->Images() && FImageIndex >= 0 && !divider)
        icon = bar->Images()->Icon(FImageIndex, bar->DarkBack());
    b->setIcon(icon);
    if (bar && bar->Images()) b->setIconSize(QSize(bar->Images()->Width(), bar->Images()->Height()));
    b->Text = captions && !divider ? Caption() : QString();
    // Only a captioned button with a menu item, no picture and a flat bar is drawn as a menu
    // heading.
    b->MenuLook = captions && !divider && FMenuItem && icon.isNull() && bar->Flat();
    b->update();
    // With captions on, the text stands under the picture, or alone when there is none; with
    // captions off only the picture shows.
    b->setToolButtonStyle(captions ? (icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon)
                                   : Qt::ToolButtonIconOnly);
    if (bar) b->setAutoRaise(bar->Flat());
    b->NameChanged();
    AdjustSize();
    if (bar) bar->AlignControls();
}

QSize TToolButton::AutoSizeExtent() const {
    TToolBar* bar = ToolBar();
    // A negative size means that the button has no natural size: it is a separator or divider, or
    // is on no bar.
    if (!bar || FStyle == tbsSeparator || FStyle == tbsDivider) return QSize(-1, -1);
    if (bar->ShowCaptions()) {
        const QFontMetrics fm(Handle()->font());
        QString text = Caption();
        // The access mark takes no room, so "&File" is measured as "File"; a text 30 pixels wide
        // gives a button of 46.
        text.remove(QLatin1Char('&'));
        return QSize(fm.horizontalAdvance(text) + 16, bar->ButtonHeight());
    }
    return QSize(bar->ButtonWidth(), bar->ButtonHeight());
}

// ---------------------------------------------------------------------------------------------
TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner, nullptr) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csMenuEvents});
    SetBounds(0, 0, 150, 29);
    Handle()->setAutoFillBackground(false);
}

TToolBar::~TToolBar() {
    // The tracker was made with a pointer to this bar, so it goes while the bar and its list of
    // buttons still exist.
    FTracker.reset();
    FButtons.clear();
}

BEGIN_MESSAGE_MAP(TToolBar, TWinControl)
    MESSAGE_HANDLER(WM_SYSCOMMAND, WMSysCommand)
    MESSAGE_HANDLER(CM_SYSCOLORCHANGE, CMSysColorChange)
END_MESSAGE_MAP

bool TToolBar::DarkBack() const {
    // Dark means that white stands out from the bar's colour more than black does; a tie counts as
    // light.
    const QColor back = ColorToQColor(Color());
    return ContrastRatio(back, Qt::white) > ContrastRatio(back, Qt::black);
}

void TToolBar::CMSysColorChange(TMessage& Message) {
    // The inherited handling runs first; the buttons then fetch their pictures anew, and
    // UpdateLook asks DarkBack again for each.
    TWinControl::Dispatch(Message);
    // Perhaps from light to dark: the pictures follow.
    for (TToolButton* b : FButtons)
        b->UpdateLook();
}

const TClassInfo& TToolBar::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TToolBar>("TToolBar", &TWinControl::StaticClassInfo())
            .Creatable()
            .Prop<int>("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight,
                       TDefault::ButtonHeight)
            .Prop<int>("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth,
                       TDefault::ButtonWidth)
            .Prop<bool>("Flat", &TToolBar::Flat, &TToolBar::SetFlat, TDefault::Flat)
            .Prop<bool>("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions,
                        TDefault::ShowCaptions)
            .Prop<TEdgeBorders>("EdgeBorders", &TToolBar::EdgeBorders, &TToolBar::SetEdgeBorders,
                                TDefault::EdgeBorders)
            .Ref<TCustomImageList>("Images", &TToolBar::Images, &TToolBar::SetImages)
            .Ref<TCustomImageList>("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages)
            .Build();
    return info;
}

void TToolBar::SetButtonHeight(int Value) {
    FButtonHeight = Value;
    for (TToolButton* b : FButtons)
        b->UpdateLook();
    // Each UpdateLook above already lays the bar out, but on a bar without buttons only this call
    // lets it adjust its own size.
    AlignControls();
}
void TToolBar::SetButtonWidth(int Value) {
    FButtonWidth = Value;
    AlignControls();
}
void TToolBar::SetFlat(bool Value) {
    FFlat = Value;
    for (TToolButton* b : FButtons)
        b->UpdateLook();
}
void TToolBar::SetShowCaptions(bool Value) {
    FShowCaptions = Value;
    for (TToolButton* b : FButtons)
        b->UpdateLook();
    AlignControls();
}
void TToolBar::SetImages(TCustomImageList* Value) {
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value) Value->FreeNotification(this);
    // The picture size and the choice between text alone and text under a picture both depend on
    // the list, so the buttons are refreshed even when it becomes null.
    for (TToolButton* b : FButtons)
        b->UpdateLook();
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
    // The pointers are compared as TComponent addresses, so the component being removed need not
    // be cast; one that is no button matches nothing.
    v.erase(std::remove(v.begin(), v.end(), AComponent), v.end());
}

// Filters the existing list and keeps its order, whatever the order of the child controls. It
// never adds a button; that is SetParent's part.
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

// AlignControls does nothing while csLoading is set, so the layout is made up for here. This
// relies on the inherited call having ended that state.
void TToolBar::Loaded() {
    TWinControl::Loaded();
    for (TToolButton* b : FButtons)
        b->UpdateLook();
    AlignControls();
}

// Adds up the present widths of the visible buttons, so it is right only after they have been
// placed: three buttons of 23 and a separator of 8 give 77 by 22. An empty bar has width 0.
QSize TToolBar::AutoSizeExtent() const {
    int x = 0;
    for (TToolButton* b : FButtons)
        if (b->Visible()) x += b->Width();
    return QSize(x, FButtonHeight);
}

// Does nothing during loading, during destruction or when called again from its own placing;
// FPlacing breaks that recursion. Hidden buttons take no room. With a width of 23, a button, a
// separator of 8 and another button start at 0, 23 and 31.
void TToolBar::AlignControls() {
    if (FPlacing || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    FPlacing = true;
    int x = 0;
    for (TToolButton* b : FButtons) {
        if (!b->Visible()) continue;
        int w = b->Width();
        // Separators and dividers keep the width they have; the other styles take the bar's button
        // size, or their own extent when AutoSize is on. The height is the bar's for all of them.
        if (b->Style() == tbsButton || b->Style() == tbsCheck || b->Style() == tbsDropDown) {
            const QSize s = b->AutoSize() ? b->AutoSizeExtent() : QSize(FButtonWidth, FButtonHeight);
            w = s.width() >= 0 ? s.width() : w;
        }
        b->SetBounds(x, 0, w, FButtonHeight);
        x += w;
    }
    FPlacing = false;
    // Comes after the loop because the bar's extent is the sum of the widths just set.
    AdjustSize();
}

// Passes on the buttons in bar order, but only those that Root owns; a button with another owner
// is left out.
void TToolBar::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TToolButton* b : FButtons)
        if (b->Owner() == Root) Proc(b);
}

// ---------------------------------------------------------------------------------------------
// Menu buttons.

MenuTracker* TToolBar::Tracker() {
    // Made on first need. TrackedButton and EndMenuTracking test FTracker directly instead, so
    // that asking or ending does not create one.
    if (!FTracker) FTracker = std::make_unique<MenuTracker>(this);
    return FTracker.get();
}

bool TToolBar::IsMenuBar() const {
    // The test for an empty bar is needed because all_of is true for an empty range. A single
    // button without a menu item, even a separator, makes the answer false.
    if (!FShowCaptions || FButtons.empty()) return false;
    return std::all_of(FButtons.begin(), FButtons.end(),
                       [](TToolButton* b) { return b->MenuItem() != nullptr; });
}

TToolButton* TToolBar::NextGroupedButton(TToolButton* From, bool Forward) const {
    const int n = ButtonCount();
    if (n == 0) return nullptr;
    const int from = From ? From->Index() : -1;
    // Starts one step outside the list when there is no starting button, so that the first step
    // lands on the first button going forward or the last going back.
    int i = from >= 0 ? from : (Forward ? -1 : n);
    // At most n steps, the last of which comes back to From itself: when it is the only button
    // that fits, it is returned.
    for (int step = 0; step < n; ++step) {
        // Adding n before the second remainder keeps the index from going negative, as % keeps the
        // sign in C++. With four buttons, forward from 3 gives 4 and then 0; back from 0 gives -1
        // and then 3.
        i = ((Forward ? i + 1 : i - 1) % n + n) % n;
        TToolButton* b = FButtons[std::size_t(i)];
        if (b->Visible() && b->Enabled() && b->Grouped()) return b;
    }
    return nullptr;
}

TToolButton* TToolBar::FindAccelButton(QChar Key) const {
    for (TToolButton* b : FButtons) {
        if (!b->Visible() || !b->Enabled() || !b->MenuItem()) continue;
        const QChar c = AccelChar(b->Caption());
        // Upper and lower case count as equal, and the first match in bar order wins. The null
        // test keeps captions without an access letter from matching a null Key.
        if (!c.isNull() && c.toUpper() == Key.toUpper()) return b;
    }
    return nullptr;
}

void TToolBar::DropDownButton(TToolButton* Button, bool ByKeyboard) {
    Tracker()->DropDown(Button, ByKeyboard);
}

TToolButton* TToolBar::TrackedButton() const { return FTracker ? FTracker->Current() : nullptr; }

void TToolBar::EndMenuTracking() {
    if (FTracker) FTracker->Leave();
}

// The low four bits of WParam are masked off because Windows uses them internally in
// WM_SYSCOMMAND. Result is set only when a button was found, so on the early returns the message
// still counts as unhandled.
void TToolBar::WMSysCommand(TMessage& Message) {
    // The form's keyboard menu: Alt or F10 alone highlights the first button, Alt with an access
    // letter opens that button's menu. A bar that is no menu bar leaves it to the next control.
    if ((Message.WParam & 0xFFF0) != SC_KEYMENU || !Enabled() || !Handle()->isVisible() || !IsMenuBar())
        return;
    // LParam is 0 for the key alone and otherwise holds the character typed with Alt.
    if (Message.LParam == 0) {
        TToolButton* first = NextGroupedButton(nullptr, true);
        if (!first) return;
        Tracker()->EnterKeyboardMode(first);
    } else {
        TToolButton* button = FindAccelButton(QChar(char16_t(Message.LParam)));
        if (!button) return;
        Tracker()->DropDown(button, true);
    }
    Message.Result = 1;
}

// Asks in two stages: first for the bar as a whole, and only if the answer includes
// CDRF_NOTIFYITEMDRAW for this button. Without that, the default drawing goes on with TextColor
// unchanged.
bool TToolBar::CustomDrawButton(TToolButton* Button, QPainter& Painter, const QStyleOption& Option,
                                QColor& TextColor) {
    // The host's tool bar asks once per paint of the bar and then per button; here every button
    // paints on its own, so each paint asks both questions.
    NMTBCUSTOMDRAW cd;
    cd.nmcd.hdr.hwndFrom = Handle();
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    // The handler gets the button's own painter in place of a device context, so what it draws
    // goes straight into the paint under way.
    cd.nmcd.hdc = &Painter;
    cd.nmcd.rc = ClientRect();
    if (!(Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd)) & CDRF_NOTIFYITEMDRAW)) return true;
    cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    // The item's rectangle is in the bar's coordinates, while rcText below starts at 0,0 of the
    // button itself.
    cd.nmcd.rc = Button->BoundsRect();
    cd.nmcd.dwItemSpec = std::uintptr_t(Button->Index());
    UINT state = 0;
    if (!(Option.state & QStyle::State_Enabled)) state |= CDIS_DISABLED;
    // A pressed or checked widget counts as selected, and Down adds CDIS_CHECKED on top, so one
    // button may carry both flags.
    if (Option.state & (QStyle::State_Sunken | QStyle::State_On)) state |= CDIS_SELECTED;
    if (Option.state & (QStyle::State_MouseOver | QStyle::State_Selected)) state |= CDIS_HOT;
    if (Button->Down()) state |= CDIS_CHECKED;
    cd.nmcd.uItemState = state;
    // The colours are filled in beforehand, so a handler that leaves clrText alone hands back the
    // colour it was given.
    cd.clrText = ToRGB(TextColor);
    cd.clrBtnFace = ToRGB(Option.palette.color(QPalette::Button));
    cd.clrTextHighlight = ToRGB(Option.palette.color(QPalette::HighlightedText));
    cd.rcText = QRect(QPoint(0, 0), Button->BoundsRect().size());
    const LRESULT answer = Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&cd));
    // Only the low 24 bits, the RGB part, are taken back from the handler. This happens whether or
    // not the default drawing is skipped.
    TextColor = ColorToQColor(TColor(cd.clrText & 0xFFFFFFu));
    return !(answer & CDRF_SKIPDEFAULT);
}
