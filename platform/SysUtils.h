#pragma once
// The class library's run-time routines for moments, their formatting by the user's locale,
// hexadecimal numbers and file names.

#include <QChar>
#include <QLocale>
#include <QString>

#include <array>
#include <concepts>
#include <functional>
#include <type_traits>

// A moment as the class library holds it: the whole part counts days from 1899-12-30, the
// fraction is the time of day. Fields are read to the nearest millisecond.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : FDays(days) {}
    constexpr double Value() const { return FDays; }

    friend constexpr TDateTime operator+(TDateTime a, TDateTime b) { return TDateTime(a.FDays + b.FDays); }
    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;

private:
    double FDays = 0;
};

// Both raise EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);

// The current local date and time, or what the clock set for a test answers.
TDateTime Now();
// An empty function puts the system clock back.
void SetNowForTesting(std::function<TDateTime()> clock);

// The class library's format settings: its own format strings (see FormatDateTime), the
// characters that '/' and ':' stand for, and the names. Day names start with Sunday.
struct TFormatSettings {
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
};

// The locale's short and long date and time formats, turned into the class library's.
TFormatSettings GetLocaleFormatSettings(const QLocale& locale);

// Turns a Qt date or time format into the class library's. Unquoted occurrences of
// dateSeparator become '/', of timeSeparator ':' (a null QChar maps nothing). Qt's time zone
// ('t') has no counterpart and goes, with brackets around it and the blanks or comma that join
// it; milliseconds ('z') go too.
QString ConvertQtDateTimeFormat(const QString& qtFormat, QChar dateSeparator, QChar timeSeparator);

// The process-wide settings, first read from the system locale.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

// Specifiers (letters in any case): c, d, dd, ddd, dddd, ddddd, dddddd, m, mm, mmm, mmmm
// (minutes right after an hour), yy, yyyy, h, hh, n, nn, s, ss, t, tt, am/pm, a/p, ampm,
// '/', ':', and text in '...' or "..." copied as it is. Everything else is copied. "c" is the
// short date, then a blank and the long time unless the time is 00:00:00; an empty format
// means "c". Raises EConvertError for a value outside the years 1 to 9999.
QString FormatDateTime(const QString& format, TDateTime dateTime, const TFormatSettings& settings);
QString FormatDateTime(const QString& format, TDateTime dateTime);
QString DateTimeToStr(TDateTime dateTime, const TFormatSettings& settings);
QString DateTimeToStr(TDateTime dateTime);

// Upper-case hexadecimal digits, at least `digits` of them. A negative value shows as the two's
// complement of its own width, as the class library's Integer and Int64 versions do.
QString IntToHexBits(quint64 bits, int digits);
template <std::integral T> QString IntToHex(T value, int digits) {
    return IntToHexBits(static_cast<std::make_unsigned_t<T>>(value), digits);
}

// The part of a path after its last directory separator (on Windows also after a drive's ':').
QString ExtractFileName(const QString& fileName);
