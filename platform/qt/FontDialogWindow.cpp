/*
 * Lets the user choose a font and derives the result from a copy of the initial one, FInitial,
 * changed only where the controls differ. The constructor fills the lists, shows the initial font,
 * and only then connects the signals. From there each change in a control ends in Refresh, which
 * runs StoreFont on a temporary font for the sample and decides whether OK is enabled. Typing in
 * an edit moves the selection in its list and choosing in a list rewrites its edit; FEchoGuard
 * stops the first from setting off the second.
 */
#include "platform/qt/FontDialogWindow.h"
#include "platform/StdCtrls.h"
#include "platform/qt/KeyChords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The character sets a font may name, by the script each stands for.
struct CharsetScript {
    TFontCharset Charset;
    QFontDatabase::WritingSystem Script;
};
// The order matters: CharsetOf takes the first entry whose script the face has. Several entries
// share Latin, and of these only ANSI_CHARSET can be picked that way; the others are kept when
// they are already current.
constexpr CharsetScript CharsetScripts[] = {
    {ANSI_CHARSET, QFontDatabase::Latin},
    {2, QFontDatabase::Symbol},
    {128, QFontDatabase::Japanese},
    {129, QFontDatabase::Korean},
    {134, QFontDatabase::SimplifiedChinese},
    {136, QFontDatabase::TraditionalChinese},
    {161, QFontDatabase::Greek},
    {162, QFontDatabase::Latin},
    {163, QFontDatabase::Vietnamese},
    {177, QFontDatabase::Hebrew},
    {178, QFontDatabase::Arabic},
    {186, QFontDatabase::Latin},
    {RUSSIAN_CHARSET, QFontDatabase::Cyrillic},
    {222, QFontDatabase::Thai},
    {238, QFontDatabase::Latin},
};

// The character set a face is given: Current when the face has its script (or Current names
// no script), else that of the first script the face has, else the default one.
TFontCharset CharsetOf(const QString& Face, TFontCharset Current) {
    // With Current 161, a face that has Greek keeps 161, while a face with only Latin gets
    // ANSI_CHARSET. A Current of 238 stays 238 on any face that has Latin.
    const QList<QFontDatabase::WritingSystem> scripts = QFontDatabase::writingSystems(Face);
    const auto current = std::find_if(std::begin(CharsetScripts), std::end(CharsetScripts),
                                      [&](const CharsetScript& c) { return c.Charset == Current; });
    // A character set missing from the table has no script to check, so it is kept as it is.
    if (current == std::end(CharsetScripts) || scripts.contains(current->Script)) return Current;
    for (const CharsetScript& c : CharsetScripts)
        if (scripts.contains(c.Script)) return c.Charset;
    // Reached when the face reports no script of the table, or no scripts at all.
    return DEFAULT_CHARSET;
}

// The sizes the classic dialog lists for a scalable face; any other whole size can be typed.
constexpr int ListedSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int LargestSize = LargestFontSize;

// Red is in the low byte of a TColor: 0x0000FF is Red and 0xFF0000 is Blue.
struct NamedColor {
    TColor Color;
    const char* Name;
};
// The sixteen colours of the classic dialog's colour box, in its order.
constexpr NamedColor Colors[] = {
    {TColor(0x000000), QT_TRANSLATE_NOOP("TFontDialog", "Black")},
    {TColor(0x000080), QT_TRANSLATE_NOOP("TFontDialog", "Maroon")},
    {TColor(0x008000), QT_TRANSLATE_NOOP("TFontDialog", "Green")},
    {TColor(0x008080), QT_TRANSLATE_NOOP("TFontDialog", "Olive")},
    {TColor(0x800000), QT_TRANSLATE_NOOP("TFontDialog", "Navy")},
    {TColor(0x800080), QT_TRANSLATE_NOOP("TFontDialog", "Purple")},
    {TColor(0x808000), QT_TRANSLATE_NOOP("TFontDialog", "Teal")},
    {TColor(0x808080), QT_TRANSLATE_NOOP("TFontDialog", "Gray")},
    {TColor(0xC0C0C0), QT_TRANSLATE_NOOP("TFontDialog", "Silver")},
    {TColor(0x0000FF), QT_TRANSLATE_NOOP("TFontDialog", "Red")},
    {TColor(0x00FF00), QT_TRANSLATE_NOOP("TFontDialog", "Lime")},
    {TColor(0x00FFFF), QT_TRANSLATE_NOOP("TFontDialog", "Yellow")},
    {TColor(0xFF0000), QT_TRANSLATE_NOOP("TFontDialog", "Blue")},
    {TColor(0xFF00FF), QT_TRANSLATE_NOOP("TFontDialog", "Fuchsia")},
    {TColor(0xFFFF00), QT_TRANSLATE_NOOP("TFontDialog", "Aqua")},
    {TColor(0xFFFFFF), QT_TRANSLATE_NOOP("TFontDialog", "White")},
};

