/*
 * Formats phases and times for display. name() gives translated words and key() gives fixed
 * machine keys. The four time functions turn their input into whole seconds, or whole days plus a
 * remainder, and format them through duration().
 */
#include "PhaseText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr long long kWholeSecondsPerDay = 86400;

} // namespace

namespace PhaseText {

QString name(PhaseState state)
{
    // Rest, and any value outside the listed cases, falls through to the rest name after the
    // switch.
    switch (state) {
    case PhaseState::Charge:
        return QCoreApplication::translate("PhaseText", "充電");
    case PhaseState::Discharge:
        return QCoreApplication::translate("PhaseText", "放電");
    case PhaseState::Gap:
        return QCoreApplication::translate("PhaseText", "記録の中断");
    case PhaseState::Rest:
        break;
    }
    return QCoreApplication::translate("PhaseText", "休止");
}

QString key(PhaseState state)
{
    // Gap shares the machine key "rest" with Rest, while name() gives it its own words.
    switch (state) {
    case PhaseState::Charge:
        return QStringLiteral("charge");
    case PhaseState::Discharge:
        return QStringLiteral("discharge");
    case PhaseState::Rest:
    case PhaseState::Gap:
        break;
    }
    return QStringLiteral("rest");
}

QString duration(double seconds)
{
    // Non-finite, zero or negative input gives 0; otherwise the value rounds to the nearest
    // second: 3725.6 becomes 3726, shown as 1:02:06.
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? std::llround(seconds) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString durationWithDays(double seconds)
{
    const long long whole = std::isfinite(seconds) && seconds > 0.0 ? std::llround(seconds) : 0;
    // Example: 183845 s is 2 days (172800 s) plus 11045 s, so the output shows 2 days and 3:04:05.
    const long long days = whole / kWholeSecondsPerDay;
    const QString time = duration(double(whole % kWholeSecondsPerDay));
    return days > 0 ? QCoreApplication::translate("PhaseText", "%1日 %2").arg(days).arg(time)
                    : time;
}

QString timeOfDay(double seconds)
{
    // fmod keeps the sign, so a negative time gets a day added: -5 gives 86395, shown as 23:59:55.
    // Non-finite input gives 0:00:00.
    const double ofDay = std::isfinite(seconds) ? std::fmod(seconds, kSecondsPerDay) : 0.0;
    return duration(ofDay < 0.0 ? ofDay + kSecondsPerDay : ofDay);
}

QString timeOfDayWithDays(double seconds)
{
    // Whole seconds down, as the log's stamps are.
    const long long whole =
        std::isfinite(seconds) && seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
    // Because the seconds are floored rather than rounded, 86404.9 gives day 1 and 0:00:04.
    const long long days = whole / kWholeSecondsPerDay;
    const QString time = duration(double(whole % kWholeSecondsPerDay));
    return days > 0 ? QCoreApplication::translate("PhaseText", "%1日後 %2").arg(days).arg(time)
                    : time;
}

} // namespace PhaseText
