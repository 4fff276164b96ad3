#pragma once
// One open document: its tab sheet, its memo, and the file it belongs to.

#include <QString>

class TMemo;
class TPageControl;
class TTabSheet;

// The program-wide counter behind the "Untitled" numbers; never decreased or reset.
extern int UntitledCount;

class TDoc {
public:
    // Makes the sheet (the last page, made active without OnChange) and its memo.
    explicit TDoc(TPageControl* PageControl);
    // Destroys the memo, then the sheet.
    ~TDoc();
    TDoc(const TDoc&) = delete;
    TDoc& operator=(const TDoc&) = delete;

    // Names the document after a full path; the tab shows the file-name part.
    void SetFileName(const QString& Path);

    TTabSheet* Sheet = nullptr;
    TMemo* Memo = nullptr;
    QString FileName;
    bool FileBacked = false;
};
