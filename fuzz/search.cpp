// The search core against the step-by-step search: Find and Replace All on any text, pattern,
// replacement, selection, gap and options agree with fetching the whole text, upper-casing it
// and searching it plainly; the UTF-8 search on any bytes stays inside the text.
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/TextSearch.h"
#include "tests/support/SearchReference.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

namespace {

// The 8-bit text as the memo's widget holds it: UTF-8 in two runs split at a gap.
class Held {
public:
    Held(const QByteArray& Ansi, qsizetype Gap) : FUtf8(TextSearch::Encode(Ansi)) {
        for (qsizetype i = 0; i < FUtf8.size(); ++i)
            if ((static_cast<unsigned char>(FUtf8[i]) & 0xC0) != 0x80) FStarts.push_back(i);
        FStarts.push_back(FUtf8.size());
        FGap = std::clamp<qsizetype>(Gap, 0, FUtf8.size());
    }
    TextSearch::Text Text() const {
        return {QByteArrayView(FUtf8).first(FGap), QByteArrayView(FUtf8).sliced(FGap)};
    }
    qsizetype ByteAt(qsizetype Ch) const {
        const auto n = qsizetype(FStarts.size()) - 1;
        return Ch <= n ? FStarts[size_t(Ch)] : FUtf8.size() + (Ch - n);
    }
    qsizetype CharAt(qsizetype Byte) const {
        const auto it = std::lower_bound(FStarts.begin(), FStarts.end(), Byte);
        Fuzz::Check(it != FStarts.end() && *it == Byte, "a position not on a character");
        return it - FStarts.begin();
    }
    TextSearch::Selection ToBytes(TextSearch::Selection Chars) const {
        const qsizetype start = ByteAt(Chars.start);
        return {start, ByteAt(Chars.start + Chars.length) - start};
    }

private:
    QByteArray FUtf8;
    std::vector<qsizetype> FStarts;
    qsizetype FGap = 0;
};

qsizetype CharsIn(QByteArrayView Utf8) {
    qsizetype n = 0;
    for (char c : Utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider in(Data, Size);
    const TextSearch::Options options{.matchCase = in.ConsumeBool(), .down = in.ConsumeBool()};
    const QByteArray pattern = QByteArray::fromStdString(in.ConsumeRandomLengthString(12));
    const QByteArray replacement = QByteArray::fromStdString(in.ConsumeRandomLengthString(12));
    const int start = in.ConsumeIntegralInRange(0, 1100), length = in.ConsumeIntegralInRange(0, 40);
    const int gap = in.ConsumeIntegralInRange(0, 3300);
    const QByteArray text = QByteArray::fromStdString(in.ConsumeRemainingBytesAsString());
    if (text.size() > 1024) return 0;
    const TextSearch::Selection sel{
        std::min<qsizetype>(start, text.size()),
        std::min<qsizetype>(length, text.size() - std::min<qsizetype>(start, text.size()))};
    const Held held(text, gap);

    SearchReference::Memo memo{text, sel.start, sel.length};
    const bool found = SearchReference::FindInMemo(memo, pattern, options);
    const auto actual = TextSearch::Find(held.Text(), held.ToBytes(sel), pattern, options);
    Fuzz::Check(actual.has_value() == found, "Find: found or not");
    if (found) {
        const qsizetype s = held.CharAt(actual->start);
        Fuzz::Check(s == memo.selStart && held.CharAt(actual->start + actual->length) - s == memo.selLength,
                    "Find: the match");
    }

    // A UTF-8 document's search over the same bytes taken as UTF-8, whatever they hold: a match
    // lies inside the text on the side the search looks, and with case it is the pattern itself.
    TextSearch::Options utf8 = options;
    utf8.utf8 = true;
    const TextSearch::Text raw{QByteArrayView(text).first(std::min<qsizetype>(gap, text.size())),
                               QByteArrayView(text).sliced(std::min<qsizetype>(gap, text.size()))};
    if (const auto m = TextSearch::Find(raw, sel, pattern, utf8)) {
        Fuzz::Check(m->start >= 0 && m->start + m->length <= text.size(), "UTF-8 Find: inside the text");
        Fuzz::Check(utf8.down ? m->start >= sel.start + sel.length : m->start + m->length <= sel.start,
                    "UTF-8 Find: on the side searched");
        if (utf8.matchCase) Fuzz::Check(text.mid(m->start, m->length) == pattern, "UTF-8 Find: the pattern");
    }

    // Replace All grows the text by the replacement per match: kept small, the step-by-step loop
    // stays quick.
    if (replacement.size() * text.size() > 4096) return 0;
    SearchReference::Memo all{text, sel.start, sel.length};
    SearchReference::ReplaceAll(all, pattern, replacement, options);
    const auto r = TextSearch::ReplaceAll(held.Text(), held.ToBytes(sel), pattern, replacement, options);
    const QByteArray after = r.applyTo(held.Text());
    Fuzz::Check(CodePage::Utf8ToAnsi(after) == all.text, "Replace All: the text");
    Fuzz::Check(CharsIn(QByteArrayView(after).first(r.caret())) == all.selStart, "Replace All: the caret");
    return 0;
}
