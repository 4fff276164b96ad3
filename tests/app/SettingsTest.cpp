// The remembered settings: what a start reads from the store and what a normal close writes to
// it, each test with a store of its own.
#include "platform/ComCtrls.h"
#include "platform/CoolBar.h"
#include "platform/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/ShellAPI.h"
#include "platform/StdCtrls.h"
#include "tests/support/MainFormFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <limits>

// Readable rectangles in the failure messages.
static void PrintTo(const QRect& R, std::ostream* Out) {
    *Out << R.x() << "," << R.y() << " " << R.width() << "x" << R.height();
}

namespace {

using Values = QMap<QString, QString>;

// The height in pixels that a size in points has on this screen, as the font computes it.
int HeightOfSize(int Points) { return -qRound(Points * ScreenPixelsPerInch() / 72.0); }

class SettingsTest : public MainFormFixture {
protected:
    QString StoreFile() const { return ConfigFolder.path() + QStringLiteral("/Scribora/Scribora.ini"); }

    // Opening a file does not create its folder, so the folder is made first. Truncating matters
    // to the tests that write several stores in turn: nothing of the one before may remain.
    void WriteStoreText(const QByteArray& Content) const {
        ASSERT_TRUE(QDir().mkpath(ConfigFolder.path() + QStringLiteral("/Scribora")));
        QFile File(StoreFile());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(File.write(Content), Content.size());
    }
    void WriteStore(const Values& Stored) const {
        QByteArray Content = "[Scribora]\n";
        // The values go in without any INI escaping, so this suits only plain text; a comma or a
        // backslash would be read back as something else.
        for (auto It = Stored.begin(); It != Stored.end(); ++It)
            Content += (It.key() + u'=' + It.value() + u'\n').toUtf8();
        WriteStoreText(Content);
    }
    QByteArray StoreText() const {
        QFile File(StoreFile());
        // A store that is missing or cannot be opened gives the same empty result as an empty one.
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    // The section's values as the file holds them; a value that is not plain text shows as
    // "<not text>".
    Values StoredValues() const {
        QSettings File(StoreFile(), QSettings::IniFormat);
        File.beginGroup(QStringLiteral("Scribora"));
        Values Result;
        for (const QString& Key : File.childKeys()) {
            // QSettings turns an unquoted value with a comma into a string list, so the type is
            // checked before the text is taken: "0, 1" would show up as "<not text>".
            const QVariant Value = File.value(Key);
            Result.insert(Key, Value.typeId() == QMetaType::QString ? Value.toString()
                                                                    : QStringLiteral("<not text>"));
        }
        return Result;
    }

    // Closes the window the way the user does (the close question first, then the close
    // handler) and waits until the window has freed itself.
    void CloseMainForm() {
        Form->Close();
        // The window frees itself only once events are processed, so the wait has to run the event
        // loop; MainF turning null is the sign that it is gone. Form would then point to a freed
        // object and is cleared, which also lets a test create the next window.
        ASSERT_TRUE(QTest::qWaitFor([] { return MainF == nullptr; })) << "the window did not free itself";
        Form = nullptr;
    }

    void ShowAndSettle() {
        Form->Show();
        // Position, size and window state are settled with the window system only once the window
        // is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    }

    // The font dialog holds the font that the settings are read into; the tests compare the memo's
    // own font with it.
    TFont* EditorFont() const { return Form->FontDialog->Font(); }
    bool ToolBarShown() const { return Form->CoolBar1->Bands()->Items(1)->Visible(); }
};

// Every value that a close writes, as a first run with an empty store leaves them.
Values FirstRunValues() {
    // The height depends on the screen and is computed: at 96 pixels per inch, 10 points give 10 *
    // 96 / 72 = 13.3, so -13. By the Windows convention a negative height measures the characters
    // without the internal leading.
    return {
        {QStringLiteral("Font_Charset"), QStringLiteral("204")},
        {QStringLiteral("Font_Color"), QStringLiteral("0")},
        {QStringLiteral("Font_Height"), QString::number(HeightOfSize(10))},
        {QStringLiteral("Font_Name"), QStringLiteral("MS Sans Serif")},
        {QStringLiteral("Font_Pitch"), QStringLiteral("0")},
        {QStringLiteral("Font_Size"), QStringLiteral("10")},
        {QStringLiteral("Font_Bold"), QStringLiteral("0")},
        {QStringLiteral("Font_Italic"), QStringLiteral("0")},
        {QStringLiteral("Font_Underline"), QStringLiteral("0")},
        {QStringLiteral("Font_StrikeOut"), QStringLiteral("0")},
        {QStringLiteral("State"), QStringLiteral("0")},
        {QStringLiteral("Toolbar"), QStringLiteral("1")},
        {QStringLiteral("Left"), QStringLiteral("200")},
        {QStringLiteral("Top"), QStringLiteral("128")},
        {QStringLiteral("Width"), QStringLiteral("521")},
        {QStringLiteral("Height"), QStringLiteral("379")},
        {QStringLiteral("StayOnTop"), QStringLiteral("0")},
    };
}

// Checks the defaults of FirstRunValues as the window holds them, so the two must be changed
// together. EXPECT is used throughout, so one run reports all the values that differ.
void ExpectFirstRunWindow(TMainF* Form) {
    const TFont* Font = Form->FontDialog->Font();
    EXPECT_EQ(Font->Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Font->Size(), 10);
    EXPECT_EQ(Font->Height(), HeightOfSize(10));
    EXPECT_EQ(Font->Charset(), RUSSIAN_CHARSET);
    EXPECT_EQ(Font->Color(), clBlack);
    EXPECT_EQ(Font->Pitch(), fpDefault);
    EXPECT_TRUE(Font->Style() == TFontStyles());
    EXPECT_TRUE(Form->CoolBar1->Bands()->Items(1)->Visible());
    EXPECT_EQ(Form->BoundsRect(), QRect(200, 128, 521, 379));
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_EQ(Form->FormStyle(), fsNormal);
}

TEST_F(SettingsTest, AFirstRunStartsWithTheDefaultsAndTheFirstDocumentTakesTheFont) {
    CreateMainForm();
    ExpectFirstRunWindow(Form);
    ASSERT_NE(Form->ActiveMemo(), nullptr);
    // Compares the contents of the two fonts, not the pointers.
    EXPECT_TRUE(*Form->ActiveMemo()->Font() == *EditorFont());
    // Reading alone leaves no store behind.
    EXPECT_FALSE(QFile::exists(StoreFile()));

    ShowAndSettle();
    // The form's own numbers were checked before the showing; these look at the widget, which must
    // have taken them over.
    EXPECT_EQ(Form->Handle()->pos(), QPoint(200, 128));
    EXPECT_EQ(Form->Handle()->size(), QSize(521, 379));
    EXPECT_FALSE(Form->Handle()->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    EXPECT_FALSE(Form->Handle()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(SettingsTest, AFirstRunCloseWritesAllSeventeenValuesAsTextInTheSectionScribora) {
    CreateMainForm();
    CloseMainForm();
    EXPECT_EQ(StoredValues(), FirstRunValues());
    // Read as raw bytes, because QSettings would accept the section anywhere in the file.
    EXPECT_TRUE(StoreText().startsWith("[Scribora]\n"));
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SettingsTest, EveryCloseWritesAllValuesBackAlsoThoseThatDidNotChange) {
    // Size and height must belong together here, since the size is applied last and would
    // otherwise change the height that is written back. The colour is a system colour and must
    // return as its own number, not as the colour it stands for on this screen. The negative left
    // edge must survive as well.
    const Values Stored = {
        {QStringLiteral("Font_Charset"), QStringLiteral("0")},
        {QStringLiteral("Font_Color"), QString::number(int(clWindowText))},
        {QStringLiteral("Font_Height"), QString::number(HeightOfSize(14))},
        {QStringLiteral("Font_Name"), QStringLiteral("Courier New")},
        {QStringLiteral("Font_Pitch"), QStringLiteral("2")},
        {QStringLiteral("Font_Size"), QStringLiteral("14")},
        {QStringLiteral("Font_Bold"), QStringLiteral("1")},
        {QStringLiteral("Font_Italic"), QStringLiteral("1")},
        {QStringLiteral("Font_Underline"), QStringLiteral("1")},
        {QStringLiteral("Font_StrikeOut"), QStringLiteral("1")},
        {QStringLiteral("State"), QStringLiteral("0")},
        {QStringLiteral("Toolbar"), QStringLiteral("0")},
        {QStringLiteral("Left"), QStringLiteral("-40")},
        {QStringLiteral("Top"), QStringLiteral("33")},
        {QStringLiteral("Width"), QStringLiteral("640")},
        {QStringLiteral("Height"), QStringLiteral("300")},
        {QStringLiteral("StayOnTop"), QStringLiteral("1")},
    };
    WriteStore(Stored);
    CreateMainForm();
    EXPECT_EQ(EditorFont()->Name(), QStringLiteral("Courier New"));
    EXPECT_EQ(EditorFont()->Color(), clWindowText);
    EXPECT_EQ(EditorFont()->Pitch(), fpFixed);
    EXPECT_TRUE(EditorFont()->Style() == TFontStyles({fsBold, fsItalic, fsUnderline, fsStrikeOut}));
    EXPECT_FALSE(ToolBarShown());
    EXPECT_EQ(Form->BoundsRect(), QRect(-40, 33, 640, 300));
    CloseMainForm();
    EXPECT_EQ(StoredValues(), Stored);
}

TEST_F(SettingsTest, ChangesMadeDuringARunReachTheStoreOnlyAtClose) {
    CreateMainForm();
    ShowAndSettle();
    TFont Chosen;
    Chosen.Assign(EditorFont());
    Chosen.SetName(QStringLiteral("Liberation Mono"));
    Chosen.SetSize(12);
    Chosen.SetStyle(TFontStyles({fsItalic}));
    // The font is prepared in a copy and handed over in one step, so the editor font goes straight
    // from the old to the new state.
    EditorFont()->Assign(&Chosen);
    Form->CoolBar1->Bands()->Items(1)->SetVisible(false);
    Form->SetBounds(90, 70, 480, 320);
    // Idle processing is given its chance to run, so a store written from there would be noticed
    // by the next check.
    Idle();
    EXPECT_FALSE(QFile::exists(StoreFile()));

    CloseMainForm();
    // Starting from the first-run values shows that the settings left alone are written with their
    // defaults. The height follows the new size: 12 points at 96 pixels per inch give -16.
    Values Expected = FirstRunValues();
    Expected[QStringLiteral("Font_Name")] = QStringLiteral("Liberation Mono");
    Expected[QStringLiteral("Font_Size")] = QStringLiteral("12");
    Expected[QStringLiteral("Font_Height")] = QString::number(HeightOfSize(12));
    Expected[QStringLiteral("Font_Italic")] = QStringLiteral("1");
    Expected[QStringLiteral("Toolbar")] = QStringLiteral("0");
    Expected[QStringLiteral("Left")] = QStringLiteral("90");
    Expected[QStringLiteral("Top")] = QStringLiteral("70");
    Expected[QStringLiteral("Width")] = QStringLiteral("480");
    Expected[QStringLiteral("Height")] = QStringLiteral("320");
    EXPECT_EQ(StoredValues(), Expected);
}

TEST_F(SettingsTest, AnEndOtherThanANormalCloseLeavesThePreviousSettings) {
    WriteStore(
        {{QStringLiteral("Left"), QStringLiteral("10")}, {QStringLiteral("Toolbar"), QStringLiteral("0")}});
    const QByteArray Before = StoreText();
    CreateMainForm();
    ShowAndSettle();
    // Both changes differ from the stored values, so a write on the way out would show as a
    // difference in the file.
    Form->SetBounds(90, 70, 480, 320);
    Form->CoolBar1->Bands()->Items(1)->SetVisible(true);
    // Destroyed without the close: what a killed program leaves behind.
    delete Form;
    Form = nullptr;
    EXPECT_EQ(StoreText(), Before);
}

TEST_F(SettingsTest, TheFontSizeDecidesTheHeightBecauseItIsAppliedAfterIt) {
    WriteStore({{QStringLiteral("Font_Height"), QStringLiteral("-20")},
                {QStringLiteral("Font_Size"), QStringLiteral("10")}});
    CreateMainForm();
    EXPECT_EQ(EditorFont()->Size(), 10);
    // At 96 pixels per inch the stored -20 gives way to -13, the height of 10 points. Applied in
    // the other order, the size would come out as that of the stored height.
    EXPECT_EQ(EditorFont()->Height(), HeightOfSize(10));
    EXPECT_TRUE(*Form->ActiveMemo()->Font() == *EditorFont());
}

// The store is outside input: a font size at either end of the integers gives a font the memo
// can take, without an overflow on the way (the sanitizer build would stop on one).
TEST_F(SettingsTest, AFontSizeAtEitherEndOfTheIntegersIsTakenWithoutOverflow) {
    for (const char* Size : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(Size);
        WriteStoreText(QByteArray("[Scribora]\nFont_Height=-2147483648\nFont_Size=") + Size + '\n');
        CreateMainForm();
        EXPECT_NE(EditorFont()->Height(), 0);
        // The smallest int has no positive counterpart, so code that negates a height to get
        // pixels would overflow on it.
        EXPECT_NE(EditorFont()->Height(), std::numeric_limits<int>::min()) << "its negation overflows";
        // QFont reports -1 here when its size was set in points, so a positive value shows that a
        // usable pixel size was set.
        EXPECT_GT(EditorFont()->ToQFont().pixelSize(), 0);
        EXPECT_TRUE(*Form->ActiveMemo()->Font() == *EditorFont());
        // Deleted without a close, so nothing is written and the next round reads only the store
        // it wrote itself.
        delete Form;
        Form = nullptr;
    }
}

TEST_F(SettingsTest, StoredTextIsReadByTheRulesOfItsKind) {
    struct Case {
        const char* Name;
        const char* Text;
        // Called after the window is created. The lambdas capture the fixture and not the window,
        // so each one looks at the Form of its own round.
        std::function<bool()> Holds;
    };
    // A switch is on for an integer other than 0, negative ones included. Text that is not wholly
    // an integer counts as missing and gives the default of its key: "yes" leaves underline off,
    // "abc" leaves the toolbar shown, and "1.5" gives the width 521, not 1.
    const Case Cases[] = {
        {"Font_Bold", "0", [this] { return !EditorFont()->Style().Contains(fsBold); }},
        {"Font_Bold", "7", [this] { return EditorFont()->Style().Contains(fsBold); }},
        {"Font_Italic", "-1", [this] { return EditorFont()->Style().Contains(fsItalic); }},
        {"Font_Underline", "yes", [this] { return !EditorFont()->Style().Contains(fsUnderline); }},
        {"Toolbar", "abc", [this] { return ToolBarShown(); }},
        {"Toolbar", "0", [this] { return !ToolBarShown(); }},
        {"Toolbar", "", [this] { return ToolBarShown(); }},
        {"StayOnTop", "5", [this] { return Form->FormStyle() == fsStayOnTop; }},
        {"Left", "12abc", [this] { return Form->Left() == 200; }},
        {"Width", "1.5", [this] { return Form->Width() == 521; }},
        {"Top", "-7", [this] { return Form->Top() == -7; }},
        {"Font_Charset", "x", [this] { return EditorFont()->Charset() == RUSSIAN_CHARSET; }},
        {"Font_Name", "", [this] { return EditorFont()->Name() == QStringLiteral("MS Sans Serif"); }},
        // A number that names no pitch or state is as good as none.
        {"Font_Pitch", "9", [this] { return EditorFont()->Pitch() == fpDefault; }},
        {"State", "3", [this] { return Form->WindowState() == wsNormal; }},
        {"State", "-1", [this] { return Form->WindowState() == wsNormal; }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(C.Name), QLatin1String(C.Text)).toStdString());
        WriteStoreText(QByteArray("[Scribora]\n") + C.Name + '=' + C.Text + '\n');
        CreateMainForm();
        EXPECT_TRUE(C.Holds());
        delete Form;
        Form = nullptr;
    }
}

TEST_F(SettingsTest, AFontBeyondWhatAFontCanBeIsBroughtWithinTheFontDialogsRangeAndWrittenSo) {
    // The two kinds are handled differently. A size is brought to the nearest end of 1 to 1638, so
    // 0 becomes 1 and 22000000 becomes 1638. A charset outside 0 to 255 has no nearest meaning and
    // falls back to the default, so 256 becomes 204 and not 255.
    const struct {
        const char* Name;
        const char* Text;
        const char* Written;
    } Cases[] = {
        {"Font_Size", "22000000", "1638"},
        {"Font_Size", "2147483647", "1638"},
        {"Font_Size", "0", "1"},
        {"Font_Size", "-12", "1"},
        {"Font_Size", "-2147483648", "1"},
        {"Font_Size", "1638", "1638"},
        {"Font_Charset", "256", "204"},
        {"Font_Charset", "-1", "204"},
        {"Font_Charset", "2147483647", "204"},
        {"Font_Charset", "255", "255"},
        {"Font_Charset", "0", "0"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(QStringLiteral("%1=%2").arg(QLatin1String(C.Name), QLatin1String(C.Text)).toStdString());
        // A height beyond any font, too, which the size then decides.
        WriteStoreText(QByteArray("[Scribora]\nFont_Height=-2147483648\n") + C.Name + '=' + C.Text + '\n');
        CreateMainForm();
        ASSERT_NE(Form->ActiveMemo(), nullptr);
        CloseMainForm();
        const Values Stored = StoredValues();
        EXPECT_EQ(Stored.value(QLatin1String(C.Name)), QLatin1String(C.Written));
        // The height must be that of the size as limited, not as stored: for a stored size of 0 it
        // is the height of 1 point, -1 at 96 pixels per inch.
        EXPECT_EQ(Stored.value(QStringLiteral("Font_Height")),
                  QString::number(HeightOfSize(Stored.value(QStringLiteral("Font_Size")).toInt())));
    }
}

TEST_F(SettingsTest,
       AStoreThatIsNotValidOrHoldsValuesOfAnotherTypeStartsWithTheDefaultsAndIsReplacedAtClose) {
    // The second text is a well-formed file, but QSettings reads its values as lists, rectangles,
    // points and other types. Each of them has to count as missing, without a conversion to some
    // number.
    const QByteArray Broken[] = {
        QByteArray("\x00\xff\xfe[[[Scribora\n=\n\x01\x02", 12),
        "[Scribora]\nFont_Name=a, b\nFont_Size=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x14)\nLeft=@Rect(1 2 3 4)\n"
        "Top=@Point(5 6)\nWidth=@Size(7 8)\nHeight=@ByteArray(300)\nToolbar=0, 1\n",
    };
    for (const QByteArray& Content : Broken) {
        SCOPED_TRACE(Content.toStdString());
        WriteStoreText(Content);
        CreateMainForm();
        ExpectFirstRunWindow(Form);
        CloseMainForm();
        // The close must leave a complete, readable store, with nothing kept of the broken
        // content.
        EXPECT_EQ(StoredValues(), FirstRunValues());
        EXPECT_TRUE(Interaction.Messages.empty());
    }
}

TEST_F(SettingsTest, AStoreThatCannotBeReadOrWrittenStartsWithTheDefaultsAndTheCloseGoesOn) {
    // A plain file where the store's folder belongs: nothing can be read there, nor created.
    QFile Blocker(ConfigFolder.path() + QStringLiteral("/Scribora"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.write("not a folder");
    // Closed before the window is created, so that the content is on disk and the file is no
    // longer held open by the test.
    Blocker.close();

    CreateMainForm();
    ExpectFirstRunWindow(Form);
    ShowAndSettle();
    CloseMainForm();
    // The close must not clear the file away to make room for its folder, and the failed write
    // must pass without a message.
    EXPECT_TRUE(QFileInfo(Blocker.fileName()).isFile());
    EXPECT_TRUE(Interaction.Messages.empty());
}

TEST_F(SettingsTest, ClosingMaximisedOrMinimisedStoresTheRestoredBoundsAndTheStateComesBack) {
    // Differs from the default bounds in all four numbers, so falling back to the defaults cannot
    // pass for a restore.
    const QRect Restored(150, 90, 420, 300);
    for (const TWindowState State : {wsMaximized, wsMinimized}) {
        SCOPED_TRACE(State == wsMaximized ? "maximised" : "minimised");
        // Without this the second round would start from the state and bounds that the first one
        // stored.
        QFile::remove(StoreFile());
        CreateMainForm();
        Form->SetBounds(Restored.x(), Restored.y(), Restored.width(), Restored.height());
        ShowAndSettle();
        Form->SetWindowState(State);
        if (State == wsMaximized) {
            const QRect Screen = Form->Handle()->screen()->availableGeometry();
            // The window system may maximise with a delay. Closing before that would leave the
            // window at its restored bounds, and the test would pass without showing anything; the
            // check after the wait makes sure that the current bounds are different ones.
            ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Handle()->frameGeometry() == Screen; }));
            ASSERT_NE(Form->BoundsRect(), Restored);
        }
        ASSERT_EQ(Form->WindowState(), State);
        CloseMainForm();
        const Values Stored = StoredValues();
        EXPECT_EQ(Stored.value(QStringLiteral("State")), QString::number(int(State)));
        EXPECT_EQ(QRect(Stored.value(QStringLiteral("Left")).toInt(),
                        Stored.value(QStringLiteral("Top")).toInt(),
                        Stored.value(QStringLiteral("Width")).toInt(),
                        Stored.value(QStringLiteral("Height")).toInt()),
                  Restored);

        // A second window reads the store just written. Even before it is shown it must report the
        // stored state together with the restored bounds, not those of the full screen.
        CreateMainForm();
        EXPECT_EQ(Form->WindowState(), State);
        EXPECT_EQ(Form->BoundsRect(), Restored);
        ShowAndSettle();
        EXPECT_EQ(Form->WindowState(), State);
        // Restored the way the user does it, from the window's own controls.
        Form->Handle()->showNormal();
        // The bounds also come back with a delay. They must be the stored ones although this
        // window has never been shown at them.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form->BoundsRect() == Restored; }))
            << ::testing::PrintToString(Form->BoundsRect());
        EXPECT_EQ(Form->WindowState(), wsNormal);
        delete Form;
        Form = nullptr;
    }
}

TEST_F(SettingsTest, StayOnTopIsRestoredBeforeTheFirstShowingAndWrittenAtClose) {
    WriteStore({{QStringLiteral("StayOnTop"), QStringLiteral("1")}});
    CreateMainForm();
    // The flag has to be in place while the window is still hidden, because Qt hides a visible
    // window when its flags are changed.
    EXPECT_FALSE(Form->Handle()->isVisible());
    EXPECT_EQ(Form->FormStyle(), fsStayOnTop);
    EXPECT_TRUE(Form->Handle()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window made anew for stay-on-top still takes dropped files.
    EXPECT_TRUE(AcceptsFiles(Form->Handle()));
    ShowAndSettle();
    // Checked again because showing the window must not lose the flag.
    EXPECT_TRUE(Form->Handle()->windowFlags() & Qt::WindowStaysOnTopHint);
    CloseMainForm();
    EXPECT_EQ(StoredValues().value(QStringLiteral("StayOnTop")), QStringLiteral("1"));
}

} // namespace
