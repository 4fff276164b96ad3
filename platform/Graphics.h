#pragma once
// Colours, fonts and pictures.

#include "platform/TypInfo.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>

#include <functional>

class QPainter;
class TBitmap;

// A colour: an RGB value 0x00BBGGRR, or a system colour (the high bit set, the low byte the
// system colour's index), resolved from the application's palette when drawn.
enum TColor : std::int32_t {
    // Blue is in the high byte, the reverse of the usual RRGGBB order: clRed is 0x0000FF and
    // clBlue is 0xFF0000.
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clNavy = 0x800000,
    clBlue = 0xFF0000,
    clRed = 0x0000FF,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clWhite = 0xFFFFFF,
    // The flag that ColorToQColor tests. It is the sign bit, so system colours are negative as
    // integers and need an unsigned cast before printing.
    clSystemColor = std::int32_t(0x80000000u),
    clScrollBar = clSystemColor | 0,
    clBackground = clSystemColor | 1,
    clActiveCaption = clSystemColor | 2,
    clInactiveCaption = clSystemColor | 3,
    clMenu = clSystemColor | 4,
    clWindow = clSystemColor | 5,
    clWindowFrame = clSystemColor | 6,
    clMenuText = clSystemColor | 7,
    clWindowText = clSystemColor | 8,
    clCaptionText = clSystemColor | 9,
    // The indices skip from 9 to 13, and later from 20 to 23. They are part of the stored value,
    // so they mustn't be renumbered to close the gaps.
    clHighlight = clSystemColor | 13,
    clHighlightText = clSystemColor | 14,
    clBtnFace = clSystemColor | 15,
    clBtnShadow = clSystemColor | 16,
    clGrayText = clSystemColor | 17,
    clBtnText = clSystemColor | 18,
    clInactiveCaptionText = clSystemColor | 19,
    clBtnHighlight = clSystemColor | 20,
    clInfoText = clSystemColor | 23,
    clInfoBk = clSystemColor | 24,
    // Stands for no colour and becomes transparent. It has no system flag, so it must be compared
    // as a whole value.
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

QColor ColorToQColor(TColor Color);
TColor QColorToColor(const QColor& Color);
// The RGB value 0x00BBGGRR a colour is drawn with, a system colour resolved.
TColor ColorToRGB(TColor Color);
bool IdentToColor(const QString& Ident, TColor& Color);

// How far apart two colours stand for reading: the ratio of their relative luminances (each plus
// 0.05), from 1 (the same) to 21 (black on white), as the web's accessibility guidelines measure
// it; text wants 4.5 or more.
double ContrastRatio(const QColor& A, const QColor& B);
constexpr double ReadableContrast = 4.5;
// Text as close to its own colour as it can be while it stands at least ReadableContrast
// against Paper: unchanged when it already does, else made darker or lighter, whichever way
// leaves it nearer its own colour and still gets there.
QColor ReadableOn(const QColor& Text, const QColor& Paper);

// Lets colour properties be stored as names where one exists, and as integers otherwise.
template <> struct TPropType<TColor, void> {
    static TColor Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(TColor v);
};

// The screen's logical resolution, which turns point sizes into pixel heights.
int ScreenPixelsPerInch();

// The order must match the name list below, which is given by position.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using enum TFontStyle;
using TFontStyles = TSet<TFontStyle>;
DECLARE_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")

enum class TFontPitch { fpDefault, fpVariable, fpFixed };
using enum TFontPitch;
DECLARE_ENUM_NAMES(TFontPitch, "fpDefault", "fpVariable", "fpFixed")

// A character set is a byte: 0 to 255.
using TFontCharset = int;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset RUSSIAN_CHARSET = 204;

// The largest point size the host's fonts take, and the font dialog offers; a size is at least 1.
constexpr int LargestFontSize = 1638;

class TFont : public TPersistent {
    DECLARE_CLASSINFO
public:
    // The published properties' stored defaults, each written once: the fields start there and
    // the writer leaves a property at its default out.
    struct TDefault {
        static constexpr TFontPitch Pitch = fpDefault;
    };

    TFont();
    void Assign(const TPersistent* Source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    // A negative height is the character height in pixels, a positive one the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // In points, computed from the height and the current screen resolution; it isn't stored.
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);

