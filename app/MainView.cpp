// The View menu's commands: font, word wrap, tool bar, stay on top.
#include "app/Main.h"

void TMainF::Font1Click(TObject*) {}
void TMainF::WordWrap1Click(TObject*) {}
void TMainF::Toolbar1Click(TObject*) {}
void TMainF::StayOnTop1Click(TObject*) {}
