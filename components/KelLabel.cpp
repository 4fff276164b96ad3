/*
 * Draws a caption with letters cut from a font bitmap, where a character's row and column in the
 * FontEqu strings say which cell holds its picture. A change of font, text, colour or alignment
 * renders the whole caption into an internal bitmap, and Paint then places that image in the
 * label. Blinking and scrolling each run on a worker thread that changes an atomic value and
 * queues a repaint, so the image itself is not touched by the ticks. The letter metrics must be
 * worked out before the image is rendered, and the workers must have ended before the state they
 * use is reset or freed.
 */
#include "components/KelLabel.h"
#include "platform/VCLUtils.h"

// Splits at CR, LF or a mixed pair in either order. Each line keeps the first character of its
// break, which counts in its length: "A\r\nBC" gives "A\r" and "BC". Two equal characters are two
// breaks, so "\n\n" gives two lines, while a break at the very end adds no empty line after it.
QStringList KelLabelLines(const QString& Text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines << Text.mid(start, i - start + 1);
        const QChar other = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < Text.size() && Text[i + 1] == other) ++i;
        start = i + 1;
    }
    if (start < Text.size()) lines << Text.mid(start);
    return lines;
}

TKelLabel::TKelLabel(TComponent* AOwner)
    : TGraphicControl(AOwner), FFont(std::make_unique<TBitmap>()),
      FInternalBitmap(std::make_unique<TBitmap>()), FFontEqu(std::make_unique<TStrings>()) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque, csReplicatable});
    FFont->SetTransparentMode(tmAuto);
    SetBounds(0, 0, 25, 10);
    FFont->OnChange = TNotifyEvent(this, &TKelLabel::FontChanged);
    FFontEqu->OnChange = TNotifyEvent(this, &TKelLabel::FontChanged);
    SetColor(TDefault::Color);
    SetParentColor(TDefault::ParentColor);
    // The font is still empty here, so this only leaves zero metrics and an empty image as the
    // starting state.
    FontChanged(this);
    // Stored as it is: with no image yet there is nothing to size the label to.
    TGraphicControl::SetAutoSize(TDefault::AutoSize);
}

TKelLabel::~TKelLabel() = default;

const TClassInfo& TKelLabel::StaticClassInfo() {
    using C = TKelLabel;
    using D = TKelLabel::TDefault;
    // Built once, on the first call. The defaults come from the same TDefault the constructor
    // reads for Color, ParentColor and AutoSize, so a change there keeps the declared and the
    // initial values in step.
    static const TClassInfo info =
        TClassBuilder<C>("TKelLabel", &TGraphicControl::StaticClassInfo())
            .Creatable()
            .Prop<TAlignment>("Alignment", &C::Alignment, &C::SetAlignment, D::Alignment)
            .Object<TBitmap>("Font", &C::Font)
            .Object<TStrings>("FontEqu", &C::FontEqu)
            .Prop<bool>("Blink", &C::Blink, &C::SetBlink, D::Blink)
            .Prop<int>("BlinkInterval", &C::BlinkInterval, &C::SetBlinkInterval, D::BlinkInterval)
            .Prop<bool>("Scroll", &C::Scroll, &C::SetScroll, D::Scroll)
            .Prop<int>("ScrollInterval", &C::ScrollInterval, &C::SetScrollInterval, D::ScrollInterval)
            .Prop<int>("ScrollBy", &C::ScrollBy, &C::SetScrollBy, D::ScrollBy)
            .Prop<bool>("Transparent", &C::Transparent, &C::SetTransparent, D::Transparent)
            .Prop<bool>("AutoSize", &C::AutoSize, &C::SetAutoSize, D::AutoSize)
            .Prop<bool>("ShowHint", &C::ShowHint, &C::SetShowHint, D::ShowHint)
            .StoredIf(&C::IsShowHintStored)
            .Event("OnDblClick", &C::OnDblClick)
            .Event("OnMouseDown", &C::OnMouseDown)
            .Event("OnMouseMove", &C::OnMouseMove)
            .Event("OnMouseUp", &C::OnMouseUp)
            .Prop<TColor>("Color", &C::Color, &C::SetColor, D::Color)
            .StoredIf(&C::IsColorStored)
            .Prop<bool>("ParentColor", &C::ParentColor, &C::SetParentColor, D::ParentColor)
            .Prop<bool>("ParentShowHint", &C::ParentShowHint, &C::SetParentShowHint, D::ParentShowHint)
            .Build();
    return info;
}

