#pragma once

#include "ChartSummary.h"

#include <cstddef>
#include <vector>

// Thinning a long series for drawing: within the shown time range, each pixel column keeps
// its first and last sample and its smallest and largest value, in the order they occurred.
// A line through these points covers exactly the pixels the line through every sample
// covers, at any zoom: within a column it spans the same values, and it leaves each column
// from the same sample and enters the next at the same one. Never more than four points per
// column.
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
// than four points per column is returned whole. With a `summary` of `values`, a column
// costs a few dozen steps whatever its number of samples.
std::vector<Point> columnPoints(const std::vector<double> &times, const std::vector<double> &values,
                                double from, double to, int columns,
                                const ChartSummary *summary = nullptr);

// Of the samples with from <= time <= to; count 0 when there are none.
Statistics statistics(const std::vector<double> &times, const std::vector<double> &values,
                      double from, double to, const ChartSummary *summary = nullptr);

} // namespace ChartDecimation
