#include "app/Convert.h"

#include "platform/CodePage.h"
#include "platform/Utf8.h"

#include <QChar>

#include <array>
#include <cstring>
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
    for (int b = 0; b < 256; ++b)
        t[b] = CodePage::IsAnsiLower(b) ? upper[b] : lower[b];
    return t;
}

Table MakeRot13() {
    Table t = Identity();
    for (int b = 'A'; b <= 'Z'; ++b)
        t[b] = static_cast<unsigned char>('A' + (b - 'A' + 13) % 26);
    for (int b = 'a'; b <= 'z'; ++b)
        t[b] = static_cast<unsigned char>('a' + (b - 'a' + 13) % 26);
    return t;
}

Table MakeRetype(std::string_view from, std::string_view to) {
    Table t = Identity();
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
    for (size_t i = 1; i < text.size(); ++i) {
        const unsigned char c = lower[byte(text[i])];
        text[i] = static_cast<char>(afterMark ? upper[c] : c);
        afterMark = c == byte(mark);
    }
}

} // namespace

bool IsConversionTag(int tag) {
    return tag >= int(Conversion::WinToDos) && tag <= int(Conversion::JcukenToQwerty);
}

void ConvertInPlace(Conversion conversion, std::span<char> text) {
    switch (conversion) {
    case Conversion::WinToDos:
        return Apply(CodePage::AnsiToOem(), text);
    case Conversion::DosToWin:
        return Apply(CodePage::OemToAnsi(), text);
    case Conversion::Uppercase:
        return Apply(CodePage::AnsiUpper(), text);
    case Conversion::Lowercase:
        return Apply(CodePage::AnsiLower(), text);
    case Conversion::Capitalize:
        return LowerAndRaiseAfter(' ', text);
    case Conversion::Sentence:
        return LowerAndRaiseAfter('.', text);
    case Conversion::InvertCase:
        return Apply(InvertCaseTable(), text);
    case Conversion::Rot13:
        return Apply(Rot13Table(), text);
    case Conversion::QwertyToJcuken:
        return Apply(QwertyToJcukenTable(), text);
    case Conversion::JcukenToQwerty:
        return Apply(JcukenToQwertyTable(), text);
    }
}

void ConvertInPlace(int tag, std::span<char> text) {
    if (IsConversionTag(tag)) ConvertInPlace(static_cast<Conversion>(tag), text);
}

QByteArray ConvertText(int tag, QByteArrayView text) {
    QByteArray result = text.toByteArray();
    if (!result.isEmpty()) ConvertInPlace(tag, std::span<char>(result.data(), result.size()));
    return result;
}

namespace {

// A conversion of one code point, as a table for the code points of up to two bytes of UTF-8
// (Latin, Greek, Cyrillic and more, looked up in one step) and the rule itself for the rest.
class CharMap {
public:
    template <class F> explicit CharMap(F rule) : FRule(rule) {
        for (char32_t u = 0; u < FTable.size(); ++u)
            FTable[u] = rule(u);
    }
    char32_t operator()(char32_t u) const { return u < FTable.size() ? FTable[u] : FRule(u); }

private:
    std::array<char32_t, 0x800> FTable;
    char32_t (*FRule)(char32_t);
};

char32_t Upper(char32_t u) { return QChar::toUpper(u); }
char32_t Lower(char32_t u) { return QChar::toLower(u); }
char32_t Invert(char32_t u) { return QChar::isLower(u) ? QChar::toUpper(u) : QChar::toLower(u); }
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

const CharMap& MapFor(Conversion conversion) {
    static const CharMap upper(Upper), lower(Lower), invert(Invert), same(Same), winToDos(WinToDos),
        dosToWin(DosToWin), rot13(Rot13), qwerty(QwertyToJcuken), jcuken(JcukenToQwerty);
    switch (conversion) {
    case Conversion::WinToDos:
        return winToDos;
    case Conversion::DosToWin:
        return dosToWin;
    case Conversion::Uppercase:
        return upper;
    case Conversion::Lowercase:
    case Conversion::Capitalize:
    case Conversion::Sentence:
        return lower;
    case Conversion::InvertCase:
        return invert;
    case Conversion::Rot13:
        return rot13;
    case Conversion::QwertyToJcuken:
        return qwerty;
    case Conversion::JcukenToQwerty:
        return jcuken;
    }
    return same;
}

} // namespace

QByteArray ConvertUtf8Text(int tag, QByteArrayView utf8) {
    if (!IsConversionTag(tag) || utf8.isEmpty()) return utf8.toByteArray();
    const auto conversion = static_cast<Conversion>(tag);
    const CharMap& map = MapFor(conversion);
    static const CharMap upper(Upper);
    // Capitalize and Sentence: lowered, then the first character and each one after the mark
    // (not counting a mark in the first position) raised, as in the 8-bit conversions.
    const bool raising = conversion == Conversion::Capitalize || conversion == Conversion::Sentence;
    const char32_t mark = conversion == Conversion::Capitalize ? U' ' : U'.';

    // A character's case may take one byte more than the character (ɐ to Ɐ), never more.
    QByteArray out(utf8.size() + utf8.size() / 2 + 4, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    char* o = out.data();
    bool raise = raising; // the first character
    bool first = true;
    while (p < end) {
        // Room for the longest character left, however the text goes on.
        if (out.constData() + out.size() - o < 8) {
            const qsizetype used = o - out.constData();
            out.resize(out.size() + out.size() / 2 + 8);
            o = out.data() + used;
        }
        if (*p < 0x80 && !raising) {
            // Retyping turns keys into letters; every other conversion keeps ASCII one byte.
            Utf8::Put(o, map(*p++));
            continue;
        }
        const unsigned char* const start = p;
        const char32_t u = Utf8::Decode(p, end);
        if (u == Utf8::Invalid) {
            // Kept byte for byte: a malformed part is no character to convert.
            std::memcpy(o, start, size_t(p - start));
            o += p - start;
            raise = false;
            first = false;
            continue;
        }
        char32_t c = map(u);
        if (raising) {
            const bool isMark = c == mark;
            if (raise) c = upper(c);
            // A mark in the first position does not count.
            raise = !first && isMark;
            first = false;
        }
        Utf8::Put(o, c);
    }
    out.resize(o - out.constData());
    return out;
}
