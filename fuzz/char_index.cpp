// The memo's character index kept in step with a run of changes read from the input, against
// counting the characters again: every position and offset asked for agrees. The text is read
// in two pieces around a gap, as the edit engine holds it, and grows past the index's spacing.
#include "fuzz/FuzzSupport.h"
#include "platform/CharacterIndex.h"
#include "tests/support/GapText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

namespace {

bool IsStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Characters of one to four bytes, a run of one repeated Count times.
std::string Run(FuzzedDataProvider& In, bool AsciiOnly) {
    static const char* const pieces[] = {"a", " ", "\r\n", "\xD0\x96", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    std::string unit;
    const int n = In.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < n; ++i)
        unit += pieces[In.ConsumeIntegralInRange(0, AsciiOnly ? 2 : 5)];
    const int count =
        In.ConsumeBool() ? In.ConsumeIntegralInRange(1, 8) : In.ConsumeIntegralInRange(1, 12000);
    std::string s;
    for (int i = 0; i < count; ++i)
        s += unit;
    return s;
}

qsizetype Boundary(const std::string& Text, qsizetype P) {
    P = std::clamp<qsizetype>(P, 0, qsizetype(Text.size()));
    while (P < qsizetype(Text.size()) && !IsStart(Text[size_t(P)]))
        ++P;
    return P;
}

void Agree(TCharacterIndex& Index, const std::string& Text, FuzzedDataProvider& In) {
    // Offsets of every character start, counted afresh.
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < qsizetype(Text.size()); ++i)
        if (IsStart(Text[size_t(i)])) starts.push_back(i);
    const qsizetype total = qsizetype(starts.size());
    Fuzz::Check(Index.Characters() == total, "Characters");
    Fuzz::Check(Index.Position(total) == qsizetype(Text.size()), "Position of the end");
    Fuzz::Check(Index.Position(total + 7) == qsizetype(Text.size()), "Position past the end");
    for (int probe = In.ConsumeIntegralInRange(1, 6); probe > 0 && total > 0; --probe) {
        const qsizetype o = In.ConsumeIntegralInRange<qsizetype>(0, total - 1);
        Fuzz::Check(Index.Position(o) == starts[size_t(o)], "Position");
        Fuzz::Check(Index.Offset(starts[size_t(o)]) == o, "Offset");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider in(Data, Size);
    TGapText text;
    TCharacterIndex index(text);
    const bool ascii = in.ConsumeBool();
    text.Text = Run(in, ascii);
    if (ascii)
        index.ResetAscii();
    else
        index.Reset();
    Agree(index, text.Text, in);
    for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
        const qsizetype at =
            Boundary(text.Text, in.ConsumeIntegralInRange<qsizetype>(0, qsizetype(text.Text.size())));
        text.Gap = Boundary(text.Text, in.ConsumeIntegralInRange<qsizetype>(0, qsizetype(text.Text.size())));
        if (in.ConsumeBool() || text.Text.size() > (1u << 20)) {
            const qsizetype end = Boundary(text.Text, at + in.ConsumeIntegralInRange<qsizetype>(1, 70000));
            if (end > at) {
                index.BeforeDelete(at, end - at);
                text.Text.erase(size_t(at), size_t(end - at));
            }
        } else {
            const std::string added = Run(in, in.ConsumeBool());
            const bool told = in.ConsumeBool();
            index.BeforeInsert(
                at, told ? QByteArrayView(added.data(), qsizetype(added.size())) : QByteArrayView(),
                qsizetype(added.size()));
            text.Text.insert(size_t(at), added);
        }
        text.Gap = std::min(text.Gap, text.Length());
        Agree(index, text.Text, in);
    }
    return 0;
}
