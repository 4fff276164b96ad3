#pragma once
// One open document: its tab sheet, its memo, and the file it belongs to; and the list of them,
// which owns them.

#include "platform/FileStamp.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

class TMemo;
class TPageControl;
class TTabSheet;

class TDoc {
public:
    // Makes the sheet (the last page, made active without OnChange) and its memo, named
    // "Untitled" and Number.
    TDoc(TPageControl* PageControl, std::int64_t Number);
    // Destroys the memo, then the sheet.
    ~TDoc();
    TDoc(const TDoc&) = delete;
    TDoc& operator=(const TDoc&) = delete;

    // Names the document after a full path (or an untitled name); the tab shows the file-name part. What was
    // known of the old file on disk no longer applies.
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

// The number of a new document's name ("Untitled3" -> 3), or 0 for a file's path. A number so
// large that counting on from it could overflow the counter is no number the program gave.
std::int64_t UntitledNumber(const QString& FileName);
// A document's name as the user reads it: a new document's in the interface's language (its
// FileName, kept in recovery copies, stays "Untitled" and its number), a file's readably.
QString ShownFileName(const QString& FileName);

// The open documents in tab order, and their one owner: a document is freed only by Free or
// Clear, which take it off the list before it goes, so that nothing reached while its sheet is
// destroyed finds it listed. Read as a list of TDoc*.
class TDocList {
    using TOwned = std::vector<std::unique_ptr<TDoc>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TDoc*;
        using difference_type = std::ptrdiff_t;
        using pointer = TDoc* const*;
        using reference = TDoc*;
        const_iterator() = default;
        explicit const_iterator(TOwned::const_iterator At) : FAt(At) {}
        TDoc* operator*() const { return FAt->get(); }
        TDoc* operator[](difference_type N) const { return FAt[N].get(); }
        const_iterator& operator++() { return ++FAt, *this; }
        const_iterator operator++(int) { return const_iterator(FAt++); }
        const_iterator& operator--() { return --FAt, *this; }
        const_iterator operator--(int) { return const_iterator(FAt--); }
        const_iterator& operator+=(difference_type N) { return FAt += N, *this; }
        const_iterator& operator-=(difference_type N) { return FAt -= N, *this; }
        friend const_iterator operator+(const_iterator I, difference_type N) { return I += N; }
        friend const_iterator operator+(difference_type N, const_iterator I) { return I += N; }
        friend const_iterator operator-(const_iterator I, difference_type N) { return I -= N; }
        friend difference_type operator-(const_iterator A, const_iterator B) { return A.FAt - B.FAt; }
        auto operator<=>(const const_iterator&) const = default;

    private:
        TOwned::const_iterator FAt;
    };

    TDocList() = default;
    TDocList(const TDocList&) = delete;
    TDocList& operator=(const TDocList&) = delete;
    ~TDocList() { Clear(); }

    std::size_t size() const { return FDocs.size(); }
    bool empty() const { return FDocs.empty(); }
    TDoc* operator[](std::size_t Index) const { return FDocs[Index].get(); }
    TDoc* at(std::size_t Index) const { return FDocs.at(Index).get(); }
    TDoc* front() const { return FDocs.front().get(); }
    TDoc* back() const { return FDocs.back().get(); }
    const_iterator begin() const { return const_iterator(FDocs.begin()); }
    const_iterator end() const { return const_iterator(FDocs.end()); }

    // Appends Doc, the last tab's, and returns it.
    TDoc* Add(std::unique_ptr<TDoc> Doc);
    // Takes Doc off the list, then frees it (its memo and sheet with it).
    void Free(TDoc* Doc);
    // Frees every document, the first first.
    void Clear();

private:
    TOwned FDocs;
};
