#pragma once

#include <functional>
#include <string>
#include <vector>

// Round clock ticks for a time axis: whole multiples of 1, 2, 5, 10, 15 or 30 seconds,
// 1, 2, 5, 10, 15 or 30 minutes, 1, 2, 3, 6 or 12 hours, or days, as many as fit the axis
// without one label touching the next, labelled with only the digits the step needs ("9:05"
// for minutes, "9:05:30" for seconds). Times are seconds since midnight of the first day and
// run on past 86400; where the view spans midnight or lies on a later day, the first tick and
// the first of each new day carry their day. Plain arithmetic, no widgets: the caller measures.
class TimeTicks
{
public:
    struct Tick
    {
        double seconds = 0.0;
        int day = 0;      // 0 on the first day
        std::string time; // "9:05", "9:05:30", "9:05:30.5"
        bool showDay = false;
        bool operator==(const Tick &) const = default;
    };
    // The width in pixels of a tick's label as the axis will draw it.
    using Measure = std::function<double(const Tick &)>;

    // The ticks of the smallest round step whose labels fit an axis `length` pixels long
    // showing [from, to]; fewer ticks rather than labels that touch, and none when not even
    // one fits.
    static std::vector<Tick> fit(double from, double to, double length, const Measure &width);
    // The ticks of one step within [from, to].
    static std::vector<Tick> ticks(double from, double to, double step);
    // The round steps, ascending, seconds.
    static const std::vector<double> &steps();
    // The clock time of `seconds` (within its day) with the digits `step` needs.
    static std::string timeText(double seconds, double step);
};
