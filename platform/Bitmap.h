#pragma once
// A bitmap: a picture in memory with a canvas to draw on, a transparent colour, a palette when it
// has one, and its data as a form description stores it (a BMP file, as a hex block).

#include "platform/Graphics.h"

#include <QByteArray>

SCRIBORA_EXCEPTION(EInvalidGraphic, Exception)

// tmAuto: the transparent colour is the bitmap's bottom-left pixel; tmFixed: the one set.
enum class TTransparentMode { tmAuto, tmFixed };
using enum TTransparentMode;
DECLARE_ENUM_NAMES(TTransparentMode, "tmAuto", "tmFixed")

class TBitmap : public TPersistent {
    DECLARE_CLASSINFO
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Copies another bitmap's picture, palette and transparency; null empties this one.
    void Assign(const TPersistent* Source) override;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    void SetWidth(int Value) { SetSize(Value, Height()); }
    void SetHeight(int Value) { SetSize(Width(), Value); }
    // Keeps what the old size and the new have in common; the rest is white.
    void SetSize(int AWidth, int AHeight);
    bool Empty() const { return FImage.isNull(); }
    TCanvas* Canvas() const { return FCanvas.get(); }

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);
    // tmAuto: the colour of the bottom-left pixel, white for a monochrome bitmap; clDefault for
    // an empty one.
    TColor TransparentColor() const;
    // Sets the colour and tmFixed.
    void SetTransparentColor(TColor Value);
    bool Monochrome() const { return FMonochrome; }
    // The colour table of a bitmap with one (read from an indexed picture), else empty.
    HPALETTE Palette() const { return FPalette; }

    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& Value);
    // The bitmap as a BMP file, empty for an empty bitmap; LoadFromData takes one back and raises
    // EInvalidGraphic when the bytes are no BMP picture.
    QByteArray SaveToData() const;
    void LoadFromData(const QByteArray& Value);
    // Rect of the picture with every pixel of Color left out (transparent). The last one asked
    // is kept with the bitmap: a label that blinks or scrolls draws the same one at every tick,
    // so such a repaint is one image copy. The main thread's alone, as painting is.
    const QImage& MaskedImage(const QRect& Rect, QRgb Color) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    void CanvasChanged(TObject*) { Changed(); }

    QImage FImage;
    std::unique_ptr<TCanvas> FCanvas;
    HPALETTE FPalette;
    bool FMonochrome = false;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    struct TMasked {
        qint64 Key = 0; // the picture's cacheKey, which every change of it changes
        QRect Rect;
        QRgb Color = 0;
        QImage Image;
    };
    mutable TMasked FMasked;
};
