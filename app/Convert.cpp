#include "app/Convert.h"

#include "platform/CodePage.h"
#include "platform/Encodings.h"
#include "platform/LargeBuffer.h"
#include "platform/UnicodeCase.h"
#include "platform/Utf8.h"

#include <array>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

using CodePage::Table;

Table Identity() {
    Table t;
    std::iota(t.begin(), t.end(), 0);
    return t;
}

Table MakeInvertCase() {
    Table t;
    const Table& upper = CodePage::AnsiUpper();
    const Table& lower = CodePage::AnsiLower();
    // Every byte not classed as lower case goes through the lower table, capitals included.
    for (int b = 0; b < 256; ++b)
        t[b] = CodePage::IsAnsiLower(b) ? upper[b] : lower[b];
    return t;
}

Table MakeRot13() {
    Table t = Identity();
    // 'N' is 13 places after 'A', and (13 + 13) % 26 is 0, so it becomes 'A'. Bytes outside the
    // two letter ranges keep their identity entry.
    for (int b = 'A'; b <= 'Z'; ++b)
        t[b] = static_cast<unsigned char>('A' + (b - 'A' + 13) % 26);
    for (int b = 'a'; b <= 'z'; ++b)
        t[b] = static_cast<unsigned char>('a' + (b - 'a' + 13) % 26);
    return t;
}

Table MakeRetype(std::string_view from, std::string_view to) {
    Table t = Identity();
    // The second row must be at least as long as the first. Position 0 of EngChars and RusChars
    // turns 'F' into 0xC0.
    for (size_t k = 0; k < from.size(); ++k)
        t[static_cast<unsigned char>(from[k])] = static_cast<unsigned char>(to[k]);
    return t;
}

const Table& InvertCaseTable() {
    static const Table t = MakeInvertCase();
    return t;
}

const Table& Rot13Table() {
    static const Table t = MakeRot13();
    return t;
}

const Table& QwertyToJcukenTable() {
    static const Table t = MakeRetype(EngChars, RusChars);
    return t;
}

const Table& JcukenToQwertyTable() {
    static const Table t = MakeRetype(RusChars, EngChars);
    return t;
}

// The index is cast to unsigned char because plain char may be signed, and 0xC0 would then index
// at -64.
void Apply(const Table& table, std::span<char> text) {
    for (char& c : text)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

// Lowers the text and raises its first character and each character that follows `mark`, a mark
// in the first position not counting. The character raised is the very next one, whatever it is.
// Lowering and the scan share one pass: neither lowering nor raising turns a character into the
// mark or the mark into something else, so the lowered text alone tells where the marks stand.
void LowerAndRaiseAfter(char mark, std::span<char> text) {
    if (text.empty()) return;
    const Table& upper = CodePage::AnsiUpper();
    const Table& lower = CodePage::AnsiLower();
    auto byte = [](char c) { return static_cast<unsigned char>(c); };
    text[0] = static_cast<char>(upper[lower[byte(text[0])]]);
    bool afterMark = false;
    // With '.' as the mark, "HI.YOU. ME" becomes "Hi.You. me": the second mark raises the space,
    // so the M stays lowered.
    for (size_t i = 1; i < text.size(); ++i) {
        const unsigned char c = lower[byte(text[i])];
        text[i] = static_cast<char>(afterMark ? upper[c] : c);
        // A raised mark sets the flag again, so in "a..b" the b is still raised.
        afterMark = c == byte(mark);
    }
}

} // namespace

bool IsConversionTag(int tag) {
    // Relies on the enum values being contiguous: 1 to 10 pass, 0 and 11 do not.
    return tag >= int(Conversion::WinToDos) && tag <= int(Conversion::JcukenToQwerty);
}

