#include "platform/VCLUtils.h"

namespace {
// The last picture made with its transparent colour left out. A label that blinks or scrolls
// draws the same picture again at every tick; keeping it makes such a repaint one image copy.
// Painting is the main thread's alone, so this needs no lock.
struct TMaskedPicture {
    qint64 Key = 0;
    QRect Rect;
    QRgb Color = 0;
    QImage Image;
};

const QImage& Masked(const QImage& Source, const QRect& Rect, QRgb Color) {
    static TMaskedPicture last;
    if (last.Key == Source.cacheKey() && last.Rect == Rect && last.Color == Color && !last.Image.isNull())
        return last.Image;
    QImage masked = Source.copy(Rect).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = Color | 0xFF000000u;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] | 0xFF000000u) == key) line[x] = 0;
    }
    last = {Source.cacheKey(), Rect, Color, std::move(masked)};
    return last.Image;
}
} // namespace

void DrawBitmapRectTransparent(TCanvas* Dest, int X, int Y, const QRect& Rect, const TBitmap* Bitmap,
                               TColor TransparentColor) {
    if (!Dest || !Bitmap || Bitmap->Empty()) return;
    const QRect source = Rect.intersected(Bitmap->Image().rect());
    if (source.isEmpty()) return;
    const QImage& masked = Masked(Bitmap->Image(), source, ColorToQColor(TransparentColor).rgb());
    Dest->DrawImage(X + (source.left() - Rect.left()), Y + (source.top() - Rect.top()), masked,
                    masked.rect());
}
