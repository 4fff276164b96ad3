#pragma once
// The memo's search over its text as the edit engine holds it, behind TMemo's FindText and
// ReplaceAll.
//
// It reads the text where the engine keeps it: UTF-8 with one code point per 8-bit character, in
// the two runs that the engine holds either side of its gap (in a UTF-8 document, any character). Searching
// those bytes in place costs one scan of the part searched: no copy, no conversion, no move of the
// gap. The search text and the replacement are 8-bit text. Ignoring case compares characters
// through the 8-bit text's upper-case mapping, Cyrillic included, exactly as if text and search
// text had both been upper-cased first.
//
// Positions and lengths here are byte offsets into the UTF-8 text; a selection begins and ends on
// a character.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace TextSearch {

struct Options {
    bool matchCase = false; // else letters of either case match
    bool down = true;       // forward from the end of the selection, else backward from its start
    // The pattern and the replacement are UTF-8 (a UTF-8 document) rather than 8-bit text, and
    // ignoring case compares characters by their Unicode upper case. A character matches only
    // forms of itself that take as many bytes as it does (so the Kelvin sign does not match k).
    bool utf8 = false;
};

struct Selection {
    qsizetype start = 0;
    qsizetype length = 0; // 0: a caret at start

    friend bool operator==(const Selection&, const Selection&) = default;
};

// The whole text is front followed by back; either may be empty, and a match may run across the
// seam between them.
struct Text {
    QByteArrayView front;
    QByteArrayView back = {};

    qsizetype size() const { return front.size() + back.size(); }
};

// The match that the next Find selects, or nothing (then the selection stays as it is).
// Forward: the first match that begins at or after the end of the selection, so a repeated
// search steps from match to match and never finds the selection again nor a match beginning
// inside it. Backward: the nearest match that ends at or before the start of the selection; a
// match overlapping the selection is not found. An empty pattern finds nothing. A selection
// outside the text is clamped to it.
std::optional<Selection> Find(Text text, Selection selection, QByteArrayView pattern, Options options);

// Replace All puts the replacement in place of the selection (whatever it holds; at a caret it is
// inserted), then replaces every match after it up to the end of the text, each search starting
// behind the text just inserted, so it ends even when the replacement contains the pattern.
// Everything it changes lies in one span: from the start of the selection to the end of the last
// match replaced. The memo takes just that span in one step and keeps the rest of the text.
struct ReplaceAllResult {
    qsizetype start = 0;     // where the changed span begins, in the old text and the new
    qsizetype oldLength = 0; // how much of the old text the span covered
    QByteArray text;         // what stands in the span now, in UTF-8
    qsizetype count = 0;     // replacements made, the selection's own included

    // Behind the last replacement, with nothing selected.
    qsizetype caret() const { return start + text.size(); }
    QByteArray applyTo(Text oldText) const;
};

// The loop runs forward, always: the Replace dialog has no direction choice and its options hold
// "down". A loop run backward would meet its own insertion again, forever, whenever the
// replacement ends with the pattern; options.down is therefore not read.
ReplaceAllResult ReplaceAll(Text text, Selection selection, QByteArrayView pattern,
                            QByteArrayView replacement, Options options);

// The 8-bit text as the edit engine holds it.
QByteArray Encode(QByteArrayView ansi);

} // namespace TextSearch
