#pragma once
// Long path names for the names given on the command line. The rules were made for a file system
// with short 8.3 aliases; here the separator is '/' and there are no aliases, so what this changes
// in practice is a last component written with wildcards.

#include <QString>

// Replaces each component after a separator by the name that a directory search reports for it,
// resolving from the last component to the first; what stands before the first separator, and any
// component the search does not find, stay as written. A path without a separator is returned as
// it is.
QString ShortToLongPath(const QString& path);

// The name of the first entry that a directory search (FindFirst) for `path` finds, of any kind:
// the folder is everything before the last separator, the pattern the text after it. The empty
// string when nothing matches.
QString FindLongName(const QString& path);
