// The Font dialog's window, shown without a modal loop and driven through its controls.
#include "platform/Dialogs.h"
#include "platform/qt/FontDialogWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The part of a font that Fill copies into a dialog's font before the window is built on it. The
// tests then work the window's controls and read the outcome with StoreFont into a separate TFont.
struct FontCase {
    const char* Name;
    // Negative, as in a Windows logical font: the height of the characters themselves, not of the
    // whole line cell.
    int Height;
    TFontStyles Style;
    TColor Color;
};

void Fill(TFont& Font, const FontCase& c) {
    Font.SetName(QLatin1String(c.Name));
    Font.SetHeight(c.Height);
    Font.SetStyle(c.Style);
    Font.SetColor(c.Color);
}

QStringList Texts(const QListWidget* List) {
    QStringList out;
    for (int i = 0; i < List->count(); ++i)
        out << List->item(i)->text();
    return out;
}

// The row is scrolled into view first, because visualItemRect gives viewport coordinates and a
// click outside the visible part would miss. Callers show the window beforehand so that the list
// has its layout.
void ClickItem(QListWidget* List, const QString& Text) {
    const QList<QListWidgetItem*> found = List->findItems(Text, Qt::MatchExactly);
    // A failed ASSERT leaves this helper only; the calling test goes on with the old selection.
    ASSERT_FALSE(found.isEmpty()) << Text.toStdString();
    List->scrollToItem(found.first());
    QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier,
                      List->visualItemRect(found.first()).center());
}

// Real key events are used because setText does not emit textEdited, which typing does. Typing
// over a full selection replaces it, but typing an empty string sends no key at all, so clearing
// the field needs the Delete key.
void Retype(QLineEdit* Edit, const QString& Text) {
    Edit->selectAll();
    if (Text.isEmpty())
        QTest::keyClick(Edit, Qt::Key_Delete);
    else
        QTest::keyClicks(Edit, Text);
}

// The cases are values the controls cannot fully show: a face that is not in the list, a colour
// missing from the colour box and a height that appears only as a size. They must come back
// exactly and not be replaced by the nearest entry.
TEST(FontDialogWindowTest, OkWithNothingChangedGivesBackTheFontItOpenedOn) {
    const FontCase cases[] = {
        {"MS Sans Serif", -11, {}, clWindowText}, // a face not installed here, a system colour
        {"DejaVu Sans", -19, {fsBold, fsItalic, fsUnderline, fsStrikeOut}, clRed},
        {"DejaVu Serif", -15, {fsItalic}, TColor(0x123456)}, // a colour the box does not list
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFontDialog dialog(nullptr);
        Fill(*dialog.Font(), c);
        dialog.Font()->SetCharset(RUSSIAN_CHARSET);
        FontDialogWindow window(dialog);
        EXPECT_EQ(window.FaceEdit()->text(), QLatin1String(c.Name));
        // The field shows the size the font works out from its height, so the expected text is
        // taken from the font and not written into the table.
        EXPECT_EQ(window.SizeEdit()->text(), QString::number(dialog.Font()->Size()));
        EXPECT_EQ(window.Underline()->isChecked(), c.Style.Contains(fsUnderline));
        EXPECT_EQ(window.StrikeOut()->isChecked(), c.Style.Contains(fsStrikeOut));
        EXPECT_TRUE(window.OkButton()->isEnabled());
        // A fresh font, so whatever equals the dialog's font below was put there by StoreFont.
        TFont result;
        window.StoreFont(result);
        EXPECT_TRUE(result == *dialog.Font()) << result.Name().toStdString() << " " << result.Height();
    }
}

