/*
 * Measures and draws a caption with one routine, DoDrawText, so that AdjustBounds sizes the label
 * with the same font and flags Paint uses. Qt's paint events reach the control through a callback
 * held by its host widget, while mouse messages flip two flags from which StateFont picks the
 * font. Changes that can affect the size go through AdjustFont, which resizes and then repaints;
 * resizing is held back during loading and made up in Loaded.
 */
#include "components/URLLabel.h"
#include "platform/Guard.h"

#include <QDesktopServices>
#include <QPainter>
#include <QUrl>
#include <QWidget>

namespace {
class LabelWidget : public QWidget {
public:
    std::function<void(QPainter&)> PaintWith;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (PaintWith) PaintWith(p);
    }
};
} // namespace

TURLLabel::TURLLabel(TComponent* AOwner)
    : TGraphicControl(AOwner, new LabelWidget), FHoverFont(new TFont), FActiveFont(new TFont) {
    // The cast relies on the base class keeping the LabelWidget passed to it above as its handle.
    // The callback holds a plain pointer to this label.
    static_cast<LabelWidget*>(Handle())->PaintWith = [this](QPainter& p) { Guarded(this, [&] { Paint(p); }); };
    SetColor(clWindow);
    SetAutoSize(true);
    // Both state fonts start out equal to the label's own. A later change of Font isn't passed on
    // to them, as FontChanged just adjusts the label.
    FHoverFont->Assign(Font());
    FActiveFont->Assign(Font());
}

TURLLabel::~TURLLabel() {
    Destroying();
    delete FHoverFont;
    delete FActiveFont;
}

const TClassInfo& TURLLabel::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TURLLabel>("TURLLabel", &TGraphicControl::StaticClassInfo())
            .Creatable()
            .Object<TFont>("HoverFont", &TURLLabel::HoverFont)
            .Object<TFont>("ActiveFont", &TURLLabel::ActiveFont)
            .Prop<QString>("Command", &TURLLabel::Command, &TURLLabel::SetCommand, QString())
            .Prop<TAlignment>("Alignment", &TURLLabel::Alignment, &TURLLabel::SetAlignment, taLeftJustify)
            .Prop<bool>("ShowAccelChar", &TURLLabel::ShowAccelChar, &TURLLabel::SetShowAccelChar, true)
            .Prop<bool>("Transparent", &TURLLabel::Transparent, &TURLLabel::SetTransparent, false)
            .Prop<bool>("WordWrap", &TURLLabel::WordWrap, &TURLLabel::SetWordWrap, false)
            .Event("OnMouseEnter", &TURLLabel::OnMouseEnter)
            .Event("OnMouseLeave", &TURLLabel::OnMouseLeave)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TURLLabel, TGraphicControl)
    MESSAGE_HANDLER(CM_MOUSEENTER, CMMouseEnter)
    MESSAGE_HANDLER(CM_MOUSELEAVE, CMMouseLeave)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, WMButtonDown)
    MESSAGE_HANDLER(WM_RBUTTONDOWN, WMButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, WMButtonUp)
    MESSAGE_HANDLER(WM_RBUTTONUP, WMButtonUp)
END_MESSAGE_MAP

void TURLLabel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    AdjustFont();
}
void TURLLabel::SetShowAccelChar(bool Value) {
    FShowAccelChar = Value;
    AdjustFont();
}
void TURLLabel::SetTransparent(bool Value) {
    // Affects the background alone, so a repaint is enough and nothing is measured again.
    FTransparent = Value;
    Invalidate();
}
void TURLLabel::SetWordWrap(bool Value) {
    FWordWrap = Value;
    AdjustFont();
}

TFont* TURLLabel::StateFont() const {
    if (FPressed) return FActiveFont;
    if (FHover) return FHoverFont;
    return Font();
}

void TURLLabel::DoDrawText(QRect& Rect, int Flags, QPainter* Painter) {
    QString text = Caption();
    // An empty caption, or a lone mnemonic mark, would measure as nothing; the space gives the
    // label a line's height.
    if ((Flags & DT_CALCRECT) && (text.isEmpty() || (FShowAccelChar && text == QLatin1String("&"))))
        text += QLatin1Char(' ');
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    int qtFlags = (Flags & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    if (Flags & DT_WORDBREAK) qtFlags |= Qt::TextWordWrap;
    qtFlags |= FAlignment == taRightJustify ? Qt::AlignRight : FAlignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (!FShowAccelChar) text.replace(QLatin1Char('&'), QLatin1String("&&"));
    const TFont* font = StateFont();
    const QFont qfont = font->ToQFont();
    if (Flags & DT_CALCRECT) {
        const QFontMetrics fm(qfont);
        // When wrapping, the present width is kept and the text grows downwards; otherwise 10000
        // leaves practically unlimited room on one line. Painter may be null on this path, which
        // returns before using it.
        const int width = (Flags & DT_WORDBREAK) ? Rect.width() : 10000;
        Rect.setSize(fm.boundingRect(QRect(Rect.topLeft(), QSize(width, 10000)), qtFlags, text).size());
        return;
    }
    Painter->setFont(qfont);
    if (Enabled()) {
        Painter->setPen(ColorToQColor(font->Color()));
        Painter->drawText(Rect, qtFlags, text);
        return;
    }
    // The engraved look of a disabled label: highlight one pixel down and right, shadow on top.
    Painter->setPen(ColorToQColor(clBtnHighlight));
    Painter->drawText(Rect.translated(1, 1), qtFlags, text);
    Painter->setPen(ColorToQColor(clBtnShadow));
    Painter->drawText(Rect, qtFlags, text);
}

void TURLLabel::Paint(QPainter& Painter) {
    QRect r = ClientRect();
    // The background is the parent's colour; the label's own counts only while it has no parent.
    if (!FTransparent) Painter.fillRect(r, ColorToQColor(Parent() ? Parent()->Color() : Color()));
    DoDrawText(r, FWordWrap ? DT_WORDBREAK : 0, &Painter);
}

void TURLLabel::AdjustBounds() {
    // While loading, the properties arrive one by one, so measuring waits until Loaded.
    if (!AutoSize() || ComponentState().Contains(csLoading)) return;
    QRect r(0, 0, Width(), 0);
    DoDrawText(r, DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : 0), nullptr);
    int left = Left();
    // Keeps the right edge in place: at left 100 and width 80, a new width of 60 moves left to
    // 120, and the edge stays at 180.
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

void TURLLabel::MouseDown() {
    FPressed = true;
    AdjustFont();
}

void TURLLabel::MouseUp() {
    FPressed = false;
    AdjustFont();
}

void TURLLabel::WMButtonDown(TMessage& Message) {
    MouseDown();
    Message.Result = 1;
}

void TURLLabel::WMButtonUp(TMessage& Message) {
    MouseUp();
    // The coordinates are signed 16-bit words, since a release can fall left of or above the
    // label: a low word of 0xFFFB is -5, outside the client area, and makes no click.
    const QPoint p(LoWordSigned(Message.LParam), HiWordSigned(Message.LParam));
    if (Message.Msg == WM_LBUTTONUP && ClientRect().contains(p)) Click();
    Message.Result = 1;
}

void TURLLabel::Click() {
    TGraphicControl::Click();
    if (FCommand.isEmpty()) return;
    // fromUserInput also accepts a Command written without a scheme.
    QDesktopServices::openUrl(QUrl::fromUserInput(FCommand));
}

