// The bitmap-font label: the pixels it paints, cell by cell, from a glyph sheet the test draws;
// its lines, alignment and transparency; scrolling and blinking on their own workers, painted on
// the main thread only and never rendered again by a tick; and its life in a form description.
// Run under ThreadSanitizer too.

#include "components/KelLabel.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/Forms.h"
#include "tests/support/Eventually.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr QRgb SheetBack = 0xFFFFFFFF; // the sheet's background, and so its transparent colour

// The colour of the glyph in the sheet's cell (Column, Row): each cell its own.
QRgb GlyphColor(int Column, int Row) { return qRgb(30 + 25 * Column, 40 + 60 * Row, 150); }

// A sheet of cells W × H for the map's lines: each cell a block of its glyph colour inside a
// one-pixel frame of the sheet's background.
void DrawSheet(TBitmap& Sheet, const QStringList& Map, int W, int H) {
    qsizetype columns = 0;
    for (const QString& line : Map)
        columns = std::max(columns, line.size());
    QImage image(int(columns) * W, int(Map.size()) * H, QImage::Format_RGB32);
    image.fill(SheetBack);
    for (int row = 0; row < Map.size(); ++row)
        for (int column = 0; column < columns; ++column)
            for (int y = 1; y < H - 1; ++y)
                for (int x = 1; x < W - 1; ++x)
                    image.setPixel(column * W + x, row * H + y, GlyphColor(column, row));
    Sheet.SetImage(image);
}

struct TLabelOnForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TKelLabel* Label = new TKelLabel(Form.get());

    TLabelOnForm(const QStringList& Map, int W, int H, const QString& Caption) {
        Form->SetBounds(0, 0, 200, 120);
        Form->SetColor(clGreen);
        Label->SetParent(Form.get());
        Label->SetParentColor(false);
        Label->SetColor(clBlue);
        TBitmap sheet;
        DrawSheet(sheet, Map, W, H);
        Label->FontEqu()->SetList(Map);
        Label->SetFont(&sheet);
        Label->SetCaption(Caption);
        Form->Show();
    }
    // What the screen shows where the label is, its parent behind it.
    QImage Shown() const { return Form->Handle()->grab(Label->BoundsRect()).toImage(); }
};

// The cells a row of the label shows, read at the cell centres from x = Offset: the sheet's
// column of each glyph, or '.' for the label's colour, '-' for the parent's.
QString Cells(const QImage& Shown, int Row, int Offset, int Count, int W, int H) {
    QString cells;
    for (int i = 0; i < Count; ++i) {
        const QRgb pixel = Shown.pixel(Offset + i * W + W / 2, Row * H + H / 2) | 0xFF000000u;
        if (pixel == (ColorToQColor(clBlue).rgb() | 0xFF000000u)) {
            cells += u'.';
            continue;
        }
        if (pixel == (ColorToQColor(clGreen).rgb() | 0xFF000000u)) {
            cells += u'-';
            continue;
        }
        QChar found = u'?';
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 10; ++column)
                if (pixel == GlyphColor(column, row)) found = QChar(u'a' + row * 10 + column);
        cells += found;
    }
    return cells;
}

TEST(BitmapFontLabel, CaptionLinesAreCutAtEachBreakWhichEndsItsLine) {
    struct TCase {
        const char* Caption;
        QStringList Lines;
    };
    for (const TCase& c : {
             TCase{"AB", {"AB"}},
             TCase{"AB\r\nCDE", {"AB\r", "CDE"}},
             TCase{"AB\n\rC", {"AB\n", "C"}},
             TCase{"AB\r\n", {"AB\r"}},
             TCase{"A\r\rB", {"A\r", "\r", "B"}},
             TCase{"A\n\nB", {"A\n", "\n", "B"}},
             TCase{"\r\n", {"\r"}},
             TCase{"", {}},
         }) {
        SCOPED_TRACE(QString::fromLatin1(c.Caption).toHtmlEscaped().toStdString());
        EXPECT_EQ(KelLabelLines(QString::fromLatin1(c.Caption)), c.Lines);
    }
}

TEST(BitmapFontLabel, TwoCellsOfAFortyBySixteenSheetMakeAFortyBySixteenLabel) {
    TLabelOnForm on({"AB"}, 20, 16, QStringLiteral("AB"));
    EXPECT_EQ(on.Label->Width(), 40);
    EXPECT_EQ(on.Label->Height(), 16);
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 20, 16), QStringLiteral("ab"));
}

