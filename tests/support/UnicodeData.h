#pragma once
// Unicode's own Character Database, as the unicode-data package installs it: each code point's
// simple upper and lower case and whether it is a lower-case letter, read from UnicodeData.txt.
// The case tests judge the program by it, never by the toolkit's functions.

#include <QString>

#include <vector>

class TUnicodeData {
public:
    // Reads the file; a file that cannot be read fails the test that asked, and leaves every
    // character its own case.
    TUnicodeData();

    static QString Path() { return QStringLiteral("/usr/share/unicode/UnicodeData.txt"); }
    bool Loaded() const { return FLoaded; }
    char32_t Upper(char32_t U) const { return FUpper[U]; }
    char32_t Lower(char32_t U) const { return FLower[U]; }
    bool IsLower(char32_t U) const { return FIsLower[U]; }
    // The code points that have an upper or a lower case other than themselves.
    const std::vector<char32_t>& Cased() const { return FCased; }

    static constexpr char32_t End = 0x110000;

private:
    bool FLoaded = false;
    std::vector<char32_t> FUpper, FLower;
    std::vector<bool> FIsLower;
    std::vector<char32_t> FCased;
};

// The UTF-8 of one code point.
QByteArray Utf8Of(char32_t U);
