/*
 * Builds a normalised Gaussian kernel once and convolves grids with it. applyWeighted() runs
 * apply() twice, on the value times the weight and on the weights, and divides the two to give a
 * local weighted mean.
 */
#include "GaussianSmoothing.h"

#include <cmath>
#include <cstddef>

GaussianSmoothing::GaussianSmoothing(double fwhmBins)
{
    const double sigma = fwhmBins / FwhmPerSigma;
    // Below a third of a bin, or for a non-finite width, the kernel is the identity {1}; the
    // negated test also catches NaN.
    if (!(fwhmBins >= 1.0 / 3.0) || !std::isfinite(sigma)) {
        m_kernel = {1.0};
        return;
    }
    // A FWHM of 3 bins gives sigma ≈ 1.274 and half = ceil(5.096) = 6, so 13 weights.
    const int half = int(std::ceil(Reach * sigma));
    double sum = 0.0;
    for (int k = -half; k <= half; ++k) {
        const double weight = std::exp(-0.5 * (k / sigma) * (k / sigma));
        m_kernel.push_back(weight);
        sum += weight;
    }
    // Normalised so the sum of the values is kept, as long as nothing spreads past the grid's
    // ends.
    for (double &weight : m_kernel)
        weight /= sum;
}

std::vector<double> GaussianSmoothing::apply(const std::vector<double> &values) const
{
    const auto count = std::ptrdiff_t(values.size());
    const auto half = std::ptrdiff_t(m_kernel.size() / 2);
    std::vector<double> out(values.size(), 0.0);
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const double value = values[std::size_t(i)];
        // Zeros add nothing, so skipping them only saves work.
        if (value == 0.0)
            continue;
        for (std::ptrdiff_t k = -half; k <= half; ++k) {
            const std::ptrdiff_t j = i + k;
            if (j >= 0 && j < count)
                out[std::size_t(j)] += value * m_kernel[std::size_t(k + half)];
        }
    }
    return out;
}

std::vector<double> GaussianSmoothing::applyWeighted(const std::vector<double> &values,
                                                     const std::vector<double> &weights) const
{
    std::vector<double> weighted(values.size(), 0.0);
    for (std::size_t i = 0; i < values.size() && i < weights.size(); ++i)
        weighted[i] = values[i] * weights[i];
    const std::vector<double> sums = apply(weighted);
    const std::vector<double> norms = apply(weights);
    std::vector<double> out(values.size(), 0.0);
    for (std::size_t i = 0; i < out.size() && i < weights.size(); ++i) {
        // A bin of zero weight stays 0, even when its neighbours spread into it.
        if (weights[i] > 0.0 && norms[i] > 0.0)
            out[i] = sums[i] / norms[i];
    }
    return out;
}
