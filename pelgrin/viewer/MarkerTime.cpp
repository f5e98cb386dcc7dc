/*
 * Converts marker times between typed text and seconds on the recording's clock. parse tries three
 * forms in order: plain seconds (taken as an offset from the start), a day count followed by a
 * time of day, and a bare time of day placed on the first day that does not lie before the start.
 * parseSpan accepts plain seconds or a clock form and needs no start. format and formatSpan both
 * round to whole milliseconds and build the text in clockText: format keeps hours within a day and
 * puts the day count in front, while formatSpan lets hours run past 24. Each helper compiles its
 * regular expression once, as a function-local static.
 */
#include "MarkerTime.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400.0;

// "h:mm:ss" or "m:ss" with an optional fraction; seconds, or nothing.
std::optional<double> clockSeconds(const QString &text, bool needHours)
{
    // Hours may have up to six digits, minutes and seconds must be 00–59, and only the seconds may
    // carry a fraction. For example, "9:05:07.25" gives 9*3600 + 5*60 + 7.25 = 32707.25.
    static const QRegularExpression withHours(
        QStringLiteral("^(\\d{1,6}):([0-5]\\d):([0-5]\\d(?:\\.\\d+)?)$"));
    static const QRegularExpression minutes(QStringLiteral("^(\\d{1,6}):([0-5]\\d(?:\\.\\d+)?)$"));
    if (const auto m = withHours.match(text); m.hasMatch())
        return m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 +
               m.captured(3).toDouble();
    // With needHours set, two-part text such as "5:30" is rejected instead of being read as
    // minutes. parse always passes true, and parseSpan passes false.
    if (needHours)
        return std::nullopt;
    // For example, "1:30.5" gives 1*60 + 30.5 = 90.5.
    if (const auto m = minutes.match(text); m.hasMatch())
        return m.captured(1).toDouble() * 60 + m.captured(2).toDouble();
    return std::nullopt;
}

std::optional<double> plainSeconds(const QString &text)
{
    // No sign and no exponent are accepted, so text such as "-5" or "1e3" fails here and falls
    // through to the clock forms.
    static const QRegularExpression number(QStringLiteral("^\\d+(?:\\.\\d+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

// Whole and thousandths of a second, the thousandths only where there are any.
QString clockText(long long millis, bool wrapDay)
{
    // The division truncates to whole seconds, and the remainder becomes the fraction. For
    // example, 90061500 ms gives whole = 90061; with wrapDay, 90061 % 86400 / 3600 = 1, so the
    // text is "1:01:01.5"; without wrapDay it is "25:01:01.5".
    const long long whole = millis / 1000;
    const long long hours = wrapDay ? whole % 86400 / 3600 : whole / 3600;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(hours)
                       .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(whole % 60, 2, 10, QLatin1Char('0'));
    // Both callers clamp at zero before rounding, so rest lies in 0–999. Trailing zeros are
    // chopped: 500 becomes "500" and then ".5", while 250 gives ".25".
    if (const long long rest = millis % 1000; rest != 0) {
        QString fraction = QStringLiteral("%1").arg(rest, 3, 10, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        text += QLatin1Char('.') + fraction;
    }
    return text;
}

} // namespace

namespace MarkerTime {

std::optional<double> parse(const QString &typed, double start)
{
    const QString text = typed.trimmed();
    // A plain number wins over every clock form and counts from the recording's first sample. With
    // start 32400, "3600" gives 36000.
    if (const auto seconds = plainSeconds(text))
        return start + *seconds;
    // The pattern takes an optional "+", one to four digits of day count, then 日後, "+" or "d",
    // then a time that must include hours. For example, "1+0:00:05" gives 86400 + 5 = 86405. The
    // day count is measured from the first day, not from the start.
    static const QRegularExpression dayed(
        QStringLiteral("^\\+?(\\d{1,4})\\s*(?:日後|\\+|d)\\s*(\\S+)$"));
    if (const auto m = dayed.match(text); m.hasMatch()) {
        const auto time = clockSeconds(m.captured(2), true);
        // A time of day of a full day or more, such as "24:00:00", is rejected.
        if (!time || *time >= SecondsPerDay)
            return std::nullopt;
        return m.captured(1).toDouble() * SecondsPerDay + *time;
    }
    const auto time = clockSeconds(text, true);
    if (!time || *time >= SecondsPerDay)
        return std::nullopt;
    // The first day on which this time of day does not lie before the start.
    const double day = std::ceil((start - *time) / SecondsPerDay);
    // Worked example with start 82800 (23:00) and "0:10:00": (82800 - 600) / 86400 ≈ 0.95, which
    // ceils to 1, giving 87000. With start 32400 and time 36000, the ratio is about -0.04, which
    // ceils to 0, giving 36000.
    return std::max(0.0, day) * SecondsPerDay + *time;
}

QString format(double seconds)
{
    // Negative seconds clamp to 0, and the value is rounded to the nearest millisecond. For
    // example, 1.0004 becomes 1000 ms, shown as "0:00:01".
    const long long millis = std::llround(std::max(0.0, seconds) * 1000.0);
    // The day count comes from the rounded milliseconds, so 86399.9996 becomes day 1 at 0:00:00.
    // The prefix appears only from day 1 on, through the translated "PhaseText" form.
    const long long days = millis / 86400000;
    const QString time = clockText(millis, true);
    return days > 0 ? QCoreApplication::translate("PhaseText", "%1日後 %2").arg(days).arg(time)
                    : time;
}

QString formatSpan(double seconds)
{
    // Same rounding and clamping as format, but hours are not wrapped and no day prefix is added.
    return clockText(std::llround(std::max(0.0, seconds) * 1000.0), false);
}

std::optional<double> parseSpan(const QString &typed)
{
    const QString text = typed.trimmed();
    // Plain seconds are returned as typed, with no start added.
    if (const auto seconds = plainSeconds(text))
        return seconds;
    return clockSeconds(text, false);
}

} // namespace MarkerTime