// The style list's rows: bit 0 italic, bit 1 bold.
const char* const StyleNames[] = {
    QT_TRANSLATE_NOOP("TFontDialog", "Regular"), QT_TRANSLATE_NOOP("TFontDialog", "Italic"),
    QT_TRANSLATE_NOOP("TFontDialog", "Bold"), QT_TRANSLATE_NOOP("TFontDialog", "Bold Italic")};

// A new pixmap has undefined contents until it is filled. The outline is drawn one pixel short of
// the size because a one-pixel pen covers width + 1 by height + 1 pixels.
QIcon Swatch(TColor Color) {
    QPixmap p(20, 12);
    p.fill(ColorToQColor(Color));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, p.width() - 1, p.height() - 1);
    return QIcon(p);
}

// Returns the first match in list order, ignoring case, or null. With Prefix an empty Text would
// match the first row, so FaceTyped keeps empty text away from it.
QListWidgetItem* FindItem(const QListWidget* List, const QString& Text, bool Prefix) {
    for (int i = 0; i < List->count(); ++i) {
        QListWidgetItem* item = List->item(i);
        const bool hit = Prefix ? item->text().startsWith(Text, Qt::CaseInsensitive)
                                : item->text().compare(Text, Qt::CaseInsensitive) == 0;
        if (hit) return item;
    }
    return nullptr;
}
} // namespace