TEST(FontDialogWindowTest, TheUsersChoicesReachTheFontAndTheSample) {
    const QString mono = QStringLiteral("DejaVu Sans Mono"), serif = QStringLiteral("DejaVu Serif");
    // The test needs two families by name, one fixed and one proportional, and is skipped where
    // either is missing.
    if (!QFontDatabase::families().contains(mono) || !QFontDatabase::families().contains(serif))
        GTEST_SKIP() << "the DejaVu faces are not installed";
    TFontDialog dialog(nullptr);
    dialog.Font()->SetColor(clWindowText);
    FontDialogWindow window(dialog);
    window.show();
    // ClickItem aims at screen positions, which are dependable only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ClickItem(window.FaceList(), serif);
    EXPECT_EQ(window.FaceEdit()->text(), serif);
    // Typing picks the first face that begins so and keeps what was typed.
    Retype(window.FaceEdit(), QStringLiteral("dejavu sans m"));
    EXPECT_EQ(window.FaceList()->currentItem()->text(), mono);
    EXPECT_EQ(window.FaceEdit()->text(), QStringLiteral("dejavu sans m"));
    Retype(window.FaceEdit(), QStringLiteral("dejavu sans mono"));
    ClickItem(window.StyleList(), QStringLiteral("Bold Italic"));
    Retype(window.SizeEdit(), QStringLiteral("14"));
    EXPECT_EQ(window.SizeList()->currentItem()->text(), QStringLiteral("14"));
    // Space toggles a check box. Both start unchecked here, so one press each turns the effects
    // on.
    QTest::keyClick(window.Underline(), Qt::Key_Space);
    QTest::keyClick(window.StrikeOut(), Qt::Key_Space);
    // findText gives -1 for a name the box does not have, and that index only clears the choice,
    // so a misspelt colour would show first in the colour check below.
    window.ColorBox()->setCurrentIndex(window.ColorBox()->findText(QStringLiteral("Navy")));

    TFont result;
    window.StoreFont(result);
    EXPECT_EQ(result.Name(), mono) << "a face typed in another case takes the installed spelling";
    EXPECT_EQ(result.Size(), 14);
    EXPECT_TRUE(result.Style() == (TFontStyles{fsBold, fsItalic, fsUnderline, fsStrikeOut}));
    EXPECT_EQ(result.Color(), clNavy);

    const QFont sample = window.Sample()->font();
    EXPECT_EQ(sample.family(), mono);
    EXPECT_TRUE(sample.bold() && sample.italic() && sample.underline() && sample.strikeOut());
    // As the text area shows a colour of the user's own: on the white it was chosen against.
    EXPECT_EQ(window.Sample()->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(window.Sample()->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(FontDialogWindowTest, ANewlyChosenFaceBringsItsPitchAndKeepsTheCharsetItHasTheScriptOf) {
    const QString mono = QStringLiteral("DejaVu Sans Mono"), sans = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::families().contains(mono) || !QFontDatabase::families().contains(sans))
        GTEST_SKIP() << "the DejaVu faces are not installed";
    const struct {
        // References to the local strings above, which outlive the table.
        const QString& Face;
        TFontPitch Pitch;
    } Cases[] = {{mono, fpFixed}, {sans, fpVariable}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Face.toStdString());
        TFontDialog dialog(nullptr);
        dialog.Font()->SetCharset(RUSSIAN_CHARSET);
        // The pitch has to start as the default, so that the fixed or variable pitch found at the
        // end can only come from choosing the face.
        ASSERT_EQ(dialog.Font()->Pitch(), fpDefault);
        FontDialogWindow window(dialog);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ClickItem(window.FaceList(), C.Face);
        TFont result;
        window.StoreFont(result);
        EXPECT_EQ(result.Name(), C.Face);
        EXPECT_EQ(result.Pitch(), C.Pitch);
        EXPECT_EQ(result.Charset(), RUSSIAN_CHARSET) << "the face has Cyrillic";
    }
}

// With fdEffects the changes made below arrive: no underline, and red. Without it the same changes
// to the hidden controls must be ignored, so the font keeps its underline and navy.
TEST(FontDialogWindowTest, WithoutEffectsNoUnderlineStrikeOutOrColourIsOfferedAndTheyStay) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        TFontDialog dialog(nullptr);
        Fill(*dialog.Font(), {"DejaVu Sans", -13, {fsUnderline}, clNavy});
        dialog.SetOptions(effects ? TFontDialogOptions{fdEffects} : TFontDialogOptions{});
        FontDialogWindow window(dialog);
        // isVisible is false for a child of a window that is not shown, so without this call the
        // case with effects would fail.
        window.show();
        EXPECT_EQ(window.Effects()->isVisible(), effects);
        // Set in code, since a user could not reach the controls while they are hidden.
        window.Underline()->setChecked(false);
        window.ColorBox()->setCurrentIndex(window.ColorBox()->findText(QStringLiteral("Red")));
        TFont result;
        window.StoreFont(result);
        EXPECT_EQ(result.Style().Contains(fsUnderline), !effects);
        EXPECT_EQ(result.Color(), effects ? clRed : clNavy);
    }
}