void ConvertInPlace(Conversion conversion, std::span<char> text) {
    switch (conversion) {
    case Conversion::WinToDos: return Apply(CodePage::AnsiToOem(), text);
    case Conversion::DosToWin: return Apply(CodePage::OemToAnsi(), text);
    case Conversion::Uppercase: return Apply(CodePage::AnsiUpper(), text);
    case Conversion::Lowercase: return Apply(CodePage::AnsiLower(), text);
    case Conversion::Capitalize: return LowerAndRaiseAfter(' ', text);
    case Conversion::Sentence: return LowerAndRaiseAfter('.', text);
    case Conversion::InvertCase: return Apply(InvertCaseTable(), text);
    case Conversion::Rot13: return Apply(Rot13Table(), text);
    case Conversion::QwertyToJcuken: return Apply(QwertyToJcukenTable(), text);
    case Conversion::JcukenToQwerty: return Apply(JcukenToQwertyTable(), text);
    }
}

void ConvertInPlace(int tag, std::span<char> text) {
    if (IsConversionTag(tag)) ConvertInPlace(static_cast<Conversion>(tag), text);
}

QByteArray ConvertText(int tag, QByteArrayView text) {
    // Works on its own copy, so the caller's bytes stay unchanged; an unknown tag returns that
    // copy unconverted.
    QByteArray result = text.toByteArray();
    if (!result.isEmpty()) ConvertInPlace(tag, std::span<char>(result.data(), result.size()));
    return result;
}

namespace {

// A conversion of one code point, as a table for the code points of up to two bytes of UTF-8
// (Latin, Greek, Cyrillic and more), which also holds each result's UTF-8, and the rule itself
// for the rest. Kept to a code page (Keep), a character of it whose result it lacks stays as it
// is: in the document of a code page a letter whose other case is not there keeps its own, as
// in Windows-1251, rather than becoming '?'.
class CharMap {
public:
    struct Encoded {
        char bytes[3];
        unsigned char size; // 0: past the first plane, to be written by Utf8::Put
    };
    static constexpr char32_t TableSize = 0x800;

