#pragma once

#include "CurveSettings.h"
#include "DensityCurve.h"
#include "PhaseCurve.h"

// dQ/dV against voltage: the charge of each step between two samples is collected into
// voltage bins, spread evenly over the voltages the step passed through, widened by one step
// of the voltage reading (a reading stands for the whole step around it). Repeated readings
// and a voltage that runs back for a sample thus only add charge where the voltage was,
// without dividing by a difference of voltages that may be nothing. A Gaussian then smooths
// the bins. Values are magnitudes (mAh/V) whatever the phase; the area under the curve is the
// curve's charge.
class IncrementalCapacity
{
public:
    // A grid longer than this is widened: a wild reading must not take all the memory.
    static constexpr double MaximumBins = 100000.0;

    // The bins are settings.effectiveBinVolts() wide and lie on multiples of it, so the
    // curves of several cycles share one grid.
    static DensityCurve dqdv(const PhaseCurve &curve, const CurveSettings &settings);
};
