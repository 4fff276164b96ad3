/*
 * Ties a tree of controls to Qt widgets: each control keeps its own bounds, font, colour and state
 * in fields and passes changes on to its widget. Messages enter through WindowProc, go to WndProc
 * and are dispatched by the message map to handlers, which call the overridable methods and the
 * events. A parent holds its children in FControls; InsertControl and RemoveControl maintain that
 * list together with each child's FParent. Changes of size, alignment or visibility end in the
 * parent's AlignControls, while fonts, hints and colour changes travel down to the children that
 * follow their parent. Layout is held back while a component is loading, and the widget may be
 * gone before its control, hence the many tests of FHandle.
 */
#include "platform/Controls.h"
#include "platform/ActnList.h"
#include "platform/Guard.h"
#include "platform/Menus.h"
#include "platform/qt/ControlAccessible.h"
#include "platform/qt/ControlBridge.h"
#include "platform/qt/GraphicControlWidget.h"

#include <QKeySequence>
#include <QWidget>
#include <algorithm>

QString ShortCutToText(TShortCut ShortCut) {
    if (ShortCut == scNone) return {};
    // The portable form does not depend on the user's language, so stored text can be read back
    // anywhere.
    return QKeySequence(int(ShortCut)).toString(QKeySequence::PortableText);
}

TShortCut TextToShortCut(const QString& Text) {
    const QKeySequence seq = QKeySequence::fromString(Text, QKeySequence::PortableText);
    if (seq.isEmpty()) return scNone;
    // Only the first key combination of a sequence counts: "Ctrl+K, Ctrl+C" gives Ctrl+K.
    return TShortCut(seq[0].toCombined());
}

TShortCut TPropType<TShortCut, void>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind == TValueKind::vaString) {
        TShortCut s = TextToShortCut(v.Str);
        // An empty string is a valid way to say "no shortcut"; only text that is not empty and yet
        // gives none is an error.
        if (s == scNone && !v.Str.isEmpty())
            r.Error(v.Line, QStringLiteral("Invalid shortcut '%1'").arg(v.Str));
        return s;
    }
    // A number is taken as it is: Qt's key code combined with its modifier bits.
    if (v.Kind == TValueKind::vaInt) return TShortCut(int(v.Int));
    r.Error(v.Line, QStringLiteral("Invalid property value: a shortcut expected"));
}

TValueNode TPropType<TShortCut, void>::Write(TShortCut value) {
    TValueNode n;
    n.Kind = TValueKind::vaString;
    n.Str = ShortCutToText(value);
    return n;
}

TShortCutList TPropType<TShortCutList, void>::Read(const TValueNode& v, TReaderContext& r) {
    if (v.Kind != TValueKind::vaList)
        r.Error(v.Line, QStringLiteral("Invalid property value: a list of shortcuts expected"));
    TShortCutList list;
    for (const QString& text : v.Set) {
        const TShortCut s = TextToShortCut(text);
        // Unlike the single property, a list has no use for an empty entry, so that is an error
        // too.
        if (s == scNone) r.Error(v.Line, QStringLiteral("Invalid shortcut '%1'").arg(text));
        list.push_back(s);
    }
    return list;
}

TValueNode TPropType<TShortCutList, void>::Write(const TShortCutList& value) {
    TValueNode n;
    n.Kind = TValueKind::vaList;
    for (TShortCut s : value)
        n.Set << ShortCutToText(s);
    return n;
}

bool ShortCutMatches(TShortCut ShortCut, TShortCut Pressed) {
    if (ShortCut == scNone) return false;
    if (ShortCut == Pressed) return true;
    const int pressed = int(Pressed);
    const int key = pressed & ~int(Qt::KeyboardModifierMask);
    // Printable ASCII other than letters and digits. Many such characters need Shift to be typed,
    // so a pressed Ctrl+Shift++ also matches a shortcut stored as Ctrl++. For letters and digits
    // Shift stays significant: Ctrl+Shift+A does not match Ctrl+A.
    const bool symbol =
        key > 0x20 && key < 0x7F && !(key >= 'A' && key <= 'Z') && !(key >= '0' && key <= '9');
    return symbol && (pressed & Qt::ShiftModifier) && int(ShortCut) == (pressed & ~int(Qt::ShiftModifier));
}

