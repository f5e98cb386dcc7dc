/*
 * Finds the peaks of a sampled curve and measures them. maxima() keeps each local maximum that
 * reaches a prominence fraction of the curve's highest value and also rises that far above the
 * higher of the lowest points on its two sides. find() splits the curve at the lowest bin between
 * neighbouring tops and refines each top with a parabola through three bins. It then sums each
 * peak's area and takes its width at half height, with crossing() interpolating where the curve
 * falls below that level.
 */
#include "PeakFinder.h"

#include <algorithm>
#include <cmath>

std::vector<std::size_t> PeakFinder::maxima(const std::vector<double> &y, double prominence)
{
    std::vector<std::size_t> tops;
    if (y.size() < 3)
        return tops;
    const double highest = *std::max_element(y.begin(), y.end());
    // Also returns nothing when the maximum is NaN or no value is positive, since the threshold is
    // a fraction of it.
    if (!(highest > 0.0))
        return tops;
    const double least = prominence * highest;
    for (std::size_t i = 1; i + 1 < y.size(); ++i) {
        // A flat top counts once, at its left edge: it must rise strictly from the left but may
        // equal its right neighbour. Example: y = {0, 4, 1, 3, 0} with prominence 0.5 gives least
        // 2; bin 3 has left valley 1 (the walk stops at the 4) and right valley 0, so it stands 3
        // - 1 = 2 high and is kept.
        if (!(y[i] > y[i - 1] && y[i] >= y[i + 1]) || y[i] < least)
            continue;
        // The lowest point on each side before the curve rises above this top again.
        double left = y[i];
        for (std::size_t j = i; j-- > 0 && y[j] <= y[i];)
            left = std::min(left, y[j]);
        double right = y[i];
        for (std::size_t j = i + 1; j < y.size() && y[j] <= y[i]; ++j)
            right = std::min(right, y[j]);
        if (y[i] - std::max(left, right) >= least)
            tops.push_back(i);
    }
    return tops;
}

double PeakFinder::crossing(const DensityCurve &curve, std::size_t top, std::size_t bound,
                            double level)
{
    const auto &y = curve.y;
    const auto &x = curve.x;
    std::size_t i = top;
    // Walks from the top toward bound and interpolates linearly between the last bin at or above
    // level and the first below it: 6 then 2 at level 5 lands a quarter of the way. When the curve
    // never drops below, bound's x is returned.
    while (i != bound) {
        const std::size_t next = bound < top ? i - 1 : i + 1;
        if (y[next] < level) {
            const double fraction = (y[i] - level) / (y[i] - y[next]);
            return x[i] + fraction * (x[next] - x[i]);
        }
        i = next;
    }
    return x[bound];
}

std::vector<CurvePeak> PeakFinder::find(const DensityCurve &curve, double prominence)
{
    std::vector<CurvePeak> peaks;
    if (curve.x.size() != curve.y.size())
        return peaks;
    const auto &y = curve.y;
    const std::vector<std::size_t> tops = maxima(y, prominence);
    std::size_t left = 0;
    for (std::size_t k = 0; k < tops.size(); ++k) {
        const std::size_t top = tops[k];
        std::size_t right = y.size() - 1;
        if (k + 1 < tops.size())
            right = std::size_t(std::min_element(y.begin() + std::ptrdiff_t(top),
                                                 y.begin() + std::ptrdiff_t(tops[k + 1]) + 1) -
                                y.begin());
        const double below = y[top - 1];
        const double above = y[top + 1];
        const double curvature = below - 2.0 * y[top] + above;
        // Vertex of the parabola, in bins from the top; only a downward-opening fit is used.
        // Example: 2, 4, 3 gives curvature -3, offset 1/6 toward the higher neighbour and height 4
        // + 1/24.
        const double offset = curvature < 0.0 ? 0.5 * (below - above) / curvature : 0.0;
        CurvePeak peak;
        peak.centre = curve.x[top] + offset * curve.binWidth;
        peak.height = y[top] - 0.25 * (below - above) * offset;
        double sum = 0.0;
        for (std::size_t i = left; i <= right; ++i)
            sum += (i == right && k + 1 < tops.size()) ? 0.5 * y[i] : y[i];
        if (left > 0)
            sum -= 0.5 * y[left];
        peak.area = sum * curve.binWidth;
        peak.width = crossing(curve, top, right, 0.5 * peak.height) -
                     crossing(curve, top, left, 0.5 * peak.height);
        peaks.push_back(peak);
        left = right;
    }
    return peaks;
}
