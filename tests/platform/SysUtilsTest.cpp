/*
 * Checks how dates and times are written as text, how a Qt locale's formats become the settings
 * that steer that writing, and some small helpers for the clock, hexadecimal numbers and file
 * names. The table-driven tests run row by row: a row's function makes the moment, the formatter
 * writes it with the settings given, and the result must equal the row's text. Hand-made settings
 * test the specifiers by themselves; settings built from locales then test the conversion, partly
 * against Qt's own output. The clock and the default settings belong to the whole process, so the
 * fixture puts both back after each test.
 */
#include "platform/SysUtils.h"

#include "platform/Classes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Tuesday, 5 March 2024, 14:07:09.
TDateTime Afternoon() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45); }
// With no time added the value is a whole number of days, 45356, which is the case where "c"
// leaves the time out.
TDateTime Midnight() { return EncodeDate(2024, 3, 5); }
// Sunday, 1 November 2009, five past midnight: single digits and the 12-hour clock's 12.
TDateTime JustAfterMidnight() { return EncodeDate(2009, 11, 1) + EncodeTime(0, 5, 3, 0); }
// The 12-hour clock's other edge: noon stays 12 and takes the PM marker, where subtracting 12 from
// every afternoon hour would give 0.
TDateTime Noon() { return EncodeDate(2009, 11, 1) + EncodeTime(12, 0, 0, 0); }

// Settings made by hand, so that the specifiers are checked apart from any locale's data.
// The separators differ from the characters that stand for them.
TFormatSettings HandMade() {
    TFormatSettings s;
    // A slash in a format comes out as this character and a colon as the one below, so "d/m/yy"
    // writes 1-11-09 for 1 November 2009. A formatter that merely copied the slash would fail.
    s.DateSeparator = u'-';
    s.TimeSeparator = u'.';
    // The specifiers ddddd, dddddd, t and tt expand to these four formats in turn, and c joins the
    // first and the last.
    s.ShortDateFormat = "yyyy/mm/dd";
    s.LongDateFormat = "dddd d mmmm yyyy";
    s.ShortTimeFormat = "hh:nn";
    s.LongTimeFormat = "hh:nn:ss";
    // Words that no format spells out, so that "ampm", which takes its text from here, can be told
    // from "am/pm", which takes its letters from the format itself.
    s.TimeAMString = "morning";
    s.TimePMString = "evening";
    // The names are indexed from zero, so month 3, March, is found at index 2.
    const char* shortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* longMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
    // The week starts with Sunday at index 0, which puts Tuesday at index 2. Starting with Monday
    // would shift every day name by one.
    const char* shortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* longDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int i = 0; i < 12; ++i) {
        s.ShortMonthNames[i] = shortMonths[i];
        s.LongMonthNames[i] = longMonths[i];
    }
    for (int i = 0; i < 7; ++i) {
        s.ShortDayNames[i] = shortDays[i];
        s.LongDayNames[i] = longDays[i];
    }
    return s;
}

// One row of a table. The moment is held as a function, so it is made when the row is checked and
// not while the table is built; a lambda without captures fits here too.
struct TFormatCase {
    const char* Format;
    TDateTime (*Moment)();
    const char* Expected;
};

// Keeps the process-wide clock and settings as they were before each test.
class SysUtilsTest : public ::testing::Test {
protected:
    // GoogleTest calls this after the test body even when an assertion ended the body early, so a
    // changed clock or settings cannot leak into the next test. An empty function stands for the
    // real clock.
    void TearDown() override {
        SetNowForTesting({});
        SetFormatSettings(FSaved);
    }

private:
    // Read while the fixture is being built, before the test body can change anything. GoogleTest
    // builds a new fixture object for each test.
    TFormatSettings FSaved = FormatSettings();
};

} // namespace

