#include "components/URLLabel.h"
#include "platform/ShellExec.h"

TURLLabel::TURLLabel(TComponent* AOwner)
    : TGraphicControl(AOwner), FHoverFont(std::make_unique<TFont>()), FActiveFont(std::make_unique<TFont>()) {
    SetColor(TDefault::Color);
    SetParentColor(TDefault::ParentColor);
    SetAutoSize(TDefault::AutoSize);
    FHoverFont->Assign(Font());
    FActiveFont->Assign(Font());
}

TURLLabel::~TURLLabel() = default;

const TClassInfo& TURLLabel::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TURLLabel>("TURLLabel", &TGraphicControl::StaticClassInfo())
            .Creatable()
            .Object<TFont>("HoverFont", &TURLLabel::HoverFont)
            .Object<TFont>("ActiveFont", &TURLLabel::ActiveFont)
            .Prop<QString>("Command", &TURLLabel::Command, &TURLLabel::SetCommand, QString())
            .Event("OnMouseEnter", &TURLLabel::OnMouseEnter)
            .Event("OnMouseLeave", &TURLLabel::OnMouseLeave)
            // The label's inherited properties, with the label's defaults where they differ from
            // the control's (the rest the control publishes already).
            .Prop<TAlignment>("Alignment", &TURLLabel::Alignment, &TURLLabel::SetAlignment,
                              TDefault::Alignment)
            .Prop<bool>("AutoSize", &TURLLabel::AutoSize, &TURLLabel::SetAutoSize, TDefault::AutoSize)
            .Prop<TColor>("Color", &TURLLabel::Color, &TURLLabel::SetColor, TDefault::Color)
            .StoredIf(&TURLLabel::IsColorStored)
            .Prop<TCursor>("DragCursor", &TURLLabel::DragCursor, &TURLLabel::SetDragCursor,
                           TDefault::DragCursor)
            .Prop<TDragMode>("DragMode", &TURLLabel::DragMode, &TURLLabel::SetDragMode, TDefault::DragMode)
            .Ref<TWinControl>("FocusControl", &TURLLabel::FocusControl, &TURLLabel::SetFocusControl)
            .Prop<bool>("ParentColor", &TURLLabel::ParentColor, &TURLLabel::SetParentColor,
                        TDefault::ParentColor)
            .Prop<bool>("ParentShowHint", &TURLLabel::ParentShowHint, &TURLLabel::SetParentShowHint,
                        TDefault::ParentShowHint)
            .Prop<bool>("ShowAccelChar", &TURLLabel::ShowAccelChar, &TURLLabel::SetShowAccelChar,
                        TDefault::ShowAccelChar)
            .Prop<bool>("ShowHint", &TURLLabel::ShowHint, &TURLLabel::SetShowHint, TDefault::ShowHint)
            .StoredIf(&TURLLabel::IsShowHintStored)
            .Prop<bool>("Transparent", &TURLLabel::Transparent, &TURLLabel::SetTransparent,
                        TDefault::Transparent)
            .Prop<bool>("WordWrap", &TURLLabel::WordWrap, &TURLLabel::SetWordWrap, TDefault::WordWrap)
            .Event("OnDblClick", &TURLLabel::OnDblClick)
            .Event("OnDragDrop", &TURLLabel::OnDragDrop)
            .Event("OnDragOver", &TURLLabel::OnDragOver)
            .Event("OnEndDrag", &TURLLabel::OnEndDrag)
            .Event("OnMouseDown", &TURLLabel::OnMouseDown)
            .Event("OnMouseMove", &TURLLabel::OnMouseMove)
            .Event("OnMouseUp", &TURLLabel::OnMouseUp)
            .Event("OnStartDrag", &TURLLabel::OnStartDrag)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TURLLabel, TGraphicControl)
    MESSAGE_HANDLER(CM_MOUSEENTER, CMMouseEnter)
    MESSAGE_HANDLER(CM_MOUSELEAVE, CMMouseLeave)
END_MESSAGE_MAP

void TURLLabel::SetHoverFont(const TFont* Value) { FHoverFont->Assign(Value); }

void TURLLabel::SetActiveFont(const TFont* Value) { FActiveFont->Assign(Value); }

void TURLLabel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    AdjustFont();
}
void TURLLabel::SetShowAccelChar(bool Value) {
    FShowAccelChar = Value;
    AdjustFont();
}
void TURLLabel::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TURLLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TURLLabel::SetTransparent(bool Value) {
    FTransparent = Value;
    Invalidate();
}
void TURLLabel::SetWordWrap(bool Value) {
    FWordWrap = Value;
    AdjustFont();
}

TFont* TURLLabel::StateFont() const {
    if (FPressed) return FActiveFont.get();
    if (FHover) return FHoverFont.get();
    return Font();
}

void TURLLabel::DoDrawText(QRect& Rect, int Flags) {
    QString text = Caption();
    if ((Flags & DT_CALCRECT) && (text.isEmpty() || (FShowAccelChar && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    Flags |= FAlignment == taRightJustify ? DT_RIGHT : FAlignment == taCenter ? DT_CENTER : DT_LEFT;
    Canvas()->Font()->Assign(StateFont());
    if ((Flags & DT_CALCRECT) || Enabled()) {
        DrawText(Canvas(), text, Rect, Flags);
        return;
    }
    // The engraved look of a disabled label: highlight one pixel down and right, shadow on top.
    QRect below = Rect.translated(1, 1);
    Canvas()->Font()->SetColor(clBtnHighlight);
    DrawText(Canvas(), text, below, Flags);
    Canvas()->Font()->SetColor(clBtnShadow);
    DrawText(Canvas(), text, Rect, Flags);
}

void TURLLabel::Paint() {
    QRect r = ClientRect();
    if (!FTransparent) {
        Canvas()->Brush()->SetColor(ParentColor() && Parent() ? Parent()->Color() : Color());
        Canvas()->FillRect(r);
    }
    DoDrawText(r, FWordWrap ? DT_WORDBREAK : 0);
}

void TURLLabel::AdjustBounds() {
    if (!AutoSize() || ComponentState().Contains(csLoading)) return;
    QRect r(0, 0, Width(), 0);
    DoDrawText(r, DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0));
    int left = Left();
    if (FAlignment == taRightJustify) left = Left() + Width() - r.width();
    SetBounds(left, Top(), r.width(), r.height());
}

void TURLLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustFont();
}

void TURLLabel::AdjustFont() {
    AdjustBounds();
    Invalidate();
}

void TURLLabel::CMMouseEnter(TMessage&) {
    // Flag and size are updated before the event, so its handler sees the hover state.
    FHover = true;
    AdjustFont();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TURLLabel::CMMouseLeave(TMessage&) {
    FHover = false;
    AdjustFont();
    if (OnMouseLeave) OnMouseLeave(this);
}

void TURLLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FPressed = true;
    AdjustFont();
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TURLLabel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FPressed = false;
    AdjustFont();
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TURLLabel::Click() {
    TGraphicControl::Click();
    if (FCommand.isEmpty()) return;
    // The outcome is not examined: the label reports no failure of its own.
    ShellExecute(nullptr, QStringLiteral("open"), FCommand, QString(), QString(), SW_SHOWNORMAL);
}
