// Where the edit engine places each character of a line, against Qt's own text layout of the
// same text in the same font: the engine's width cache must give the positions the text layout
// gives, whether it adds up widths it has learnt or falls back to shaping (marks, right-to-left
// text, ligatures, characters outside its range, tabs). Each line is short enough that the
// engine measures it in one piece, as the text layout does, and the text is laid out twice, so
// that the second time what was learnt the first time is used. A long line changed anywhere
// must stand as the same line laid out anew: the engine lays out again only around the change.

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextLayout>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct TFontCase {
    const char* Family;
    double Points;
    bool Bold;
    bool Italic;
};

// Kerning and ligatures (DejaVu Sans and Serif), a fixed pitch (DejaVu Sans Mono), sizes from
// small to large, bold and italic.
const TFontCase Fonts[] = {
    {"DejaVu Sans", 9.75, false, false},  {"DejaVu Sans", 7, false, false},
    {"DejaVu Sans", 13.5, true, false},   {"DejaVu Sans Mono", 10, false, false},
    {"DejaVu Sans Mono", 11, true, true}, {"DejaVu Serif", 12, false, true},
    {"DejaVu Serif", 20, false, false},
};

// Lines the engine measures whole (each under its subdivision length of 300 bytes).
const char* const Lines[] = {
    "The quick brown fox jumps over the lazy dog. AVAVA To Ta Wa Yo LT Pj r. f, y.",
    "ff fi fl ffi ffl office affluent fjord difficult fifty staff-filled waffle",
    "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ 1/2 3.14 -42",
    "Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖИК Ўў Ґґ Її",
    "«Ёлки» — №5, „цитата“ … ‰ € ™ † ‡ • ‹›",
    "àéîõü ß ÆØÅ ¿¡ ½ ©® naïve façade Zoë",
    "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία ΑΒΓ",
    "e\xcc\x81 a\xcc\x80 и\xcc\x86 Z\xcc\xb5\xcc\xa7 x\xcc\x83y combining marks",
    "abc שלום עולם def مرحبا بالعالم ghi 123",
    "漢字かなカナ 😀👍🏽 x 𝄞 y",
    "col1\tcol2\t\tcol3 AV\tTo",
    "a\xc2\xa0"
    "b\xc2\xa0\xc2\xa0 narrow no-break spaces and words after them",
    "wide WWWWW thin iiiii llll mixed WiWiWi TaTaTa VAVAVA",
};

class TLineMeasure : public ::testing::TestWithParam<TFontCase> {
protected:
    long Sci(unsigned Msg, unsigned long W = 0, long L = 0) { return FEdit.SendScintilla(Msg, W, L); }

    void SetUp() override {
        const TFontCase& c = GetParam();
        FEdit.setUtf8(true);
        for (int m = 0; m < 5; ++m)
            Sci(QsciScintillaBase::SCI_SETMARGINWIDTHN, m, 0);
        FEdit.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT, c.Family);
        Sci(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT,
            long(std::lround(c.Points * 100)));
        Sci(QsciScintillaBase::SCI_STYLESETBOLD, QsciScintillaBase::STYLE_DEFAULT, c.Bold);
        Sci(QsciScintillaBase::SCI_STYLESETITALIC, QsciScintillaBase::STYLE_DEFAULT, c.Italic);
        Sci(QsciScintillaBase::SCI_STYLECLEARALL);
        FEdit.resize(900, 400);
        FEdit.show();
        // The font the engine makes for the style, as its Qt layer makes it.
        FFont.setStyleStrategy(QFont::PreferDefault);
        FFont.setFamily(QString::fromLatin1(c.Family));
        FFont.setPointSizeF(c.Points);
        FFont.setItalic(c.Italic);
        FFont.setWeight(c.Bold ? QFont::Bold : QFont::Normal);
    }

    // Every character boundary of every line: the engine's x against the text layout's, each
    // tab-free piece from its own start (tabs go to the engine's tab stops). The line's end is
    // left out: there the engine places the caret a pixel or two on, measured or not.
    void ExpectTextLayoutPositions(const char* Pass) {
        int checked = 0;
        for (int line = 0; line < int(std::size(Lines)); ++line) {
            const long start = Sci(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
            const QByteArray utf8(Lines[line]);
            qsizetype from = 0;
            while (from <= utf8.size()) {
                qsizetype to = utf8.indexOf('\t', from);
                if (to < 0) to = utf8.size();
                const QString piece = QString::fromUtf8(utf8.mid(from, to - from));
                QTextLayout layout(piece, FFont, FEdit.viewport());
                layout.beginLayout();
                const QTextLine text = layout.createLine();
                layout.endLayout();
                const long origin = Sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, start + long(from));
                qsizetype bytes = from;
                for (int unit = 0; unit < piece.size(); ++unit) {
                    const char32_t cp = piece[unit].isHighSurrogate() ? 0x10000 : piece[unit].unicode();
                    if (piece[unit].isLowSurrogate()) continue;
                    bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
                    if (bytes == utf8.size()) break;
                    const double expected = text.cursorToX(unit + (cp >= 0x10000 ? 2 : 1));
                    const long x = Sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, start + long(bytes));
                    // POINTXFROMPOSITION cuts to whole pixels.
                    EXPECT_NEAR(double(x - origin), expected, 1.0)
                        << Pass << ": line " << line << " \"" << Lines[line] << "\", after character " << unit
                        << " of \"" << piece.toStdString() << "\"";
                    ++checked;
                }
                from = to + 1;
            }
        }
        EXPECT_GT(checked, 500);
    }

    QsciScintilla FEdit;
    QFont FFont;
};