// The number of letters picks the form: one d gives 5, two give 05, three and four give names,
// five and six a whole date. A single y already means two digits and yyy means four. In "h d m"
// the day comes between the hour and the m, so m is the month again and the result is 14 5 3.
// Capital letters work as small ones do.
TEST_F(SysUtilsTest, EachSpecifierWritesItsPartOfTheMoment) {
    const std::vector<TFormatCase> cases = {
        {"d", Afternoon, "5"},
        {"dd", Afternoon, "05"},
        {"ddd", Afternoon, "Tue"},
        {"dddd", Afternoon, "Tuesday"},
        {"ddddd", Afternoon, "2024-03-05"},
        {"dddddd", Afternoon, "Tuesday 5 March 2024"},
        {"dddd", JustAfterMidnight, "Sunday"},
        {"m", Afternoon, "3"},
        {"mm", Afternoon, "03"},
        {"mmm", Afternoon, "Mar"},
        {"mmmm", Afternoon, "March"},
        {"yy", Afternoon, "24"},
        {"yyyy", Afternoon, "2024"},
        {"y", JustAfterMidnight, "09"},
        {"yyy", JustAfterMidnight, "2009"},
        {"d/m/yy", JustAfterMidnight, "1-11-09"},
        {"h", Afternoon, "14"},
        {"hh", JustAfterMidnight, "00"},
        {"h", JustAfterMidnight, "0"},
        {"n", Afternoon, "7"},
        {"nn", Afternoon, "07"},
        {"s", Afternoon, "9"},
        {"ss", Afternoon, "09"},
        {"hh:nn:ss", JustAfterMidnight, "00.05.03"},
        // m right after an hour, with only separators or blanks between, is the minute.
        {"h:m", Afternoon, "14.7"},
        {"hh:mm:ss", Afternoon, "14.07.09"},
        {"hh mm", Afternoon, "14 07"},
        {"h d m", Afternoon, "14 5 3"},
        {"t", Afternoon, "14.07"},
        {"tt", Afternoon, "14.07.09"},
        {"DD/MM/YYYY HH:NN", Afternoon, "05-03-2024 14.07"},
    };
    const TFormatSettings settings = HandMade();
    for (const TFormatCase& c : cases) {
        // All rows share one assertion, so the trace is what tells which format failed.
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(c.Format, c.Moment(), settings), QString::fromUtf8(c.Expected));
    }
}

// The hour depends on a marker elsewhere in the format, so the formatter has to look beyond the h
// before writing it. On the 12-hour clock 14 becomes 2, 0 becomes 12 and 12 stays 12. The forms
// with a slash copy the format's own letters, case included, so "Am/pM" gives Am in the morning;
// "ampm" takes its words from the settings.
TEST_F(SysUtilsTest, AnAmPmMarkerPutsTheHoursOfItsFormatOnTheTwelveHourClock) {
    const std::vector<TFormatCase> cases = {
        {"h am/pm", Afternoon, "2 pm"},
        {"hh AM/PM", Afternoon, "02 PM"},
        {"h Am/pM", JustAfterMidnight, "12 Am"},
        {"h a/p", Afternoon, "2 p"},
        {"h A/P", JustAfterMidnight, "12 A"},
        {"h ampm", Afternoon, "2 evening"},
        {"h:nn AMPM", JustAfterMidnight, "12.05 morning"},
        {"h ampm", Noon, "12 evening"},
        // A marker before the hour counts as well.
        {"ampm h:nn", Afternoon, "evening 2.07"},
        // Quoted text is skipped while looking for the marker; a plain 'a' ends the search.
        {"h 'at' ampm", Afternoon, "2 at evening"},
        {"h a ampm", Afternoon, "14 a evening"},
        // Another hour ends the search too: only the second hour is on the 12-hour clock.
        {"h h ampm", Afternoon, "14 2 evening"},
        // Each of the settings' formats has its own clock: "tt" holds no marker.
        {"tt ampm", Afternoon, "14.07.09 evening"},
    };
    const TFormatSettings settings = HandMade();
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(c.Format, c.Moment(), settings), QString::fromUtf8(c.Expected));
    }
}

