// Undo, Delete, Select All and the date and time insertions.
#include "app/Main.h"

void TMainF::EditUndo1Execute(TObject*) {}
void TMainF::EditUndo1Update(TObject*) {}
void TMainF::EditDelete1Execute(TObject*) {}
void TMainF::EditDelete1Update(TObject*) {}
void TMainF::EditSelAll1Execute(TObject*) {}
void TMainF::EditSelAll1Update(TObject*) {}
void TMainF::DateTimeClick(TObject*) {}
