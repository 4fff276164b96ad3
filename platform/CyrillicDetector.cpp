#include "platform/CyrillicDetector.h"
#include "platform/Encodings.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>

namespace CyrillicDetector {

namespace {

#include "platform/CyrillicModel.inc"

constexpr int Letters = int(std::size(ModelAlphabet));
constexpr int Tokens = ModelTokens;
constexpr int Languages = int(std::size(ModelLanguages));
static_assert(Tokens == int(std::size(ModelBigrams[0])) && mcSpace == Letters);
// The rows of ModelCase: a non-letter's class, then a lower- and an upper-case letter.
constexpr int LowerBefore = Tokens - Letters, UpperBefore = LowerBefore + 1;

// The code pages in the order a tie goes: the program's own first.
constexpr TTextEncoding Candidates[] = {teAnsi, teKoi8R, teKoi8U, teCp866, teIso88595, teMacCyrillic};
constexpr int CodePages = int(std::size(Candidates));

// The evidence a reading needs to win over Windows-1251: this many nats ahead of it, this many
// Cyrillic letters (from bytes beyond ASCII, in words of two letters or more that hold no letter
// of another script: a letter of Latin-1 text misread stands among Latin letters), and no more
// than this cost a character beyond ASCII on average (real text costs 2-4 nats; a wrong reading,
// or bytes that are no text, more).
constexpr double MinMargin = 2.0;
constexpr int MinLetters = 2;
// Two letters are one short word, which a Latin text's « and no-break space may read as in some
// code page: then the margin must be wider.
constexpr double MinMarginOfOneWord = 6.0;
constexpr double MaxCost = 6.0;
// A character the model has no class for (none of the code pages has it).
constexpr int UnseenSymbolCost = 20 * ModelUnit;

// What one byte is in one code page's reading.
struct TByteClass {
    unsigned char Token;
    unsigned char CaseRow; // the row of ModelCase for the letter after it
    bool Upper;
    unsigned char SymbolCost; // for a character beyond ASCII that is no Cyrillic letter
};

struct TModel {
    std::array<std::array<TByteClass, 256>, CodePages> Bytes;
    // [token before][token][language], so that one step adds the languages side by side.
    std::array<std::array<std::array<std::uint8_t, Languages>, Tokens>, Tokens> Bigrams;
};

TByteClass ClassOf(char32_t u) {
    const auto nonLetter = [](int token, int cost) {
        return TByteClass{static_cast<unsigned char>(token), static_cast<unsigned char>(token - Letters),
                          false, static_cast<unsigned char>(std::min(cost, 255))};
    };
    if (u < 0x80) {
        // The same rule as the model's training: ASCII has no cost of its own.
        if ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') return nonLetter(mcOtherLetter, 0);
        if (u >= '0' && u <= '9') return nonLetter(mcDigit, 0);
        return nonLetter(u <= 0x20 ? mcSpace : mcPunctuation, 0);
    }
    const char32_t lower = QChar::toLower(u);
    const auto* letter = std::find(std::begin(ModelAlphabet), std::end(ModelAlphabet), lower);
    if (letter != std::end(ModelAlphabet)) {
        const bool upper = lower != u;
        return {static_cast<unsigned char>(letter - std::begin(ModelAlphabet)),
                static_cast<unsigned char>(upper ? UpperBefore : LowerBefore), upper, 0};
    }
    const auto* symbol = std::find_if(std::begin(ModelSymbols), std::end(ModelSymbols),
                                      [&](const TModelSymbol& s) { return s.Code == u; });
    if (symbol == std::end(ModelSymbols)) return nonLetter(mcSymbol, UnseenSymbolCost);
    return nonLetter(symbol->Class, symbol->Cost);
}

const TModel& Model() {
    static const TModel model = [] {
        TModel m;
        for (int c = 0; c < CodePages; ++c) {
            const Encodings::TCodePage& page = Encodings::CodePageOf(Candidates[c]);
            for (int b = 0; b < 256; ++b)
                m.Bytes[c][b] = ClassOf(page.ToUnicode(static_cast<unsigned char>(b)));
        }
        for (int a = 0; a < Tokens; ++a)
            for (int b = 0; b < Tokens; ++b)
                for (int l = 0; l < Languages; ++l)
                    m.Bigrams[a][b][l] = ModelBigrams[l][a][b];
        return m;
    }();
    return model;
}

struct TReading {
    std::int64_t Cost = 0; // in model units, of the best language
    int Letters = 0;       // the evidence: see MinLetters
    int High = 0;          // the characters beyond ASCII
};

// The cost of one code page's reading. Only steps that touch a byte beyond ASCII count: ASCII
// reads alike in every code page. A run of one non-letter class is one token, and a byte that
// repeats the two before it adds nothing (a ruler of pseudo-graphics says nothing of the
// language).
TReading Read(QByteArrayView bytes, const std::array<TByteClass, 256>& classes, const TModel& model) {
    std::array<std::int64_t, Languages> bigrams{};
    TReading r;
    int prevToken = mcSpace;
    int caseRow = mcSpace - Letters;
    bool prevHigh = false;
    int before1 = -1, before2 = -1;
    // The word being read: its Cyrillic letters from bytes beyond ASCII, and whether it is all
    // Cyrillic letters.
    int wordLetters = 0, wordLength = 0;
    bool wordPure = true;
    const auto endWord = [&] {
        if (wordPure && wordLength >= 2) r.Letters += wordLetters;
        wordLetters = wordLength = 0;
        wordPure = true;
    };
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == before1 && b == before2) continue;
        before2 = before1;
        before1 = b;
        const TByteClass& c = classes[b];
        const bool high = b >= 0x80;
        const bool letter = c.Token < Letters;
        r.Cost += c.SymbolCost;
        r.High += high ? 1 : 0;
        if (letter || c.Token == mcOtherLetter) {
            ++wordLength;
            wordLetters += letter && high ? 1 : 0;
            wordPure = wordPure && letter;
        } else {
            endWord();
        }
        if (!letter && c.Token == prevToken) {
            prevHigh = prevHigh || high;
            continue;
        }
        if (high || prevHigh) {
            const auto& step = model.Bigrams[prevToken][c.Token];
            for (int l = 0; l < Languages; ++l)
                bigrams[l] += step[l];
            if (letter) r.Cost += ModelCase[caseRow][c.Upper ? 1 : 0];
        }
        prevToken = c.Token;
        caseRow = c.CaseRow;
        prevHigh = high;
    }
    endWord();
    r.Cost += *std::min_element(bigrams.begin(), bigrams.end());
    return r;
}

} // namespace

