#pragma once

#include "CurveSettings.h"
#include "DensityCurve.h"
#include "PhaseCurve.h"

// dV/dQ against capacity: the mean voltage over each bin of an even capacity grid (each step
// between two samples weighs with the charge it moved, so samples at one count of the
// counter add nothing), smoothed with a Gaussian, then differentiated across neighbouring
// bins. Values in mV/mAh, positive while the voltage moves the phase's way (up on charge,
// down on discharge). Bins without charge are left out.
class DifferentialVoltage
{
public:
    static constexpr double MaximumBins = 100000.0;

    // `binMah` the grid's width (see capacityBin()).
    static DensityCurve dvdq(const PhaseCurve &curve, const CurveSettings &settings, double binMah);

    // The grid settings.capacityBinMah asks for, or a two-hundredth of the largest charge
    // among `curves`; 0 when none moved any charge.
    static double capacityBin(const std::vector<PhaseCurve> &curves, const CurveSettings &settings);
};