    explicit CharMap(char32_t (*rule)(char32_t), const Encodings::TCodePage* keep = nullptr)
        : FRule(rule), FKeep(keep) {
        for (char32_t u = 0; u < TableSize; ++u) {
            const char32_t m = Kept(u, rule(u));
            FTable[u] = m;
            Encoded& e = FEncoded[u];
            e = {};
            if (m < 0x10000) {
                char* o = e.bytes;
                Utf8::Put(o, m);
                e.size = static_cast<unsigned char>(o - e.bytes);
            }
        }
    }
    char32_t operator()(char32_t u) const { return u < TableSize ? FTable[u] : Kept(u, FRule(u)); }
    // The result's UTF-8 for a code point of the table.
    const Encoded& EncodedOf(char32_t u) const { return FEncoded[u]; }

private:
    char32_t Kept(char32_t u, char32_t m) const { return FKeep && FKeep->Has(u) && !FKeep->Has(m) ? u : m; }
    std::array<char32_t, TableSize> FTable;
    std::array<Encoded, TableSize> FEncoded;
    char32_t (*FRule)(char32_t);
    const Encodings::TCodePage* FKeep;
};

char32_t Upper(char32_t u) { return UnicodeCase::Upper(u); }
char32_t Lower(char32_t u) { return UnicodeCase::Lower(u); }
char32_t Invert(char32_t u) {
    return UnicodeCase::IsLower(u) ? UnicodeCase::Upper(u) : UnicodeCase::Lower(u);
}
char32_t Same(char32_t u) { return u; }

// Through the Windows-1251 byte of the character, when it has one.
char32_t ThroughAnsi(char32_t u, const CodePage::Table& table) {
    const int b = CodePage::UnicodeToAnsi(u);
    return b < 0 ? u : CodePage::AnsiToUnicode(table[static_cast<unsigned char>(b)]);
}
char32_t WinToDos(char32_t u) { return ThroughAnsi(u, CodePage::AnsiToOem()); }
char32_t DosToWin(char32_t u) { return ThroughAnsi(u, CodePage::OemToAnsi()); }
char32_t Rot13(char32_t u) { return u < 0x80 ? Rot13Table()[u] : u; }

// The retyping rows as code points: the keys are ASCII, the letters Cyrillic.
char32_t Retype(char32_t u, std::string_view from, std::string_view to) {
    for (size_t k = 0; k < from.size(); ++k)
        if (CodePage::AnsiToUnicode(static_cast<unsigned char>(from[k])) == u)
            return CodePage::AnsiToUnicode(static_cast<unsigned char>(to[k]));
    return u;
}
char32_t QwertyToJcuken(char32_t u) { return Retype(u, EngChars, RusChars); }
char32_t JcukenToQwerty(char32_t u) { return Retype(u, RusChars, EngChars); }

char32_t Raised(char32_t u) { return UnicodeCase::Upper(UnicodeCase::Lower(u)); }

// The maps of the case changes, each kept to a code page or to none.
struct CaseMaps {
    explicit CaseMaps(const Encodings::TCodePage* keep)
        : upper(Upper, keep), lower(Lower, keep), invert(Invert, keep), raised(Raised, keep) {}
    CharMap upper, lower, invert, raised;
};

// The case maps for a document in that encoding: kept to its code page, or to none in UTF-8 and
// UTF-16, which hold every character.
const CaseMaps& CaseMapsOf(TTextEncoding repertoire) {
    static const CaseMaps free(nullptr);
    static const auto kept = [] {
        std::array<std::unique_ptr<const CaseMaps>, std::size(TextFormat::AllEncodings)> maps;
        for (const TTextEncoding e : TextFormat::AllEncodings)
            if (TextFormat::IsEightBit(e))
                maps[size_t(e)] = std::make_unique<const CaseMaps>(&Encodings::CodePageOf(e));
        return maps;
    }();
    const size_t index = size_t(repertoire);
    return index < kept.size() && kept[index] ? *kept[index] : free;
}

const CharMap& MapFor(Conversion conversion, const CaseMaps& cases) {
    static const CharMap same(Same), winToDos(WinToDos), dosToWin(DosToWin), rot13(Rot13),
        qwerty(QwertyToJcuken), jcuken(JcukenToQwerty);
    switch (conversion) {
    case Conversion::WinToDos: return winToDos;
    case Conversion::DosToWin: return dosToWin;
    case Conversion::Uppercase: return cases.upper;
    case Conversion::Lowercase:
    case Conversion::Capitalize:
    case Conversion::Sentence: return cases.lower;
    case Conversion::InvertCase: return cases.invert;
    case Conversion::Rot13: return rot13;
    case Conversion::QwertyToJcuken: return qwerty;
    case Conversion::JcukenToQwerty: return jcuken;
    }
    return same;
}

// Where a conversion stands: raising the next character (Capitalize and Sentence), and whether
// it is the first.
struct TRaising {
    bool Raise = true;
    bool First = true;
};

// The text through the map, one character at a time. Runs of two-byte characters that stay two
// bytes, and of ASCII that stays ASCII, go through the map's table with fixed steps, so the loop
// never waits on the length of what it has just read or written; everything else is taken one
// character at a time. Raising: Capitalize and Sentence, whose map lowers; then the first
// character and each one after the mark (not counting a mark in the first position) is raised
// instead, as in the 8-bit conversions. The mark is ASCII, and lowering makes no other character
// one. Out may be the text itself, a step behind: then the loop stops before a character whose
// result would overtake what is still to be read, with p and o where it stopped.
template <bool Raising>
void Transcode(const unsigned char*& From, const unsigned char* const end, char*& To, const CharMap& map,
               const CharMap& raised, unsigned char mark, TRaising& state, bool inPlace) {
    // Locals, not the references: every byte written could alias them, and they would be read
    // back from memory after each one.
    const unsigned char* p = From;
    char* o = To;
    bool raise = state.Raise, first = state.First;
    const auto done = [&] {
        From = p;
        To = o;
        state = {raise, first};
    };
    while (p < end) {
        if (!(Raising && (raise || first))) {
            const unsigned char* const before = p;
            // Written over the text, a result may shrink but not grow.
            while (end - p >= 2 && unsigned(p[0]) - 0xC2 <= 0xDF - 0xC2 && (p[1] & 0xC0) == 0x80) {
                const CharMap::Encoded& e = map.EncodedOf(char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F));
                const unsigned n = e.size;
                if (n == 0 || (inPlace && n > 2)) break;
                o[0] = e.bytes[0];
                if (n > 1) o[1] = e.bytes[1];
                if (n > 2) o[2] = e.bytes[2];
                o += n;
                p += 2;
            }
            while (p < end && *p < 0x80) {
                const CharMap::Encoded& e = map.EncodedOf(*p);
                const unsigned n = e.size;
                if (n == 0 || (inPlace && n > 1) || (Raising && *p == mark)) break;
                o[0] = e.bytes[0];
                if (n > 1) o[1] = e.bytes[1];
                if (n > 2) o[2] = e.bytes[2];
                o += n;
                ++p;
            }
            if (p != before) continue;
        }
        const unsigned char* next = p;
        const char32_t u = Utf8::Decode(next, end);
        char bytes[4];
        char* b = bytes;
        if (u == Utf8::Invalid) {
            // Kept byte for byte: a malformed part is no character to convert.
            std::memcpy(bytes, p, size_t(next - p));
            b += next - p;
        } else {
            Utf8::Put(b, Raising && raise ? raised(u) : map(u));
        }
        if (inPlace && o + (b - bytes) > reinterpret_cast<const char*>(next)) return done();
        std::memcpy(o, bytes, size_t(b - bytes));
        o += b - bytes;
        p = next;
        if constexpr (Raising) {
            raise = !first && u == mark;
            first = false;
        }
    }
    done();
}

