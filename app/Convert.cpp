#include "app/Convert.h"

#include "platform/CodePage.h"

#include <array>
#include <numeric>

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
    QByteArray result = text.toByteArray();
    if (!result.isEmpty()) ConvertInPlace(tag, std::span<char>(result.data(), result.size()));
    return result;
}
