// The engine is built without its lexers (the memo shows one style): the widget's constructor
// still asks for them to be linked in, and finds nothing to do.
#include "Scintilla.h"

int Scintilla_LinkLexers() { return 0; }
