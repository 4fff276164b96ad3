// The Insert Time/Date items: five forms of the current moment, by the user's regional formats,
// put in place of the active memo's selection.
#include "platform/CodePage.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"
#include "tests/support/MainFormFixture.h"

#include <QTest>

namespace {

// Checks the text that the date and time items insert into the active memo, under a US and a
// Russian locale, in the afternoon and at midnight. The fixture gives the program a clock that
// reads FNow at the time of the call, so a test picks the locale and the moment first, then clicks
// an item or presses its key, and reads the result back from the memo. Clock and format settings
// outlive a single test, which is why TearDown has to reset them.
TDateTime Afternoon() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); }
// The same day with no time part: DateTime then gives the date alone, while ShortTime1 still
// writes 12:00 AM or 00:00.
TDateTime Midnight() { return EncodeDate(2024, 3, 5); }

// Fixes the clock and the regional formats for each test and puts both back afterwards.
class DateTimeTest : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // The lambda reads the member through this, so a later change of FNow takes effect without
        // installing the clock again.
        SetNowForTesting([this] { return FNow; });
        CreateMainForm();
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        // The installed clock points into this fixture object, so it must be dropped before the
        // object is destroyed.
        SetNowForTesting({});
        SetFormatSettings(FSaved);
    }
    void SetLocale(const char* Name) {
        SetFormatSettings(GetLocaleFormatSettings(QLocale(QLatin1String(Name))));
    }
    QString Inserted(const char* ItemName) {
        // Starting from an empty memo makes the whole buffer the inserted text. It is decoded from
        // the ANSI code page because the Russian long date holds Cyrillic letters.
        Memo()->SetTextBuf("");
        Form->DateTimeClick(Item(ItemName));
        return CodePage::AnsiToQString(Memo()->GetTextBuf());
    }
    TDateTime FNow = Afternoon();

private:
    // Read while the fixture is constructed, before SetUp or any SetLocale, so it holds the
    // settings from before the test.
    TFormatSettings FSaved = FormatSettings();
};

TEST_F(DateTimeTest, TheFiveItemsInsertTheirFormsByTheLocaleAndDateAndTimeDropsTheTimeAtMidnight) {
    struct TCase {
        const char* Locale;
        TDateTime (*Moment)();
        const char* Item;
        const char* Expected;
    };
    const TCase cases[] = {
        {"en_US", Afternoon, "DateTime", "3/5/24 2:07:09 PM"},
        {"en_US", Afternoon, "ShortDate1", "3/5/24"},
        {"en_US", Afternoon, "LongDate1", "Tuesday, March 5, 2024"},
        {"en_US", Afternoon, "ShortTime1", "2:07 PM"},
        {"en_US", Afternoon, "LongTime1", "2:07:09 PM"},
        {"en_US", Midnight, "DateTime", "3/5/24"},
        {"en_US", Midnight, "ShortDate1", "3/5/24"},
        {"en_US", Midnight, "LongDate1", "Tuesday, March 5, 2024"},
        {"en_US", Midnight, "ShortTime1", "12:00 AM"},
        {"en_US", Midnight, "LongTime1", "12:00:00 AM"},
        {"ru_RU", Afternoon, "DateTime", "05.03.2024 14:07:09"},
        {"ru_RU", Afternoon, "ShortDate1", "05.03.2024"},
        {"ru_RU", Afternoon, "LongDate1", "вторник, 5 марта 2024 г."},
        {"ru_RU", Afternoon, "ShortTime1", "14:07"},
        {"ru_RU", Afternoon, "LongTime1", "14:07:09"},
        {"ru_RU", Midnight, "DateTime", "05.03.2024"},
        {"ru_RU", Midnight, "ShortDate1", "05.03.2024"},
        {"ru_RU", Midnight, "LongDate1", "вторник, 5 марта 2024 г."},
        {"ru_RU", Midnight, "ShortTime1", "00:00"},
        {"ru_RU", Midnight, "LongTime1", "00:00:00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Item + (c.Moment == Midnight ? " at midnight" : ""));
        SetLocale(c.Locale);
        FNow = c.Moment();
        EXPECT_EQ(Inserted(c.Item), QString::fromUtf8(c.Expected));
    }
}

TEST_F(DateTimeTest, TheDateReplacesTheSelectionLeavingTheCaretAfterItWithNothingSelected) {
    SetLocale("ru_RU");
    Memo()->SetTextBuf("Today is DATE, a Tuesday.");
    // Cleared so that the check of Modified at the end can only be met by the insertion.
    Memo()->SetModified(false);
    Memo()->SetSelStart(9);
    Memo()->SetSelLength(4);
    PressKey(Form, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Memo()->GetTextBuf(), "Today is 05.03.2024, a Tuesday.");
    // The ten characters of 05.03.2024 start at offset 9, where DATE stood, so the caret lands at
    // 9 + 10 = 19.
    EXPECT_EQ(Memo()->SelStart(), 19);
    EXPECT_EQ(Memo()->SelLength(), 0);
    EXPECT_TRUE(Memo()->Modified());
}

TEST_F(DateTimeTest, AtTheCaretNothingIsAddedAroundTheText) {
    SetLocale("ru_RU");
    Memo()->SetTextBuf("ab\r\ncd");
    // Offset 4 lies just after the CR LF, which counts as two characters; five inserted characters
    // then put the caret at 9.
    Memo()->SetSelStart(4);
    Form->DateTimeClick(Item("ShortTime1"));
    EXPECT_EQ(Memo()->GetTextBuf(), "ab\r\n14:07cd");
    EXPECT_EQ(Memo()->SelStart(), 9);
}

// Each item's key, pressed in the window, inserts that item's form.
TEST_F(DateTimeTest, EachItemHasItsOwnKey) {
    SetLocale("ru_RU");
    struct TCase {
        Qt::KeyboardModifiers Modifiers;
        const char* Expected;
    };
    const TCase cases[] = {
        {Qt::NoModifier, "05.03.2024 14:07:09"},
        {Qt::ControlModifier, "05.03.2024"},
        {Qt::ShiftModifier, "вторник, 5 марта 2024 г."},
        {Qt::ControlModifier | Qt::ShiftModifier, "14:07"},
        {Qt::ControlModifier | Qt::AltModifier, "14:07:09"},
        // Not Alt+F5: that key is no item's.
        {Qt::AltModifier, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "modifiers " << c.Modifiers.toInt());
        // Emptied in each round, so that the Alt+F5 row proves nothing was inserted.
        Memo()->SetTextBuf("");
        PressKey(Form, Qt::Key_F5, c.Modifiers);
        EXPECT_EQ(CodePage::AnsiToQString(Memo()->GetTextBuf()), QString::fromUtf8(c.Expected));
    }
}

} // namespace
