#pragma once

// A text with a movable gap, as the edit engine keeps it: no piece reaches across the gap. The
// character index reads its text through this in the tests and the fuzz target.

#include "platform/CharacterIndex.h"

#include <QByteArrayView>

#include <algorithm>
#include <string>

class TGapText : public TCharacterIndex::TSource {
public:
    std::string Text;
    qsizetype Gap = 0;
    qsizetype Length() const override { return qsizetype(Text.size()); }
    QByteArrayView Piece(qsizetype From, qsizetype To) const override {
        if (From < Gap) To = std::min(To, Gap);
        return QByteArrayView(Text.data() + From, To - From);
    }
};
