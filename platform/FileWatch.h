#pragma once
// Files watched for what other programs do to them (Qt's QFileSystemWatcher, on inotify here):
// a write, a deletion, a new file put in a watched file's place. Each file's folder is watched
// too, so that a file replaced by a rename, or deleted and made again, is still followed. A file
// whose name Qt cannot hand to the system unchanged (bytes that are not UTF-8) is not watched;
// its users look at it themselves when it matters.

#include "platform/Classes.h"

#include <QStringList>

class QFileSystemWatcher;

using TFileChangeEvent = TMethod<TObject*, const QString&>;

class TFileWatcher : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit TFileWatcher(TComponent* AOwner);
    ~TFileWatcher() override;

    // Watches exactly these files from now on (of them, those it can: Files).
    void SetFiles(const QStringList& Paths);
    const QStringList& Files() const { return FFiles; }

    // A watched file, or its folder, changed; told once or more for one change, and for a file
    // in a watched folder that did not change at all: the handler looks at the file itself.
    TFileChangeEvent OnChange;

private:
    void FileChanged(const QString& Path);
    void FolderChanged(const QString& Folder);
    void Watch(const QString& Path);
    QFileSystemWatcher* FWatcher;
    QStringList FRequested;
    QStringList FFiles;
};