void TranscodeAny(Conversion conversion, const CaseMaps& cases, const unsigned char*& p,
                  const unsigned char* end, char*& o, TRaising& state, bool inPlace) {
    const CharMap& map = MapFor(conversion, cases);
    if (conversion == Conversion::Capitalize || conversion == Conversion::Sentence)
        Transcode<true>(p, end, o, map, cases.raised, conversion == Conversion::Capitalize ? ' ' : '.', state,
                        inPlace);
    else
        Transcode<false>(p, end, o, map, cases.raised, 0, state, inPlace);
}

} // namespace

void ConvertUtf8InPlace(int tag, QByteArray& utf8, TTextEncoding repertoire) {
    if (!IsConversionTag(tag) || utf8.isEmpty()) return;
    const auto conversion = static_cast<Conversion>(tag);
    const CaseMaps& cases = CaseMapsOf(repertoire);
    TRaising state;
    // Written over the text itself while no character grows, as the case changes of most
    // scripts do: no second buffer of the text's size.
    char* const base = utf8.data();
    const auto* p = reinterpret_cast<const unsigned char*>(base);
    const auto* const end = p + utf8.size();
    char* o = base;
    TranscodeAny(conversion, cases, p, end, o, state, true);
    if (p == end) {
        utf8.truncate(o - base);
        return;
    }
    // A character grew (a key retyped as a Cyrillic letter): the rest goes to a buffer of its
    // own, which takes at most twice the bytes; the pages left unwritten cost nothing.
    QByteArray out(2 * utf8.size() + 8, Qt::Uninitialized);
    AdviseHugePages(out);
    const qsizetype done = o - base;
    std::memcpy(out.data(), base, size_t(done));
    char* w = out.data() + done;
    TranscodeAny(conversion, cases, p, end, w, state, false);
    out.truncate(w - out.constData());
    utf8 = std::move(out);
}

QByteArray ConvertUtf8Text(int tag, QByteArrayView utf8, TTextEncoding repertoire) {
    QByteArray text = utf8.toByteArray();
    ConvertUtf8InPlace(tag, text, repertoire);
    return text;
}
