// Bitmaps, canvases and string lists as the components draw with them: the transparent colour,
// copies between canvases, drawing with a colour left out, and a bitmap's data and a list's lines
// in a form description.

#include "platform/Bitmap.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"
#include "platform/StringList.h"
#include "platform/VCLUtils.h"

#include <gtest/gtest.h>

namespace {

// A bitmap of W × H filled with Fill, with the given pixels set.
void Fill(TBitmap& Bitmap, int W, int H, TColor Color) {
    Bitmap.SetSize(W, H);
    Bitmap.Canvas()->Brush()->SetColor(Color);
    Bitmap.Canvas()->FillRect(QRect(0, 0, W, H));
}

TEST(Painting, ABitmapsTransparentColourIsItsBottomLeftPixelUnlessFixed) {
    TBitmap bitmap;
    EXPECT_EQ(bitmap.TransparentColor(), clDefault); // an empty bitmap has none
    Fill(bitmap, 4, 3, clRed);
    // With a height of 3 the bottom row is y = 2. The two left corners get different colours,
    // neither of them the fill, so reading the wrong corner gives blue and reading another pixel
    // gives red.
    bitmap.Canvas()->SetPixels(0, 2, clGreen); // bottom left
    bitmap.Canvas()->SetPixels(0, 0, clBlue);  // top left
    EXPECT_EQ(bitmap.TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap.TransparentColor(), clGreen);
    // Setting a colour is what switches the mode from tmAuto to tmFixed. The pixel at (0, 2) is
    // still green, so navy shows that the pixel is no longer asked.
    bitmap.SetTransparentColor(clNavy);
    EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap.TransparentColor(), clNavy);

    QImage mono(8, 2, QImage::Format_Mono);
    // A new QImage holds uninitialised bits, so they are set before the bitmap takes the image.
    mono.fill(0);
    TBitmap monochrome;
    monochrome.SetImage(mono);
    EXPECT_TRUE(monochrome.Monochrome());
    EXPECT_EQ(monochrome.TransparentColor(), clWhite);
}

TEST(Painting, AssignCopiesTheBitmapAndEveryChangeIsTold) {
    // The event holds the address of this counter, so it is declared before the bitmap that calls
    // it and outlives it.
    struct TCounter : TObject {
        int Changes = 0;
        void Changed(TObject*) { ++Changes; }
    } counter;
    TBitmap source;
    Fill(source, 3, 2, clRed);
    TBitmap copy;
    copy.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    copy.Assign(&source);
    // Size and pixels both change in an Assign, yet the handler is called once.
    EXPECT_EQ(counter.Changes, 1);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Canvas()->Pixels(2, 1), clRed);
    source.Canvas()->SetPixels(2, 1, clBlue); // the copy is its own
    EXPECT_EQ(copy.Canvas()->Pixels(2, 1), clRed);
    copy.Canvas()->SetPixels(0, 0, clGreen);
    copy.SetSize(5, 5);
    // One call each for Assign, SetPixels and SetSize. The pixel changed in the source adds none,
    // as the handler hangs on the copy alone.
    EXPECT_EQ(counter.Changes, 3);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), clGreen); // what both sizes share stays
    // Growing from 3 × 2 to 5 × 5 leaves (4, 4) outside the old area, and new area comes up white.
    EXPECT_EQ(copy.Canvas()->Pixels(4, 4), clWhite);
}

TEST(Painting, CopyRectCopiesPixelsAndSqueezesIntoANarrowerDestination) {
    TBitmap source;
    Fill(source, 4, 1, clWhite);
    const TColor colours[] = {clRed, clGreen, clBlue, clBlack};
    for (int x = 0; x < 4; ++x)
        source.Canvas()->SetPixels(x, 0, colours[x]);
    TBitmap dest;
    Fill(dest, 6, 1, clSilver);
    // QRect takes left, top, width and height, so the destination covers x = 1 to 4. Both
    // rectangles are 4 × 1, so nothing is scaled, and pixels 0 and 5 must keep their silver.
    dest.Canvas()->CopyRect(QRect(1, 0, 4, 1), source.Canvas(), QRect(0, 0, 4, 1));
    EXPECT_EQ(dest.Canvas()->Pixels(0, 0), clSilver);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dest.Canvas()->Pixels(x + 1, 0), colours[x]) << x;
    EXPECT_EQ(dest.Canvas()->Pixels(5, 0), clSilver);
    TBitmap narrow;
    Fill(narrow, 2, 1, clSilver);
    // Four pixels go into two. Which source colour ends up at x = 1 is left open; silver is none
    // of the four, so finding it there would mean the pixel was not painted.
    narrow.Canvas()->CopyRect(QRect(0, 0, 2, 1), source.Canvas(), QRect(0, 0, 4, 1));
    EXPECT_NE(narrow.Canvas()->Pixels(1, 0), clSilver); // squeezed in, nothing left uncovered
}

TEST(Painting, DrawBitmapRectTransparentLeavesItsColourOutAndTheDestinationShows) {
    TBitmap glyph;
    Fill(glyph, 3, 1, clWhite);
    glyph.Canvas()->SetPixels(1, 0, clBlack);
    TBitmap dest;
    Fill(dest, 5, 1, clRed);
    // The glyph's white, black, white fall on x = 1, 2 and 3. White is left out, so only x = 2
    // changes and the red shows through at 1 and 3.
    DrawBitmapRectTransparent(dest.Canvas(), 1, 0, QRect(0, 0, 3, 1), &glyph, clWhite);
    const TColor expected[] = {clRed, clRed, clBlack, clRed, clRed};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dest.Canvas()->Pixels(x, 0), expected[x]) << x;
    // Drawn again from the same picture and again after it changed: each time what it holds now.
    glyph.Canvas()->SetPixels(0, 0, clBlue);
    DrawBitmapRectTransparent(dest.Canvas(), 1, 0, QRect(0, 0, 3, 1), &glyph, clWhite);
    // A mask kept from the first call would still leave this pixel out and show red.
    EXPECT_EQ(dest.Canvas()->Pixels(1, 0), clBlue);
}

