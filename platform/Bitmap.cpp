/*
 * Holds a picture as a QImage, with a canvas to paint on it, and reports changes through OnChange.
 * SetImage turns whatever comes in, from a caller or from LoadFromData, into 32-bit RGB and keeps
 * the colour table apart, so that SaveToData can write a small BMP again. A transparent bitmap is
 * drawn with the colour that TransparentColor works out at that moment. MaskedImage keeps its last
 * result under the image's cacheKey, so code that changes the picture need not clear it.
 */
#include "platform/Bitmap.h"
#include "platform/VCLUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>()) {
    // The canvas gets the member's address once; later code puts new pictures into FImage by
    // assignment and does not hand it over again.
    FCanvas->SetImage(&FImage);
    FCanvas->OnChange = TNotifyEvent(this, &TBitmap::CanvasChanged);
}

TBitmap::~TBitmap() = default;

const QImage& TBitmap::MaskedImage(const QRect& Rect, QRgb Color) const {
    if (FMasked.Key == FImage.cacheKey() && FMasked.Rect == Rect && FMasked.Color == Color &&
        !FMasked.Image.isNull())
        return FMasked.Image;
    QImage masked = FImage.copy(Rect).convertToFormat(QImage::Format_ARGB32);
    // The top byte is forced to FF on both sides, so only red, green and blue are compared:
    // 0x00FFFFFF and 0xFFFFFFFF both match white. A matching pixel becomes 0, fully transparent.
    const QRgb key = Color | 0xFF000000u;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    // There is one slot, and callers hold a reference into it: a call with another rectangle,
    // colour or picture replaces what they see.
    FMasked = {FImage.cacheKey(), Rect, Color, std::move(masked)};
    return FMasked.Image;
}

const TClassInfo& TBitmap::StaticClassInfo() {
    static const TClassInfo info =
        TClassBuilder<TBitmap>("TBitmap", &TPersistent::StaticClassInfo())
            .Prop<QByteArray>("Data", &TBitmap::SaveToData, &TBitmap::LoadFromData, QByteArray())
            .Build();
    return info;
}

void TBitmap::Changed() {
    if (OnChange) OnChange(this);
}

void TBitmap::Assign(const TPersistent* Source) {
    // Null clears the picture, palette and monochrome flag; the transparency settings stay as they
    // were.
    if (!Source) {
        FImage = QImage();
        FPalette = {};
        FMonochrome = false;
        Changed();
        return;
    }
    if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
        if (b == this) return;
        // QImage shares its pixels until one side writes, so no pixels are copied here.
        FImage = b->FImage;
        FPalette = b->FPalette;
        FMonochrome = b->FMonochrome;
        FTransparent = b->FTransparent;
        FTransparentMode = b->FTransparentMode;
        FTransparentColor = b->FTransparentColor;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (AWidth == Width() && AHeight == Height()) return;
    QImage image;
    // A side of 0 gives a null image, so a size of 10 by 0 reads back as 0 by 0.
    if (AWidth > 0 && AHeight > 0) {
        image = QImage(AWidth, AHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (!FImage.isNull()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, FImage);
        }
    }
    FImage = image;
    Changed();
}

void TBitmap::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value == FTransparentMode) return;
    FTransparentMode = Value;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (FImage.isNull()) return clDefault;
    if (FMonochrome) return clWhite;
    return QColorToColor(FImage.pixelColor(0, FImage.height() - 1));
}

void TBitmap::SetTransparentColor(TColor Value) {
    FTransparentColor = Value;
    FTransparentMode = tmFixed;
    Changed();
}

void TBitmap::SetImage(const QImage& Value) {
    FPalette = {};
    // The depth and the colour table are read before the conversion to RGB32, which loses both.
    FMonochrome = Value.depth() == 1;
    if (Value.format() == QImage::Format_Indexed8 || FMonochrome) FPalette.Entries = Value.colorTable();
    // Drawn on and read in one form, whatever form it came in.
    FImage = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_RGB32);
    Changed();
}

QByteArray TBitmap::SaveToData() const {
    if (FImage.isNull()) return {};
    QImage image = FImage;
    // A picture of few colours keeps its palette, and the description stays small.
    if (!FPalette.Entries.isEmpty()) {
        QImage indexed = FImage.convertToFormat(FMonochrome ? QImage::Format_Mono : QImage::Format_Indexed8,
                                                FPalette.Entries, Qt::ThresholdDither | Qt::AvoidDither);
        // The indexed form is taken only when it turns back into exactly the same pixels. One
        // pixel painted in a colour outside the palette, and the picture is written in 32 bits
        // instead.
        if (indexed.convertToFormat(QImage::Format_RGB32) == FImage) image = indexed;
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "BMP").write(image);
    return data;
}

void TBitmap::LoadFromData(const QByteArray& Value) {
    if (Value.isEmpty()) {
        Assign(nullptr);
        return;
    }
    QBuffer buffer;
    buffer.setData(Value);
    buffer.open(QIODevice::ReadOnly);
    // The reader refuses a picture larger than its allocation limit, so a description cannot
    // ask for gigabytes.
    QImageReader reader(&buffer, "BMP");
    const QImage image = reader.read();
    // Raised before SetImage, so the old picture stays when the data is bad.
    if (image.isNull()) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    SetImage(image);
}

// The canvas's drawing of a bitmap lives here, beside the bitmap it needs.
void TCanvas::Draw(int X, int Y, const TBitmap* Bitmap) {
    if (!Bitmap || Bitmap->Empty()) return;
    if (!Bitmap->Transparent()) {
        DrawImage(X, Y, Bitmap->Image(), Bitmap->Image().rect());
        return;
    }
    DrawBitmapRectTransparent(this, X, Y, Bitmap->Image().rect(), Bitmap, Bitmap->TransparentColor());
}