TEST(BitmapFontLabel, EachLineIsAlignedInAnImageAsWideAsTheLongest) {
    struct TCase {
        TAlignment Alignment;
        const char* Caption;
        int Width, Height;
        QString Row0, Row1; // read from the image's left edge
        int Offset0;        // where row 0 is read from, for a centred half cell
    };
    // Map row 0: A B C D E F (columns a..f).
    for (const TCase& c : {
             TCase{taLeftJustify, "AB\r\nCDE", 30, 16, "ab.", "cde", 0},
             TCase{taRightJustify, "AB\r\nCDE", 30, 16, "ab.", "cde", 0},
             TCase{taLeftJustify, "AB\rCDEF", 40, 16, "ab..", "cdef", 0},
             TCase{taRightJustify, "AB\rCDEF", 40, 16, ".ab.", "cdef", 0},
             TCase{taCenter, "AB\rCDEF", 40, 16, "ab.", "cdef", 5},
             TCase{taLeftJustify, "AB\r\n", 30, 8, "ab.", "", 0},
             TCase{taLeftJustify, "A\r\rB", 20, 24, "a.", ".", 0},
         }) {
        SCOPED_TRACE(QString::fromLatin1(c.Caption).toHtmlEscaped().toStdString() + " " +
                     EnumName(c.Alignment).toStdString());
        TLabelOnForm on({"ABCDEF"}, 10, 8, QString());
        on.Label->SetAlignment(c.Alignment);
        on.Label->SetCaption(QString::fromLatin1(c.Caption));
        EXPECT_EQ(on.Label->Width(), c.Width);
        EXPECT_EQ(on.Label->Height(), c.Height);
        const QImage shown = on.Shown();
        EXPECT_EQ(Cells(shown, 0, c.Offset0, int(c.Row0.size()), 10, 8), c.Row0);
        if (!c.Row1.isEmpty()) {
            EXPECT_EQ(Cells(shown, 1, 0, int(c.Row1.size()), 10, 8), c.Row1);
        }
    }
}

TEST(BitmapFontLabel, ACharacterInTwoMapLinesIsTakenFromTheUpperAndAnUnmappedOneIsBlank) {
    TLabelOnForm on({"XB", "BY"}, 10, 8, QStringLiteral("BZY"));
    // B stands in row 0 column 1 (b) and row 1 column 0 (k); Z nowhere; Y in row 1 column 1 (l).
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 3, 10, 8), QStringLiteral("b.l"));
}

TEST(BitmapFontLabel, TransparentShowsTheParentWhereOpaqueShowsItsColourAndTheSheetsBackground) {
    TLabelOnForm on({"AB"}, 10, 8, QStringLiteral("A\rB"));
    // The frame pixel of a glyph cell is the sheet's own background.
    const auto frame = [&] { return on.Shown().pixel(0, 0) | 0xFF000000u; };
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 10, 8), QStringLiteral("a."));
    EXPECT_EQ(frame(), SheetBack);
    on.Label->SetTransparent(true);
    EXPECT_FALSE(on.Label->ControlStyle().Contains(csOpaque));
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 10, 8), QStringLiteral("a-"));
    EXPECT_EQ(frame(), ColorToQColor(clGreen).rgb() | 0xFF000000u);
    on.Label->SetTransparent(false);
    EXPECT_TRUE(on.Label->ControlStyle().Contains(csOpaque));
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 10, 8), QStringLiteral("a."));
}

TEST(BitmapFontLabel, AnUnusableFontDrawsNothingAndTheLabelKeepsItsSize) {
    struct TCase {
        const char* Name;
        std::function<void(TKelLabel&)> Break;
    };
    for (const TCase& c : {
             TCase{"no map", [](TKelLabel& l) { l.FontEqu()->Clear(); }},
             TCase{"an empty sheet", [](TKelLabel& l) { l.Font()->Assign(nullptr); }},
             TCase{"map lines of nothing",
                   [](TKelLabel& l) {
                       l.FontEqu()->SetList({"", ""});
                   }},
             TCase{"no caption", [](TKelLabel& l) { l.SetCaption(QString()); }},
         }) {
        SCOPED_TRACE(c.Name);
        TLabelOnForm on({"AB"}, 20, 16, QStringLiteral("AB"));
        c.Break(*on.Label);
        EXPECT_EQ(on.Label->Width(), 40);
        EXPECT_EQ(on.Label->Height(), 16);
        EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 20, 16), QStringLiteral(".."));
    }
}

TEST(BitmapFontLabel, AScrollTickMovesTheTextLeftAndWrapsItOnlyOnceItHasLeftTheLabel) {
    struct TCase {
        int ScrollBy;
        bool AutoSize;
        std::vector<int> Positions; // after each tick; the image is 40 wide, the label 20
    };
    for (const TCase& c : {
             TCase{15, false, {-15, -30, 40, 25, 10}},
             TCase{20, false, {-20, -40, 40, 20}},
             TCase{-15, false, {15, 30, 45, 60}},
             TCase{15, true, {0, 0, 0}},
         }) {
        SCOPED_TRACE(c.ScrollBy);
        TLabelOnForm on({"AB"}, 20, 16, QStringLiteral("AB"));
        if (!c.AutoSize) {
            on.Label->SetAutoSize(false);
            on.Label->SetWidth(20);
        }
        on.Label->SetScrollBy(c.ScrollBy);
        for (const int expected : c.Positions) {
            on.Label->ScrollTimerTimer(nullptr);
            EXPECT_EQ(on.Label->ScrollPos(), expected);
        }
        // A render puts the text back at the start.
        on.Label->SetCaption(QStringLiteral("BA"));
        EXPECT_EQ(on.Label->ScrollPos(), 0);
    }
}

