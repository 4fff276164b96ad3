#include "components/Register.h"
#include "components/KelLabel.h"
#include "components/ThreadTimer.h"
#include "components/URLLabel.h"
#include "components/kelMenuBar.h"

void RegisterComponentClasses() {
    for (const TClassInfo* c : {
             &TKelMenuBar::StaticClassInfo(),
             &TURLLabel::StaticClassInfo(),
             &TThreadTimer::StaticClassInfo(),
             &TKelLabel::StaticClassInfo(),
         })
        RegisterClass(*c);
}
