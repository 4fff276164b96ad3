#pragma once
// One open document: its tab sheet, its memo, and the file it belongs to.

#include "platform/FileStamp.h"

#include <QString>

#include <cstdint>

class TMemo;
class TPageControl;
class TTabSheet;

// The program-wide counter behind the "Untitled" numbers; never decreased or reset. 64 bits wide,
// and a restored number is taken only far below its end, so counting on never overflows.
extern std::int64_t UntitledCount;

class TDoc {
public:
    // Makes the sheet (the last page, made active without OnChange) and its memo.
    explicit TDoc(TPageControl* PageControl);
    // Destroys the memo, then the sheet.
    ~TDoc();
    TDoc(const TDoc&) = delete;
    TDoc& operator=(const TDoc&) = delete;

    // Names the document after a full path; the tab shows the file-name part. What was known
    // of the old file on disk no longer applies.
    void SetFileName(const QString& Path);

    TTabSheet* Sheet = nullptr;
    TMemo* Memo = nullptr;
    QString FileName;
    bool FileBacked = false;
    // The file as it was when the document was last read from it or written to it, so that a
    // save can tell when another program wrote to it meanwhile.
    TFileStamp DiskStamp;
    // DiskStamp when the user was last told that another program changed or deleted the file:
    // until the document is read or written again, that is not told anew.
    TFileStamp DiskAnswered;
};
