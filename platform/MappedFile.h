#pragma once
// A regular file's bytes mapped read-only from the system's page cache, so that a document is
// decoded or copied straight from there into the edit engine, with no buffer of the file's size
// of the program's own. A file that another program shortens while it is mapped would make a
// read past its new end fault (SIGBUS, which ends the program); here the fault is caught, the
// pages from the fault on read as zeros instead, and the mapping tells that it was cut, so that
// its reader throws away what it made and reads the file again the ordinary way.

#include <QByteArrayView>

#include <cstdint>

class TMappedFile {
public:
    TMappedFile() = default;
    // Maps the first Size bytes of the open file; mapped or not (Mapped), the descriptor stays the
    // caller's. Size must be at least 1.
    TMappedFile(int Fd, qsizetype Size);
    ~TMappedFile();
    TMappedFile(TMappedFile&& Other) noexcept;
    TMappedFile& operator=(TMappedFile&& Other) noexcept;
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;

    bool Mapped() const { return FBytes != nullptr; }
    QByteArrayView Bytes() const { return {FBytes, FSize}; }
    // A read faulted because the file had become shorter: from there on the bytes are zeros.
    bool Cut() const;

private:
    void Release();
    const char* FBytes = nullptr;
    qsizetype FSize = 0;
    int FSlot = -1; // where the fault handler finds the mapping
};
