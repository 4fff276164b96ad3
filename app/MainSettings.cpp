// The remembered settings, read at start-up and written at close.
#include "app/Main.h"

// Until the settings store is built the window starts with the values of its description.
void TMainF::ReadSettings() {}
void TMainF::WriteSettings() {}
