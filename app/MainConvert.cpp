// The Convert menu: the ten conversions on the selection or the whole text.
#include "app/Main.h"

void TMainF::Convert(TObject*) {}
