#pragma once
// The shell's special folders: SHGetSpecialFolderLocation names one, SHGetPathFromIDList gives
// its path.

#include <QString>

#include <memory>

class QWidget;

using HRESULT = long;
constexpr HRESULT NOERROR = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005L);

// The folder that holds the files shown on the user's desktop.
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;

// A folder as the shell names it; freed with its last copy.
struct TItemIDList {
    QString Path;
};
using PItemIDList = std::shared_ptr<const TItemIDList>;

// NOERROR with the folder in IDList when the user has that folder and it exists; E_FAIL
// otherwise (and for a folder this platform does not know). Owner is taken as it comes.
HRESULT SHGetSpecialFolderLocation(QWidget* Owner, int Folder, PItemIDList& IDList);
// True with the folder's path in Path; false for an empty IDList.
bool SHGetPathFromIDList(const PItemIDList& IDList, QString& Path);