FontDialogWindow::FontDialogWindow(const TFontDialog& Dialog, QWidget* Parent)
    : QDialog(Parent), FInitial(std::make_unique<TFont>()) {
    setWindowTitle(QCoreApplication::translate("TFontDialog", "Font"));
    FInitial->Assign(Dialog.Font());
    const TFontDialogOptions options = Dialog.Options();
    // The upper limit never falls below the lower one: a minimum of 10 with a maximum of 8 leaves
    // 10 as the one size allowed. Without fdLimitSize the members' own defaults hold.
    if (options.Contains(fdLimitSize)) {
        // A limit of 0 is no limit, as in the class library.
        if (Dialog.MinFontSize() > 0) FMinSize = std::min(Dialog.MinFontSize(), LargestSize);
        if (Dialog.MaxFontSize() > 0)
            FMaxSize = std::max(FMinSize, std::min(Dialog.MaxFontSize(), LargestSize));
    }

    FFaceEdit = new QLineEdit;
    FFaceList = new QListWidget;
    FStyleEdit = new QLineEdit;
    FStyleEdit->setReadOnly(true);
    FStyleList = new QListWidget;
    FSizeEdit = new QLineEdit;
    // The validator accepts numbers below FMinSize, since the first digit of a valid size may be
    // too small by itself: with a minimum of 10, typing 12 passes through 1. ChosenSize applies
    // the lower limit.
    FSizeEdit->setValidator(new QIntValidator(0, FMaxSize, FSizeEdit));
    FSizeList = new QListWidget;
    for (QLineEdit* edit : {FFaceEdit, FSizeEdit})
        LetChordsTypeNothing(edit);
    for (QListWidget* list : {FFaceList, FStyleList, FSizeList})
        list->setMinimumHeight(110);
    FFaceList->setMinimumWidth(170);
    FStyleEdit->setMaximumWidth(130);
    FStyleList->setMaximumWidth(130);
    FSizeEdit->setMaximumWidth(70);
    FSizeList->setMaximumWidth(70);

    auto label = [](const QString& Text, QWidget* Buddy) {
        auto* l = new QLabel(Text);
        l->setBuddy(Buddy);
        return l;
    };

    FEffects = new QGroupBox(QCoreApplication::translate("TFontDialog", "Effects"));
    FStrikeOut = new QCheckBox(QCoreApplication::translate("TFontDialog", "Stri&keout"));
    FUnderline = new QCheckBox(QCoreApplication::translate("TFontDialog", "&Underline"));
    FColorBox = new QComboBox;
    auto* effects = new QVBoxLayout(FEffects);
    effects->addWidget(FStrikeOut);
    effects->addWidget(FUnderline);
    effects->addWidget(label(QCoreApplication::translate("TFontDialog", "&Color:"), FColorBox));
    effects->addWidget(FColorBox);
    effects->addStretch();
    // StoreFont reads this flag rather than the visibility of the group box, which is also false
    // while the whole window is hidden.
    FWithEffects = options.Contains(fdEffects);

    auto* sampleBox = new QGroupBox(QCoreApplication::translate("TFontDialog", "Sample"));
    FSample = new QLabel(QCoreApplication::translate("TFontDialog", "AaBbYyZz"));
    FSample->setAlignment(Qt::AlignCenter);
    FSample->setMinimumHeight(56);
    FSample->setFrameShape(QFrame::StyledPanel);
    FSample->setFrameShadow(QFrame::Sunken);
    (new QVBoxLayout(sampleBox))->addWidget(FSample);

    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical);
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(QCoreApplication::translate("TFontDialog", "&Font:"), FFaceEdit), 0, 0);
    grid->addWidget(label(QCoreApplication::translate("TFontDialog", "Font st&yle:"), FStyleList), 0, 1);
    grid->addWidget(label(QCoreApplication::translate("TFontDialog", "&Size:"), FSizeEdit), 0, 2);
    grid->addWidget(FFaceEdit, 1, 0);
    grid->addWidget(FStyleEdit, 1, 1);
    grid->addWidget(FSizeEdit, 1, 2);
    grid->addWidget(FFaceList, 2, 0);
    grid->addWidget(FStyleList, 2, 1);
    grid->addWidget(FSizeList, 2, 2);
    // The buttons span the three rows of label, edit and list in a fourth column.
    grid->addWidget(FButtons, 0, 3, 3, 1, Qt::AlignTop);
    grid->addWidget(FEffects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    // Without effects the dialog neither shows nor changes them.
    if (!FWithEffects) FEffects->hide();

    // The lists must be filled before ShowFont, which looks up its rows in them and reads the text
    // of the current style row.
    BuildFaces(options);
    for (const char* name : StyleNames)
        FStyleList->addItem(QCoreApplication::translate("TFontDialog", name));
    BuildSizes();
    // This gets the same colour that ShowFont then looks up, so the lookup finds a row.
    BuildColors(FInitial->Color());
    ShowFont(*FInitial);

    // textEdited reports only the user's typing, not setText, so the list handlers below can write
    // to the edits without coming back through FaceTyped or SizeTyped.
    connect(FFaceEdit, &QLineEdit::textEdited, this, &FontDialogWindow::FaceTyped);
    connect(FFaceList, &QListWidget::currentTextChanged, this, [this](const QString& Text) {
        // An empty text means the list has lost its current row, which must not wipe the edit.
        if (FEchoGuard || Text.isEmpty()) return;
        FFaceEdit->setText(Text);
        Refresh();
    });
    // No guard is needed here: the style edit is read-only, so there is no typed text to
    // overwrite.
    connect(FStyleList, &QListWidget::currentTextChanged, this, [this](const QString& Text) {
        FStyleEdit->setText(Text);
        Refresh();
    });
    connect(FSizeEdit, &QLineEdit::textEdited, this, &FontDialogWindow::SizeTyped);
    connect(FSizeList, &QListWidget::currentTextChanged, this, [this](const QString& Text) {
        if (FEchoGuard || Text.isEmpty()) return;
        FSizeEdit->setText(Text);
        Refresh();
    });
    for (QCheckBox* box : {FStrikeOut, FUnderline})
        connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
    connect(FColorBox, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    // Sets the first sample and the first state of OK, as no signal was connected while the
    // initial font was shown.
    Refresh();
}

FontDialogWindow::~FontDialogWindow() = default;

QPushButton* FontDialogWindow::OkButton() const { return FButtons->button(QDialogButtonBox::Ok); }

// The filters ask about the full family name, foundry included, before it is shortened. Of several
// foundries' versions, the first to pass puts the face in the list.
void FontDialogWindow::BuildFaces(TFontDialogOptions Options) {
    QSet<QString> listed;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        if (Options.Contains(fdFixedPitchOnly) && !QFontDatabase::isFixedPitch(family)) continue;
        if (Options.Contains(fdScalableOnly) && !QFontDatabase::isScalable(family)) continue;
        // A face several foundries make comes as "Face [foundry]" once per foundry; the font
        // keeps only a face name, so the face is listed once.
        QString face = family;
        // Requiring the bracket past position 0 and a closing one at the end leaves other names
        // whole and never cuts a name to nothing.
        const qsizetype bracket = face.indexOf(QLatin1String(" ["));
        if (bracket > 0 && face.endsWith(QLatin1Char(']'))) face.truncate(bracket);
        if (!listed.contains(face)) FFaceList->addItem(face);
        listed.insert(face);
    }
}

