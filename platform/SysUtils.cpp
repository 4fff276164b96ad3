#include "platform/SysUtils.h"

#include "platform/Classes.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;
// The class library's range: 0001-01-01 up to the end of 9999-12-31.
constexpr double MinDateTime = -693593.0;
constexpr double MaxDateTime = 2958466.0;

QDate DayZero() { return QDate(1899, 12, 30); }

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
QChar AsciiUpper(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c; }

struct TDecoded {
    QDate Date;
    int Hour = 0, Min = 0, Sec = 0;
};

// Rounds the whole value to milliseconds first, so 23:59:59.9999 is the next day's midnight.
// Before day zero the fraction still counts forward from midnight, as in the class library.
TDecoded Decode(TDateTime dateTime) {
    const double value = dateTime.Value();
    if (!(value >= MinDateTime && value < MaxDateTime))
        throw EConvertError(QStringLiteral("Invalid date/time value: %1").arg(value));
    const qint64 msecs = std::llround(value * MSecsPerDay);
    const qint64 time = std::llabs(msecs) % MSecsPerDay;
    TDecoded d;
    d.Date = DayZero().addDays(msecs / MSecsPerDay);
    d.Hour = int(time / 3600000);
    d.Min = int(time / 60000 % 60);
    d.Sec = int(time / 1000 % 60);
    return d;
}

std::function<TDateTime()>& TestClock() {
    static std::function<TDateTime()> clock;
    return clock;
}

TFormatSettings& CurrentSettings() {
    static TFormatSettings settings = GetLocaleFormatSettings(QLocale::system());
    return settings;
}

// -------------------------------------------------------------------------------------------
// The class library's formatter. Each format string (the given one, and the settings' formats it
// names) keeps its own state: the last letter seen, for "m after h means minutes", and whether
// an AM/PM marker has put its hours on the 12-hour clock.
class TDateTimeFormatter {
public:
    TDateTimeFormatter(TDateTime dateTime, const TFormatSettings& settings)
        : FTime(Decode(dateTime)), FSettings(settings) {}

    QString Format(const QString& format) {
        Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
        return FResult;
    }

private:
    // A settings format that names itself (or one naming another that names the first) stops
    // two levels down instead of recursing for ever.
    void Append(QStringView format, int level) {
        if (level >= 2) return;
        QChar lastToken = u' ';
        bool use12Hour = false;
        qsizetype i = 0;
        const qsizetype n = format.size();
        while (i < n) {
            const QChar starter = format[i++];
            QChar token = AsciiUpper(starter);
            if (IsAsciiLetter(token)) {
                if (token == u'M' && lastToken == u'H') token = u'N';
                lastToken = token;
            }
            auto count = [&] {
                int c = 1;
                for (; i < n && format[i] == starter; ++i)
                    ++c;
                return c;
            };
            switch (token.unicode()) {
            case 'Y': {
                if (count() <= 2)
                    AppendNumber(FTime.Date.year() % 100, 2);
                else
                    AppendNumber(FTime.Date.year(), 4);
                break;
            }
            case 'M': {
                const int c = count();
                const int month = FTime.Date.month();
                if (c <= 2)
                    AppendNumber(month, c);
                else
                    FResult +=
                        c == 3 ? FSettings.ShortMonthNames[month - 1] : FSettings.LongMonthNames[month - 1];
                break;
            }
            case 'D': AppendDay(count(), level); break;
            case 'H': {
                const int c = count();
                use12Hour = use12Hour || MarkerFollows(format.mid(i));
                int hour = FTime.Hour;
                if (use12Hour) hour = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
                AppendNumber(hour, std::min(c, 2));
                break;
            }
            case 'N': AppendNumber(FTime.Min, std::min(count(), 2)); break;
            case 'S': AppendNumber(FTime.Sec, std::min(count(), 2)); break;
            case 'T':
                Append(count() == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level + 1);
                break;
            case 'A': {
                const qsizetype used = AppendMarker(format.mid(i - 1));
                if (used > 0)
                    use12Hour = true;
                else
                    FResult += starter;
                i += std::max<qsizetype>(used - 1, 0);
                break;
            }
            case 'C':
                count();
                Append(FSettings.ShortDateFormat, level + 1);
                if (FTime.Hour != 0 || FTime.Min != 0 || FTime.Sec != 0) {
                    FResult += u' ';
                    Append(FSettings.LongTimeFormat, level + 1);
                }
                break;
            case '/':
                if (!FSettings.DateSeparator.isNull()) FResult += FSettings.DateSeparator;
                break;
            case ':':
                if (!FSettings.TimeSeparator.isNull()) FResult += FSettings.TimeSeparator;
                break;
            case '\'':
            case '"': {
                const qsizetype start = i;
                while (i < n && format[i] != starter)
                    ++i;
                FResult += format.mid(start, i - start);
                if (i < n) ++i;
                break;
            }
            default: FResult += starter; break;
            }
        }
    }

