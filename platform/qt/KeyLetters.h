#pragma once
// The letters and digits a physical key carries in every layout of the keyboard, whatever layout
// is active. Qt already judges Ctrl shortcuts by the key's Latin letter (Ctrl and the key of "N"
// is Ctrl+N in a Cyrillic layout too); the menus' access letters are judged by the key as well,
// after the letter it types in the active layout: Alt and the key of F opens "&File" in a Russian
// layout, and Alt and the same key opens "&Файл" of a Russian interface in a Latin one.

#include <QString>

// Upper case, each once, in the order of the keyboard's layouts (groups) and levels; empty when
// the display is not X.
QString LettersOfKey(quint32 NativeScanCode);
