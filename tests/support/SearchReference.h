#pragma once
// The search and Replace All done the plain way, step by step as the commands are described:
// fetch the whole text, upper-case text and pattern unless case matters, search, select; Replace
// All sets the selection's text and searches again until nothing is found. Slow on purpose (a copy
// of the text per step); the fast core in app/Search is checked against it.

#include "app/Search.h"
#include "platform/CodePage.h"

#include <QByteArray>

namespace SearchReference {

// Just what the search needs of an edit control.
struct Memo {
    QByteArray text;
    qsizetype selStart = 0;
    qsizetype selLength = 0;

    // Replaces the selection, or inserts at the caret; the caret then stands behind the new text.
    void setSelText(const QByteArray& replacement) {
        text.replace(selStart, selLength, replacement);
        selStart += replacement.size();
        selLength = 0;
    }
};

inline QByteArray AnsiUpperCase(QByteArray s) {
    const CodePage::Table& upper = CodePage::AnsiUpper();
    for (char& c : s)
        c = static_cast<char>(upper[static_cast<unsigned char>(c)]);
    return s;
}

inline bool FindInMemo(Memo& memo, const QByteArray& searchText, Search::Options options) {
    if (searchText.isEmpty()) return false;
    QByteArray haystack = memo.text;
    QByteArray pattern = searchText;
    if (!options.matchCase) {
        haystack = AnsiUpperCase(haystack);
        pattern = AnsiUpperCase(pattern);
    }
    const qsizetype m = pattern.size();
    if (options.down) {
        const qsizetype k = haystack.indexOf(pattern, memo.selStart + memo.selLength);
        if (k < 0) return false;
        memo.selStart = k;
        memo.selLength = m;
        return true;
    }
    for (qsizetype n = memo.selStart - m; n >= 0; --n) {
        if (haystack.mid(n, m) == pattern) {
            memo.selStart = n;
            memo.selLength = m;
            return true;
        }
    }
    return false;
}

// The Replace handler with Replace All pressed. The Replace dialog's options always hold "down".
inline void ReplaceAll(Memo& memo, const QByteArray& searchText, const QByteArray& replaceText,
                       Search::Options options) {
    options.down = true;
    do {
        memo.setSelText(replaceText);
    } while (FindInMemo(memo, searchText, options));
}

} // namespace SearchReference
