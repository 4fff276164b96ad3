#include "platform/FileSearch.h"
#include "platform/FileNames.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <vector>

struct TFindData {
    QByteArray Folder;
    std::vector<QByteArray> Names;
    std::size_t Next = 0;
};

namespace {

bool HasWildcard(const QByteArray& name) { return name.contains('*') || name.contains('?'); }

// fnmatch also gives '[' and '\' a meaning; a file named "a[1].txt" must match only itself and
// never stand in for "a1.txt".
QByteArray ToPattern(const QByteArray& name) {
    QByteArray pattern;
    pattern.reserve(name.size() * 2);
    for (char c : name) {
        if (c == '[' || c == ']' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// Fills F from the next name of its search that has none of the excluded attributes.
int Take(TSearchRec& F) {
    TFindData& data = *F.FindHandle;
    while (data.Next < data.Names.size()) {
        const QByteArray& name = data.Names[data.Next++];
        struct stat st;
        const QByteArray path = data.Folder.isEmpty() ? name : data.Folder + '/' + name;
        int attr = 0;
        std::int64_t size = 0;
        if (::lstat(path.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) attr |= faDirectory;
            if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) attr |= faReadOnly;
            size = st.st_size;
        }
        if (name.startsWith('.')) attr |= faHidden;
        if (attr & F.ExcludeAttr) continue;
        F.Name = DecodeFileName(name);
        F.Attr = attr;
        F.Size = size;
        return 0;
    }
    return ERROR_NO_MORE_FILES;
}

} // namespace

namespace {

// Starts a search in the folder of Path for its last component: taken exactly, or as a pattern.
int Start(const QString& Path, int Attr, TSearchRec& F, bool Pattern) {
    FindClose(F);
    F.ExcludeAttr = ~Attr & (faHidden | faSysFile | faDirectory);
    // A name holding NUL names no file: the system would read it only up to the NUL.
    const QByteArray path = EncodeFileName(Path);
    const qsizetype k = path.lastIndexOf('/');
    const QByteArray name = k < 0 ? path : path.mid(k + 1);
    if (name.isEmpty()) return ERROR_FILE_NOT_FOUND;
    auto data = std::make_shared<TFindData>();
    data->Folder = k < 0 ? QByteArray() : k == 0 ? QByteArray("/") : path.left(k);

    if (!Pattern || !HasWildcard(name)) {
        // A name taken exactly can match only itself, so there is no folder to read.
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) return ERROR_FILE_NOT_FOUND;
        data->Names.push_back(name);
    } else {
        std::unique_ptr<DIR, int (*)(DIR*)> dir(
            ::opendir(data->Folder.isEmpty() ? "." : data->Folder.constData()), ::closedir);
        if (!dir) return ERROR_PATH_NOT_FOUND;
        // FNM_PERIOD: as in the shell, a wildcard does not pick a hidden entry.
        const QByteArray pattern = ToPattern(name);
        while (const dirent* entry = ::readdir(dir.get()))
            if (!IsDotEntry(entry->d_name) && ::fnmatch(pattern.constData(), entry->d_name, FNM_PERIOD) == 0)
                data->Names.emplace_back(entry->d_name);
        std::sort(data->Names.begin(), data->Names.end());
    }
    F.FindHandle = std::move(data);
    if (Take(F) == 0) return 0;
    FindClose(F);
    return ERROR_FILE_NOT_FOUND;
}

} // namespace

int FindFirst(const QString& Path, int Attr, TSearchRec& F) { return Start(Path, Attr, F, true); }

int FindEntry(const QString& Path, int Attr, TSearchRec& F) { return Start(Path, Attr, F, false); }

int FindNext(TSearchRec& F) { return F.FindHandle ? Take(F) : ERROR_NO_MORE_FILES; }

void FindClose(TSearchRec& F) { F.FindHandle.reset(); }
