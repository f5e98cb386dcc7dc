/*
 * Computes curves for the chosen cycles. A CurveBuilder makes each cycle's voltage-capacity curve,
 * and cycles it cannot serve are listed as missing. One capacity bin is taken over all the built
 * curves. Then each curve gets dQ/dV, dV/dQ and dQ/dV peaks, and the peaks go to a PeakTracker in
 * the order asked.
 */
#include "CurveAnalysis.h"

#include "CurveBuilder.h"
#include "DifferentialVoltage.h"
#include "IncrementalCapacity.h"
#include "PeakFinder.h"
#include "PeakTracker.h"

std::vector<int> CurveAnalysis::allCycles(const BatteryAnalysis::Result &analysis)
{
    std::vector<int> numbers;
    for (const Cycle &cycle : analysis.cycles)
        numbers.push_back(cycle.number);
    return numbers;
}

CurveAnalysis::Result CurveAnalysis::run(const SampleColumns &samples,
                                         const BatteryAnalysis::Result &analysis,
                                         const std::vector<int> &cycles,
                                         const CurveSettings &settings)
{
    Result result;
    result.binVolts = settings.effectiveBinVolts();
    result.binWidened = settings.binWidened();
    const CurveBuilder builder(samples, analysis);
    std::vector<PhaseCurve> curves;
    for (const int number : cycles) {
        // Cycle numbers are 1-based. Numbers out of range, or whose curve is empty, go to missing
        // in the order asked.
        if (number < 1 || std::size_t(number) > analysis.cycles.size()) {
            result.missing.push_back(number);
            continue;
        }
        PhaseCurve curve = builder.build(number, settings);
        if (curve.empty())
            result.missing.push_back(number);
        else
            curves.push_back(std::move(curve));
    }
    // This is computed over all curves before any dV/dQ, so every cycle's dV/dQ shares one bin.
    result.capacityBinMah = DifferentialVoltage::capacityBin(curves, settings);
    PeakTracker tracker(settings.trackToleranceVolts);
    for (PhaseCurve &curve : curves) {
        CycleCurves entry;
        entry.dqdv = IncrementalCapacity::dqdv(curve, settings);
        entry.dvdq = DifferentialVoltage::dvdq(curve, settings, result.capacityBinMah);
        entry.peaks = PeakFinder::find(entry.dqdv, settings.peakProminence);
        // Peaks are added in the order asked, which is the order the tracker follows them across
        // cycles.
        tracker.add(entry.peaks);
        // The curve is moved only after dqdv and dvdq have read it.
        entry.curve = std::move(curve);
        result.cycles.push_back(std::move(entry));
    }
    result.tracks = tracker.tracks();
    return result;
}