    QFont ToQFont() const;
    void SetFromQFont(const QFont& Font);
    // Takes name, height and style from a font the system made; the colour stays.
    void SetHandle(const struct HFONT& Value);
    bool operator==(const TFont& o) const;

    // Runs after the fields hold their new values, with this font as the sender. It may be left
    // empty.
    TNotifyEvent OnChange;

private:
    void Changed();
    QString FName = QStringLiteral("MS Sans Serif");
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = TDefault::Pitch;
};

// A font as the system describes it, and a font made from such a description; on Qt both are
// the toolkit's own description, and a made font is a value with nothing to delete.
struct LOGFONT {
    QFont Description;
};
struct HFONT {
    QFont Font;
};
inline HFONT CreateFontIndirect(const LOGFONT& LogFont) { return HFONT{LogFont.Description}; }

// A picture loaded from a file in the program's resources.
class TPicture : public TPersistent {
public:
    const QPixmap& Graphic() const { return FPixmap; }
    void SetGraphic(const QPixmap& Pixmap) { FPixmap = Pixmap; }
    bool Empty() const { return FPixmap.isNull(); }

private:
    QPixmap FPixmap;
};

class TIcon : public TPersistent {
public:
    const QIcon& Handle() const { return FIcon; }
    void SetHandle(const QIcon& Icon) { FIcon = Icon; }
    void Assign(const TPersistent* Source) override;
    bool Empty() const { return FIcon.isNull(); }
    // The program's own icon called Name: the desktop theme's icon of that name where the
    // program is installed, else the images ":/<Name>-16.png", "-32", "-48" and ":/<Name>.png"
    // of the program's resources.
    void LoadFromResourceName(const QString& Name);

private:
    QIcon FIcon;
};

// A colour table, as a palette-based display is given one: the colours of an indexed picture.
struct HPALETTE {
    QList<QRgb> Entries;
    bool operator==(const HPALETTE&) const = default;
};

class TBrush : public TPersistent {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }

private:
    TColor FColor = clWhite;
};

// A surface to draw on: a control's while it paints (Handle set), a bitmap's (its image),
// else one that only measures.
class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont* Font() const { return FFont.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    QPainter* Handle() const { return FHandle; }
    void SetHandle(QPainter* Value) { FHandle = Value; }
    // The picture a bitmap's canvas draws on; OnChange hears of every drawing on it.
    QImage* Image() const { return FImage; }
    void SetImage(QImage* Value) { FImage = Value; }
    // What shows behind the drawing on a control's canvas (invalid where unknown): text that
    // DrawText draws in a colour of its own, not the desktop's, stays readable on it.
    const QColor& Backdrop() const { return FBackdrop; }
    void SetBackdrop(const QColor& Value) { FBackdrop = Value; }
    TNotifyEvent OnChange;

    // Fills Rect with the brush's colour.
    void FillRect(const QRect& Rect);
    // Copies Source's Rect of Canvas into Dest, stretched or squeezed to Dest's size when the two
    // differ; only a bitmap's canvas can be a source.
    void CopyRect(const QRect& Dest, TCanvas* Canvas, const QRect& Source);
    // Draws Bitmap at (X, Y), unscaled; a transparent bitmap leaves its transparent colour out.
    void Draw(int X, int Y, const TBitmap* Bitmap);
    // Draws Image's Source at (X, Y), unscaled.
    void DrawImage(int X, int Y, const QImage& Image, const QRect& Source);
    // The colour of one pixel of a bitmap's canvas; clNone outside it or on any other canvas.
    TColor Pixels(int X, int Y) const;
    void SetPixels(int X, int Y, TColor Value);

private:
    // Runs Draw with a painter on the surface, if there is one.
    void Paint(const std::function<void(QPainter&)>& Draw);
    void Changed();

    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TBrush> FBrush;
    QPainter* FHandle = nullptr;
    QImage* FImage = nullptr;
    QColor FBackdrop;
};

// DrawText's format flags.
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;

// Draws Text in Rect with the canvas's font and its colour: "&" marks the access letter unless
// DT_NOPREFIX, DT_WORDBREAK wraps at Rect's width. With DT_CALCRECT it draws nothing and sets
// Rect's size to the text's (at Rect's width when it wraps) and returns that height.
int DrawText(TCanvas* Canvas, const QString& Text, QRect& Rect, UINT Format);
