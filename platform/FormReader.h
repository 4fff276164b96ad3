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

//
// The texts the user reads (every Caption, Hint, Filter, Title and Text string that holds a letter) are
// shown in the interface's language: each is looked up in Qt's translations as it is read, in
// the description's own context (the root object's name, "MainF") and told apart by the
// component and property it belongs to ("File1.Caption"), and applied as found.

#include <QString>

#include <vector>

class TComponent;

void ReadComponentText(TComponent* Root, const QString& Text, const QString& SourceName);
// FileName may be a Qt resource path (":/MainF.dfm"). EFOpenError when it cannot be opened.
void ReadComponentFile(TComponent* Root, const QString& FileName);

// A text of a description that is translated as it is read: the strings a translation gives.
struct TDescriptionText {
    QString Context; // the root object's name: "MainF"
    QString Comment; // the component and property: "File1.Caption", "StatusBar1.Panels[0].Text"
    QString Text;    // as the description gives it, joined and decoded
    int Line = 0;
};
// The translated texts of a description, in their order, read as the reader reads them but
// without making anything (so without any class registered). EReadError for a description
// that does not parse.
std::vector<TDescriptionText> ReadDescriptionTexts(const QString& Text, const QString& SourceName);