// Limits of 10 to 20 list 10, 11, 12, 14, 16, 18 and 20. Limits of 50 to 60 list nothing, and a
// size must then be typed.
void FontDialogWindow::BuildSizes() {
    for (int size : ListedSizes)
        if (size >= FMinSize && size <= FMaxSize) FSizeList->addItem(QString::number(size));
}

void FontDialogWindow::BuildColors(TColor Current) {
    bool listed = false;
    for (const NamedColor& c : Colors) {
        // The colour travels as the item's data, which ShowFont searches and StoreFont reads back,
        // so neither depends on row numbers or translated names.
        FColorBox->addItem(Swatch(c.Color), QCoreApplication::translate("TFontDialog", c.Name), int(c.Color));
        listed = listed || c.Color == Current;
    }
    // A colour of the system's or one set elsewhere stays choosable, so that OK alone keeps it.
    if (!listed)
        FColorBox->insertItem(0, Swatch(Current),
                              Current == clWindowText
                                  ? QCoreApplication::translate("TFontDialog", "Window Text")
                                  : QCoreApplication::translate("TFontDialog", "Custom"),
                              int(Current));
}

void FontDialogWindow::ShowFont(const TFont& Font) {
    FEchoGuard = true;
    FFaceEdit->setText(Font.Name());
    if (QListWidgetItem* item = FindItem(FFaceList, Font.Name(), false)) {
        FFaceList->setCurrentItem(item);
        FFaceList->scrollToItem(item);
    }
    const TFontStyles style = Font.Style();
    // The row is built from the bits of StyleNames: bold and italic give 2 | 1 = 3, the row of
    // Bold Italic.
    FStyleList->setCurrentRow((style.Contains(fsItalic) ? 1 : 0) | (style.Contains(fsBold) ? 2 : 0));
    FStyleEdit->setText(FStyleList->currentItem()->text());
    // The text is remembered because StoreFont compares the edit with it to tell whether the size
    // was touched.
    FInitialSize = QString::number(std::abs(Font.Size()));
    FSizeEdit->setText(FInitialSize);
    // A size such as 13 is not in the list and leaves it without a current row; the edit still
    // shows it.
    if (QListWidgetItem* item = FindItem(FSizeList, FInitialSize, false)) FSizeList->setCurrentItem(item);
    FStrikeOut->setChecked(style.Contains(fsStrikeOut));
    FUnderline->setChecked(style.Contains(fsUnderline));
    FColorBox->setCurrentIndex(FColorBox->findData(int(Font.Color())));
    FEchoGuard = false;
}

void FontDialogWindow::FaceTyped(const QString& Text) {
    // Typing picks the first face that begins so, but the edit keeps what was typed.
    FEchoGuard = true;
    // If "co" selects "Courier", the guard keeps the list's handler from completing the edit to
    // "Courier" while the user is still typing.
    if (QListWidgetItem* item = Text.isEmpty() ? nullptr : FindItem(FFaceList, Text, true)) {
        FFaceList->setCurrentItem(item);
        FFaceList->scrollToItem(item);
    } else {
        FFaceList->setCurrentItem(nullptr);
    }
    FEchoGuard = false;
    Refresh();
}