    void AppendDay(int count, int level) {
        const int weekday = FTime.Date.dayOfWeek() % 7; // Sunday first
        switch (count) {
        case 1:
        case 2: AppendNumber(FTime.Date.day(), count); break;
        case 3: FResult += FSettings.ShortDayNames[weekday]; break;
        case 4: FResult += FSettings.LongDayNames[weekday]; break;
        case 5: Append(FSettings.ShortDateFormat, level + 1); break;
        default: Append(FSettings.LongDateFormat, level + 1); break;
        }
    }

    static qsizetype MarkerLength(QStringView text) {
        for (QStringView marker : {u"am/pm", u"a/p", u"ampm"})
            if (text.startsWith(marker, Qt::CaseInsensitive)) return marker.size();
        return 0;
    }

    // An hour is on the 12-hour clock when the next 'a' outside quotes, before any other hour,
    // begins an AM/PM marker.
    static bool MarkerFollows(QStringView rest) {
        QChar quote;
        for (qsizetype j = 0; j < rest.size(); ++j) {
            const QChar c = rest[j];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'a' || c == u'A') {
                return MarkerLength(rest.mid(j)) > 0;
            } else if (c == u'h' || c == u'H') {
                return false;
            }
        }
        return false;
    }

    // am/pm and a/p copy their half as written; ampm writes the settings' strings.
    qsizetype AppendMarker(QStringView text) {
        const qsizetype length = MarkerLength(text);
        const bool pm = FTime.Hour >= 12;
        if (length == 5)
            FResult += text.mid(pm ? 3 : 0, 2);
        else if (length == 3)
            FResult += text.mid(pm ? 2 : 0, 1);
        else if (length == 4)
            FResult += pm ? FSettings.TimePMString : FSettings.TimeAMString;
        return length;
    }

    void AppendNumber(int value, int digits) {
        FResult += QString::number(value).rightJustified(digits, u'0');
    }

    TDecoded FTime;
    const TFormatSettings& FSettings;
    QString FResult;
};

// -------------------------------------------------------------------------------------------
// Qt's formats, read the way QLocale reads them.

struct TPiece {
    enum TKind { Field, Text, Zone };
    TKind Kind;
    QString Value;
};

// Reads a quoted run starting at the quote at i; "''" inside it stands for one quote.
QString ReadQtQuoted(QStringView format, qsizetype& i) {
    QString text;
    ++i;
    while (i < format.size()) {
        if (format[i] != u'\'') {
            text += format[i++];
        } else if (i + 1 < format.size() && format[i + 1] == u'\'') {
            text += u'\'';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    return text;
}

// The format with its quoted text left out, for looking at its letters and separators.
QString Unquoted(QStringView format) {
    QString result;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == u'\'')
            ReadQtQuoted(format, i);
        else
            result += format[i++];
    }
    return result;
}

