// The About box.
#include "app/Main.h"

void TMainF::About1Click(TObject*) {}
