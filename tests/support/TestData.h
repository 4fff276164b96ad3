#pragma once
// The files under tests/data: inputs and the texts expected from them, kept as files so that a
// change to an expected text reads as a change to that text.

#include <QString>

// The file at Path below tests/data, read as UTF-8. A file that cannot be read fails the test
// and reads as empty.
QString TestDataText(const QString& Path);

// The file at Path below the source tree's root (a text the project ships), read as UTF-8; a
// file that cannot be read fails the test and reads as empty.
QString SourceText(const QString& Path);
// Path below the source tree's root, in full.
QString SourcePath(const QString& Path);
