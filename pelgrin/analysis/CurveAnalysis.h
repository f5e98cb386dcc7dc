#pragma once

#include "BatteryAnalysis.h"
#include "CurvePeak.h"
#include "CurveSettings.h"
#include "DensityCurve.h"
#include "PhaseCurve.h"

#include <vector>

// The curves of chosen cycles of a recording for one phase, and their dQ/dV peaks followed
// from cycle to cycle: what the viewer draws and pelgrin-data writes.
//
//   const auto analysis = BatteryAnalysis::analyse(columns);
//   CurveSettings settings;            // discharge, 5 mV bins, 15 mV smoothing
//   const auto curves = CurveAnalysis::run(columns, analysis, {1, 2, 3}, settings);
//   curves.cycles[0].dqdv ...          // mAh/V against V
//
// The pieces serve on their own: CurveBuilder (V against Q), IncrementalCapacity (dQ/dV),
// DifferentialVoltage (dV/dQ), PeakFinder and PeakTracker.
class CurveAnalysis
{
public:
    struct CycleCurves
    {
        PhaseCurve curve;             // V against Q
        DensityCurve dqdv;            // mAh/V against V
        DensityCurve dvdq;            // mV/mAh against mAh
        std::vector<CurvePeak> peaks; // of dQ/dV, ascending by centre
    };
    struct Result
    {
        // The chosen cycles that hold the phase, in the order asked.
        std::vector<CycleCurves> cycles;
        // Cycles asked for that the recording does not have, or that have no such phase.
        std::vector<int> missing;
        double binVolts = 0.0;   // the bin used
        bool binWidened = false; // the bin asked for was narrower than the reading allows
        double capacityBinMah = 0.0;
        int tracks = 0;
    };

    static Result run(const SampleColumns &samples, const BatteryAnalysis::Result &analysis,
                      const std::vector<int> &cycles, const CurveSettings &settings);

    // Every cycle of the analysis, 1 ... n.
    static std::vector<int> allCycles(const BatteryAnalysis::Result &analysis);
};
