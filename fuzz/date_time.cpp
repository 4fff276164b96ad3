// Date and time formatting with any format, any moment and any separators: a text or the
// conversion error for a year outside 1 to 9999, nothing else; a moment inside those years is
// always formatted, and a quoted text comes out as it went in.
#include "fuzz/FuzzSupport.h"
#include "platform/Classes.h"
#include "platform/SysUtils.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLocale>

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartQt(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static const TFormatSettings locales[] = {
        GetLocaleFormatSettings(QLocale::c()),
        GetLocaleFormatSettings(QLocale(QLocale::Russian, QLocale::Russia)),
        GetLocaleFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates))};
    FuzzedDataProvider in(Data, Size);
    TFormatSettings settings = locales[in.ConsumeIntegralInRange(0, 2)];
    if (in.ConsumeBool()) {
        settings.DateSeparator = QChar(in.ConsumeIntegral<char16_t>());
        settings.TimeSeparator = QChar(in.ConsumeIntegral<char16_t>());
    }
    if (in.ConsumeBool()) settings.ShortDateFormat = QString::fromUtf8(in.ConsumeRandomLengthString(40));
    if (in.ConsumeBool()) settings.LongTimeFormat = QString::fromUtf8(in.ConsumeRandomLengthString(40));
    // Days from 1899-12-30: the years 1 to 9999 lie between about -693594 and 2958466.
    double days = in.ConsumeBool() ? in.ConsumeFloatingPointInRange(-700000.0, 3000000.0)
                                   : in.ConsumeFloatingPoint<double>();
    if (!std::isfinite(days)) days = 0;
    const QString format = QString::fromUtf8(in.ConsumeRemainingBytesAsString());
    const bool inRange = days >= -693593.0 && days < 2958466.0;
    try {
        const QString text = FormatDateTime(format, TDateTime(days), settings);
        (void)DateTimeToStr(TDateTime(days), settings);
        if (!format.contains(u'\'') && !format.contains(u'"')) {
            const QString quoted = QStringLiteral("'") + format + QStringLiteral("'");
            Fuzz::Check(FormatDateTime(quoted, TDateTime(days), settings) == format, "a quoted text",
                        format.toUtf8());
        }
        (void)text;
    } catch (const EConvertError&) {
        Fuzz::Check(!inRange, "a moment inside the years 1 to 9999 refused",
                    QByteArray::number(days, 'g', 17));
    }
    return 0;
}
