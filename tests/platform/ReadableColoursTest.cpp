// Text stays readable whatever the desktop's colours: the contrast measure, the least change that
// makes a colour readable on its paper, the memo's text and paper under a light and a dark palette
// (and a change of palette while it runs), and text a control draws in a colour of its own.

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/qt/MemoHandle.h"
#include "tests/support/DesktopPalette.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

namespace {
QColor Rgb(long Bgr) { return QColor(int(Bgr & 0xFF), int((Bgr >> 8) & 0xFF), int((Bgr >> 16) & 0xFF)); }

// What the memo's edit engine draws with: the text's, the paper's and the caret's colours.
struct TDrawn {
    QColor Text, Paper, Caret;
};
TDrawn Drawn(TMemo* Memo) {
    MemoHandle* e = Memo->Editor();
    return {Rgb(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::STYLE_DEFAULT)),
            Rgb(e->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT)),
            Rgb(e->SendScintilla(QsciScintillaBase::SCI_GETCARETFORE))};
}
} // namespace

TEST(ReadableColours, TheContrastIsMeasuredAsTheGuidelinesDo) {
    struct Case {
        QColor A, B;
        double Ratio;
    };
    for (const Case& c : {Case{Qt::black, Qt::white, 21.0}, Case{Qt::white, Qt::black, 21.0},
                          Case{QColor(0x77, 0x77, 0x77), Qt::white, 4.48}, Case{Qt::red, Qt::white, 4.0},
                          Case{QColor(0x24, 0x24, 0x24), Qt::black, 1.35}, Case{Qt::blue, Qt::blue, 1.0}}) {
        SCOPED_TRACE(c.A.name().toStdString() + " on " + c.B.name().toStdString());
        EXPECT_NEAR(ContrastRatio(c.A, c.B), c.Ratio, 0.01);
    }
}

TEST(ReadableColours, AColourChangesOnlyAsFarAsReadingNeeds) {
    // Readable colours stay; the others become readable, darker on a light paper and lighter on
    // a dark one, and no more than needed: just past the threshold.
    struct Case {
        QColor Text, Paper;
        bool Kept;
    };
    for (const Case& c : {Case{QColor(0, 0, 0x80), Qt::white, true}, Case{Qt::black, Qt::white, true},
                          Case{Qt::red, Qt::white, false}, Case{Qt::yellow, Qt::white, false},
                          Case{QColor(0, 0, 0x80), QColor(0x24, 0x24, 0x24), false},
                          Case{Qt::black, QColor(0x24, 0x24, 0x24), false},
                          Case{QColor(0x80, 0x80, 0x80), QColor(0x80, 0x80, 0x80), false}}) {
        SCOPED_TRACE(c.Text.name().toStdString() + " on " + c.Paper.name().toStdString());
        const QColor shown = ReadableOn(c.Text, c.Paper);
        EXPECT_GE(ContrastRatio(shown, c.Paper), ReadableContrast);
        if (c.Kept) {
            EXPECT_EQ(shown, c.Text);
            continue;
        }
        EXPECT_LT(ContrastRatio(shown, c.Paper), ReadableContrast + 0.15) << shown.name().toStdString();
    }
    // A hue keeps its hue: red stays red, only darker.
    const QColor red = ReadableOn(Qt::red, Qt::white);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    EXPECT_GT(red.red(), 0xE0);
}

TEST_F(PaletteTest, TheDefaultColourFollowsTheDesktopAndAColourOfOnesOwnKeepsItsWhitePaper) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark desktop" : "light desktop");
        QApplication::setPalette(dark ? DarkPalette() : LightPalette());
        const QPalette p = QApplication::palette();
        const TTextColours plain = MemoTextColours(clBlack);
        EXPECT_EQ(plain.Text, p.color(QPalette::Text));
        EXPECT_EQ(plain.Paper, p.color(QPalette::Base));
        const TTextColours navy = MemoTextColours(clNavy);
        EXPECT_EQ(navy.Text, QColor(0, 0, 0x80));
        EXPECT_EQ(navy.Paper, QColor(Qt::white));
        // Yellow on white was never readable; it is made so, on the same white.
        const TTextColours yellow = MemoTextColours(TColor(0x00FFFF));
        EXPECT_EQ(yellow.Paper, QColor(Qt::white));
        EXPECT_GE(ContrastRatio(yellow.Text, yellow.Paper), ReadableContrast);
        EXPECT_GT(yellow.Text.red(), yellow.Text.blue() + 40) << "still a yellow";
        // The desktop's own colours are the desktop's.
        const TTextColours system = MemoTextColours(clWindowText);
        EXPECT_EQ(system.Paper, p.color(QPalette::Base));
        EXPECT_GE(ContrastRatio(system.Text, system.Paper), ReadableContrast);
    }
}

TEST_F(PaletteTest, TheMemoDrawsItsTextReadablyAndFollowsAChangeOfPaletteWhileTheFontKeepsItsColour) {
    QApplication::setPalette(LightPalette());
    TForm form(nullptr);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    // The stored font colour of a first run: black, the default.
    memo->Font()->SetColor(clBlack);
    form.Show();
    EXPECT_EQ(Drawn(memo).Paper, QColor(Qt::white));
    EXPECT_EQ(Drawn(memo).Text, QColor(Qt::black));

    // The desktop turns dark while the memo is shown: black on #242424 would be 1.35 : 1.
    SetDesktopPalette(DarkPalette());
    TDrawn drawn = Drawn(memo);
    EXPECT_EQ(drawn.Paper, QColor(0x24, 0x24, 0x24));
    EXPECT_EQ(drawn.Text, QColor(0xee, 0xee, 0xec));
    EXPECT_EQ(drawn.Caret, drawn.Text) << "the caret stays visible on the paper";
    EXPECT_EQ(memo->Font()->Color(), clBlack) << "what is stored stays as it was";

    memo->Font()->SetColor(clMaroon);
    drawn = Drawn(memo);
    EXPECT_EQ(drawn.Paper, QColor(Qt::white));
    EXPECT_EQ(drawn.Text, QColor(0x80, 0, 0));
    EXPECT_EQ(drawn.Caret, drawn.Text);
    EXPECT_EQ(memo->Font()->Color(), clMaroon);
}

TEST_F(PaletteTest, TextDrawnInAColourOfItsOwnStaysReadableOnADarkBackdrop) {
    // As a hyperlink label draws its navy caption on its parent's colour.
    QApplication::setPalette(DarkPalette());
    struct Case {
        TColor Color;
        bool Changed;
    };
    for (const Case& c : {Case{clNavy, true}, Case{clWindowText, false}, Case{clWhite, false}}) {
        SCOPED_TRACE(int(c.Color));
        QImage image(80, 24, QImage::Format_RGB32);
        const QColor back = ColorToQColor(clBtnFace);
        image.fill(back);
        TCanvas canvas;
        QPainter painter(&image);
        canvas.SetHandle(&painter);
        canvas.SetBackdrop(back);
        canvas.Font()->SetColor(c.Color);
        canvas.Font()->SetHeight(-16);
        QRect r(0, 0, 80, 24);
        DrawText(&canvas, QStringLiteral("IIII"), r, DT_NOPREFIX);
        painter.end();
        double best = 1;
        QColor ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const double k = ContrastRatio(image.pixelColor(x, y), back); k > best) {
                    best = k;
                    ink = image.pixelColor(x, y);
                }
        EXPECT_GE(best, ReadableContrast);
        EXPECT_EQ(ink != ColorToQColor(c.Color), c.Changed) << ink.name().toStdString();
    }
}