TEST_F(SysUtilsTest, CIsTheShortDateAndLongTimeWithoutTheTimeAtExactlyMidnight) {
    // An empty format must behave as "c". Leaving out midnight belongs to "c" alone: "tt" still
    // writes 00.00.00. In the last row -1.25 is day -1, 29 December 1899, plus a quarter of a day,
    // 06:00; taking the fraction as negative would give 18:00 the day before.
    const std::vector<TFormatCase> cases = {
        {"c", Afternoon, "2024-03-05 14.07.09"},
        {"c", JustAfterMidnight, "2009-11-01 00.05.03"},
        {"c", Midnight, "2024-03-05"},
        {"", Afternoon, "2024-03-05 14.07.09"},
        {"", Midnight, "2024-03-05"},
        {"tt", Midnight, "00.00.00"},
        // The value is read to the millisecond: a hair before midnight is midnight.
        {"c", [] { return TDateTime(EncodeDate(2024, 3, 5).Value() - 0.4 / 86400000); }, "2024-03-05"},
        // Before day zero the fraction still counts forward from that day's midnight.
        {"c", [] { return TDateTime(-1.25); }, "1899-12-29 06.00.00"},
    };
    const TFormatSettings settings = HandMade();
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(c.Format, c.Moment(), settings), QString::fromUtf8(c.Expected));
        // Picks the rows whose format is "c", since DateTimeToStr takes no format and must give
        // the same text. An empty format has the terminating zero as its first character and is
        // passed over.
        if (*c.Format == 'c') {
            EXPECT_EQ(DateTimeToStr(c.Moment(), settings), QString::fromUtf8(c.Expected));
        }
    }
}

// Either quote mark opens a text that runs to the same mark, so an apostrophe may stand inside
// double quotes, and a quote left open runs to the end of the format. The marks themselves are not
// written. Outside quotes, characters that are no specifier pass through, non-ASCII ones included.
TEST_F(SysUtilsTest, QuotedTextAndOtherCharactersAreCopiedAsWritten) {
    const std::vector<TFormatCase> cases = {
        {"'d' d \"m/y\" m", Afternoon, "d 5 m/y 3"},
        {"\"it's\" h", Afternoon, "it's 14"},
        {"yyyy'unterminated dd", Afternoon, "2024unterminated dd"},
        {"d, x; «г» 5", Afternoon, "5, x; «г» 5"},
    };
    const TFormatSettings settings = HandMade();
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.Format), c.Moment(), settings),
                  QString::fromUtf8(c.Expected));
    }
}

TEST_F(SysUtilsTest, ASettingsFormatThatNamesItselfEndsInsteadOfRecursing) {
    TFormatSettings settings = HandMade();
    // The inner ddddd and c would expand this same format again without end. Both dates come out
    // empty instead, and two blanks remain: the one written before c and the one that c puts
    // between its date and its time.
    settings.ShortDateFormat = "[ddddd c]";
    settings.LongTimeFormat = "tt";
    EXPECT_EQ(FormatDateTime("ddddd", Afternoon(), settings), "[  ]");
    EXPECT_EQ(FormatDateTime("tt", Afternoon(), settings), "");
}

TEST_F(SysUtilsTest, DatesAndTimesThatDoNotExistRaiseConvertErrors) {
    // 2023 is no leap year, while 2024 is, so the same day is accepted further down. The other
    // rows step just past a limit: month 12, year 1, hour 23, minute 59 and millisecond 999 are
    // the last good values.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
    // Fixes the day count itself: 45351 days after day zero, 30 December 1899. Code that stores or
    // compares the raw number relies on this origin.
    EXPECT_EQ(EncodeDate(2024, 2, 29), TDateTime(45351));
    // Neither NaN nor 1e300 names a calendar day. They must raise an error before being turned
    // into an integer, because C++ leaves that conversion undefined for values that do not fit.
    EXPECT_THROW(FormatDateTime("c", TDateTime(std::numeric_limits<double>::quiet_NaN()), HandMade()),
                 EConvertError);
    EXPECT_THROW(FormatDateTime("c", TDateTime(1e300), HandMade()), EConvertError);
}