std::vector<TPiece> ReadQtFormat(QStringView format, QChar dateSeparator, QChar timeSeparator) {
    std::vector<TPiece> pieces;
    auto add = [&](TPiece::TKind kind, const QString& value) {
        if (kind == TPiece::Text && !pieces.empty() && pieces.back().Kind == TPiece::Text)
            pieces.back().Value += value;
        else
            pieces.push_back({kind, value});
    };
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == u'\'') {
            if (i + 1 < format.size() && format[i + 1] == u'\'') {
                add(TPiece::Text, QStringLiteral("'"));
                i += 2;
            } else {
                add(TPiece::Text, ReadQtQuoted(format, i));
            }
            continue;
        }
        qsizetype repeat = 1;
        while (i + repeat < format.size() && format[i + repeat] == c)
            ++repeat;
        auto field = [&](qsizetype most, QChar letter) {
            repeat = std::min(repeat, most);
            add(TPiece::Field, QString(repeat, letter));
        };
        switch (c.unicode()) {
        case 'd': field(4, u'd'); break;
        case 'M': field(4, u'm'); break;
        case 'y':
            // Qt reads "yyy" as "yy" and a plain y, and a lone y as text.
            if (repeat >= 2)
                field(repeat >= 4 ? 4 : 2, u'y');
            else
                add(TPiece::Text, QStringLiteral("y"));
            break;
        case 'h':
        case 'H': field(2, u'h'); break;
        case 'm': field(2, u'n'); break;
        case 's': field(2, u's'); break;
        case 'a':
        case 'A':
            repeat = i + 1 < format.size() && (format[i + 1] == u'p' || format[i + 1] == u'P') ? 2 : 1;
            add(TPiece::Field, QStringLiteral("ampm"));
            break;
        case 'z': repeat = repeat >= 3 ? 3 : 1; break;
        case 't':
            repeat = 1;
            add(TPiece::Zone, {});
            break;
        default:
            repeat = 1;
            if (c == dateSeparator)
                add(TPiece::Field, QStringLiteral("/"));
            else if (c == timeSeparator)
                add(TPiece::Field, QStringLiteral(":"));
            else
                add(TPiece::Text, QString(c));
            break;
        }
        i += repeat;
    }
    return pieces;
}

bool IsJoiner(QChar c) { return c.isSpace() || c == u','; }

// Takes out each time zone with the brackets around it, if any, and what joins it to the rest:
// the blanks or comma before it, or else the blanks after it.
void DropZones(std::vector<TPiece>& pieces) {
    auto isText = [&](size_t j) {
        return j < pieces.size() && pieces[j].Kind == TPiece::Text && !pieces[j].Value.isEmpty();
    };
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].Kind != TPiece::Zone) continue;
        if (k > 0 && isText(k - 1) && isText(k + 1) &&
            pieces[k - 1].Value.back().category() == QChar::Punctuation_Open &&
            pieces[k + 1].Value.front().category() == QChar::Punctuation_Close) {
            pieces[k - 1].Value.chop(1);
            pieces[k + 1].Value.remove(0, 1);
        }
        if (k > 0 && isText(k - 1) && IsJoiner(pieces[k - 1].Value.back())) {
            QString& before = pieces[k - 1].Value;
            while (!before.isEmpty() && IsJoiner(before.back()))
                before.chop(1);
        } else if (isText(k + 1)) {
            QString& after = pieces[k + 1].Value;
            qsizetype blanks = 0;
            while (blanks < after.size() && after[blanks].isSpace())
                ++blanks;
            after.remove(0, blanks);
        }
    }
    std::erase_if(pieces, [](const TPiece& p) { return p.Kind == TPiece::Zone; });
}

bool IsSpecial(QChar c) { return IsAsciiLetter(c) || c == u'/' || c == u':' || c == u'\'' || c == u'"'; }

// A run of characters the class library would read as specifiers or quotes, quoted.
QString QuoteRun(const QString& run) {
    if (!run.contains(u'\'')) return u'\'' + run + u'\'';
    if (!run.contains(u'"')) return u'"' + run + u'"';
    QString result;
    const QStringList parts = run.split(u'\'');
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k > 0) result += QStringLiteral("\"'\"");
        if (!parts[k].isEmpty()) result += u'\'' + parts[k] + u'\'';
    }
    return result;
}

// Text for the class library: letters, separators and quotes go in quotes, the rest as it is.
QString QuoteText(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size();) {
        const bool special = IsSpecial(text[i]);
        qsizetype end = i;
        while (end < text.size() && IsSpecial(text[end]) == special)
            ++end;
        const QString run = text.mid(i, end - i);
        result += special ? QuoteRun(run) : run;
        i = end;
    }
    return result;
}

// The first separator of a Qt format: punctuation or a symbol outside quotes.
QChar FirstSeparator(QStringView format, QChar fallback) {
    for (QChar c : Unquoted(format))
        if (c.isPunct() || c.isSymbol()) return c;
    return fallback;
}

