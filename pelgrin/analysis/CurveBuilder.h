#pragma once

#include "BatteryAnalysis.h"
#include "CurveSettings.h"
#include "PhaseCurve.h"

#include <optional>

// Voltage against capacity for one cycle's charge or discharge, from the phases and the
// charge the analysis found: the counter, bridged by the integral where it jumped, never
// across a gap. Only the constant-current part is kept; a constant-voltage tail and the
// samples at rest are left out and counted.
class CurveBuilder
{
public:
    CurveBuilder(const SampleColumns &samples, const BatteryAnalysis::Result &analysis);

    // The curve of cycle `cycle` (numbered from 1); an empty curve when the cycle has no such
    // phase. Throws std::out_of_range for a cycle the analysis does not hold, or an analysis
    // of other samples.
    PhaseCurve build(int cycle, const CurveSettings &settings) const;

    // The last sample of the constant-current part of the phase: before a tail where the
    // current falls away while the voltage stands still.
    static std::size_t constantCurrentEnd(const SampleColumns &samples, const Phase &phase,
                                          const CurveSettings &settings);

    // The step of the recording's voltage reading: the smallest change between two samples
    // (but for a few odd ones).
    // A step as coarse as a few millivolts is the board's 4.88 mV (its log writes millivolts,
    // so its steps read 4, 5 or 6 mV); a finer instrument's own step otherwise.
    static double readingStep(const SampleColumns &samples);

private:
    void addPhase(PhaseCurve &curve, const Phase &phase, double &capacity,
                  const CurveSettings &settings) const;
    double chargeBefore(const Cycle &cycle, const Phase &phase) const;

    const SampleColumns &m_samples;
    const BatteryAnalysis::Result &m_analysis;
};