// The five texts of the date and time insertion, for two locales.
TEST_F(SysUtilsTest, TheFiveInsertionFormatsFollowTheLocale) {
    // Adds the locale to the row, because here the settings change from row to row as well as the
    // format.
    struct TCase {
        const char* Locale;
        TDateTime (*Moment)();
        const char* Format;
        const char* Expected;
    };
    // At midnight "c" shrinks to the date, while "t" and "tt" still write the time, as 12:00 AM in
    // one locale and 00:00 in the other.
    const std::vector<TCase> cases = {
        {"en_US", Afternoon, "c", "3/5/24 2:07:09 PM"},
        {"en_US", Afternoon, "ddddd", "3/5/24"},
        {"en_US", Afternoon, "dddddd", "Tuesday, March 5, 2024"},
        {"en_US", Afternoon, "t", "2:07 PM"},
        {"en_US", Afternoon, "tt", "2:07:09 PM"},
        {"en_US", Midnight, "c", "3/5/24"},
        {"en_US", Midnight, "ddddd", "3/5/24"},
        {"en_US", Midnight, "dddddd", "Tuesday, March 5, 2024"},
        {"en_US", Midnight, "t", "12:00 AM"},
        {"en_US", Midnight, "tt", "12:00:00 AM"},
        {"ru_RU", Afternoon, "c", "05.03.2024 14:07:09"},
        {"ru_RU", Afternoon, "ddddd", "05.03.2024"},
        {"ru_RU", Afternoon, "dddddd", "вторник, 5 марта 2024 г."},
        {"ru_RU", Afternoon, "t", "14:07"},
        {"ru_RU", Afternoon, "tt", "14:07:09"},
        {"ru_RU", Midnight, "c", "05.03.2024"},
        {"ru_RU", Midnight, "ddddd", "05.03.2024"},
        {"ru_RU", Midnight, "dddddd", "вторник, 5 марта 2024 г."},
        {"ru_RU", Midnight, "t", "00:00"},
        {"ru_RU", Midnight, "tt", "00:00:00"},
    };
    for (const TCase& c : cases) {
        // Each format occurs twice for a locale, so the trace also names the moment, found by
        // comparing the function pointers.
        SCOPED_TRACE(std::string(c.Locale) + " " + c.Format + (c.Moment == Midnight ? " midnight" : ""));
        const TFormatSettings settings = GetLocaleFormatSettings(QLocale(QString::fromLatin1(c.Locale)));
        EXPECT_EQ(FormatDateTime(c.Format, c.Moment(), settings), QString::fromUtf8(c.Expected));
    }
}

// Whatever a locale's formats hold, the converted ones must write what Qt itself writes.
TEST_F(SysUtilsTest, ConvertedLocaleFormatsWriteWhatQtWrites) {
    const char* locales[] = {"C",     "en_US", "en_GB", "ru_RU", "de_DE", "fr_FR", "es_ES",
                             "ja_JP", "zh_CN", "ko_KR", "fi_FI", "bg_BG", "hi_IN", "pt_BR"};
    // An afternoon hour, a time just after midnight with single digits, and the last day of a year
    // with a morning hour: together they reach both markers, padding and the 12 of the 12-hour
    // clock.
    const QDateTime moments[] = {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                                 QDateTime(QDate(2009, 11, 1), QTime(0, 5, 3)),
                                 QDateTime(QDate(1999, 12, 31), QTime(9, 59, 0))};
    for (const char* name : locales) {
        const QLocale locale(QString::fromLatin1(name));
        const TFormatSettings settings = GetLocaleFormatSettings(locale);
        for (const QDateTime& moment : moments) {
            SCOPED_TRACE(std::string(name) + " " + moment.toString(Qt::ISODate).toStdString());
            // Seconds are dropped here and in the QTime below, so both sides format the same hour
            // and minute.
            const TDateTime value =
                EncodeDate(moment.date().year(), moment.date().month(), moment.date().day()) +
                EncodeTime(moment.time().hour(), moment.time().minute(), 0, 0);
            const QTime time(moment.time().hour(), moment.time().minute());
            // The expected text is asked of Qt at run time instead of being written down, so the
            // test holds whichever locale data the installed Qt carries.
            EXPECT_EQ(FormatDateTime("ddddd", value, settings),
                      locale.toString(moment.date(), QLocale::ShortFormat));
            EXPECT_EQ(FormatDateTime("dddddd", value, settings),
                      locale.toString(moment.date(), QLocale::LongFormat));
            EXPECT_EQ(FormatDateTime("t", value, settings), locale.toString(time, QLocale::ShortFormat));
        }
    }
}

