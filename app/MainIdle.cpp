// What the features beside the designed ones do each time the program falls idle.
#include "app/Main.h"

void TMainF::ApplicationEvents1Idle(TObject*) { UpdateStatusBar(); }