void FontDialogWindow::SizeTyped(const QString& Text) {
    FEchoGuard = true;
    // A size that is not listed gives null, which clears the current row.
    FSizeList->setCurrentItem(FindItem(FSizeList, Text.trimmed(), false));
    FEchoGuard = false;
    Refresh();
}

// Empty text and text that is no number fail the conversion and give 0, as does a number outside
// the limits.
int FontDialogWindow::ChosenSize() const {
    bool ok = false;
    const int size = FSizeEdit->text().trimmed().toInt(&ok);
    return ok && size >= FMinSize && size <= FMaxSize ? size : 0;
}

void FontDialogWindow::StoreFont(TFont& Font) const {
    TFont chosen;
    // Starting from the initial font carries over whatever the controls do not show. Changes
    // gather in a local font, and the caller's is assigned once at the end.
    chosen.Assign(FInitial.get());
    const QString face = FFaceEdit->text().trimmed();
    // A face typed in another case takes the installed face's spelling.
    const QListWidgetItem* listed = FFaceList->currentItem();
    // The current row counts only if it equals the whole text. After a prefix match it may be a
    // longer name, and then the typed name is stored.
    if (listed && listed->text().compare(face, Qt::CaseInsensitive) == 0)
        chosen.SetName(listed->text());
    else if (!face.isEmpty())
        chosen.SetName(face);
    // Another installed face brings its own pitch, and the character set of the initial font
    // only if it has that script.
    if (listed && listed->text().compare(FInitial->Name(), Qt::CaseInsensitive) != 0 &&
        listed->text().compare(face, Qt::CaseInsensitive) == 0) {
        // Reached only when the listed face is both what the edit says and different from the
        // initial face, so reselecting the initial face leaves its pitch and character set alone.
        chosen.SetPitch(QFontDatabase::isFixedPitch(listed->text()) ? fpFixed : fpVariable);
        chosen.SetCharset(CharsetOf(listed->text(), FInitial->Charset()));
    }
    // Point sizes are whole numbers while a height is in pixels: re-deriving an untouched height
    // from its rounded size could move it by a pixel.
    if (FSizeEdit->text().trimmed() != FInitialSize)
        if (const int size = ChosenSize()) chosen.SetSize(size);
    // Starting from the initial style keeps strike-out and underline as they were when the effects
    // are not offered.
    TFontStyles style = FInitial->Style();
    // With no current row the index is -1, whose bits are all set and would read as bold italic;
    // it counts as Regular instead.
    const int row = std::max(0, FStyleList->currentRow());
    row & 1 ? style.Include(fsItalic) : style.Exclude(fsItalic);
    row & 2 ? style.Include(fsBold) : style.Exclude(fsBold);
    if (FWithEffects) {
        FStrikeOut->isChecked() ? style.Include(fsStrikeOut) : style.Exclude(fsStrikeOut);
        FUnderline->isChecked() ? style.Include(fsUnderline) : style.Exclude(fsUnderline);
        if (FColorBox->currentIndex() >= 0) chosen.SetColor(TColor(FColorBox->currentData().toInt()));
    }
    chosen.SetStyle(style);
    Font.Assign(&chosen);
}

void FontDialogWindow::Refresh() {
    // An initial size outside the limits is still shown, but OK stays disabled until a size within
    // them is entered.
    OkButton()->setEnabled(!FFaceEdit->text().trimmed().isEmpty() && ChosenSize() > 0);
    TFont shown;
    // The sample goes through the same function that gives the final font, so the two agree. While
    // the size is invalid, StoreFont leaves the initial size in place and the sample shows that.
    StoreFont(shown);
    FSample->setFont(shown.ToQFont());
    // As the text area will show it: a colour is chosen against the paper it will stand on.
    const TTextColours colours = MemoTextColours(shown.Color());
    QPalette pal = FSample->palette();
    pal.setColor(QPalette::WindowText, colours.Text);
    pal.setColor(QPalette::Window, colours.Paper);
    FSample->setPalette(pal);
    // A label does not paint its own Window colour unless this is set, so the paper would not
    // show.
    FSample->setAutoFillBackground(true);
}