// A component with a bitmap and a list of strings, as a form description holds them.
class THolder : public TComponent {
    DECLARE_CLASSINFO
public:
    explicit THolder(TComponent* AOwner) : TComponent(AOwner) {}
    // The holder owns both objects. The getters hand out plain pointers that are valid only as
    // long as the holder lives.
    ~THolder() override {
        delete FGlyph;
        delete FLines;
    }
    TBitmap* Glyph() const { return FGlyph; }
    TStrings* Lines() const { return FLines; }

private:
    TBitmap* FGlyph = new TBitmap;
    TStrings* FLines = new TStrings;
};

// Built on the first call and kept for the rest of the run. Both properties are registered with a
// getter and no setter, so a reader has to fill the objects the holder already owns. Their names
// are the ones that stand before ".Data" and ".Strings" in the text.
const TClassInfo& THolder::StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<THolder>("THolder", &TComponent::StaticClassInfo())
                                       .Creatable()
                                       .Object<TBitmap>("Glyph", &THolder::Glyph)
                                       .Object<TStrings>("Lines", &THolder::Lines)
                                       .Build();
    return info;
}

TEST(Painting, ABitmapAndAListOfLinesGoIntoADescriptionAndComeBackTheSame) {
    THolder original(nullptr);
    original.SetName(QStringLiteral("Holder"));
    QImage picture(5, 3, QImage::Format_Indexed8);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 128), qRgb(255, 0, 0)});
    // The indices run diagonally: row 0 is 0 1 2 0 1, row 1 is 1 2 0 1 2, row 2 is 2 0 1 2 0. No
    // two rows are alike, so rows turned upside down or shifted on the way would be noticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, uint((x + y) % 3));
    original.Glyph()->SetImage(picture);
    original.Lines()->SetText(QStringLiteral("ABC\r\nDEF"));
    const QString text = WriteComponentText(&original);
    EXPECT_TRUE(text.contains(QStringLiteral("  Glyph.Data = {\n    424D"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  Lines.Strings = (\n    'ABC'\n    'DEF')\n")))
        << text.toStdString();

    THolder read(nullptr);
    ReadComponentText(&read, text, QStringLiteral("Holder.dfm"));
    // The size is asserted first, as comparing pixels of differently sized images would say
    // little.
    ASSERT_EQ(read.Glyph()->Width(), 5);
    ASSERT_EQ(read.Glyph()->Height(), 3);
    EXPECT_EQ(read.Glyph()->Image(), original.Glyph()->Image());
    // Only the three colours set above are compared; the palette read back may have further
    // entries.
    EXPECT_EQ(read.Glyph()->Palette().Entries.mid(0, 3), picture.colorTable());
    EXPECT_EQ(read.Lines()->List(), QStringList({"ABC", "DEF"}));
    // Writing what was read must give the same text, which also covers what is not compared
    // singly, such as the component's name.
    EXPECT_EQ(WriteComponentText(&read), text);

    THolder empty(nullptr);
    // Without a name the first line holds the class alone, and an empty bitmap and an empty list
    // write no line.
    EXPECT_EQ(WriteComponentText(&empty), QStringLiteral("object THolder\nend\n")); // defaults omitted
}

TEST(Painting, ABrokenBinaryBlockIsReportedAtItsLine) {
    // The blocks fail at different points: the first has five digits, which make no whole bytes;
    // the second has a character that is no digit; the third is five well-formed bytes that are no
    // bitmap.
    struct TCase {
        const char* Block;
        const char* Message;
    };
    for (const TCase c :
         {TCase{"{ 424D 0 }", "an odd number of hex digits"}, TCase{"{ 42 4X }", "'X' is no hex digit"},
          TCase{"{ 0102030405 }", "Bitmap image is not valid"}}) {
        SCOPED_TRACE(c.Block);
        THolder holder(nullptr);
        try {
            ReadComponentText(&holder,
                              QStringLiteral("object Holder: THolder\n  Glyph.Data = %1\nend\n")
                                  .arg(QLatin1String(c.Block)),
                              QStringLiteral("Holder.dfm"));
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("line 2"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Message))) << e.Message().toStdString();
        }
    }
}

TEST(Painting, AStringListCutsItsTextAtEveryBreakAndTellsOfAnAssignOnce) {
    struct TCase {
        const char* Text;
        QStringList Lines;
    };
    // A break at the end closes the last line and starts no empty one. Two lone carriage returns
    // are two breaks with an empty line between them, and an empty text has no lines at all, not
    // one empty line.
    for (const TCase& c : {TCase{"a\r\nb", {"a", "b"}}, TCase{"a\nb\n", {"a", "b"}},
                           TCase{"a\r\rb", {"a", "", "b"}}, TCase{"", {}}}) {
        SCOPED_TRACE(c.Text);
        TStrings lines;
        lines.SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(lines.List(), c.Lines);
    }
    struct TCounter : TObject {
        int Changes = 0;
        void Changed(TObject*) { ++Changes; }
    } counter;
    TStrings source, copy;
    source.SetText(QStringLiteral("x\r\ny\r\nz"));
    copy.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    copy.Assign(&source);
    EXPECT_EQ(counter.Changes, 1);
    // Text() ends each line with a break, the last one too, though the text given to the source
    // had none there.
    EXPECT_EQ(copy.Text(), QStringLiteral("x\r\ny\r\nz\r\n"));
}

} // namespace