TEST_P(TLineMeasure, EveryCharacterStandsWhereTheTextLayoutPutsIt) {
    const TFontCase& c = GetParam();
    if (QFontInfo(FFont).family() != QLatin1String(c.Family)) GTEST_SKIP() << c.Family << " is not installed";
    QByteArray text;
    for (const char* line : Lines)
        text += QByteArray(line) + '\n';
    FEdit.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
    ExpectTextLayoutPositions("first layout");
    // Anew, so that every line is laid out again from what the first layout taught.
    FEdit.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
    ExpectTextLayoutPositions("second layout");
    // Each line again after a change in front of it, as typing does.
    for (int line = 0; line < int(std::size(Lines)); ++line) {
        const long start = Sci(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
        FEdit.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, start, "x");
        Sci(QsciScintillaBase::SCI_DELETERANGE, start, 1);
    }
    ExpectTextLayoutPositions("after edits");
}

// Every few characters of line 0 (and each of its last ones), from the line's start: the same
// in any scroll position.
std::vector<long> LinePositions(QsciScintilla& Edit) {
    const long end = Edit.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0L);
    const long origin = Edit.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, 0L);
    std::vector<long> x;
    for (long p = 0; p <= end; p += p + 64 < end ? 7 : 1) {
        // Only character starts: a UTF-8 continuation byte is 10xxxxxx.
        const int byte = int(Edit.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, p)) & 0xC0;
        if (p < end && byte == 0x80) continue;
        x.push_back(Edit.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, p) - origin);
    }
    return x;
}

