#pragma once
// The gallery's bitmap font, drawn here: a 5 × 7 dot glyph for each character of its map, each
// dot two pixels square, in amber on a dark panel colour, one glyph to a 12 × 16 cell.

#include <QImage>
#include <QStringList>

// The sheet's character map, one line per row of cells.
QStringList GlyphSheetMap();
QImage DrawGlyphSheet();