bool ShortCutMatches(TShortCut ShortCut, const TShortCutList& More, TShortCut Pressed) {
    return ShortCutMatches(ShortCut, Pressed) ||
           std::any_of(More.begin(), More.end(),
                       [Pressed](TShortCut s) { return ShortCutMatches(s, Pressed); });
}

QString ShortCutsToText(TShortCut ShortCut, const TShortCutList& More) {
    QStringList texts;
    // The main shortcut comes first, and is left out when unset so that the text does not begin
    // with a comma.
    if (ShortCut != scNone) texts << ShortCutToText(ShortCut);
    for (TShortCut s : More)
        texts << ShortCutToText(s);
    return texts.join(QStringLiteral(", "));
}

// ---------------------------------------------------------------------------------------------
TControl::TControl(TComponent* AOwner, QWidget* Handle) : TComponent(AOwner), FHandle(Handle) {
    // WindowProc is a replaceable entry point: whoever puts another handler there sees the
    // messages before WndProc does.
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FFont = std::make_unique<TFont>();
    FFont->OnChange = TNotifyEvent(this, &TControl::FontObjectChanged);
    if (!FHandle) FHandle = new QWidget;
    FBridge = new ControlBridge(this, FHandle);
    InstallControlAccessibility();
    // The widget stays hidden until a parent places it and applies Visible; a widget shown without
    // a parent would be a window of its own.
    FHandle->hide();
}

QWidget* TControl::Handle() const { return FHandle; }

TControl::~TControl() {
    // The bridge lets go of the control before anything else is taken down. The parent is left
    // while the widget still exists, since RemoveControl hides and unparents it. The widget goes
    // last; if Qt has already deleted it, the pointer is null and the delete does nothing.
    if (FBridge) FBridge->Detach();
    FActionLink.reset();
    if (FParent) FParent->RemoveControl(this);
    delete FHandle.data();
}