BEGIN_MESSAGE_MAP(TKelLabel, TGraphicControl)
    MESSAGE_HANDLER(CM_COLORCHANGED, TextColorChanged)
    MESSAGE_HANDLER(CM_TEXTCHANGED, TextColorChanged)
    MESSAGE_HANDLER(CM_SYSCOLORCHANGE, CMSysColorChange)
END_MESSAGE_MAP

void TKelLabel::StopWork() {
    // The workers go before anything is freed: a tick may still be asking for a repaint until
    // they have ended (the repaints they asked for go with the label).
    StopTimer(FBlinkTimer, FBlinkRepaintPending);
    StopTimer(FScrollTimer, FScrollRepaintPending);
}

// The metrics come first because rendering sizes the image and cuts the cells by them.
void TKelLabel::FontChanged(TObject*) {
    CalcLetterMetrics();
    DrawInternalBitmap();
    Invalidate();
}

void TKelLabel::SetFont(TBitmap* Value) { FFont->Assign(Value); }

void TKelLabel::SetFontEqu(TStrings* Value) { FFontEqu->Assign(Value); }

// Text and colour share a handler because an opaque image has the background colour filled in
// behind its letters, so either change makes it stale.
void TKelLabel::TextColorChanged(TMessage&) {
    DrawInternalBitmap();
    Repaint();
}

void TKelLabel::CMSysColorChange(TMessage&) { Invalidate(); }

HPALETTE TKelLabel::GetPalette() const { return FFont->Palette(); }

void TKelLabel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    DrawInternalBitmap();
    Invalidate();
}

void TKelLabel::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    // csOpaque is kept the opposite of FTransparent. The image is rendered again because its fill
    // changes too, between the font's transparent colour and the label's background.
    const TControlStyle opaque{csOpaque};
    SetControlStyle(Value ? ControlStyle() - opaque : ControlStyle() + opaque);
    DrawInternalBitmap();
    Invalidate();
}

void TKelLabel::SetAutoSize(bool Value) {
    if (Value == AutoSize()) return;
    TGraphicControl::SetAutoSize(Value);
    // Must follow the base call, since AdjustBounds does nothing unless AutoSize() is already on.
    AdjustBounds();
}

void TKelLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // An atomic copy of the width for ScrollTimerTimer, which runs on the worker thread and
    // compares it with the image width.
    FClientWidth.store(Width());
}

// Divides the font image into equal cells: a 160 by 48 bitmap with three strings, the longest of
// 32 characters, gives letters 5 wide and 16 high. Zeroing first means that an early return leaves
// at least one metric at 0, which DrawInternalBitmap takes as an unusable font.
void TKelLabel::CalcLetterMetrics() {
    FLetterHeight = 0;
    FLetterWidth = 0;
    if (FFontEqu->Count() == 0 || FFont->Empty()) return;
    FLetterHeight = FFont->Height() / FFontEqu->Count();
    qsizetype longest = 0;
    for (const QString& line : FFontEqu->List())
        longest = std::max(longest, line.size());
    if (longest == 0) return;
    FLetterWidth = FFont->Width() / int(longest);
}

// With 5 by 16 letters, "AB\nC" splits into lines of 3 and 1 characters, the break counted, and so
// needs 15 by 32 pixels.
QPoint TKelLabel::GetInternalBitmapSize(const QString& Text) const {
    const QStringList lines = KelLabelLines(Text);
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    return QPoint(FLetterWidth * int(longest), FLetterHeight * int(lines.size()));
}

TColor TKelLabel::BackColor() const { return ParentColor() && Parent() ? Parent()->Color() : Color(); }

void TKelLabel::DrawInternalBitmap() {
    const QString text = GetLabelCaption();
    // Remembered so that Paint can tell when the background has changed since this rendering.
    FRenderedColor = BackColor();
    if (text.isEmpty() || FLetterWidth == 0 || FLetterHeight == 0) {
        FInternalBitmap->SetSize(0, 0);
        FImageWidth.store(0);
        return;
    }
    const QPoint size = GetInternalBitmapSize(text);
    FInternalBitmap->SetSize(size.x(), size.y());
    TCanvas* canvas = FInternalBitmap->Canvas();
    // In transparent mode the fill is the colour that Paint later leaves out, so only the letters
    // show.
    canvas->Brush()->SetColor(FTransparent ? FFont->TransparentColor() : FRenderedColor);
    canvas->FillRect(QRect(0, 0, size.x(), size.y()));
    int y = 0;
    for (const QString& line : KelLabelLines(text)) {
        DrawOneLine(line, y);
        y += FLetterHeight;
    }
    FImageWidth.store(size.x());
    // A new image starts again from the left edge, since the old position belonged to an image of
    // another width.
    FScrollPos.store(0);
    AdjustBounds();
}

