#pragma once
// A program file's version block (the VS_VERSIONINFO tree): found in the file's own section
// ".scribora.version", copied out whole, and searched by path ("\StringFileInfo\040904E4\...").

#include <QByteArray>
#include <QString>
#include <cstdint>

// The size of the version block of the program file at Path; 0 when it has none.
std::uint32_t GetFileVersionInfoSize(const QString& Path);
// Copies the block into Data (Size bytes); false when it cannot be read.
bool GetFileVersionInfo(const QString& Path, std::uint32_t Size, void* Data);
// Finds SubBlock in a block; Value points into Block, Length is in bytes for binary values and
// in characters (with the terminating null) for text values.
bool VerQueryValue(const void* Block, const QString& SubBlock, const void** Value, std::uint32_t* Length);

// The text value Name ("FileVersion", "ProductName", ...) in the first translation of the version
// block of the program file at Path; empty when there is none.
QString FileVersionValue(const QString& Path, const QString& Name);

// Builds a version block; the build uses it to put the program's own block into its file.
struct TVersionStrings {
    QString FileVersion, ProductVersion, ProductName, CompanyName, FileDescription, InternalName,
        OriginalFilename, LegalCopyright;
};
QByteArray BuildVersionInfo(const TVersionStrings& Strings, std::uint16_t Language, std::uint16_t CodePage);