const TClassInfo& TControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TControl>("TControl", &TComponent::StaticClassInfo())
            .Prop<int>("Left", &TControl::Left, &TControl::SetLeft, 0)
            .Prop<int>("Top", &TControl::Top, &TControl::SetTop, 0)
            .Prop<int>("Width", &TControl::Width, &TControl::SetWidth, 0)
            .Prop<int>("Height", &TControl::Height, &TControl::SetHeight, 0)
            .Prop<TAlign>("Align", &TControl::Align, &TControl::SetAlign, TDefault::Align)
            .Prop<bool>("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, TDefault::AutoSize)
            .Prop<bool>("Visible", &TControl::Visible, &TControl::SetVisible, TDefault::Visible)
            .Prop<bool>("Enabled", &TControl::Enabled, &TControl::SetEnabled, TDefault::Enabled)
            .Prop<QString>("Caption", &TControl::Caption, &TControl::SetCaption, QString())
            .Prop<QString>("Hint", &TControl::Hint, &TControl::SetHint, QString())
            .Prop<bool>("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, TDefault::ShowHint)
            .Prop<TColor>("Color", &TControl::Color, &TControl::SetColor, TDefault::Color)
            .Prop<bool>("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, TDefault::ParentFont)
            .Object<TFont>("Font", &TControl::Font)
            .Prop<TCursor>("Cursor", &TControl::Cursor, &TControl::SetCursor, TDefault::Cursor)
            .Ref<TPopupMenu>("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
            .Ref<TBasicAction>("Action", &TControl::Action, &TControl::SetAction)
            .Event("OnClick", &TControl::OnClick)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TControl, TComponent)
    MESSAGE_HANDLER(WM_CONTEXTMENU, WMContextMenu)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, WMButtonDown)
    MESSAGE_HANDLER(WM_RBUTTONDOWN, WMButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, WMLButtonDblClk)
    MESSAGE_HANDLER(WM_LBUTTONUP, WMLButtonUp)
    MESSAGE_HANDLER(WM_RBUTTONUP, WMRButtonUp)
    MESSAGE_HANDLER(WM_MOUSEMOVE, WMMouseMove)
    MESSAGE_HANDLER(WM_SIZE, WMSize)
    MESSAGE_HANDLER(WM_MOVE, WMMove)
    MESSAGE_HANDLER(CM_FONTCHANGED, CMFontChanged)
    MESSAGE_HANDLER(CM_COLORCHANGED, CMColorChanged)
    MESSAGE_HANDLER(CM_TEXTCHANGED, CMTextChanged)
    MESSAGE_HANDLER(CM_SYSCOLORCHANGE, CMSysColorChange)
END_MESSAGE_MAP

TControl* TControl::FromWidget(const QWidget* Widget) {
    // Climbs from the widget through its parents. A bridge counts only when the object it hangs on
    // is its control's own Handle, so a bridge belonging to some other widget's control is passed
    // over. Null when no ancestor belongs to a control.
    for (const QObject* o = Widget; o; o = o->parent())
        for (QObject* child : o->children())
            if (auto* bridge = dynamic_cast<ControlBridge*>(child);
                bridge && bridge->Control() && bridge->Control()->Handle() == o)
                return bridge->Control();
    return nullptr;
}

void TControl::BridgeWidget(QWidget* Widget) { FBridge->Watch(Widget); }

void TControl::WndProc(TMessage& Message) {
    // A control that takes no double-clicks sees the second press as a press.
    if (Message.Msg == WM_LBUTTONDBLCLK && !FControlStyle.Contains(csDoubleClicks))
        Message.Msg = WM_LBUTTONDOWN;
    // As the message number is changed before this, the second press of such a control reaches
    // WMButtonDown and can make a second click.
    Dispatch(Message);
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The result starts at 0, so a message that no handler answers returns 0. The call is direct,
    // and the answer is ready when it returns.
    TMessage m{Msg, WParam, LParam, 0};
    WindowProc(m);
    return m.Result;
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
    // A parent that is no TWinControl cannot hold controls and is ignored.
    if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    // The old parent is left before the new one is joined, so the control is never in two lists.
    // InsertControl sets FParent; with a null parent it stays as RemoveControl left it.
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    // Unchanged bounds stop here, which spares the widget and the parent a needless round of
    // layout.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // The fields are set before the widget, so that when Qt reports the new size, WMSize finds it
    // already recorded.
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    if (FHandle) {
        // For a window, move places the frame while setGeometry would place the area inside it;
        // WMMove reads the position back by the same distinction.
        if (IsTopLevel()) {
            FHandle->move(FLeft, FTop);
            FHandle->resize(FWidth, FHeight);
        } else {
            FHandle->setGeometry(FLeft, FTop, FWidth, FHeight);
        }
    }
    RequestAlign();
}

void TControl::SetBoundsFields(int ALeft, int ATop, int AWidth, int AHeight) {
    // Records bounds only: no clamping, no change to the widget and no new layout.
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

void TControl::WMSize(TMessage&) {
    // A size Qt gave the widget (a window resized by the user) becomes the control's.
    if (!FHandle) return;
    const QSize s = FHandle->size();
    if (s.width() != FWidth || s.height() != FHeight) {
        FWidth = s.width();
        FHeight = s.height();
    }
    // The children are laid out even when the size was already known, because a size set by
    // SetBounds also arrives here and they have not followed it yet.
    if (auto* w = dynamic_cast<TWinControl*>(this)) w->AlignControls();
}

void TControl::WMMove(TMessage&) {
    if (!FHandle) return;
    const QPoint p = IsTopLevel() ? FHandle->pos() : FHandle->geometry().topLeft();
    FLeft = p.x();
    FTop = p.y();
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    RequestAlign();
}

void TControl::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    // Switching it off keeps the size last reached.
    if (Value) AdjustSize();
}

void TControl::AdjustSize() {
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    const QSize s = AutoSizeExtent();
    // A negative extent leaves that dimension alone: an extent of (-1, 21) on a control of 100 by
    // 30 gives 100 by 21.
    int w = s.width() >= 0 ? s.width() : FWidth;
    int h = s.height() >= 0 ? s.height() : FHeight;
    SetBounds(FLeft, FTop, w, h);
}

void TControl::RequestAlign() {
    if (FParent && !ComponentState().Contains(csLoading)) FParent->AlignControls();
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    VisibleChanged();
    // AlignControls passes over hidden controls, so the siblings have to take up or give back the
    // space.
    RequestAlign();
}

void TControl::VisibleChanged() {
    // Windows are not shown or hidden from here, and a control without a parent waits for
    // PlaceChildWidget to apply the value.
    if (FHandle && !IsTopLevel() && FParent) FHandle->setVisible(FVisible);
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    EnabledChanged();
}

void TControl::EnabledChanged() {
    if (FHandle) FHandle->setEnabled(FEnabled);
}

void TControl::SetCaption(const QString& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    // Sent as a message rather than called directly, so that a replaced WindowProc and derived
    // message maps hear of it as well.
    Perform(CM_TEXTCHANGED);
}

void TControl::SetHint(const QString& Value) {
    FHint = Value;
    // The hint is kept even while hints are off; only the widget's tooltip is left empty, until
    // ApplyShowHint fills it.
    if (FHandle) FHandle->setToolTip(FShowHint ? FHint : QString());
}

void TControl::SetShowHint(bool Value) {
    // A value set explicitly unties the control from its parent's; ApplyShowHint alone changes the
    // value and keeps the tie.
    FParentShowHint = false;
    ApplyShowHint(Value);
}

void TControl::ApplyShowHint(bool Value) {
    FShowHint = Value;
    if (FHandle) FHandle->setToolTip(FShowHint ? FHint : QString());
    // The value goes down the tree through the children that still follow their parent and stops
    // at the first one that does not.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (TControl* c = w->Controls(i); c->FParentShowHint) c->ApplyShowHint(Value);
}

void TControl::SetParentShowHint(bool Value) {
    FParentShowHint = Value;
    // Turning the tie on takes over the parent's value at once; turning it off keeps the present
    // one.
    if (Value && FParent) ApplyShowHint(FParent->ShowHint());
}

void TControl::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    // The parent's colour is not copied into FColor; painting looks it up, so a repaint is enough.
    Invalidate();
}

void TControl::ColorChanged() {
    // Children showing this colour hold no copy of it and only need to be painted again.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->FParentColor) w->Controls(i)->Invalidate();
    if (!FHandle) return;
    QPalette pal = FHandle->palette();
    pal.setColor(FHandle->backgroundRole(), ColorToQColor(FColor));
    FHandle->setPalette(pal);
}

void TControl::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    // Assign changes the font object, whose OnChange leads to FontChanged by way of
    // CM_FONTCHANGED; the other branch changes no font and calls it directly.
    if (FParentFont && FParent)
        FFont->Assign(FParent->Font());
    else
        FontChanged();
}

