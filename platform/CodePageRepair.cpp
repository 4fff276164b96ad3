/*
 * Both public functions go through RereadPart, which encodes the UTF-8 text into one code page's
 * bytes and then decodes them in the pair's other encoding. Choose scores the pairs on an excerpt,
 * keeps the cheapest, and accepts it only if it beats the text as it stands and also rereads the
 * whole text.
 */
#include "platform/CodePageRepair.h"
#include "platform/CyrillicDetector.h"
#include "platform/Encodings.h"
#include "platform/Utf8.h"

namespace CodePageRepair {

namespace {

// The order settles ties: Choose replaces its best pair only on a strictly lower cost.
constexpr TTextEncoding CodePages[] = {teAnsi, teKoi8R, teKoi8U, teCp866, teIso88595, teMacCyrillic};
constexpr qsizetype ExcerptBytes = 64 * 1024;

// Valid UTF-8 but for a sequence cut at the end (the excerpt's end may cut one).
bool Utf8ButItsEnd(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const unsigned char* const start = p;
        // A failure is forgiven only when the sequence began in the last three bytes and the
        // decoder ran to the end, as with a lone lead byte there.
        if (Utf8::Decode(p, end) == Utf8::Invalid) return end - start < 4 && p == end;
    }
    return true;
}

std::optional<QByteArray> RereadPart(QByteArrayView utf8, TPair pair, bool whole) {
    if (!TextFormat::IsEightBit(pair.ReadAs) || pair.ReadAs == pair.Actual) return std::nullopt;
    const Encodings::TCodePage& readAs = Encodings::CodePageOf(pair.ReadAs);
    if (readAs.CountLacking(utf8) > 0) return std::nullopt;
    const QByteArray bytes = readAs.Encode(utf8);
    if (pair.Actual == teUtf8) {
        const bool valid = whole ? TextFormat::ScanUtf8(bytes).ValidUtf8 : Utf8ButItsEnd(bytes);
        if (!valid) return std::nullopt;
        return bytes;
    }
    if (!TextFormat::IsEightBit(pair.Actual)) return std::nullopt;
    return Encodings::CodePageOf(pair.Actual).Decode(bytes);
}

// The first 64 KiB of the text, ending on a whole character.
QByteArrayView ExcerptOf(QByteArrayView utf8) {
    if (utf8.size() <= ExcerptBytes) return utf8;
    qsizetype end = ExcerptBytes;
    // If a two-byte letter fills bytes 65535 and 65536, end steps back to 65535 and the letter is
    // left out whole.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    return utf8.first(end);
}

} // namespace

std::optional<QByteArray> Reread(QByteArrayView Utf8, TPair Pair) { return RereadPart(Utf8, Pair, true); }

std::optional<TPair> Choose(QByteArrayView Utf8) {
    const QByteArrayView excerpt = ExcerptOf(Utf8);
    const CyrillicDetector::TScore as = CyrillicDetector::ScoreText(excerpt);
    std::optional<TPair> best;
    CyrillicDetector::TScore bestScore;
    for (const TTextEncoding readAs : CodePages) {
        for (const TTextEncoding actual :
             {teUtf8, teAnsi, teKoi8R, teKoi8U, teCp866, teIso88595, teMacCyrillic}) {
            // Each character shown stands for one original byte, so even an excerpt of whole
            // characters may cut a UTF-8 sequence; hence the lenient check.
            const std::optional<QByteArray> text = RereadPart(excerpt, {readAs, actual}, false);
            if (!text) continue;
            const CyrillicDetector::TScore score = CyrillicDetector::ScoreText(*text);
            if (!best || score.Cost < bestScore.Cost) {
                best = TPair{readAs, actual};
                bestScore = score;
            }
        }
    }
    if (!best || !CyrillicDetector::ReadsAsText(bestScore) ||
        as.Cost - bestScore.Cost < CyrillicDetector::MarginNeeded(bestScore.Letters))
        return std::nullopt;
    // The whole text must reread too (a UTF-8 reading may fail past the excerpt).
    if (!Reread(Utf8, *best)) return std::nullopt;
    return best;
}

} // namespace CodePageRepair
