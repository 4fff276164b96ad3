#pragma once
// The component pack's drawing routine the bitmap-font label uses.

#include "platform/Bitmap.h"

// Draws Rect of Bitmap unscaled with its top left at (X, Y) on Dest, leaving out every pixel
// of TransparentColor, so what Dest showed there stays.
void DrawBitmapRectTransparent(TCanvas* Dest, int X, int Y, const QRect& Rect, const TBitmap* Bitmap,
                               TColor TransparentColor);
