/*
 * Keeps a list of files under watch and passes each notice about them to OnChange. SetFiles
 * replaces the list and registers both the files and their folders with Qt's watcher. A file
 * notice reports that file, while a folder notice reports every listed file directly in that
 * folder; both first try to watch the file again, so one that was replaced stays followed.
 */
#include "platform/FileWatch.h"
#include "platform/FileNames.h"
#include "platform/Guard.h"
#include "platform/TypInfo.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {
QString FolderOf(const QString& Path) {
    // "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".".
    const qsizetype slash = Path.lastIndexOf(u'/');
    return slash > 0 ? Path.left(slash) : slash == 0 ? QStringLiteral("/") : QStringLiteral(".");
}
} // namespace

TFileWatcher::TFileWatcher(TComponent* AOwner) : TComponent(AOwner), FWatcher(new QFileSystemWatcher) {
    // The watcher is also the connection's context object, so deleting it ends the connections
    // that hold this.
    QObject::connect(FWatcher, &QFileSystemWatcher::fileChanged, FWatcher,
                     [this](const QString& Path) { Guarded(this, [&] { FileChanged(Path); }); });
    QObject::connect(FWatcher, &QFileSystemWatcher::directoryChanged, FWatcher,
                     [this](const QString& Folder) { Guarded(this, [&] { FolderChanged(Folder); }); });
}

TFileWatcher::~TFileWatcher() {
    Destroying();
    delete FWatcher;
}

const TClassInfo& TFileWatcher::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TFileWatcher>("TFileWatcher", &TComponent::StaticClassInfo())
                                       .Creatable()
                                       .Event("OnChange", &TFileWatcher::OnChange)
                                       .Build();
    return info;
}

void TFileWatcher::SetFiles(const QStringList& Paths) {
    // Asked at every idle moment: the same list again costs a comparison.
    if (Paths == FRequested) return;
    // The list is kept as asked for, not as accepted: compared with FFiles, a list with a skipped
    // name or a duplicate would be set up anew on every call.
    FRequested = Paths;
    // Qt prints a warning when removePaths is given an empty list.
    if (!FWatcher->files().isEmpty()) FWatcher->removePaths(FWatcher->files());
    if (!FWatcher->directories().isEmpty()) FWatcher->removePaths(FWatcher->directories());
    FFiles.clear();
    for (const QString& path : Paths) {
        // Only what Qt hands to the system as its very bytes.
        if (!IsPlainFileName(path) || FFiles.contains(path)) continue;
        FFiles << path;
        Watch(path);
        const QString folder = FolderOf(path);
        // Files in the same folder share one watch.
        if (!FWatcher->directories().contains(folder)) FWatcher->addPath(folder);
    }
}

void TFileWatcher::Watch(const QString& Path) {
    if (!FWatcher->files().contains(Path) && QFileInfo::exists(Path)) FWatcher->addPath(Path);
}

void TFileWatcher::FileChanged(const QString& Path) {
    // A file replaced or deleted is no longer watched by its name: watched again once there.
    Watch(Path);
    if (OnChange) OnChange(this, Path);
}

void TFileWatcher::FolderChanged(const QString& Folder) {
    // A copy, because a handler may call SetFiles, which clears and refills FFiles during the
    // loop.
    const QStringList files = FFiles;
    for (const QString& path : files)
        if (FolderOf(path) == Folder) {
            Watch(path);
            if (OnChange) OnChange(this, path);
        }
}