TEST(FontDialogWindowTest, SizeLimitsBoundTheListedSizesAndWhatOkTakes) {
    const QStringList everySize = {
        QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
        QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
        QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
        QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};
    struct Case {
        const char* Name;
        TFontDialogOptions Options;
        // Looked at only with fdLimitSize, and 0 means no limit on that side, so 20 and 0 give a
        // lower limit alone.
        int Min, Max;
        QStringList Listed;
        std::vector<std::pair<const char*, bool>> Typed; // a size typed and whether OK then takes it
    };
    // The list and the field are bounded separately: 500 is not listed but can be typed. Zero and
    // an empty field are refused, and 1638 is the largest size taken even when no limit is set.
    const Case cases[] = {
        {"limited to 9..12",
         {fdEffects, fdLimitSize},
         9,
         12,
         everySize.mid(1, 4),
         {{"8", false}, {"9", true}, {"12", true}, {"13", false}, {"", false}, {"0", false}}},
        {"limits ignored without fdLimitSize", {fdEffects}, 9, 12, everySize, {{"8", true}, {"100", true}}},
        {"a limit of 0 is none",
         {fdLimitSize},
         0,
         0,
         everySize,
         {{"1", true}, {"1638", true}, {"1639", false}}},
        {"only a lower limit", {fdLimitSize}, 20, 0, everySize.mid(8), {{"19", false}, {"500", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFontDialog dialog(nullptr);
        dialog.SetOptions(c.Options);
        dialog.SetMinFontSize(c.Min);
        dialog.SetMaxFontSize(c.Max);
        FontDialogWindow window(dialog);
        EXPECT_EQ(Texts(window.SizeList()), c.Listed);
        for (const auto& [typed, ok] : c.Typed) {
            SCOPED_TRACE(typed);
            Retype(window.SizeEdit(), QLatin1String(typed));
            // The button follows each edit at once; nothing has to be confirmed before its state
            // is read.
            EXPECT_EQ(window.OkButton()->isEnabled(), ok);
        }
    }
}

TEST(FontDialogWindowTest, AnEmptyFaceCannotBeTaken) {
    TFontDialog dialog(nullptr);
    FontDialogWindow window(dialog);
    // An empty string makes Retype press Delete on the selected name.
    Retype(window.FaceEdit(), QString());
    EXPECT_FALSE(window.OkButton()->isEnabled());
    Retype(window.FaceEdit(), QStringLiteral("Any Face At All"));
    EXPECT_TRUE(window.OkButton()->isEnabled()) << "a face not installed is taken by name";
}

TEST(FontDialogWindowTest, EachFaceIsListedOnceByItsNameAlone) {
    TFontDialog dialog(nullptr);
    FontDialogWindow window(dialog);
    QStringList faces = Texts(window.FaceList());
    EXPECT_FALSE(faces.isEmpty());
    // Qt adds a foundry in brackets to a family name that several foundries supply. The list must
    // show the bare name, which could then occur twice, hence the check for duplicates.
    for (const QString& face : faces)
        EXPECT_FALSE(face.contains(QLatin1Char('['))) << face.toStdString();
    // removeDuplicates changes the list and returns how many entries it took out, which is why
    // faces is not const.
    EXPECT_EQ(faces.removeDuplicates(), 0);
}

TEST(FontDialogWindowTest, FixedPitchOnlyListsOnlyFixedPitchFaces) {
    TFontDialog dialog(nullptr);
    dialog.SetOptions({fdEffects, fdFixedPitchOnly});
    FontDialogWindow window(dialog);
    const QStringList faces = Texts(window.FaceList());
    // Without this an empty list would pass the loop below unnoticed.
    EXPECT_FALSE(faces.isEmpty());
    for (const QString& face : faces)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(face)) << face.toStdString();
    // Holds only where at least one proportional family is installed. It shows that the option
    // really left something out.
    EXPECT_LT(faces.size(), QFontDatabase::families().size());
}

} // namespace
