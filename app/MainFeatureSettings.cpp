// The stored values of the features beside the designed ones, each in a section of its own so
// that the seventeen values of the "Scribora" section stay as they are: read and written with
// them, once at start-up and once at a normal close.
#include "app/Main.h"
#include "platform/Registry.h"
#include "platform/StatusBar.h"

namespace {
const QString ViewSection = QStringLiteral("View");
} // namespace

void TMainF::ReadFeatureSettings(const TRegIniFile& Store) {
    StatusBar1->SetVisible(Store.ReadBool(ViewSection, QStringLiteral("StatusBar"), true));
    SetViewScale(Store.ReadInteger(ViewSection, QStringLiteral("Zoom"), 0));
}

void TMainF::WriteFeatureSettings(TRegIniFile& Store) {
    Store.WriteBool(ViewSection, QStringLiteral("StatusBar"), StatusBar1->Visible());
    Store.WriteInteger(ViewSection, QStringLiteral("Zoom"), ViewScale());
}
