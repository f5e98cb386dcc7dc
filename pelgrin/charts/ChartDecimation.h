#pragma once

#include <cstddef>
#include <vector>

// Thinning a long series for drawing: within the shown time range, each pixel column keeps
// only its smallest and largest value, in the order they occurred. A line through these
// points covers exactly the pixels the line through every sample covers, at any zoom, and
// never has more than two points per column.
namespace ChartDecimation {

struct Point
{
    double x;
    double y;
    bool operator==(const Point &) const = default;
};

struct Statistics
{
    std::size_t count = 0;
    double min = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

// `times` ascending, `values` of the same length (std::invalid_argument otherwise). The
// samples with from <= time <= to, thinned to `columns` columns, plus the sample just
// outside each end so the line runs to the edges of the view. A range that holds no more
// than two points per column is returned whole.
std::vector<Point> minMaxPerColumn(const std::vector<double> &times,
                                   const std::vector<double> &values, double from, double to,
                                   int columns);

// Of the samples with from <= time <= to; count 0 when there are none.
Statistics statistics(const std::vector<double> &times, const std::vector<double> &values,
                      double from, double to);

} // namespace ChartDecimation
