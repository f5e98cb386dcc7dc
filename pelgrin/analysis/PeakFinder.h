#pragma once

#include "CurvePeak.h"
#include "DensityCurve.h"

#include <cstddef>
#include <vector>

// The peaks of a smoothed derivative curve: local maxima that stand out from the valleys on
// both sides by a fraction of the curve's highest value. The centre and height are those of
// the parabola through the top bin and its neighbours, so the centre does not snap to the
// grid: a peak stays put when the bins change width.
class PeakFinder
{
public:
    // Ascending by centre.
    static std::vector<CurvePeak> find(const DensityCurve &curve, double prominence);

private:
    static std::vector<std::size_t> maxima(const std::vector<double> &y, double prominence);
    static double crossing(const DensityCurve &curve, std::size_t top, std::size_t bound,
                           double level);
};
