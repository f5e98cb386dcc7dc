/*
 * Computes dV/dQ for one curve. capacityBin() picks one grid width for a set of curves, and dvdq()
 * bins the mean voltage by capacity, smooths it with weights, and takes central differences.
 */
#include "DifferentialVoltage.h"

#include "BinSpreading.h"
#include "GaussianSmoothing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double AutomaticBinsPerCurve = 200.0;
constexpr double MillivoltsPerVolt = 1000.0;

} // namespace

double DifferentialVoltage::capacityBin(const std::vector<PhaseCurve> &curves,
                                        const CurveSettings &settings)
{
    if (settings.capacityBinMah > 0.0)
        return settings.capacityBinMah;
    double largest = 0.0;
    for (const PhaseCurve &curve : curves)
        largest = std::max(largest, curve.chargeMah);
    // A largest charge of 2000 mAh gives 10 mAh bins; no curves, or no charge, give 0, which
    // dvdq() turns into an empty curve.
    return largest / AutomaticBinsPerCurve;
}

DensityCurve DifferentialVoltage::dvdq(const PhaseCurve &curve, const CurveSettings &settings,
                                       double binMah)
{
    const auto extent = curve.range(&CurvePoint::capacityMah);
    // Written as !(binMah > 0.0) so that a NaN bin is also rejected.
    if (!extent || !(binMah > 0.0))
        return {};
    const auto [low, high] = *extent;
    if (!std::isfinite(low) || !std::isfinite(high) || high <= low)
        return {};
    // The bin is widened when the range would need more than MaximumBins bins.
    const double bin = std::max(binMah, (high - low) / MaximumBins);
    // No padding: the weighted smoothing below divides by the weights, so nothing is lost at the
    // ends.
    BinSpreading bins(low, high, bin, 0);
    for (const auto &segment : curve.segments)
        for (std::size_t i = 1; i < segment.size(); ++i) {
            const CurvePoint &a = segment[i - 1];
            const CurvePoint &b = segment[i];
            const double moved = std::fabs(b.capacityMah - a.capacityMah);
            if (moved > 0.0)
                bins.spreadWeighted(std::min(a.capacityMah, b.capacityMah),
                                    std::max(a.capacityMah, b.capacityMah), moved,
                                    0.5 * (a.voltage + b.voltage));
        }
    const std::vector<double> &weights = bins.values();
    std::vector<double> means(weights.size(), 0.0);
    // The mean voltage of each bin; bins that saw no charge hold 0.
    for (std::size_t i = 0; i < means.size(); ++i)
        means[i] = weights[i] > 0.0 ? bins.weightedValues()[i] / weights[i] : 0.0;
    const std::vector<double> smooth =
        GaussianSmoothing(settings.capacityFwhmBins).applyWeighted(means, weights);
    // dV per charge moved the phase's way, turned positive for the way the phase runs.
    const double sign = (curve.phase == CurvePhase::Charge ? 1.0 : -1.0) * curve.direction;
    const std::vector<double> centres = bins.centres();
    DensityCurve out;
    out.binWidth = bin;
    // The central difference needs charge in the bin and in both neighbours, so the outer bins are
    // never output. With 3.60 V and 3.62 V two 10 mAh bins apart, the value is 0.02 / 20 × 1000 =
    // 1 mV/mAh.
    for (std::size_t i = 1; i + 1 < smooth.size(); ++i) {
        if (weights[i - 1] <= 0.0 || weights[i] <= 0.0 || weights[i + 1] <= 0.0)
            continue;
        out.x.push_back(centres[i]);
        out.y.push_back(sign * (smooth[i + 1] - smooth[i - 1]) / (2.0 * bin) * MillivoltsPerVolt);
    }
    return out;
}
