/*
 * Finds the user's desktop folder through Qt and wraps its path in a shared, read-only object,
 * from which the second function copies it out.
 */
#include "platform/ShlObj.h"

#include <QDir>
#include <QStandardPaths>

HRESULT SHGetSpecialFolderLocation(QWidget*, int Folder, PItemIDList& IDList) {
    IDList.reset();
    if (Folder != CSIDL_DESKTOPDIRECTORY) return E_FAIL;
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt may name a folder that is not on disk.
    if (path.isEmpty() || !QDir(path).exists()) return E_FAIL;
    IDList = std::make_shared<const TItemIDList>(TItemIDList{path});
    return NOERROR;
}

bool SHGetPathFromIDList(const PItemIDList& IDList, QString& Path) {
    if (!IDList) return false;
    Path = IDList->Path;
    return true;
}
