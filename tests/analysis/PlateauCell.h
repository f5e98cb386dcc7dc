#pragma once

#include "RecordingBuilder.h"

#include <cmath>
#include <vector>

// A synthetic cell whose dQ/dV is known: a flat share of its capacity spread evenly between
// 3.0 and 4.0 V, and two plateaus, Gaussian in dQ/dV, at chosen voltages. No resistance, so
// charge and discharge pass the plateaus at the same voltages.
struct PlateauCell
{
    double capacityMah = 500.0;
    double currentMa = 500.0;
    double low = 3.0;
    double high = 4.0;
    std::vector<double> plateaus{3.40, 3.70};
    std::vector<double> shares{0.4, 0.3}; // of the capacity; the rest is spread evenly
    double width = 0.010;                 // sigma of each plateau, V
    double step = 0.0;                    // the reading's step; 0: none

    // The charge held up to voltage v, as a fraction of the capacity.
    double fraction(double v) const
    {
        double even = 1.0;
        double sum = 0.0;
        for (std::size_t i = 0; i < plateaus.size(); ++i) {
            const auto cdf = [&](double x) {
                return 0.5 * std::erfc(-(x - plateaus[i]) / (width * std::sqrt(2.0)));
            };
            sum += shares[i] * (cdf(v) - cdf(low)) / (cdf(high) - cdf(low));
            even -= shares[i];
        }
        return sum + even * (v - low) / (high - low);
    }
    // The open-circuit voltage at a fraction of the capacity, by bisection.
    double voltage(double held) const
    {
        double a = low;
        double b = high;
        for (int i = 0; i < 60; ++i) {
            const double m = 0.5 * (a + b);
            (fraction(m) < held ? a : b) = m;
        }
        const double v = 0.5 * (a + b);
        return step > 0.0 ? std::round(v / step) * step : v;
    }
};
