// File > Recent Files: the list read anew each time the submenu opens (another run may have
// changed it), the files that no longer exist left out; an entry opens its file as the Open
// dialog does; Clear empties the list.
#include "app/Main.h"
#include "app/RecentFiles.h"
#include "platform/Dialogs.h"
#include "platform/FileNames.h"
#include "platform/FileStamp.h"
#include "platform/Menus.h"
#include "platform/SysUtils.h"

namespace {
// The caption of the entry at Index (from 0): its number as its access key, and the file's name;
// an "&" in the name is shown as itself.
QString EntryCaption(int Index, const QString& Path) {
    const QString number = Index < 9 ? QStringLiteral("&%1").arg(Index + 1) : QStringLiteral("1&0");
    QString name = DisplayFileName(ExtractFileName(Path));
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return number + QLatin1Char(' ') + name;
}
} // namespace

void TMainF::RememberRecentFile(const QString& Path) { RecentFiles::Add(Path); }

void TMainF::RecentFiles1Click(TObject*) {
    const QStringList stored = RecentFiles::Read();
    FRecentShown.clear();
    for (const QString& path : stored)
        if (GetFileStamp(path).Exists) FRecentShown << path;
    for (int i = 0; i < RecentFiles::Capacity; ++i) {
        auto* entry = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("RecentFile%1").arg(i + 1)));
        if (!entry) continue;
        const bool shown = i < FRecentShown.size();
        entry->SetVisible(shown);
        if (!shown) continue;
        entry->SetCaption(EntryCaption(i, FRecentShown[i]));
        entry->SetHint(DisplayFileName(FRecentShown[i]));
    }
    if (auto* line = dynamic_cast<TMenuItem*>(FindComponent(QStringLiteral("N21"))))
        line->SetVisible(!FRecentShown.isEmpty());
    ClearRecent1->SetEnabled(!stored.isEmpty());
}

void TMainF::RecentFileClick(TObject* Sender) {
    auto* entry = dynamic_cast<TComponent*>(Sender);
    const int index = entry ? entry->Tag() : -1;
    if (index < 0 || index >= FRecentShown.size()) return;
    // As a file chosen in the Open dialog: its name in the dialog, then OpenFile.
    OpenDialog->SetFileName(FRecentShown[index]);
    OpenFile();
}

void TMainF::ClearRecent1Click(TObject*) {
    RecentFiles::Clear();
    FRecentShown.clear();
}
