// Saving and closing, and the save-changes question.
#include "app/Main.h"
#include "platform/Dialogs.h"

bool TMainF::SaveFile() { return false; }
// Until saving is built, every question proceeds.
int TMainF::QuerySaveChanges() { return IDYES; }
void TMainF::FormCloseQuery(TObject*, bool& CanClose) { CanClose = true; }
void TMainF::FileSave1Execute(TObject*) {}
void TMainF::FileSave1Update(TObject*) {}
void TMainF::FileSaveAs1Execute(TObject*) {}
void TMainF::FileSaveAs1Update(TObject*) {}
void TMainF::FileSaveAll1Execute(TObject*) {}
void TMainF::FileSaveAll1Update(TObject*) {}
void TMainF::FileClose1Execute(TObject*) {}
void TMainF::FileClose1Update(TObject*) {}
void TMainF::FileCloseAll1Execute(TObject*) {}
void TMainF::FileCloseAll1Update(TObject*) {}