QByteArray Excerpt(QByteArrayView Bytes) {
    constexpr qsizetype Head = 32 * 1024, Piece = 4 * 1024, Pieces = 8;
    if (Bytes.size() <= Head + Pieces * Piece) return Bytes.toByteArray();
    QByteArray excerpt;
    excerpt.reserve(Head + Pieces * (Piece + 1));
    excerpt.append(Bytes.first(Head));
    const qsizetype step = (Bytes.size() - Head) / Pieces;
    for (qsizetype i = 0; i < Pieces; ++i) {
        // A line break between the pieces, so that no word is made of two.
        excerpt.append('\n');
        excerpt.append(Bytes.sliced(Head + i * step, Piece));
    }
    return excerpt;
}

TJudgement Judge(QByteArrayView Bytes) {
    const QByteArray excerpt = Excerpt(Bytes);
    const TModel& model = Model();
    std::array<TReading, CodePages> readings;
    int best = 0;
    for (int c = 0; c < CodePages; ++c) {
        readings[c] = Read(excerpt, model.Bytes[c], model);
        if (readings[c].Cost < readings[best].Cost) best = c;
    }
    TJudgement j;
    j.Best = Candidates[best];
    j.Letters = readings[best].Letters;
    j.Margin = double(readings[0].Cost - readings[best].Cost) / ModelUnit;
    j.Cost = readings[best].High > 0 ? double(readings[best].Cost) / ModelUnit / readings[best].High : 0;
    const double margin = j.Letters > MinLetters ? MinMargin : MinMarginOfOneWord;
    const bool plain = j.Margin >= margin && j.Letters >= MinLetters && j.Cost <= MaxCost;
    j.Encoding = plain ? j.Best : teAnsi;
    return j;
}

} // namespace CyrillicDetector
