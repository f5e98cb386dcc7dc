#pragma once

#include <vector>

// Smoothing with a Gaussian on an even grid. The kernel is normalised, so what the values
// add up to is kept: the area under a smoothed dQ/dV is still the charge.
class GaussianSmoothing
{
public:
    static constexpr double FwhmPerSigma = 2.354820045;
    // The kernel reaches this many sigmas either side.
    static constexpr double Reach = 4.0;

    // `fwhmBins`: full width at half maximum in bins; no smoothing below a third of a bin.
    explicit GaussianSmoothing(double fwhmBins);

    // Bins a value spreads into on either side; pad the grid by this to keep it all.
    int reach() const { return int(m_kernel.size() / 2); }

    // Convolves `values`; whatever would spread beyond the ends is lost, so pad first.
    std::vector<double> apply(const std::vector<double> &values) const;
    // Weighted: each value counts with its weight (0: no value there), and every result is
    // the weighted mean around it; bins of weight 0 stay 0.
    std::vector<double> applyWeighted(const std::vector<double> &values,
                                      const std::vector<double> &weights) const;

private:
    std::vector<double> m_kernel;
};
