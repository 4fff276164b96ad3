// The tool bar's pictures on every screen and bar: each scale a screen shows a pixel at gets the
// picture drawn for it (never an enlarged copy), and a dark bar gets the pictures drawn for dark
// bars, also when the desktop turns dark while the bar is shown.

#include "platform/Forms.h"
#include "platform/ImgList.h"
#include "platform/ToolBar.h"
#include "tests/support/DesktopPalette.h"

#include <QImage>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
QImage Pixels(const QPixmap& Pixmap) { return Pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }
QImage File(const QString& Name) { return QImage(Name).convertToFormat(QImage::Format_ARGB32); }
} // namespace

TEST(ToolBarPictures, EachScaleShowsThePictureDrawnForIt) {
    TImageList list(nullptr);
    list.SetFiles({QStringLiteral("tb00_new.png"), QStringLiteral("tb09_undo.png")});
    struct Case {
        double Ratio;
        const char* Suffix;
        int Pixels;
    };
    for (const char* name : {"tb00_new", "tb09_undo"})
        for (const Case& c : {Case{1, "", 24}, Case{1.25, "@1.25x", 30}, Case{1.5, "@1.5x", 36},
                              Case{2, "@2x", 48}, Case{3, "@3x", 72}}) {
            SCOPED_TRACE(std::string(name) + c.Suffix);
            const int index = QLatin1String(name) == QLatin1String("tb00_new") ? 0 : 1;
            const QPixmap shown = list.Icon(index).pixmap(QSize(24, 24), c.Ratio);
            EXPECT_EQ(shown.size(), QSize(c.Pixels, c.Pixels));
            EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(24, 24))
                << "placed as at one pixel per pixel";
            EXPECT_EQ(Pixels(shown),
                      File(QStringLiteral(":/%1%2.png").arg(QLatin1String(name), QLatin1String(c.Suffix))));
        }
    // A scale drawn for by no file: the next larger drawing, reduced, at its size.
    const QPixmap between = list.Icon(0).pixmap(QSize(24, 24), 1.75);
    EXPECT_EQ(between.size(), QSize(42, 42));
    // The disabled look is made from the drawing for the scale too.
    const QPixmap disabled = list.Icon(0).pixmap(QSize(24, 24), 2, QIcon::Disabled);
    EXPECT_EQ(disabled.size(), QSize(48, 48));
    EXPECT_NE(Pixels(disabled), File(QStringLiteral(":/tb00_new@2x.png")));
}

TEST_F(PaletteTest, ADarkBarShowsThePicturesDrawnForDarkBars) {
    SetDesktopPalette(LightPalette());
    TForm form(nullptr);
    auto* list = new TImageList(&form);
    list->SetFiles({QStringLiteral("tb00_new.png")});
    auto* bar = new TToolBar(&form);
    bar->SetParent(&form);
    bar->SetImages(list);
    auto* button = new TToolButton(&form);
    button->SetParent(bar);
    button->SetImageIndex(0);
    form.Show();
    auto shown = [&] {
        return Pixels(static_cast<QToolButton*>(button->Handle())->icon().pixmap(QSize(24, 24), 2));
    };
    EXPECT_FALSE(bar->DarkBack());
    EXPECT_EQ(shown(), File(QStringLiteral(":/tb00_new@2x.png")));

    // The desktop turns dark while the bar is shown.
    SetDesktopPalette(DarkPalette());
    EXPECT_TRUE(bar->DarkBack());
    EXPECT_EQ(shown(), File(QStringLiteral(":/tb00_new-dark@2x.png")));

    SetDesktopPalette(LightPalette());
    EXPECT_EQ(shown(), File(QStringLiteral(":/tb00_new@2x.png")));
}