void TControl::FontObjectChanged(TObject*) {
    // An explicit font unties the control from its parent's, as in the class library.
    if (!(FParent && FParent->ComponentState().Contains(csDestroying))) Perform(CM_FONTCHANGED);
}

void TControl::CMFontChanged(TMessage&) { FontChanged(); }
void TControl::CMColorChanged(TMessage&) { ColorChanged(); }
void TControl::CMTextChanged(TMessage&) { TextChanged(); }

void TControl::CMSysColorChange(TMessage& Message) {
    // Qt tells only the windows; the class library's controls hear of it from their parents.
    if (FColor & clSystemColor) ColorChanged();
    // Each child hands the message on to its own children in the same way, so it is sent only one
    // level down. Sending it with Broadcast would reach the deeper controls again and again.
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->WindowProc(Message);
}

void TControl::SetControlStyle(TControlStyle Value) {
    FControlStyle = Value;
    // An opaque control paints every pixel of its own, so Qt need not paint what lies behind.
    if (FHandle) FHandle->setAttribute(Qt::WA_OpaquePaintEvent, Value.Contains(csOpaque));
}

void TControl::FontChanged() {
    if (FHandle) FHandle->setFont(FFont->ToQFont());
    if (auto* w = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < w->ControlCount(); ++i) {
            TControl* c = w->Controls(i);
            if (c->FParentFont) {
                // The event is taken off during the copy, so the child hears of the change once,
                // through the Perform below, and not a second time from its font. That message
                // carries the font on to the child's own children.
                c->FFont->OnChange = nullptr;
                c->FFont->Assign(FFont.get());
                c->FFont->OnChange = TNotifyEvent(c, &TControl::FontObjectChanged);
                c->Perform(CM_FONTCHANGED);
            }
        }
    // An automatic size may depend on the text's extent in the new font.
    AdjustSize();
}

