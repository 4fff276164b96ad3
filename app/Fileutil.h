#pragma once
// Long path names for the names given on the command line. The rules were made for a file system
// with short 8.3 aliases; here the separator is '/' and there are no aliases, and every component
// is looked up exactly as written ('?' and '*' are ordinary characters of a Linux name), so a path
// comes back as it was given.

#include <QString>

// Replaces each component after a separator by the name that a directory search reports for it,
// resolving from the last component to the first; what stands before the first separator, and any
// component the search does not find, stay as written. A path without a separator is returned as
// it is.
QString ShortToLongPath(const QString& path);

// The name of the entry that `path` names (FindEntry), of any kind: the folder is everything
// before the last separator, the name the text after it, taken exactly. The empty string when
// there is no such entry.
QString FindLongName(const QString& path);
