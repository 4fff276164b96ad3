#include "bench/TextGen.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

namespace BenchText {

namespace {

// A small, fast generator whose sequence is fixed by its seed on every platform (the standard
// distributions are not).
class TRandom {
public:
    explicit TRandom(unsigned seed) : FState(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t Next() {
        FState ^= FState << 13;
        FState ^= FState >> 7;
        FState ^= FState << 17;
        return std::uint32_t(FState >> 16);
    }
    int Below(int n) { return int(Next() % std::uint32_t(n)); }

private:
    std::uint64_t FState;
};

char Letter(TRandom& random, TScript script) {
    // Windows-1251 has the 32 Cyrillic capitals at 0xC0-0xDF and the small letters at 0xE0-0xFF.
    if (script == TScript::Cyrillic) return char(0xE0 + random.Below(32));
    return char('a' + random.Below(26));
}

} // namespace

QByteArray Generate(const TTextSpec& Spec) {
    QByteArray text(Spec.Bytes, Qt::Uninitialized);
    TRandom random(Spec.Seed);
    const QByteArray lineBreak = Spec.Breaks == TBreaks::CrLf ? "\r\n" : "\n";
    const int mean = std::max(Spec.MeanLineLength, 2);
    char* out = text.data();
    char* const end = out + text.size();
    while (out < end) {
        const int line = mean / 2 + random.Below(mean);
        for (int i = 0; i < line && out < end; ++i) {
            if (i > 0 && random.Below(7) == 0)
                *out++ = ' ';
            else
                *out++ = Letter(random, Spec.Script);
        }
        for (char c : lineBreak)
            if (out < end) *out++ = c;
    }
    return text;
}

bool EnsureFile(const QString& Path, const TTextSpec& Spec) {
    const QFileInfo info(Path);
    if (info.isFile() && info.size() == Spec.Bytes) return true;
    const QByteArray text = Generate(Spec);
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace BenchText