TEST(BitmapFontLabel, BlinkTicksHideAndShowTheTextAndSwitchingBlinkOffLeavesItShown) {
    TLabelOnForm on({"AB"}, 20, 16, QStringLiteral("AB"));
    on.Label->BlinkTimerTimer(nullptr);
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 20, 16), QStringLiteral(".."));
    on.Label->BlinkTimerTimer(nullptr);
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 20, 16), QStringLiteral("ab"));
    on.Label->SetBlinkInterval(1);
    on.Label->SetBlink(true);
    ASSERT_TRUE(Eventually([&] { return on.Label->BlinkHidden(); }));
    on.Label->SetBlink(false);
    EXPECT_FALSE(on.Label->BlinkHidden());
    EXPECT_EQ(Cells(on.Shown(), 0, 0, 2, 20, 16), QStringLiteral("ab"));
}

TEST(BitmapFontLabel, ARepaintATickAskedForGoesWithTheLabel) {
    {
        TLabelOnForm on({"AB"}, 20, 16, QStringLiteral("AB"));
        CheckSynchronize();
        on.Label->BlinkTimerTimer(nullptr); // asks the main thread for a repaint, not served yet
    }
    // The request went with the label: nothing is left to paint a label that is gone.
    EXPECT_FALSE(CheckSynchronize());
}

// A label that counts its renders and its paints, and notes a paint off the main thread.
class TCountingLabel : public TKelLabel {
public:
    using TKelLabel::TKelLabel;
    std::atomic<int> Renders{0}, Paints{0};
    std::atomic<bool> PaintedOffTheMainThread{false};

protected:
    void DrawInternalBitmap() override {
        ++Renders;
        TKelLabel::DrawInternalBitmap();
    }
    void Paint() override {
        ++Paints;
        if (!IsMainThread()) PaintedOffTheMainThread = true;
        TKelLabel::Paint();
    }
};

TEST(BitmapFontLabel, TicksRepaintOnTheMainThreadFromTheFinishedImageWithoutRenderingAgain) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    auto* label = new TCountingLabel(&form);
    label->SetParent(&form);
    TBitmap sheet;
    DrawSheet(sheet, {"AB"}, 20, 16);
    label->FontEqu()->SetList({"AB"});
    label->SetFont(&sheet);
    label->SetCaption(QStringLiteral("ABABAB"));
    label->SetAutoSize(false);
    label->SetWidth(50);
    form.Show();
    ServeEventsFor(20);
    const int renders = label->Renders;
    const int paints = label->Paints;
    label->SetScrollInterval(0);
    label->SetBlinkInterval(0);
    label->SetScroll(true);
    label->SetBlink(true);
    // The first waits began with the timers' own 1000 ms.
    ASSERT_TRUE(Eventually([&] { return label->Paints > paints + 20; }));
    EXPECT_FALSE(label->PaintedOffTheMainThread);
    EXPECT_EQ(label->Renders, renders);
    delete label; // with both workers ticking back to back
}

TEST(BitmapFontLabel, AFormDescriptionPlacesItWithItsSheetAndTheWriterOmitsDefaults) {
    RegisterClass(TForm::StaticClassInfo());
    RegisterClass(TKelLabel::StaticClassInfo());
    TForm original(nullptr);
    original.SetName(QStringLiteral("LabelForm"));
    auto* label = new TKelLabel(&original);
    label->SetName(QStringLiteral("KelLabel1"));
    label->SetParent(&original);
    EXPECT_EQ(WriteComponentText(&original).count(QStringLiteral("\n    ")), 2) // its width and height
        << WriteComponentText(&original).toStdString();
    TBitmap sheet;
    DrawSheet(sheet, {"AB"}, 20, 16);
    label->FontEqu()->SetList({"AB"});
    label->SetFont(&sheet);
    label->SetCaption(QStringLiteral("BA"));
    label->SetAlignment(taCenter);
    label->SetScrollBy(3);
    label->SetBlinkInterval(500);
    label->SetTransparent(true);
    const QString text = WriteComponentText(&original);
    for (const char* line : {"    Alignment = taCenter\n", "    Font.Data = {\n      424D",
                             "    FontEqu.Strings = (\n      'AB')\n", "    BlinkInterval = 500\n",
                             "    ScrollBy = 3\n", "    Transparent = True\n", "    Caption = 'BA'\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ScrollInterval"))) << text.toStdString();

    TForm read(nullptr);
    ReadComponentText(&read, text, QStringLiteral("LabelForm.dfm"));
    auto* copy = dynamic_cast<TKelLabel*>(read.FindComponent(QStringLiteral("KelLabel1")));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Font()->Image(), label->Font()->Image());
    EXPECT_EQ(copy->Width(), 40);
    EXPECT_EQ(copy->Alignment(), taCenter);
    EXPECT_EQ(WriteComponentText(&read), text);
}

} // namespace