// Aligns a line within the image, not within the label: in an image 15 wide, a single letter of 5
// starts at 10 when right-aligned and at 5 when centred.
void TKelLabel::DrawOneLine(const QString& Line, int Y) {
    const int n = int(Line.size());
    const int imageWidth = FInternalBitmap->Width();
    int x = 0;
    if (FAlignment == taRightJustify)
        x = imageWidth - n * FLetterWidth;
    else if (FAlignment == taCenter)
        x = (imageWidth - n * FLetterWidth) / 2;
    TCanvas* canvas = FInternalBitmap->Canvas();
    for (const QChar c : Line) {
        for (int row = 0; row < FFontEqu->Count(); ++row) {
            // The first row holding the character wins. With 5 by 16 letters, a character at index
            // 1 of row 2 is cut from (5, 32). One found in no row draws nothing but still takes up
            // a cell.
            const qsizetype column = FFontEqu->Strings(row).indexOf(c);
            if (column < 0) continue;
            const QRect cell(int(column) * FLetterWidth, row * FLetterHeight, FLetterWidth, FLetterHeight);
            canvas->CopyRect(QRect(x, Y, FLetterWidth, FLetterHeight), FFont->Canvas(), cell);
            break;
        }
        x += FLetterWidth;
    }
}

void TKelLabel::AdjustBounds() {
    // An image of nothing (an empty caption, an unusable font) leaves the label as it was.
    if (ComponentState().Contains(csReading) || !AutoSize() || FInternalBitmap->Empty()) return;
    // Once the label is as wide as its image, ScrollTimerTimer finds that the text fits and leaves
    // it still.
    SetBounds(Left(), Top(), FInternalBitmap->Width(), FInternalBitmap->Height());
}

void TKelLabel::Paint() {
    TCanvas* canvas = Canvas();
    // The parent's colour, shown behind the text, changed since the image was rendered on it.
    if (!FTransparent && BackColor() != FRenderedColor) DrawInternalBitmap();
    if (!FTransparent) {
        canvas->Brush()->SetColor(BackColor());
        canvas->FillRect(ClientRect());
    }
    // Tested after the background fill, so the hidden half of a blink shows bare background rather
    // than the old text.
    if (FBlinkHidden.load() || FInternalBitmap->Empty()) return;
    const int imageWidth = FInternalBitmap->Width();
    const int imageHeight = FInternalBitmap->Height();
    // Read after the possible rendering above, which sets the position back to 0.
    const int position = FScrollPos.load();
    // Scrolling places the image by its position alone. Alignment then matters only between the
    // lines inside the image.
    const bool fromLeft = FScroll || FAlignment == taLeftJustify;
    const int x = fromLeft                       ? position
                  : FAlignment == taRightJustify ? Width() - imageWidth
                                                 : (Width() - imageWidth) / 2;
    const QRect image(0, 0, imageWidth, imageHeight);
    if (FTransparent) {
        DrawBitmapRectTransparent(canvas, x, 0, image, FInternalBitmap.get(), FFont->TransparentColor());
        return;
    }
    // The second corner is first set just past the image, then pulled in by one because QRect
    // counts both corners as inside: at position 0 and width 15, right goes from 15 to 14, which
    // is 15 pixels.
    QRect dest;
    if (fromLeft)
        dest = QRect(QPoint(position, 0), QPoint(position + imageWidth, imageHeight));
    else if (FAlignment == taRightJustify)
        dest = QRect(QPoint(Width() - imageWidth, 0), QPoint(Width(), imageHeight));
    else
        dest = QRect(QPoint((Width() - imageWidth) / 2, 0), QPoint((imageWidth + Width()) / 2, imageHeight));
    // The corners are the class library's (the right and bottom edges outside the rectangle).
    dest.setRight(dest.right() - 1);
    dest.setBottom(dest.bottom() - 1);
    canvas->CopyRect(dest, FInternalBitmap->Canvas(), image);
}

