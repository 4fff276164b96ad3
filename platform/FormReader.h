#pragma once
// Reads a form description (`object Name: TClass` … `end`) onto the form under construction.
//
// Every nested object is created with its class's Create(Root), so the root owns them all; a
// component with a parent is placed under the enclosing object before its properties are read.
// References are resolved once the whole text is read. Loaded then runs on every component read,
// in creation order, and on the root last, so the root sees a finished tree.
//
// Any fault raises EReadError naming the source, the line and the problem. Components made before
// the fault stay owned by the root, with csLoading and csReading cleared.

#include <QString>

class TComponent;

void ReadComponentText(TComponent* Root, const QString& Text, const QString& SourceName);
// FileName may be a Qt resource path (":/MainF.dfm"). EFOpenError when it cannot be opened.
void ReadComponentFile(TComponent* Root, const QString& FileName);
