#include "platform/CyrillicDetector.h"
#include "platform/Encodings.h"
#include "platform/Utf8.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

// The cost of a reading, a character at a time. Only steps that touch a character beyond ASCII
// count: ASCII reads alike in every code page. A run of one non-letter class is one token, and a
// character that repeats the two before it adds nothing (a ruler of pseudo-graphics says nothing
// of the language).
class TScorer {
public:
    explicit TScorer(const TModel& Model) : FModel(Model) {}

    void Step(char32_t Code, const TByteClass& c) {
        if (Code == FBefore1 && Code == FBefore2) return;
        FBefore2 = FBefore1;
        FBefore1 = Code;
        const bool high = Code >= 0x80;
        const bool letter = c.Token < Letters;
        FReading.Cost += c.SymbolCost;
        FReading.High += high ? 1 : 0;
        if (letter || c.Token == mcOtherLetter) {
            ++FWordLength;
            FWordLetters += letter && high ? 1 : 0;
            FWordPure = FWordPure && letter;
        } else {
            EndWord();
        }
        if (!letter && c.Token == FPrevToken) {
            FPrevHigh = FPrevHigh || high;
            return;
        }
        if (high || FPrevHigh) {
            const auto& step = FModel.Bigrams[FPrevToken][c.Token];
            for (int l = 0; l < Languages; ++l)
                FBigrams[l] += step[l];
            if (letter) FReading.Cost += ModelCase[FCaseRow][c.Upper ? 1 : 0];
        }
        FPrevToken = c.Token;
        FCaseRow = c.CaseRow;
        FPrevHigh = high;
    }

    TReading Done() {
        EndWord();
        TReading r = FReading;
        r.Cost += *std::min_element(FBigrams.begin(), FBigrams.end());
        return r;
    }

private:
    // The word being read counts as evidence when it is two Cyrillic letters or more and nothing
    // else: its letters from beyond ASCII.
    void EndWord() {
        if (FWordPure && FWordLength >= 2) FReading.Letters += FWordLetters;
        FWordLetters = FWordLength = 0;
        FWordPure = true;
    }

    const TModel& FModel;
    std::array<std::int64_t, Languages> FBigrams{};
    TReading FReading;
    int FPrevToken = mcSpace;
    int FCaseRow = mcSpace - Letters;
    bool FPrevHigh = false;
    char32_t FBefore1 = Utf8::Invalid, FBefore2 = Utf8::Invalid;
    int FWordLetters = 0, FWordLength = 0;
    bool FWordPure = true;
};

TReading Read(QByteArrayView bytes, const std::array<TByteClass, 256>& classes, const TModel& model) {
    TScorer scorer(model);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        scorer.Step(b, classes[b]);
    }
    return scorer.Done();
}

// The class of any character: those up to the end of the Cyrillic block from a table, the rest
// (quotes, dashes, pseudo-graphics, other scripts) as the model or Unicode says.
const TByteClass& CharacterClass(char32_t u) {
    static const std::array<TByteClass, 0x500> low = [] {
        std::array<TByteClass, 0x500> t;
        for (char32_t c = 0; c < 0x500; ++c)
            t[c] = ClassOf(c);
        return t;
    }();
    if (u < low.size()) return low[u];
    const auto* symbol = std::lower_bound(std::begin(ModelSymbols), std::end(ModelSymbols), u,
                                          [](const TModelSymbol& s, char32_t c) { return s.Code < c; });
    if (symbol != std::end(ModelSymbols) && symbol->Code == u) {
        static const std::vector<TByteClass> known = [] {
            std::vector<TByteClass> k;
            for (const TModelSymbol& s : ModelSymbols)
                k.push_back(ClassOf(s.Code));
            return k;
        }();
        return known[size_t(symbol - std::begin(ModelSymbols))];
    }
    static const TByteClass otherLetter = {mcOtherLetter, mcOtherLetter - Letters, false, UnseenSymbolCost};
    static const TByteClass symbolClass = {mcSymbol, mcSymbol - Letters, false, UnseenSymbolCost};
    return QChar::isLetter(u) ? otherLetter : symbolClass;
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
    const TScore score{double(readings[best].Cost) / ModelUnit, readings[best].Letters, readings[best].High};
    const bool plain = j.Margin >= MarginNeeded(j.Letters) && ReadsAsText(score);
    j.Encoding = plain ? j.Best : teAnsi;
    return j;
}

} // namespace CyrillicDetector

namespace CyrillicDetector {

TScore ScoreText(QByteArrayView Utf8) {
    TScorer scorer(Model());
    const auto* p = reinterpret_cast<const unsigned char*>(Utf8.data());
    const auto* const end = p + Utf8.size();
    while (p < end) {
        const char32_t u = Utf8::Decode(p, end);
        scorer.Step(u, CharacterClass(u == Utf8::Invalid ? 0xFFFD : u));
    }
    const TReading r = scorer.Done();
    return {double(r.Cost) / ModelUnit, r.Letters, r.High};
}

bool ReadsAsText(const TScore& Score) {
    return Score.Letters >= MinLetters && Score.High > 0 && Score.Cost / Score.High <= MaxCost;
}

double MarginNeeded(int Letters) { return Letters > MinLetters ? MinMargin : MinMarginOfOneWord; }

} // namespace CyrillicDetector