TEST_P(TLineMeasure, ALongLineChangedAnywhereStandsAsIfLaidOutAnew) {
    const TFontCase& c = GetParam();
    if (QFontInfo(FFont).family() != QLatin1String(c.Family)) GTEST_SKIP() << c.Family << " is not installed";
    // About 24 KB in one line: words with kerning and ligatures, Cyrillic, a tab now and then.
    const char* const words[] = {"AVAVA", "office", "To",   "fjord", "Съешь",
                                 "ещё",   "Wa",     "lazy", "dog.",  "ЁЖ"};
    QByteArray line;
    for (int i = 0; line.size() < 24000; ++i) {
        line += words[(i * 7 + i / 3) % std::size(words)];
        line += i % 97 == 96 ? '\t' : ' ';
    }
    FEdit.SendScintilla(QsciScintillaBase::SCI_SETTEXT, line.constData());
    (void)LinePositions(FEdit);
    struct TEdit {
        double At; // of the line's length
        int Delete;
        const char* Insert;
    };
    const TEdit edits[] = {
        {1.0, 0, "x"},
        {1.0, 0, "AV"},
        {0.0, 0, "Wo"},
        {0.5, 0, "ffi"},
        {0.5, 5, ""},
        {0.3, 3, "Ж.."},
        {0.7, 0, "\t"},
        {0.7, 1, ""},
        {0.02, 0, "Ёлки — "},
        {0.995, 2, ""},
        {0.4, 0,
         "a word long enough to be more than a segment of the engine's own, a hundred bytes "
         "or more, so that the segments after it fall elsewhere than before"},
        {0.6, 900, ""},
    };
    for (const TEdit& e : edits) {
        const long length = Sci(QsciScintillaBase::SCI_GETLINEENDPOSITION, 0);
        long at = long(e.At * double(length));
        while (at > 0 && at < length && (Sci(QsciScintillaBase::SCI_GETCHARAT, at) & 0xC0) == 0x80)
            --at;
        long deleted = std::min<long>(e.Delete, length - at);
        while (at + deleted < length && (Sci(QsciScintillaBase::SCI_GETCHARAT, at + deleted) & 0xC0) == 0x80)
            ++deleted;
        Sci(QsciScintillaBase::SCI_DELETERANGE, at, deleted);
        FEdit.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, at, e.Insert);
        Sci(QsciScintillaBase::SCI_GOTOPOS, at);
        const std::vector<long> edited = LinePositions(FEdit);

        QsciScintilla fresh;
        fresh.setUtf8(true);
        for (int m = 0; m < 5; ++m)
            fresh.SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, m, 0L);
        fresh.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT, c.Family);
        fresh.SendScintilla(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT,
                            long(std::lround(c.Points * 100)));
        fresh.SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, QsciScintillaBase::STYLE_DEFAULT,
                            long(c.Bold));
        fresh.SendScintilla(QsciScintillaBase::SCI_STYLESETITALIC, QsciScintillaBase::STYLE_DEFAULT,
                            long(c.Italic));
        fresh.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
        fresh.resize(FEdit.size());
        fresh.show();
        const QByteArray text = FEdit.text().toUtf8();
        fresh.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
        const std::vector<long> anew = LinePositions(fresh);
        ASSERT_EQ(edited.size(), anew.size()) << "after \"" << e.Insert << "\" at " << at;
        for (size_t i = 0; i < edited.size(); ++i)
            ASSERT_NEAR(double(edited[i]), double(anew[i]), 1.0)
                << "position " << i << " after \"" << e.Insert << "\" at " << at << ", " << deleted
                << " deleted";
    }
}

// At the end of a line of 10 MiB, some 80 million pixels from its start, each character still
// stands one advance after the one before it (a float position would hold x only to 8 px there).
TEST(LineMeasure, TheEndOfATenMebibyteLineStandsCharacterByCharacter) {
#ifdef SCRIBORA_SYSTEM_QSCINTILLA
    GTEST_SKIP() << "the system's QScintilla holds x positions as floats";
#endif
    QsciScintilla edit;
    edit.setUtf8(true);
    for (int m = 0; m < 5; ++m)
        edit.SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, m, 0L);
    edit.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, QsciScintillaBase::STYLE_DEFAULT,
                       "DejaVu Sans Mono");
    edit.SendScintilla(QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT,
                       1000L);
    edit.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
    edit.resize(600, 200);
    edit.show();
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSizeF(10);
    if (QFontInfo(font).family() != QLatin1String("DejaVu Sans Mono"))
        GTEST_SKIP() << "DejaVu Sans Mono is not installed";
    const double advance = QFontMetricsF(font, edit.viewport()).horizontalAdvance(QLatin1Char('x'));
    const QByteArray line(10 << 20, 'x');
    edit.SendScintilla(QsciScintillaBase::SCI_SETTEXT, line.constData());
    const long end = long(line.size());
    long previous = edit.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, end - 40);
    ASSERT_GT(double(previous), 1e7);
    for (long p = end - 39; p < end; ++p) {
        const long x = edit.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, p);
        EXPECT_NEAR(double(x - previous), advance, 1.0) << "at " << p;
        previous = x;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, TLineMeasure, ::testing::ValuesIn(Fonts), [](const auto& Info) {
    QString name = QStringLiteral("%1_%2pt%3%4")
                       .arg(QString::fromLatin1(Info.param.Family))
                       .arg(Info.param.Points)
                       .arg(Info.param.Bold ? "_bold" : "")
                       .arg(Info.param.Italic ? "_italic" : "");
    name.replace(QLatin1Char(' '), QString()).replace(QLatin1Char('.'), QLatin1Char('_'));
    return name.toStdString();
});

} // namespace