TEST_F(SysUtilsTest, LocaleSettingsCarryTheSeparatorsNamesAndMarkers) {
    const TFormatSettings ru = GetLocaleFormatSettings(QLocale(QStringLiteral("ru_RU")));
    EXPECT_EQ(ru.DateSeparator, u'.');
    EXPECT_EQ(ru.TimeSeparator, u':');
    // The settings hold a slash where the locale writes a point; formatting puts the point back
    // from DateSeparator. A point stored here would be copied as plain text and would ignore a
    // changed separator.
    EXPECT_EQ(ru.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(ru.LongTimeFormat, "hh:nn:ss");
    // Russian needs the form of the month that stands beside a day number, марта and not март, or
    // long dates would read wrongly.
    EXPECT_EQ(ru.LongMonthNames[2], QString::fromUtf8("марта"));
    EXPECT_EQ(ru.ShortDayNames[0], QString::fromUtf8("вс"));
    EXPECT_EQ(ru.LongDayNames[2], QString::fromUtf8("вторник"));

    const TFormatSettings us = GetLocaleFormatSettings(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(us.ShortTimeFormat, "h:nn ampm");
    EXPECT_EQ(us.TimeAMString, "AM");
    EXPECT_EQ(us.TimePMString, "PM");

    // Qt writes the locale's "am" in upper case where its format says "AP"; so must ampm.
    const QLocale hindi(QStringLiteral("hi_IN"));
    // These two assertions check what the last line depends on. If Qt's Hindi data had other text
    // or another case, that line would prove nothing, so the test stops here with a clear reason.
    ASSERT_EQ(hindi.amText(), "am");
    ASSERT_TRUE(hindi.timeFormat(QLocale::ShortFormat).contains("AP"));
    EXPECT_EQ(GetLocaleFormatSettings(hindi).TimeAMString, "AM");
}

TEST_F(SysUtilsTest, QtFormatsBecomeTheClassLibrarysFormats) {
    // A separator of 0 says that the format has none of that kind, as a date format has no time
    // separator.
    struct TCase {
        const char* Qt;
        char16_t DateSeparator;
        char16_t TimeSeparator;
        const char* Expected;
    };
    // Qt's separator characters become a slash or a colon, minutes become n, and a time zone goes
    // together with the blanks, comma or brackets around it. Text keeps its quotes only where it
    // holds letters that mean something: 'de' stays quoted because of its d, while 'г' is set
    // free. In "dddd''d" the empty quotes part two day fields that would otherwise run together as
    // ddddd, the short date. All spellings of Qt's AM/PM marker become "ampm", so its case has to
    // live in the settings.
    const std::vector<TCase> cases = {
        {"M/d/yy", u'/', 0, "m/d/yy"},
        {"dd.MM.yyyy", u'.', 0, "dd/mm/yyyy"},
        {"d MMM yyyy", u'/', 0, "d mmm yyyy"},
        {"dddd, MMMM d, yyyy", u'/', 0, "dddd, mmmm d, yyyy"},
        {"dddd, d MMMM yyyy 'г'.", u'.', 0, "dddd, d mmmm yyyy г/"},
        {"dddd d 'de' MMMM 'de' yyyy", u'/', 0, "dddd d 'de' mmmm 'de' yyyy"},
        // A character that only looks like a separator of the other kind stays text.
        {"dd/MM:yy", u'.', 0, "dd'/'mm':'yy"},
        {"H:mm", 0, u':', "h:nn"},
        {"h:mm:ss AP t", 0, u':', "h:nn:ss ampm"},
        {"HH:mm:ss t", 0, u':', "hh:nn:ss"},
        {"t HH:mm:ss", 0, u':', "hh:nn:ss"},
        {"HH:mm:sst", 0, u':', "hh:nn:ss"},
        {"H:mm:ss (t)", 0, u':', "h:nn:ss"},
        {"h:mm:ss AP, t", 0, u':', "h:nn:ss ampm"},
        {"H:mm:ss 'ч'. t", 0, u':', "h:nn:ss ч."},
        {"AP h:mm", 0, u':', "ampm h:nn"},
        {"h ap|h A|h a|h Ap", 0, 0, "h ampm|h ampm|h ampm|h ampm"},
        {"H.mm.ss t", 0, u'.', "h:nn:ss"},
        {"H時mm分ss秒 t", 0, u':', "h時nn分ss秒"},
        {"HH:mm:ss.zzz", 0, u':', "hh:nn:ss."},
        // Qt's counts: more than four d or M start a new field, three y are two and a letter.
        {"ddddd MMMMM", 0, 0, "dddd''d mmmm''m"},
        {"yyy y", 0, 0, "yy'y' 'y'"},
        {"hhh mmm sss", 0, 0, "hh''h nn''n ss''s"},
        // Letters Qt copies are quoted so that they stay letters; so are quotes themselves.
        {"x d", 0, 0, "'x' d"},
        {"h 'o''clock'", 0, 0, "h \"o'clock\""},
        {"''d''", 0, 0, "\"'\"d\"'\""},
        {"'say \"it''s\"'", 0, 0, "'say' '\"it'\"'\"'s\"'"},
        {"'unterminated d", 0, 0, "'unterminated' 'd'"},
        {"", 0, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Qt);
        EXPECT_EQ(
            ConvertQtDateTimeFormat(QString::fromUtf8(c.Qt), QChar(c.DateSeparator), QChar(c.TimeSeparator)),
            QString::fromUtf8(c.Expected));
    }
}

TEST_F(SysUtilsTest, FormattingWithoutSettingsUsesTheProcessWideOnes) {
    // Replaces the defaults for the whole process; the calls below pass no settings and must see
    // them at once. The second replacement shows that nothing of the first is kept.
    SetFormatSettings(GetLocaleFormatSettings(QLocale(QStringLiteral("ru_RU"))));
    EXPECT_EQ(DateTimeToStr(Afternoon()), "05.03.2024 14:07:09");
    EXPECT_EQ(FormatDateTime("t", Afternoon()), "14:07");
    SetFormatSettings(HandMade());
    EXPECT_EQ(DateTimeToStr(Midnight()), "2024-03-05");
}

TEST_F(SysUtilsTest, NowAnswersTheTestClockUntilItIsPutBack) {
    // From here on Now answers with a fixed moment, so the comparison below can be exact.
    SetNowForTesting([] { return Afternoon(); });
    EXPECT_EQ(Now(), Afternoon());
    EXPECT_EQ(DateTimeToStr(Now(), HandMade()), "2024-03-05 14.07.09");

    SetNowForTesting({});
    const QDateTime wall = QDateTime::currentDateTime();
    // Rebuilds the value by hand: whole days since 30 December 1899 plus the milliseconds since
    // midnight as a part of 86400000. At 06:00 that part is 0.25.
    const double expected =
        QDate(1899, 12, 30).daysTo(wall.date()) + wall.time().msecsSinceStartOfDay() / 86400000.0;
    // The two clock readings happen one after the other, so they may differ slightly; one minute,
    // written as a part of a day, is allowed.
    EXPECT_NEAR(Now().Value(), expected, 1.0 / 24 / 60);
}

// The width is a minimum: 10 in four digits is 000A, but nine digits are not cut to four, and 0
// with width 0 still gives one digit. A negative number is written in two's complement at its
// type's full size, eight digits for int and sixteen for qint64, whatever the width.
TEST_F(SysUtilsTest, IntToHexWritesUpperCaseDigitsPaddedToTheWidth) {
    EXPECT_EQ(IntToHex((0x0409 << 16) | 0x04E4, 8), "040904E4");
    EXPECT_EQ(IntToHex(255, 1), "FF");
    EXPECT_EQ(IntToHex(10, 4), "000A");
    EXPECT_EQ(IntToHex(0, 0), "0");
    EXPECT_EQ(IntToHex(Q_INT64_C(0x123456789), 4), "123456789");
    EXPECT_EQ(IntToHex(0xFFFFFFFFu, 8), "FFFFFFFF");
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(qint64(-1), 2), "FFFFFFFFFFFFFFFF");
}

TEST_F(SysUtilsTest, ExtractFileNameKeepsTheTextAfterTheLastSeparator) {
    // A path that ends in a separator has an empty name, and a dot in a folder's name plays no
    // part. Which characters separate depends on the host, hence the rows chosen by platform.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/home/user/notes.txt", "notes.txt"},
        {"notes.txt", "notes.txt"},
        {"/home/user/", ""},
        {"", ""},
        {"/a.b/c", "c"},
#ifdef Q_OS_WIN
        {"C:\\Docs\\notes.txt", "notes.txt"},
        {"C:notes.txt", "notes.txt"},
#else
        // On this host a backslash and a colon are ordinary characters of a name.
        {"/home/user/a\\b.txt", "a\\b.txt"},
        {"/home/user/c:notes.txt", "c:notes.txt"},
#endif
    };
    for (auto [path, name] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ExtractFileName(QString::fromUtf8(path)), QString::fromUtf8(name));
    }
}
