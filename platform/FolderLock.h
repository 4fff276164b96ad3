#pragma once
// A short exclusive hold on a folder, for a file in it that is read, changed and written anew by
// several runs of the program (the recent files): one run at a time, so none loses another's
// change. It waits for another holder a moment at most, then goes on without the hold, since a
// lost change costs less than a program that hangs.

#include <QString>

class TFolderLock {
public:
    explicit TFolderLock(const QString& Folder);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    bool Held() const { return FFd >= 0; }

private:
    int FFd = -1;
};
