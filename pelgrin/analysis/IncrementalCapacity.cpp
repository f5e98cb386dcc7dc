/*
 * Computes dQ/dV for one curve. Each step's charge is spread over its voltage span, widened by
 * half a reading step either way, into bins padded by the kernel's reach. The bins are then
 * smoothed and divided by the bin width.
 */
#include "IncrementalCapacity.h"

#include "BinSpreading.h"
#include "GaussianSmoothing.h"

#include <algorithm>
#include <cmath>

DensityCurve IncrementalCapacity::dqdv(const PhaseCurve &curve, const CurveSettings &settings)
{
    const auto extent = curve.range(&CurvePoint::voltage);
    if (!extent || !std::isfinite(extent->first) || !std::isfinite(extent->second))
        return {};
    const auto [low, high] = *extent;
    // A negative step is treated as 0.
    const double half = 0.5 * std::max(settings.voltageStepVolts, 0.0);
    double bin = settings.effectiveBinVolts();
    if (!(bin > 0.0))
        return {};
    bin = std::max(bin, (high - low + 2.0 * half) / MaximumBins);
    const GaussianSmoothing smoothing(settings.fwhmVolts / bin);
    // Padding by the kernel's reach keeps apply() from losing charge at the ends.
    BinSpreading bins(low - half, high + half, bin, smoothing.reach());
    for (const auto &segment : curve.segments)
        for (std::size_t i = 1; i < segment.size(); ++i) {
            const CurvePoint &a = segment[i - 1];
            const CurvePoint &b = segment[i];
            // direction turns a continued discharge's falling capacity back into positive charge.
            const double moved = curve.direction * (b.capacityMah - a.capacityMah);
            bins.spread(std::min(a.voltage, b.voltage) - half,
                        std::max(a.voltage, b.voltage) + half, moved);
        }
    DensityCurve out;
    out.binWidth = bin;
    out.x = bins.centres();
    out.y = smoothing.apply(bins.values());
    // Divides mAh per bin by the width to give mAh/V; 0.5 mAh in a 5 mV bin becomes 100 mAh/V.
    for (double &value : out.y)
        value /= bin;
    return out;
}
