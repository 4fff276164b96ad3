/*
 * Draws the part of a bitmap that a rectangle covers, one colour left out.
 */
#include "platform/VCLUtils.h"

void DrawBitmapRectTransparent(TCanvas* Dest, int X, int Y, const QRect& Rect, const TBitmap* Bitmap,
                               TColor TransparentColor) {
    if (!Dest || !Bitmap || Bitmap->Empty()) return;
    const QRect source = Rect.intersected(Bitmap->Image().rect());
    if (source.isEmpty()) return;
    const QImage& masked = Bitmap->MaskedImage(source, ColorToQColor(TransparentColor).rgb());
    // Clipping may have moved the corner: a Rect.left() of -3, clipped to 0, draws at X + 3.
    Dest->DrawImage(X + (source.left() - Rect.left()), Y + (source.top() - Rect.top()), masked,
                    masked.rect());
}
