#pragma once
// The Latin letter or digit a physical key carries, whatever layout is active: what it types in
// the keyboard's Latin layout. Qt already judges Ctrl shortcuts by it (Ctrl and the key of "N"
// is Ctrl+N in a Cyrillic layout too); the menus' access letters are judged by it as well, after
// the letter the key types in the active layout.

#include <QChar>

// Upper case; a null character when no layout of the keyboard puts a Latin letter or digit on
// that key, or the display is not X.
QChar LatinLetterOfKey(quint32 NativeScanCode);
