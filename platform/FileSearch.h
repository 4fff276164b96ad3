#pragma once
// The class library's directory search: FindFirst, FindNext and FindClose over a TSearchRec.
// The last component of the path is the pattern, where '*' and '?' are the only wildcards
// (brackets and backslashes stand for themselves); what stands before its last separator is the
// folder, the current one when there is none. Entries come in name order, the order of their
// bytes. As in the shell, a wildcard does not stand for a hidden entry (one whose name begins
// with '.'); a pattern that begins with '.' finds them, and "." and ".." are never found.

#include <QString>

#include <cstdint>
#include <memory>

// An entry's attributes, and the kinds of entry a search asks for.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faDirectory = 0x10;
constexpr int faAnyFile = 0x3F;

// What a search has found, and where it stands.
struct TSearchRec {
    std::int64_t Size = 0;
    int Attr = 0;
    QString Name;
    // Hidden, system and directory entries the search was not asked for.
    int ExcludeAttr = 0;
    // The search's own state.
    std::shared_ptr<struct TFindData> FindHandle;
};

// The error codes of a search; 0 means an entry was found.
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_PATH_NOT_FOUND = 3;
constexpr int ERROR_NO_MORE_FILES = 18;

// Starts a search for Path; Attr adds the hidden, system and directory entries to the ordinary
// files. 0 with the first entry in F, else an error code and the search is already closed.
// A pattern without wildcards reads no folder: it is found exactly when that entry exists, also
// in a folder that may be passed through but not listed. Only for patterns the program builds
// itself; a name that comes from the user goes to FindEntry. A path holding NUL finds nothing.
int FindFirst(const QString& Path, int Attr, TSearchRec& F);
// The same search for the entry named by Path itself, its last component taken exactly as
// written: on Linux '*' and '?' are ordinary characters of a name.
int FindEntry(const QString& Path, int Attr, TSearchRec& F);
// The next entry into F: 0, or ERROR_NO_MORE_FILES when there is none.
int FindNext(TSearchRec& F);
// Ends the search and frees what it holds.
void FindClose(TSearchRec& F);