// Qt writes "AP"/"A" as the locale's text in upper case, "ap"/"a" in lower case, "Ap"/"aP" as it
// is; the class library's ampm writes the strings as they are, so they take that case here.
QString MarkerText(const QString& text, QStringView qtTimeFormat) {
    const QString letters = Unquoted(qtTimeFormat);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar c = letters[i];
        if (c != u'a' && c != u'A') continue;
        const QChar next = i + 1 < letters.size() ? letters[i + 1] : QChar();
        if (c == u'A' && next == u'p') return text;
        if (c == u'a' && next == u'P') return text;
        return c == u'A' ? text.toUpper() : text.toLower();
    }
    return text;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TDateTime EncodeDate(int year, int month, int day) {
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TDateTime(double(DayZero().daysTo(date)));
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return TDateTime(double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay);
}

TDateTime Now() {
    if (TestClock()) return TestClock()();
    const QDateTime now = QDateTime::currentDateTime();
    return TDateTime(double(DayZero().daysTo(now.date())) +
                     double(now.time().msecsSinceStartOfDay()) / MSecsPerDay);
}

void SetNowForTesting(std::function<TDateTime()> clock) { TestClock() = std::move(clock); }

TFormatSettings GetLocaleFormatSettings(const QLocale& locale) {
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longDate = locale.dateFormat(QLocale::LongFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);

    TFormatSettings s;
    s.DateSeparator = FirstSeparator(shortDate, u'/');
    s.TimeSeparator = FirstSeparator(longTime, FirstSeparator(shortTime, u':'));
    s.ShortDateFormat = ConvertQtDateTimeFormat(shortDate, s.DateSeparator, QChar());
    s.LongDateFormat = ConvertQtDateTimeFormat(longDate, s.DateSeparator, QChar());
    s.ShortTimeFormat = ConvertQtDateTimeFormat(shortTime, QChar(), s.TimeSeparator);
    s.LongTimeFormat = ConvertQtDateTimeFormat(longTime, QChar(), s.TimeSeparator);
    s.TimeAMString = MarkerText(locale.amText(), longTime + shortTime);
    s.TimePMString = MarkerText(locale.pmText(), longTime + shortTime);
    // Month names as they stand in a date: for Russian the genitive ("5 марта"), as Qt's own
    // long date shows them.
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[m - 1] = locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[m - 1] = locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        s.ShortDayNames[d % 7] = locale.dayName(d, QLocale::ShortFormat);
        s.LongDayNames[d % 7] = locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}

QString ConvertQtDateTimeFormat(const QString& qtFormat, QChar dateSeparator, QChar timeSeparator) {
    std::vector<TPiece> pieces = ReadQtFormat(qtFormat, dateSeparator, timeSeparator);
    DropZones(pieces);
    QString result;
    for (const TPiece& piece : pieces) {
        if (piece.Kind == TPiece::Text) {
            result += QuoteText(piece.Value);
            continue;
        }
        // "dddd" then "d" would read as "ddddd": an empty quote keeps them apart.
        if (!result.isEmpty() && IsAsciiLetter(result.back()) && result.back() == piece.Value.front())
            result += QStringLiteral("''");
        result += piece.Value;
    }
    return result;
}

const TFormatSettings& FormatSettings() { return CurrentSettings(); }
void SetFormatSettings(const TFormatSettings& settings) { CurrentSettings() = settings; }

QString FormatDateTime(const QString& format, TDateTime dateTime, const TFormatSettings& settings) {
    return TDateTimeFormatter(dateTime, settings).Format(format);
}

QString FormatDateTime(const QString& format, TDateTime dateTime) {
    return FormatDateTime(format, dateTime, FormatSettings());
}

QString DateTimeToStr(TDateTime dateTime, const TFormatSettings& settings) {
    return FormatDateTime(QStringLiteral("c"), dateTime, settings);
}

QString DateTimeToStr(TDateTime dateTime) { return DateTimeToStr(dateTime, FormatSettings()); }

QString IntToHexBits(quint64 bits, int digits) {
    return QString::number(bits, 16).toUpper().rightJustified(std::max(digits, 1), u'0');
}

QString ExtractFileName(const QString& fileName) {
#ifdef Q_OS_WIN
    // Qt hands paths over with '/', the system with '\'; a drive's ':' ends a directory too.
    const qsizetype last =
        std::max({fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u':')});
#else
    const qsizetype last = fileName.lastIndexOf(u'/');
#endif
    return fileName.mid(last + 1);
}
