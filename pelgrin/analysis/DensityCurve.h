#pragma once

#include <vector>

// A derivative curve on an even grid: dQ/dV (mAh/V) against voltage, or dV/dQ (mV/mAh)
// against capacity. `x` holds the centres of the grid's bins, ascending.
struct DensityCurve
{
    std::vector<double> x;
    std::vector<double> y;
    double binWidth = 0.0;

    bool empty() const { return x.empty(); }
    // The integral over the whole curve (for dQ/dV: the charge, mAh).
    double area() const
    {
        double sum = 0.0;
        for (const double value : y)
            sum += value;
        return sum * binWidth;
    }
};
