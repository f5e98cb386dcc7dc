/*
 * Thins a series for drawing and reduces it to count, extremes and mean over a time window. Both
 * entry points first find the window's sample indices by binary search on the ascending times.
 * columnPoints then walks the window column by column, finds each column's end with a guess,
 * galloping and bisection, and keeps at most four samples per column. Extremes and sums come from
 * a ChartSummary when one of the series' length is given, otherwise from a direct scan.
 */
#include "ChartDecimation.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Half-open index range [begin, end) of the samples whose times lie inside a time window.
struct Range
{
    std::size_t begin;
    std::size_t end;
};

// lower_bound gives the first time >= from, and upper_bound, searching only from there, gives the
// first time > to, so both ends are inclusive in time. Example: times {0, 1, 2, 3}, from 1, to 2
// gives [1, 3). With from > to, upper_bound returns begin, so the range is empty.
Range inRange(const std::vector<double> &times, const std::vector<double> &values, double from,
              double to)
{
    if (times.size() != values.size())
        throw std::invalid_argument("ChartDecimation: times and values differ in length");
    const auto begin = std::lower_bound(times.begin(), times.end(), from);
    const auto end = std::upper_bound(begin, times.end(), to);
    return {std::size_t(begin - times.begin()), std::size_t(end - times.begin())};
}

// Linear fallback when no summary is usable; strict comparisons keep the first of equal values.
// Needs begin < end, since it starts from values[begin].
ChartSummary::Extremes scanExtremes(const std::vector<double> &values, std::size_t begin,
                                    std::size_t end)
{
    ChartSummary::Extremes found{begin, begin};
    for (std::size_t k = begin + 1; k < end; ++k) {
        if (values[k] < values[found.lowest])
            found.lowest = k;
        if (values[k] > values[found.highest])
            found.highest = k;
    }
    return found;
}

} // namespace

namespace ChartDecimation {

std::vector<Point> columnPoints(const std::vector<double> &times, const std::vector<double> &values,
                                double from, double to, int columns, const ChartSummary *summary)
{
    const Range range = inRange(times, values, from, to);
    // One sample beyond each end of the window, where one exists, so the line runs to the edges of
    // the view.
    const std::size_t first = range.begin > 0 ? range.begin - 1 : range.begin;
    const std::size_t last = range.end < times.size() ? range.end + 1 : range.end;
    std::vector<Point> points;
    // A window with few samples, or one without width, is returned whole with its two neighbours.
    // This branch also handles an empty window.
    if (range.end - range.begin <= 4 * std::size_t(std::max(columns, 1)) || !(to > from)) {
        points.reserve(last - first);
        for (std::size_t i = first; i < last; ++i)
            points.push_back({times[i], values[i]});
        return points;
    }
    // A summary made from a series of another length would point at the wrong samples, so it is
    // dropped and each column is scanned directly.
    if (summary != nullptr && !summary->describes(values))
        summary = nullptr;

    points.reserve(4 * std::size_t(columns) + 2);
    if (first < range.begin)
        points.push_back({times[first], values[first]});
    // A column is (t - from) * columns / (to - from), clamped so a sample at exactly `to` lands in
    // the last column. Example: from 0, to 10, 5 columns: t 3.9 gives column 1, and t 10 gives 5,
    // clamped to 4.
    const double perSecond = columns / (to - from);
    // Mean samples per column, at least 1, used as the first guess of a column's width. Example:
    // 1000 samples over 100 columns gives 10.
    const std::size_t perColumn =
        std::max<std::size_t>(1, (range.end - range.begin) / std::size_t(columns));
    const auto columnOf = [&](double t) {
        return std::min(columns - 1, int((t - from) * perSecond));
    };
    std::size_t i = range.begin;
    while (i < range.end) {
        // The column's end: first a guess from the mean samples per column, then galloping
        // from the guess and bisection. No sample is looked at twice, and on a long
        // recording the search stays near the column instead of leaping across the times
        // (each leap a cache miss).
        const int column = columnOf(times[i]);
        const auto inColumn = [&](double t) { return columnOf(t) == column; };
        const std::size_t guess = std::min(range.end, i + perColumn);
        std::size_t low = i + 1;  // [i, low) lie in the column
        std::size_t high = guess; // times[high] does not, or high is the end
        // Guess still inside the column: gallop forward with doubling steps until a sample leaves
        // it or the range ends, so the column's end lies in (inside, inside + step].
        if (guess < range.end && inColumn(times[guess])) {
            std::size_t inside = guess;
            std::size_t step = 1;
            while (inside + step < range.end && inColumn(times[inside + step])) {
                inside += step;
                step *= 2;
            }
            low = inside + 1;
            high = std::min(range.end, inside + step);
        } else {
            std::size_t step = 1;
            while (high - i > step && !inColumn(times[high - step])) {
                high -= step;
                step *= 2;
            }
            low = high - i > step ? high - step + 1 : i + 1;
        }
        // Times ascend, so columnOf never decreases and inColumn is true then false over [low,
        // high). partition_point bisects to the first sample of a later column.
        const std::size_t end =
            std::size_t(std::partition_point(times.begin() + std::ptrdiff_t(low),
                                             times.begin() + std::ptrdiff_t(high), inColumn) -
                        times.begin());
        const ChartSummary::Extremes extremes =
            summary != nullptr ? summary->extremes(values, i, end) : scanExtremes(values, i, end);
        // First, lowest, highest and last sample, sorted by index so they are drawn in time order.
        // A sample holding two of these roles is pushed once, so a one-sample column gives one
        // point.
        std::size_t kept[4] = {i, extremes.lowest, extremes.highest, end - 1};
        std::sort(std::begin(kept), std::end(kept));
        for (std::size_t k = 0; k < 4; ++k)
            if (k == 0 || kept[k] != kept[k - 1])
                points.push_back({times[kept[k]], values[kept[k]]});
        // The next column starts at the first sample this one did not take, so columns without
        // samples are skipped.
        i = end;
    }
    if (range.end < last)
        points.push_back({times[range.end], values[range.end]});
    return points;
}

// An empty window returns the zeroed Statistics with count 0. With a matching summary, the
// extremes and the sum come from its blocks; otherwise one pass gathers min, max and sum. Example:
// values {2, 5, 3} give min 2, max 5, mean 10/3.
Statistics statistics(const std::vector<double> &times, const std::vector<double> &values,
                      double from, double to, const ChartSummary *summary)
{
    const Range range = inRange(times, values, from, to);
    Statistics s;
    if (range.begin == range.end)
        return s;
    s.count = range.end - range.begin;
    if (summary != nullptr && summary->describes(values)) {
        const auto extremes = summary->extremes(values, range.begin, range.end);
        s.min = values[extremes.lowest];
        s.max = values[extremes.highest];
        s.mean = summary->sum(values, range.begin, range.end) / double(s.count);
        return s;
    }
    s.min = s.max = values[range.begin];
    double sum = 0.0;
    for (std::size_t i = range.begin; i < range.end; ++i) {
        s.min = std::min(s.min, values[i]);
        s.max = std::max(s.max, values[i]);
        sum += values[i];
    }
    s.mean = sum / double(s.count);
    return s;
}

} // namespace ChartDecimation
