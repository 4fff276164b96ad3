/*
 * Turns TColor values, fonts and icons into their Qt counterparts and draws with them. A colour
 * stays a TColor until it is used, and ColorToQColor then resolves system colours against the
 * palette of that moment. Font setters store a value and then raise OnChange; the QFont is built
 * afresh by ToQFont when DrawText measures or draws. Fills, copies and image drawing on a canvas
 * go through TCanvas::Paint, which picks the control's painter or the bitmap's image. The contrast
 * functions serve DrawText, which adjusts a text's own colour when the canvas has a known
 * backdrop.
 */
#include "platform/Graphics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
struct ColorName {
    TColor Color;
    const char* Name;
};
// Searched in both directions: by name in IdentToColor and by value when a property is written. A
// colour left out of it is written as a number, and its name is refused on reading.
constexpr ColorName ColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clNavy, "clNavy"},
    {clBlue, "clBlue"},
    {clRed, "clRed"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};
} // namespace

QColor ColorToQColor(TColor Color) {
    // Tested first because clNone lacks the system bit: its low 24 bits are all set and would
    // otherwise come out as white.
    if (Color == clNone) return Qt::transparent;
    if (Color & clSystemColor) {
        const QPalette pal = QApplication::palette();
        // System colours without a case of their own, such as clScrollBar, take the palette's
        // window colour.
        switch (Color) {
        case clMenu: return pal.color(QPalette::Window);
        case clWindow: return pal.color(QPalette::Base);
        case clMenuText:
        case clWindowText:
        case clCaptionText: return pal.color(QPalette::WindowText);
        case clHighlight: return pal.color(QPalette::Highlight);
        case clHighlightText: return pal.color(QPalette::HighlightedText);
        case clBtnFace: return pal.color(QPalette::Button);
        case clBtnShadow: return pal.color(QPalette::Dark);
        case clGrayText: return pal.color(QPalette::Disabled, QPalette::WindowText);
        case clBtnText: return pal.color(QPalette::ButtonText);
        case clBtnHighlight: return pal.color(QPalette::Light);
        case clInfoText: return pal.color(QPalette::ToolTipText);
        case clInfoBk: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: clNavy, 0x800000, gives red 0, green 0 and blue 128.
    const auto v = std::uint32_t(Color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The alpha is dropped, so a transparent colour comes back as its plain RGB value.
TColor QColorToColor(const QColor& Color) {
    return TColor(Color.red() | (Color.green() << 8) | (Color.blue() << 16));
}

namespace {
// Undoes the sRGB encoding of a channel from 0 to 255, giving 0 to 1. Channel 10 (0.039) still
// falls in the straight part near black, channel 11 (0.043) in the power curve.
double Linear(int Channel) {
    const double c = Channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The three weights add up to 1, so white has luminance 1 and black 0.
double Luminance(const QColor& C) {
    const QColor rgb = C.toRgb();
    return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

// Amount runs from 0 (From) to 1 (To), each channel rounded: 200 mixed towards 0 by 0.25 gives
// 150. The result is opaque, whatever alpha the two had.
QColor Mixed(const QColor& From, const QColor& To, double Amount) {
    auto mix = [&](int a, int b) { return int(std::lround(a + (b - a) * Amount)); };
    return QColor(mix(From.red(), To.red()), mix(From.green(), To.green()), mix(From.blue(), To.blue()));
}

// The least amount of Toward mixed into Text that stands readable on Paper, or a negative value
// when even Toward itself does not.
double LeastMix(const QColor& Text, const QColor& Toward, const QColor& Paper) {
    // This check makes the search below valid: high starts at 1, an amount now known to be
    // readable.
    if (ContrastRatio(Toward, Paper) < ReadableContrast) return -1;
    // Halves the interval while high stays an amount that reads well and low one that does not;
    // ReadableOn has already ruled out the unmixed text. Twenty halvings leave a gap of about a
    // millionth, far below one channel step.
    double low = 0, high = 1;
    for (int step = 0; step < 20; ++step) {
        const double mid = (low + high) / 2;
        (ContrastRatio(Mixed(Text, Toward, mid), Paper) >= ReadableContrast ? high : low) = mid;
    }
    // Returns high, not the middle, because only high has been tested as readable.
    return high;
}
} // namespace

// The order of the arguments does not matter, as the lighter one is always divided by the darker.
// The added 0.05 also keeps black from causing a division by zero.
double ContrastRatio(const QColor& A, const QColor& B) {
    const double a = Luminance(A) + 0.05, b = Luminance(B) + 0.05;
    return a > b ? a / b : b / a;
}

QColor ReadableOn(const QColor& Text, const QColor& Paper) {
    const QColor text = Text.toRgb();
    if (ContrastRatio(text, Paper) >= ReadableContrast) return text;
    const QColor black(0, 0, 0), white(255, 255, 255);
    const double darker = LeastMix(text, black, Paper), lighter = LeastMix(text, white, Paper);
    // With both amounts negative no mix reaches the ratio, so the better extreme is taken. Past
    // this point at least one amount is usable, and Mixed is not handed a negative one.
    if (darker < 0 && lighter < 0)
        return ContrastRatio(black, Paper) > ContrastRatio(white, Paper) ? black : white;
    // The smaller mix wins, black on a tie. For example, clGray (128 in each channel) on white has
    // a ratio of about 3.95; white cannot help, and mixing in about 0.074 of black gives 118, at
    // about 4.54.
    if (lighter < 0 || (darker >= 0 && darker <= lighter)) return Mixed(text, black, darker);
    return Mixed(text, white, lighter);
}

// Color is written only when the name is found; on false the caller's variable is untouched.
bool IdentToColor(const QString& Ident, TColor& Color) {
    for (const auto& c : ColorNames)
        if (Ident.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) {
            Color = c.Color;
            return true;
        }
    return false;
}

TColor TPropType<TColor, void>::Read(const TValueNode& v, TReaderContext& r) {
    TColor c;
    // c has no value until IdentToColor succeeds, so it may be used only behind this test.
    if (v.Kind == TValueKind::vaIdent && IdentToColor(v.Str, c)) return c;
    if (v.Kind == TValueKind::vaInt) return TColor(std::int32_t(v.Int));
    r.Error(v.Line, QStringLiteral("Invalid property value: a colour expected"));
}

// A named colour is written by name and others as a number, the two forms Read accepts: 0x123456
// has no name and becomes 1193046.
TValueNode TPropType<TColor, void>::Write(TColor value) {
    TValueNode n;
    for (const auto& c : ColorNames)
        if (c.Color == value) {
            n.Kind = TValueKind::vaIdent;
            n.Str = QString::fromLatin1(c.Name);
            return n;
        }
    n.Kind = TValueKind::vaInt;
    n.Int = value;
    return n;
}

// Needs a running GUI application to find a screen; without one it falls back to 96, at which 72
// points are 96 pixels.
int ScreenPixelsPerInch() {
    if (QScreen* s = QGuiApplication::primaryScreen()) return qRound(s->logicalDotsPerInchY());
    return 96;
}

// ---------------------------------------------------------------------------------------------
TFont::TFont() = default;

const TClassInfo& TFont::StaticClassInfo() {
    // Built once, on the first call, and shared from then on. Size is not registered, since it is
    // derived from Height; only Pitch is given a default to compare with.
    static const TClassInfo info =
        TClassBuilder<TFont>("TFont", &TPersistent::StaticClassInfo())
            .PropAlways<TFontCharset>("Charset", &TFont::Charset, &TFont::SetCharset)
            .PropAlways<TColor>("Color", &TFont::Color, &TFont::SetColor)
            .PropAlways<int>("Height", &TFont::Height, &TFont::SetHeight)
            .PropAlways<QString>("Name", &TFont::Name, &TFont::SetName)
            .Prop<TFontPitch>("Pitch", &TFont::Pitch, &TFont::SetPitch, TDefault::Pitch)
            .PropAlways<TFontStyles>("Style", &TFont::Style, &TFont::SetStyle)
            .Build();
    return info;
}

// Copies the fields directly instead of through the setters, so OnChange is raised once, after all
// are in place, and even when nothing differed. The target keeps its own OnChange handler.
void TFont::Assign(const TPersistent* Source) {
    if (auto f = dynamic_cast<const TFont*>(Source)) {
        FName = f->FName;
        FHeight = f->FHeight;
        FStyle = f->FStyle;
        FColor = f->FColor;
        FCharset = f->FCharset;
        FPitch = f->FPitch;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

bool TFont::operator==(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FColor == o.FColor &&
           FCharset == o.FCharset && FPitch == o.FPitch;
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

void TFont::SetName(const QString& Value) {
    // An empty name is ignored, so the font keeps the face it had.
    if (Value == FName || Value.isEmpty()) return;
    FName = Value;
    Changed();
}
namespace {
// The height in pixels of the largest size a font takes; a height beyond it is no font's.
int LargestFontHeight() { return qRound(LargestFontSize * ScreenPixelsPerInch() / 72.0); }
} // namespace

void TFont::SetHeight(int Value) {
    // Clamped before the comparison, so that setting the same excessive height twice notifies
    // once. At 96 pixels per inch the limit is 2184 either way.
    Value = std::clamp(Value, -LargestFontHeight(), LargestFontHeight());
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}
// The inverse of SetSize, up to rounding: at 96 pixels per inch size 8 is stored as height -11,
// and -11 gives 8.25, so 8 again. A positive height, being a cell height, yields a negative size.
int TFont::Size() const { return -qRound(FHeight * 72.0 / ScreenPixelsPerInch()); }
void TFont::SetSize(int Value) {
    // Within what a font can be, so that no size overflows the height arithmetic.
    Value = std::clamp(Value, 1, LargestFontSize);
    SetHeight(-qRound(Value * ScreenPixelsPerInch() / 72.0));
}
void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}
void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}
void TFont::SetCharset(TFontCharset Value) {
    // A character set is a byte.
    Value = std::clamp(Value, 0, 255);
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}
void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

QFont TFont::ToQFont() const {
    QFont f(FName);
    // In 64 bits: the height may be any int, the lowest included.
    const qint64 height = FHeight;
    // A negative height is used as the pixel size directly. A positive one includes the space
    // around the characters, so three quarters of it are taken: 16 gives 12, and never less than
    // 1, as Qt refuses a size of 0. Height 0 leaves Qt's default size.
    if (height < 0)
        f.setPixelSize(int(std::min<qint64>(-height, std::numeric_limits<int>::max())));
    else if (height > 0)
        f.setPixelSize(int(std::max<qint64>(1, height * 3 / 4)));
    f.setBold(FStyle.Contains(fsBold));
    f.setItalic(FStyle.Contains(fsItalic));
    f.setUnderline(FStyle.Contains(fsUnderline));
    f.setStrikeOut(FStyle.Contains(fsStrikeOut));
    if (FPitch == fpFixed) f.setFixedPitch(true);
    // The face named may not exist here (the classic sans-serif face); Qt's matching picks the
    // nearest, and a sans-serif hint keeps it from becoming a serif face.
    f.setStyleHint(FPitch == fpFixed ? QFont::Monospace : QFont::SansSerif);
    return f;
}

void TFont::SetHandle(const HFONT& Value) { SetFromQFont(Value.Font); }

// Colour, character set and pitch stay as they were. The height is stored without SetHeight's
// limit, which is why ToQFont must cope with extreme values.
void TFont::SetFromQFont(const QFont& Font) {
    FName = Font.family();
    // Qt reports a pixel size of -1 for a font set in points; its point size is converted instead,
    // 9 points at 96 pixels per inch giving -12.
    if (Font.pixelSize() > 0)
        FHeight = -Font.pixelSize();
    else
        FHeight = -qRound(Font.pointSizeF() * ScreenPixelsPerInch() / 72.0);
    TFontStyles s;
    if (Font.bold()) s.Include(fsBold);
    if (Font.italic()) s.Include(fsItalic);
    if (Font.underline()) s.Include(fsUnderline);
    if (Font.strikeOut()) s.Include(fsStrikeOut);
    FStyle = s;
    Changed();
}

// ---------------------------------------------------------------------------------------------
void TIcon::Assign(const TPersistent* Source) {
    if (auto i = dynamic_cast<const TIcon*>(Source)) {
        FIcon = i->FIcon;
        return;
    }
    TPersistent::Assign(Source);
}

// Going through QColor resolves system colours; clNone loses its transparency on the way and
// becomes black, 0.
TColor ColorToRGB(TColor Color) { return QColorToColor(ColorToQColor(Color)); }

void TIcon::LoadFromResourceName(const QString& Name) {
    QIcon own;
    // Each picture's size given, so none is decoded before a size of it is drawn.
    for (int size : {16, 32, 48})
        own.addFile(QStringLiteral(":/%1-%2.png").arg(Name).arg(size), QSize(size, size));
    own.addFile(QStringLiteral(":/%1.png").arg(Name), QSize(256, 256));
    FIcon = QIcon::fromTheme(Name, own);
}

// The font and brush live as long as the canvas, so Font() and Brush() are never null.
TCanvas::TCanvas() : FFont(std::make_unique<TFont>()), FBrush(std::make_unique<TBrush>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Paint(const std::function<void(QPainter&)>& Draw) {
    // A painter that is set takes precedence over an image, and drawing through it raises no
    // OnChange.
    if (FHandle) {
        Draw(*FHandle);
        return;
    }
    if (!FImage || FImage->isNull()) return;
    {
        // The inner block ends the painter before Changed runs, so a handler can use the image
        // with no painter still open on it.
        QPainter painter(FImage);
        Draw(painter);
    }
    Changed();
}

void TCanvas::Changed() {
    if (OnChange) OnChange(this);
}

// With a clNone brush this clears the area to transparent in a picture that has an alpha channel.
void TCanvas::FillRect(const QRect& Rect) {
    const QColor color = ColorToQColor(FBrush->Color());
    Paint([&](QPainter& p) {
        // A fill replaces what was there, also in a picture with an alpha channel.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(Rect, color);
    });
}

void TCanvas::CopyRect(const QRect& Dest, TCanvas* Canvas, const QRect& Source) {
    if (!Canvas || !Canvas->FImage || Canvas->FImage->isNull()) return;
    const QImage& source = *Canvas->FImage;
    Paint([&](QPainter& p) {
        // Source pixels replace the target's, alpha included, instead of being blended over them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(Dest, source, Source);
    });
}

void TCanvas::DrawImage(int X, int Y, const QImage& Image, const QRect& Source) {
    if (Image.isNull()) return;
    // No composition mode is set here, so on an image transparent pixels leave what was there
    // showing, unlike in CopyRect.
    Paint([&](QPainter& p) { p.drawImage(QPoint(X, Y), Image, Source); });
}

TColor TCanvas::Pixels(int X, int Y) const {
    if (!FImage || !FImage->valid(X, Y)) return clNone;
    return QColorToColor(FImage->pixelColor(X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    if (!FImage || !FImage->valid(X, Y)) return;
    // Pixels in these formats are indexes into a colour table and cannot take an arbitrary colour.
    // The picture stays in 32 bits afterwards, without its table, while FImage still points to the
    // same object.
    if (FImage->format() == QImage::Format_Indexed8 || FImage->format() == QImage::Format_Mono ||
        FImage->format() == QImage::Format_MonoLSB)
        *FImage = FImage->convertToFormat(QImage::Format_RGB32);
    FImage->setPixelColor(X, Y, ColorToQColor(Value));
    Changed();
}

int DrawText(TCanvas* Canvas, const QString& Text, QRect& Rect, UINT Format) {
    int flags = (Format & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    if (Format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    // DT_LEFT is 0 and cannot be tested for, so left is what remains; DT_RIGHT wins over DT_CENTER
    // when both are set.
    flags |= (Format & DT_RIGHT) ? Qt::AlignRight : (Format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    const QFont font = Canvas->Font()->ToQFont();
    if (Format & DT_CALCRECT) {
        const QFontMetrics metrics(font);
        // Without wrapping, 10000 stands for unlimited width. Only the size of the measured box is
        // kept, so Rect's top left corner does not move, whatever the alignment.
        const int width = (Format & DT_WORDBREAK) ? Rect.width() : 10000;
        Rect.setSize(metrics.boundingRect(QRect(Rect.topLeft(), QSize(width, 10000)), flags, Text).size());
        return Rect.height();
    }
    QPainter* painter = Canvas->Handle();
    // Measuring above needs no painter, but drawing does: without one nothing is drawn and the
    // answer is 0.
    if (!painter) return 0;
    painter->setFont(font);
    // A colour of the text's own was chosen for the classic light window; on a dark desktop it
    // gives way as far as reading needs. The desktop's colours are its own business.
    const TColor color = Canvas->Font()->Color();
    // System colours are excluded since they already follow the palette, and an invalid backdrop
    // gives nothing to measure against. clNavy on a white backdrop stays navy; on a nearly black
    // one it is lightened.
    const bool own = !(color & clSystemColor) && Canvas->Backdrop().isValid();
    painter->setPen(own ? ReadableOn(ColorToQColor(color), Canvas->Backdrop()) : ColorToQColor(color));
    painter->drawText(Rect, flags, Text);
    // After drawing this is the height of the rectangle passed in, not that of the text; only
    // DT_CALCRECT measures.
    return Rect.height();
}