void TControl::SetCursor(TCursor Value) {
    FCursor = Value;
    if (!FHandle) return;
    // A cursor value not listed here is recorded but leaves the widget's cursor as it was.
    switch (Value) {
    case crDefault: FHandle->unsetCursor(); break;
    case crArrow: FHandle->setCursor(Qt::ArrowCursor); break;
    case crIBeam: FHandle->setCursor(Qt::IBeamCursor); break;
    case crHandPoint: FHandle->setCursor(Qt::PointingHandCursor); break;
    case crHourGlass: FHandle->setCursor(Qt::WaitCursor); break;
    case crDrag: FHandle->setCursor(Qt::DragMoveCursor); break;
    }
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    // The free notification lets Notification clear FPopupMenu when the menu is destroyed first;
    // the old menu's is withdrawn so that only the current one is watched.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TControl::SetAction(TBasicAction* Value) {
    if (!Value) {
        // Dropping the link leaves the caption, hint and states already taken from the action in
        // place.
        FActionLink.reset();
        return;
    }
    // One link serves successive actions. Changes it reports later overwrite the control's
    // properties, as they pass false for CheckDefaults.
    if (!FActionLink)
        FActionLink =
            std::make_unique<TActionLink>(this, [this](TBasicAction* a) { ActionChange(a, false); });
    FActionLink->SetAction(Value);
    // While loading, values already read for the control take precedence over the action's.
    ActionChange(Value, ComponentState().Contains(csLoading));
}

void TControl::ActionChange(TBasicAction* Sender, bool CheckDefaults) {
    auto* a = dynamic_cast<TCustomAction*>(Sender);
    if (!a) return;
    // With CheckDefaults a property yields only while it looks untouched: an empty text, or a flag
    // still true. A control loaded with Enabled false thus stays disabled under an enabled action,
    // while one loaded as enabled takes the action's state.
    if (!CheckDefaults || FCaption.isEmpty()) SetCaption(a->Caption());
    if (!CheckDefaults || FHint.isEmpty()) SetHint(a->Hint());
    if (!CheckDefaults || FEnabled) SetEnabled(a->Enabled());
    if (!CheckDefaults || FVisible) SetVisible(a->Visible());
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == FPopupMenu) FPopupMenu = nullptr;
        // The link refers to the action, so it has to go along with it.
        if (FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
    }
}

void TControl::Loaded() {
    TComponent::Loaded();
    // AdjustSize does nothing while csLoading is set, so the automatic size is worked out here,
    // after the base class has finished loading.
    AdjustSize();
}

