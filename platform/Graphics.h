#pragma once
// Colours, fonts and pictures.

#include "platform/TypInfo.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// A colour: an RGB value 0x00BBGGRR, or a system colour (the high bit set, the low byte the
// system colour's index), resolved from the application's palette when drawn.
enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clNavy = 0x800000,
    clBlue = 0xFF0000,
    clRed = 0x0000FF,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clWhite = 0xFFFFFF,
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
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
};

QColor ColorToQColor(TColor Color);
TColor QColorToColor(const QColor& Color);
bool IdentToColor(const QString& Ident, TColor& Color);

template <> struct TPropType<TColor, void> {
    static TColor Read(const TValueNode& v, TReaderContext& r);
    static TValueNode Write(TColor v);
};

// The screen's logical resolution, which turns point sizes into pixel heights.
int ScreenPixelsPerInch();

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
    TFont();
    void Assign(const TPersistent* Source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& Value);
    // A negative height is the character height in pixels, a positive one the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int Value);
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
    bool operator==(const TFont& o) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    QString FName = QStringLiteral("MS Sans Serif");
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
};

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

private:
    QIcon FIcon;
};
