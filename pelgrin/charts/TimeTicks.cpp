/*
 * Chooses round clock ticks for a span of seconds. fit() walks the ascending steps() and, for each
 * step that is not too fine, has ticks() lay out the whole multiples of it inside [from, to], then
 * asks the caller's Measure for each label's width. The first step whose widest label, plus half
 * again for a gap, fits between two ticks wins. ticks() names each tick with timeText() and
 * dayOf(), which share the midnight arithmetic.
 */
#include "TimeTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double SecondsPerDay = 86400.0;
// Room between two labels, as a share of the wider one: labels must not read as one.
constexpr double LabelGap = 0.5;
// Far more ticks than any screen holds: no step that would give them is tried.
constexpr double MostTicksTried = 400.0;
// Allowance for times that are a tick save for rounding.
constexpr double OnTick = 1e-9;

int dayOf(double seconds)
{
    // The allowance of 1e-9 days, under 0.0001 s, puts a time just below a midnight on the next
    // day.
    return int(std::floor(seconds / SecondsPerDay + OnTick));
}

} // namespace

const std::vector<double> &TimeTicks::steps()
{
    static const std::vector<double> all{
        0.1, 0.2,  0.5,  1,    2,     5,     10,    15,    30,     60,     120,     300,    600,
        900, 1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 604800, 1209600, 2419200};
    return all;
}

std::string TimeTicks::timeText(double seconds, double step)
{
    const int decimals = step < 1.0 ? 1 : 0;
    const double scale = decimals == 1 ? 10.0 : 1.0;
    // Example: 32730.5 at step 0.5 gives 327305 tenths, which is 9 h, 5 min, 30 s and 5 tenths:
    // "9:05:30.5".
    const long long units = std::llround((seconds - dayOf(seconds) * SecondsPerDay) * scale);
    const long long whole = units / (long long)scale;
    // The % 24 shows a time that rounds up to its day's end as 0:00.
    const int hours = int(whole / 3600 % 24);
    const int minutes = int(whole / 60 % 60);
    const int secs = int(whole % 60);
    char text[32];
    if (step >= 60.0)
        std::snprintf(text, sizeof text, "%d:%02d", hours, minutes);
    else if (decimals == 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d.%d", hours, minutes, secs,
                      int(units % (long long)scale));
    return text;
}

std::vector<TimeTicks::Tick> TimeTicks::ticks(double from, double to, double step)
{
    std::vector<Tick> result;
    if (!(step > 0.0) || !(to >= from) || !std::isfinite(from) || !std::isfinite(to))
        return result;
    // Example: from 100 to 400 at step 60 gives multiples 2 to 6, so ticks fall at 120 to 360. The
    // allowance keeps an end that misses a tick only by rounding.
    const double first = std::ceil(from / step - OnTick);
    const double last = std::floor(to / step + OnTick);
    const bool manyDays = dayOf(from) != dayOf(to) || dayOf(from) != 0;
    for (double k = first; k <= last; ++k) {
        Tick tick;
        // Steps below a second are tenths: counted in tenths they stay exact.
        tick.seconds = step < 1.0 ? k * std::round(step * 10.0) / 10.0 : k * step;
        tick.day = dayOf(tick.seconds);
        tick.time = timeText(tick.seconds, step);
        tick.showDay = manyDays && (result.empty() || result.back().day != tick.day);
        result.push_back(std::move(tick));
    }
    return result;
}

std::vector<TimeTicks::Tick> TimeTicks::fit(double from, double to, double length,
                                            const Measure &width)
{
    if (!(to > from) || !(length > 0.0) || !std::isfinite(to - from))
        return {};
    const double span = to - from;
    for (double step : steps()) {
        // Pitch example: 3600 s on 600 px at step 300 puts ticks 50 px apart, which leaves room
        // for labels up to 33 px wide.
        if (span / step > MostTicksTried)
            continue;
        std::vector<Tick> candidate = ticks(from, to, step);
        const double pitch = step / span * length;
        double widest = 0.0;
        for (const Tick &tick : candidate)
            widest = std::max(widest, width(tick));
        if (candidate.size() <= 1 || widest * (1.0 + LabelGap) <= pitch) {
            if (!candidate.empty() && widest > length)
                return {};
            return candidate;
        }
    }
    return {};
}