void TControl::Click() {
    // The action runs when the control has no handler of its own, or when its handler is the
    // action's own, which would otherwise run without going through the action. A different
    // OnClick takes the action's place.
    if (FActionLink && (!OnClick || OnClick == FActionLink->Action()->OnExecute)) {
        FActionLink->Execute(this);
        return;
    }
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

namespace {
TShiftState MouseShift(WPARAM Keys) {
    TShiftState shift;
    // The bits add up: 0x0009 gives ssLeft with ssCtrl. Other bits are dropped.
    if (Keys & 0x0001) shift.Include(ssLeft);
    if (Keys & 0x0002) shift.Include(ssRight);
    if (Keys & 0x0004) shift.Include(ssShift);
    if (Keys & 0x0008) shift.Include(ssCtrl);
    return shift;
}
} // namespace

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::WMButtonDown(TMessage& Message) {
    const bool left = Message.Msg == WM_LBUTTONDOWN;
    // Only notes that a left press began here; the click itself is decided on release, in
    // WMLButtonUp.
    if (left && FControlStyle.Contains(csClickEvents)) FClicked = true;
    MouseDown(left ? mbLeft : mbRight, MouseShift(Message.WParam), LoWordSigned(Message.LParam),
              HiWordSigned(Message.LParam));
}

void TControl::WMLButtonDblClk(TMessage& Message) {
    // The second press of a double-click is no click of its own: the release after it clicks
    // nothing, as on the host.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    // FClicked is left unset here, and the press is marked with ssDouble so that OnMouseDown can
    // tell it from a first press.
    MouseDown(mbLeft, MouseShift(Message.WParam) + TShiftState{ssDouble}, LoWordSigned(Message.LParam),
              HiWordSigned(Message.LParam));
}

void TControl::WMLButtonUp(TMessage& Message) {
    // A press and release inside the control is a click; controls with their own Qt clicks
    // (buttons) leave this to the widget.
    const QPoint p(LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
    // The flag is cleared whatever the outcome and before Click runs, so a press dragged out of
    // the control leaves nothing behind for the next release.
    const bool clicked = FClicked;
    FClicked = false;
    if (clicked && ClientRect().contains(p) && !FHandle->inherits("QAbstractButton")) Click();
    MouseUp(mbLeft, MouseShift(Message.WParam), p.x(), p.y());
}

void TControl::WMRButtonUp(TMessage& Message) {
    MouseUp(mbRight, MouseShift(Message.WParam), LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
}

void TControl::WMMouseMove(TMessage& Message) {
    MouseMove(MouseShift(Message.WParam), LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
}

void TControl::WMContextMenu(TMessage& Message) { DoContextPopup(Message); }

void TControl::DoContextPopup(TMessage& Message) {
    // Without a menu the result stays as it was, which tells the sender that nothing was shown.
    if (!FPopupMenu) return;
    // The menu learns which control it was opened for before it appears, so its handlers can ask.
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
    Message.Result = 1;
}

void TControl::Invalidate() {
    // update only schedules a paint, and Qt merges several requests into one; Repaint below paints
    // before it returns.
    if (FHandle) FHandle->update();
}

void TControl::Repaint() {
    if (FHandle) FHandle->repaint();
}

// ---------------------------------------------------------------------------------------------
TWinControl::TWinControl(TComponent* AOwner, QWidget* Handle) : TControl(AOwner, Handle) {}

// Has to run here, while FControls still exists: by the time the TControl destructor runs, the
// list is gone.
TWinControl::~TWinControl() { EndLife(); }

void TWinControl::ForEachFreedWith(const TGetChildProc& Proc) const {
    TControl::ForEachFreedWith(Proc);
    // Children with another owner die with this control too, because DestroyComponents frees
    // everything in FControls. Those it owns itself are left out of this loop.
    for (TControl* c : FControls)
        if (c->Owner() != this) Proc(c);
}

void TWinControl::DestroyComponents() {
    // The controls inside go first, whoever owns them, as with the class library.
    FreeLastToFirst(FControls);
    TControl::DestroyComponents();
}

const TClassInfo& TWinControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClassInfo())
            .Prop<bool>("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, TDefault::TabStop)
            .Build();
    return info;
}

void TWinControl::InsertControl(TControl* AControl) {
    FControls.push_back(AControl);
    // The parent is set before the steps below, some of which call methods that may look at it.
    // The font is copied with its event taken off, so joining a parent sends no CM_FONTCHANGED.
    AControl->FParent = this;
    if (AControl->FParentShowHint) AControl->ApplyShowHint(ShowHint());
    PlaceChildWidget(AControl);
    if (AControl->FParentFont) {
        AControl->FFont->OnChange = nullptr;
        AControl->FFont->Assign(Font());
        AControl->FFont->OnChange = TNotifyEvent(AControl, &TControl::FontObjectChanged);
    }
    ControlsChanged();
    AlignControls();
}

void TWinControl::PlaceChildWidget(TControl* AControl) {
    if (QWidget* w = AControl->Handle(); w && !AControl->IsTopLevel()) {
        // Qt hides a widget when its parent changes, so its visibility has to be applied after
        // this call. Windows keep their own place and are skipped.
        w->setParent(ClientWidget());
        w->setGeometry(AControl->BoundsRect());
        w->setVisible(AControl->Visible());
    }
}

void TWinControl::RemoveControl(TControl* AControl) {
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it == FControls.end()) return;
    FControls.erase(it);
    AControl->FParent = nullptr;
    // A widget without a parent becomes a window, so it is hidden first. While this control is
    // being destroyed, the child's widget is left alone and no layout is done for the remaining
    // children.
    if (QWidget* w = AControl->Handle(); w && !ComponentState().Contains(csDestroying)) {
        w->hide();
        w->setParent(nullptr);
    }
    if (!ComponentState().Contains(csDestroying)) {
        ControlsChanged();
        AlignControls();
    }
}

void TWinControl::SetTabStop(bool Value) {
    FTabStop = Value;
    // Without a tab stop the widget can still take the focus by a click.
    if (FHandle) FHandle->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinControl::SetFocus() {
    if (FHandle) FHandle->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const { return FHandle && FHandle->hasFocus(); }

bool TWinControl::SelectFirst() {
    // Judged by the controls' own Visible and Enabled, not the widgets': the focus may be given
    // before the window is first shown, and the window hands it on when it is.
    for (TControl* c : FControls) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->Visible() || !w->Enabled()) continue;
        // The search goes depth first in the order of FControls, and a control's own tab stop
        // comes before those inside it. A hidden or disabled control rules out all it contains.
        // When nothing qualifies, the focus is not moved.
        if (w->TabStop() && w->Handle()) {
            w->SetFocus();
            return true;
        }
        if (w->SelectFirst()) return true;
    }
    return false;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    for (TControl* c : FControls)
        if (c->Owner() == Root) Proc(c);
}

void TWinControl::Broadcast(TMessage& Message) {
    // Counts by index and reads the size anew each time, because a handler may add or remove
    // controls, which would invalidate an iterator.
    for (std::size_t i = 0; i < FControls.size(); ++i) {
        FControls[i]->WindowProc(Message);
        if (auto* w = dynamic_cast<TWinControl*>(FControls[i])) w->Broadcast(Message);
    }
}

void TWinControl::AlignControls() {
    // Placing a child calls SetBounds, which asks this parent to align again; FAligning ends that
    // recursion.
    if (FAligning || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    FAligning = true;
    QRect r = ClientRect();
    auto place = [](TControl* c, QRect b) { c->SetBounds(b.x(), b.y(), b.width(), b.height()); };
    // Top and bottom take the full width before left and right share the height between them, and
    // alClient gets what remains. In an area of 200 by 100, a top control 20 high leaves a left
    // one 50 wide the rectangle 50 by 80 at (0, 20), and the client control 150 by 80 at (50, 20).
    // Controls of the same alignment stack in the order of FControls; those with any other
    // alignment are not moved.
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (TControl* c : FControls) {
            if (c->Align() != a || !c->Visible()) continue;
            switch (a) {
            case alTop:
                place(c, QRect(r.left(), r.top(), r.width(), c->Height()));
                r.setTop(r.top() + c->Height());
                break;
            case alBottom:
                // QRect's bottom is the last row inside it, hence the 1 added: with rows 0 to 99,
                // a control 20 high starts at 80 and leaves the bottom at 79. The right edge below
                // works the same way.
                place(c, QRect(r.left(), r.bottom() + 1 - c->Height(), r.width(), c->Height()));
                r.setBottom(r.bottom() - c->Height());
                break;
            case alLeft:
                place(c, QRect(r.left(), r.top(), c->Width(), r.height()));
                r.setLeft(r.left() + c->Width());
                break;
            case alRight:
                place(c, QRect(r.right() + 1 - c->Width(), r.top(), c->Width(), r.height()));
                r.setRight(r.right() - c->Width());
                break;
            // Several alClient controls all receive the same rectangle, since nothing is taken off
            // it here.
            default: place(c, r); break;
            }
        }
    }
    FAligning = false;
}

// ---------------------------------------------------------------------------------------------
QWidget* TWinControl::ClientWidget() const { return FHandle; }

TGraphicControl::TGraphicControl(TComponent* AOwner, QWidget* Handle)
    : TControl(AOwner, Handle ? Handle : new GraphicControlWidget), FCanvas(std::make_unique<TCanvas>()) {
    // A widget handed in does its own painting; only the default one is connected to Paint.
    if (Handle) return;
    static_cast<GraphicControlWidget*>(this->Handle())->PaintWith = [this](QPainter& Painter) {
        FCanvas->SetHandle(&Painter);
        // A windowless control shows its parent's colour behind it, or its own.
        FCanvas->SetBackdrop(ColorToQColor(ParentColor() && Parent() ? Parent()->Color() : Color()));
        Guarded(this, [this] { Paint(); });
        // Qt's painter is valid only during this call, so the canvas must not keep it.
        FCanvas->SetHandle(nullptr);
    };
}

TGraphicControl::~TGraphicControl() {
    // The callback captures this control, whose canvas goes before the TControl destructor deletes
    // the widget; clearing it keeps a late paint from reaching a control half gone.
    if (auto* widget = dynamic_cast<GraphicControlWidget*>(Handle())) widget->PaintWith = nullptr;
}

const TClassInfo& TGraphicControl::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClassInfo()).Build();
    return info;
}
