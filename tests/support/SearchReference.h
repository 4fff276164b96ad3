#pragma once
// The search and Replace All done the plain way, step by step as the commands are described:
// fetch the whole text, upper-case text and pattern unless case matters, search, select; Replace
// All sets the selection's text and searches again until nothing is found. Slow on purpose (a copy
// of the text per step); the memo's search (platform/TextSearch) and the commands are checked against it.
// Texts and positions here are 8-bit characters.

#include "platform/CodePage.h"
#include "platform/TextSearch.h"

#include <QByteArray>
#include <ostream>
#include <random>
#include <string>

namespace TextSearch {
inline void PrintTo(const Selection& s, std::ostream* os) {
    *os << "{" << s.start << ", " << s.length << "}";
}
} // namespace TextSearch

namespace SearchReference {

// Bytes as a C literal would spell them, for failure messages.
inline std::string Show(const QByteArray& bytes) {
    std::string out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0').toStdString();
    }
    return out;
}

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

inline bool FindInMemo(Memo& memo, const QByteArray& searchText, TextSearch::Options options) {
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
                       TextSearch::Options options) {
    options.down = true;
    do {
        memo.setSelText(replaceText);
    } while (FindInMemo(memo, searchText, options));
}

// Random texts, patterns, replacements and selections to compare the search with the step-by-step
// one. A small alphabet of cased letters (Latin and
// Cyrillic; yo, and letters whose cases differ in more than one bit), a three-byte character,
// CR LF, blank and NUL gives many matches and near-matches; full-range bytes cover the rest.
// Lengths reach past the 32-byte blocks of the scan so that block and tail both meet matches.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : rng_(seed) {}

    QByteArray text() {
        const int length = pick(4) == 0 ? pick(300) : pick(40);
        return bytes(length, pick(3) != 0);
    }

    QByteArray pattern(const QByteArray& text) {
        if (text.isEmpty() || pick(3) == 0) return bytes(pick(5), true);
        const qsizetype from = pick(static_cast<int>(text.size()));
        QByteArray p = text.mid(from, 1 + pick(6));
        const CodePage::Table& upper = CodePage::AnsiUpper();
        const CodePage::Table& lower = CodePage::AnsiLower();
        for (char& c : p) {
            const auto u = static_cast<unsigned char>(c);
            if (pick(3) == 0) c = static_cast<char>(pick(2) ? upper[u] : lower[u]);
        }
        return p;
    }

    QByteArray replacement(const QByteArray& pattern) {
        switch (pick(4)) {
        case 0: return pattern;
        case 1: return pattern + bytes(pick(3), true);
        default: return bytes(pick(4), true);
        }
    }

    TextSearch::Selection selection(qsizetype textLength) {
        const qsizetype start = pick(static_cast<int>(textLength) + 1);
        return {start, pick(static_cast<int>(textLength - start) + 1)};
    }

    TextSearch::Options options() { return {.matchCase = pick(2) == 0, .down = pick(2) == 0}; }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

private:
    QByteArray bytes(int length, bool cased) {
        static const char alphabet[] = "aAbB\xC0\xE0\xDF\xFF\xA8\xB8\xA1\xA2\xA5\xB4\x96\r\n \0";
        QByteArray out;
        for (int i = 0; i < length; ++i)
            out.append(cased ? alphabet[pick(sizeof alphabet - 1)] : static_cast<char>(pick(256)));
        return out;
    }

    std::mt19937 rng_;
};

} // namespace SearchReference
