#pragma once
// The search core of the Find and Replace commands, as pure functions over the document's 8-bit
// text. Positions are 0-based character offsets into the whole text, CR LF counting as two, the
// way the memo's SelStart and SelLength count; FindInMemo and the Replace handler only fetch the
// text and the selection, call these and write the answer back.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace Search {

struct Options {
    bool matchCase = false; // else letters of either case match, Cyrillic ones too
    bool down = true;       // forward from the end of the selection, else backward from its start
};

struct Selection {
    qsizetype start = 0;
    qsizetype length = 0; // 0: a caret at start

    friend bool operator==(const Selection&, const Selection&) = default;
};

// The match that the next Find selects, or nothing (then the selection stays as it is).
// Forward: the first match that begins at or after the end of the selection, so a repeated
// search steps from match to match and never finds the selection again nor a match beginning
// inside it. Backward: the nearest match that ends at or before the start of the selection; a
// match overlapping the selection is not found. An empty pattern finds nothing. A selection
// outside the text is clamped to it.
std::optional<Selection> Find(QByteArrayView text, Selection selection, QByteArrayView pattern,
                              Options options);

// Replace All puts the replacement in place of the selection (whatever it holds; at a caret it is
// inserted), then replaces every match after it up to the end of the text, each search starting
// behind the text just inserted, so it ends even when the replacement contains the pattern.
// Everything it changes lies in one span of the text: from the start of the selection to the end
// of the last match replaced. The memo can take just that span and keep the rest of a large text.
struct ReplaceAllResult {
    qsizetype start = 0;     // where the changed span begins, in the old text and the new
    qsizetype oldLength = 0; // how much of the old text the span covered
    QByteArray text;         // what stands in the span now
    qsizetype count = 0;     // replacements made, the selection's own included

    // Behind the last replacement, with nothing selected.
    qsizetype caret() const { return start + text.size(); }
    QByteArray applyTo(QByteArrayView oldText) const;
};

// The loop always runs forward: the Replace dialog has no direction choice, and a backward loop
// could find its own insertion again, forever (for one, whenever the replacement ends with the pattern).
// options.down is therefore not read.
ReplaceAllResult ReplaceAll(QByteArrayView text, Selection selection, QByteArrayView pattern,
                            QByteArrayView replacement, Options options);

} // namespace Search