// ---------------------------------------------------------------------------------------------
void TKelLabel::RequestRepaint(TObject* Sender, std::atomic<bool>& Pending) {
    // At most one repaint per timer waits in the queue. Ticks that come faster than the main
    // thread paints are merged into it.
    if (Pending.exchange(true)) return;
    TThread::Queue(
        dynamic_cast<TThread*>(Sender),
        [this, &Pending] {
            // Cleared before painting, so a tick that arrives during the repaint can queue another
            // and its change is not lost. Pending is captured by reference and must be a member of
            // the label, not a local.
            Pending.store(false);
            Repaint();
        },
        this);
}

// Tick runs on the worker thread, so a handler passed here should touch only the atomic members
// and leave drawing to RequestRepaint.
std::unique_ptr<TTimerThread> TKelLabel::StartTimer(int Interval, void (TKelLabel::*Tick)(TObject*)) {
    // Unsynchronised: a tick only changes a value and asks for a repaint.
    auto timer = std::make_unique<TTimerThread>();
    timer->SetSyncTick(false);
    timer->SetTickInterval(Interval);
    timer->SetOnTick(TNotifyEvent(this, Tick));
    return timer;
}

void TKelLabel::StopTimer(std::unique_ptr<TTimerThread>& Timer, std::atomic<bool>& Pending) {
    // Stops and waits for the worker, and drops the repaint it may have asked for.
    Timer.reset();
    // Cleared only after the worker has ended and can no longer set it. Left true with its repaint
    // dropped, it would make RequestRepaint turn away every tick of the next timer.
    Pending.store(false);
}

void TKelLabel::SetBlink(bool Value) {
    if (Value == FBlink) return;
    FBlink = Value;
    if (Value) {
        FBlinkTimer = StartTimer(FBlinkInterval, &TKelLabel::BlinkTimerTimer);
        return;
    }
    StopTimer(FBlinkTimer, FBlinkRepaintPending);
    // The blink may have stopped in its hidden half, and the text would then stay invisible.
    FBlinkHidden.store(false);
    Invalidate();
}

void TKelLabel::SetBlinkInterval(int Value) {
    FBlinkInterval = Value;
    // The interval is kept in the field even with no timer running, and StartTimer gets it when
    // blinking is next turned on.
    if (FBlinkTimer) FBlinkTimer->SetTickInterval(Value);
}

void TKelLabel::SetScroll(bool Value) {
    if (Value == FScroll) return;
    FScroll = Value;
    if (Value) {
        FScrollTimer = StartTimer(FScrollInterval, &TKelLabel::ScrollTimerTimer);
        return;
    }
    StopTimer(FScrollTimer, FScrollRepaintPending);
    // Left-aligned text is painted at this position even without scrolling, so an old value would
    // leave it shifted. The worker has to be stopped first, or a late tick could move it again.
    FScrollPos.store(0);
    Invalidate();
}

void TKelLabel::SetScrollInterval(int Value) {
    FScrollInterval = Value;
    if (FScrollTimer) FScrollTimer->SetTickInterval(Value);
}

void TKelLabel::BlinkTimerTimer(TObject* Sender) {
    bool hidden = FBlinkHidden.load();
    // Flips the flag in one atomic step. A failed exchange reloads hidden, so the next try flips
    // the current value.
    while (!FBlinkHidden.compare_exchange_weak(hidden, !hidden)) {}
    RequestRepaint(Sender, FBlinkRepaintPending);
}

void TKelLabel::ScrollTimerTimer(TObject* Sender) {
    const int imageWidth = FImageWidth.load();
    // Text that fits never moves.
    if (imageWidth <= FClientWidth.load()) return;
    const int by = FScrollBy.load();
    int position = FScrollPos.load();
    // A render on the main thread may set the position back to 0 meanwhile; the step is then
    // taken from there rather than undoing the reset.
    int next;
    do {
        next = position - by;
        // Wraps once the image has wholly passed the left edge. With an image 100 wide and steps
        // of 10, the position runs 0, -10 and so on to -100, and the next step, -110, becomes 100.
        // In a label 60 wide it then stays out of sight until the position drops below 60.
        if (next < -imageWidth) next = imageWidth;
    } while (!FScrollPos.compare_exchange_weak(position, next));
    RequestRepaint(Sender, FScrollRepaintPending);
}
