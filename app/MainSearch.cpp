// Find, Find Next, Replace and Replace All on the active document.
#include "app/Main.h"

void TMainF::SearchFind1Execute(TObject*) {}
void TMainF::SearchFind1Update(TObject*) {}
void TMainF::FindNext1Click(TObject*) {}
void TMainF::Replace1Click(TObject*) {}
void TMainF::Find(TObject*) {}
void TMainF::Replace(TObject*) {}
