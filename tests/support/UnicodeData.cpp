/*
 * Fills tables indexed by code point from the database's semicolon-separated lines. The case
 * tables start as identity, so a line with an empty mapping field leaves its character mapped to
 * itself.
 */
#include "tests/support/UnicodeData.h"

#include <QFile>
#include <QList>
#include <gtest/gtest.h>

#include <numeric>

TUnicodeData::TUnicodeData() : FUpper(End), FLower(End), FIsLower(End, false) {
    std::iota(FUpper.begin(), FUpper.end(), char32_t(0));
    std::iota(FLower.begin(), FLower.end(), char32_t(0));
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << Path().toStdString() << " (the unicode-data package)";
        return;
    }
    // code;name;category;...;upper (12);lower (13);title (14). A range's first and last entries
    // carry no mapping; every code point between them is of their category.
    char32_t rangeStart = 0;
    while (!file.atEnd()) {
        const QList<QByteArray> f = file.readLine().trimmed().split(';');
        if (f.size() < 15) continue;
        const auto u = char32_t(f[0].toUInt(nullptr, 16));
        if (u >= End) continue;
        const bool lower = f[2] == "Ll";
        // The range's first line only notes the start; its last line fills everything between.
        if (f[1].endsWith("First>")) rangeStart = u;
        if (f[1].endsWith("Last>"))
            for (char32_t r = rangeStart; r <= u; ++r)
                FIsLower[r] = lower;
        FIsLower[u] = lower;
        // For 0041, field 13 holds 0061: FLower[0x41] becomes 0x61, FUpper keeps 0x41, and the
        // letter joins FCased.
        if (!f[12].isEmpty()) FUpper[u] = char32_t(f[12].toUInt(nullptr, 16));
        if (!f[13].isEmpty()) FLower[u] = char32_t(f[13].toUInt(nullptr, 16));
        if (FUpper[u] != u || FLower[u] != u) FCased.push_back(u);
    }
    FLoaded = true;
}

// Above U+FFFF the QString holds a surrogate pair: U+10400 gives the four bytes F0 90 90 80.
QByteArray Utf8Of(char32_t U) { return QString::fromUcs4(&U, 1).toUtf8(); }
