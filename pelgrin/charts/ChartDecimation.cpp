#include "ChartDecimation.h"

#include <algorithm>
#include <stdexcept>

namespace {

struct Range
{
    std::size_t begin;
    std::size_t end;
};

Range inRange(const std::vector<double> &times, const std::vector<double> &values, double from,
              double to)
{
    if (times.size() != values.size())
        throw std::invalid_argument("ChartDecimation: times and values differ in length");
    const auto begin = std::lower_bound(times.begin(), times.end(), from);
    const auto end = std::upper_bound(begin, times.end(), to);
    return {std::size_t(begin - times.begin()), std::size_t(end - times.begin())};
}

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
    const std::size_t first = range.begin > 0 ? range.begin - 1 : range.begin;
    const std::size_t last = range.end < times.size() ? range.end + 1 : range.end;
    std::vector<Point> points;
    if (range.end - range.begin <= 4 * std::size_t(std::max(columns, 1)) || !(to > from)) {
        points.reserve(last - first);
        for (std::size_t i = first; i < last; ++i)
            points.push_back({times[i], values[i]});
        return points;
    }
    if (summary != nullptr && !summary->describes(values))
        summary = nullptr;

    points.reserve(4 * std::size_t(columns) + 2);
    if (first < range.begin)
        points.push_back({times[first], values[first]});
    const double perSecond = columns / (to - from);
    const auto columnOf = [&](double t) {
        return std::min(columns - 1, int((t - from) * perSecond));
    };
    std::size_t i = range.begin;
    while (i < range.end) {
        // The column's end by bisection, so no sample is looked at twice.
        const int column = columnOf(times[i]);
        const std::size_t end =
            std::size_t(std::partition_point(times.begin() + std::ptrdiff_t(i) + 1,
                                             times.begin() + std::ptrdiff_t(range.end),
                                             [&](double t) { return columnOf(t) == column; }) -
                        times.begin());
        const ChartSummary::Extremes extremes =
            summary != nullptr ? summary->extremes(values, i, end) : scanExtremes(values, i, end);
        std::size_t kept[4] = {i, extremes.lowest, extremes.highest, end - 1};
        std::sort(std::begin(kept), std::end(kept));
        for (std::size_t k = 0; k < 4; ++k)
            if (k == 0 || kept[k] != kept[k - 1])
                points.push_back({times[kept[k]], values[kept[k]]});
        i = end;
    }
    if (range.end < last)
        points.push_back({times[range.end], values[range.end]});
    return points;
}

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
