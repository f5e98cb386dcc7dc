/*
 * Builds one cycle's voltage-against-capacity curve. build() picks the cycle and walks its phases
 * of the chosen state, handing each to addPhase(), which carries one running capacity from phase
 * to phase. addPhase() sums the per-sample charges from StepCharges. It stops the plotted curve at
 * the end that constantCurrentEnd() finds, and counts the tail, the rest samples and the missing
 * steps instead of plotting them. A missing step closes the current segment, so no line is drawn
 * across it. readingStep() estimates the voltage reading's step from the samples alone, without
 * any analysis.
 */
#include "CurveBuilder.h"

#include "CycleTable.h"
#include "StepCharges.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Any phase other than Charge maps to the Discharge state.
PhaseState stateOf(CurvePhase phase)
{
    return phase == CurvePhase::Charge ? PhaseState::Charge : PhaseState::Discharge;
}

// The constant current is the one the phase begins with: a charge may end at constant
// voltage, but never starts there.
double constantCurrent(const SampleColumns &samples, const Phase &phase)
{
    // Assumes lastIndex() >= firstIndex(). Only the first quarter of the phase, and at least one
    // sample, is taken, so a falling tail at the end cannot pull the median down; 10 samples give
    // the first 2.
    const std::size_t count = phase.lastIndex() - phase.firstIndex() + 1;
    const std::size_t quarter = std::max<std::size_t>(1, count / 4);
    std::vector<double> currents;
    currents.reserve(quarter);
    for (std::size_t i = 0; i < quarter; ++i)
        currents.push_back(std::fabs(samples.currentMa[phase.firstIndex() + i]));
    // Magnitudes, so a charge and a discharge are measured alike; quarter is at least 1, so the
    // list is never empty here.
    return CycleTable::median(std::move(currents)).value_or(0.0);
}

} // namespace

CurveBuilder::CurveBuilder(const SampleColumns &samples, const BatteryAnalysis::Result &analysis)
    : m_samples(samples), m_analysis(analysis)
{
}

std::size_t CurveBuilder::constantCurrentEnd(const SampleColumns &samples, const Phase &phase,
                                             const CurveSettings &settings)
{
    const std::size_t first = phase.firstIndex();
    // The check covers empty samples and a phase from other samples, before any index is read.
    if (samples.size() == 0 || phase.lastIndex() >= samples.size())
        throw std::out_of_range("the phase lies beyond the samples");
    const std::size_t last = phase.lastIndex();
    // A phase of at most three samples has no tail worth testing, so all of it counts as constant
    // current.
    if (last <= first + 2)
        return last;
    const double reference = constantCurrent(samples, phase);
    // With cvCurrentDrop 0.05 and a 1000 mA reference, samples below 950 mA belong to the tail.
    const double floor = (1.0 - settings.cvCurrentDrop) * reference;
    std::size_t end = last;
    // Walks back from the end to the last sample at or above the floor, or to the first sample.
    while (end > first && std::fabs(samples.currentMa[end]) < floor)
        --end;
    // Fewer than three samples past `end` are too short a tail to count.
    if (last - end < 3)
        return last;
    // The voltage spread is measured from `end` through `last`, both included.
    double low = samples.voltage[end];
    double high = low;
    for (std::size_t i = end; i <= last; ++i) {
        low = std::min(low, samples.voltage[i]);
        high = std::max(high, samples.voltage[i]);
    }
    // The current fell while the voltage moved: a load that changed, not a held voltage.
    return high - low <= settings.effectiveCvBandVolts() ? end : last;
}

double CurveBuilder::readingStep(const SampleColumns &samples)
{
    // A quantile step at or above 3.5 mV is taken as the board's millivolt log rather than an
    // instrument's own step.
    constexpr double BoardLike = 0.0035;
    // Differences below this are the text's rounding, not a reading's step.
    constexpr double Rounding = 1.0e-7;
    // A few odd readings (a value typed in, another instrument's line) say nothing of the
    // step: it is the change that a hundredth of the changes go below.
    constexpr double Quantile = 0.01;
    std::vector<double> changes;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double change = std::fabs(samples.voltage[i] - samples.voltage[i - 1]);
        if (change > Rounding)
            changes.push_back(change);
    }
    // No change above the rounding limit (fewer than two samples, or a flat voltage) falls back to
    // the board's step.
    if (changes.empty())
        return CurveSettings::BoardVoltageStep;
    // With 501 changes this is index 5, since 500 × 0.01 = 5. Fewer than 101 changes give index 0,
    // the smallest.
    const auto nth = changes.begin() + std::ptrdiff_t(double(changes.size() - 1) * Quantile);
    // Only the chosen position is put in order; the rest of the vector is left partly unsorted.
    std::nth_element(changes.begin(), nth, changes.end());
    return *nth < BoardLike ? *nth : CurveSettings::BoardVoltageStep;
}

// stepMah(i) is the step into sample i, so the sum runs from the cycle's second sample up to, but
// not including, the step into the phase's first sample; addPhase() decides about that step.
// Unknown steps count nothing.
double CurveBuilder::chargeBefore(const Cycle &cycle, const Phase &phase) const
{
    StepCharges charges(m_samples, m_analysis);
    const std::size_t from = m_analysis.phases.at(cycle.firstPhase).firstIndex();
    double net = 0.0;
    for (std::size_t i = from + 1; i < phase.firstIndex() && i < m_samples.size(); ++i)
        net += charges.stepMah(i).value_or(0.0);
    return net;
}

void CurveBuilder::addPhase(PhaseCurve &curve, const Phase &phase, double &capacity,
                            const CurveSettings &settings) const
{
    // Turns a step's charge positive when it flows the phase's way.
    const double sign = curve.phase == CurvePhase::Charge ? 1.0 : -1.0;
    const std::size_t end = constantCurrentEnd(m_samples, phase, settings);
    StepCharges charges(m_samples, m_analysis);
    std::vector<CurvePoint> segment;
    // Sized for one extra point in case the curve starts a sample early.
    segment.reserve(phase.lastIndex() - phase.firstIndex() + 2);
    // A segment of one point draws no line and is dropped; clear() leaves the moved-from vector
    // empty for the next segment.
    const auto closeSegment = [&] {
        if (segment.size() > 1)
            curve.segments.push_back(std::move(segment));
        segment.clear();
    };
    // The step into the phase's first sample is its own when it moved charge its way.
    std::size_t from = phase.firstIndex();
    // The recording's first sample has no step into it.
    if (from > 0) {
        const std::optional<double> lead = charges.stepMah(from);
        // A lead step that moved charge the phase's way is plotted by starting a sample earlier.
        // Otherwise, in continued mode, it is added to capacity, so the total stays the cycle's
        // net charge.
        if (lead && sign * *lead > 0.0)
            --from;
        else if (lead && settings.continuedAcrossCycle)
            capacity += *lead;
    }
    segment.push_back({capacity, m_samples.voltage[from]});
    for (std::size_t i = from + 1; i <= phase.lastIndex() && i < m_samples.size(); ++i) {
        const std::optional<double> step = charges.stepMah(i);
        // A missing step starts a new segment at the same capacity.
        if (!step) {
            ++curve.gaps;
            closeSegment();
            segment.push_back({capacity, m_samples.voltage[i]});
            continue;
        }
        const double moved = sign * *step;
        // Past the constant-current end, charge and time go to the tail's counts only, not to the
        // capacity or to chargeMah.
        if (i > end) {
            curve.cvTailMah += moved;
            curve.cvTailSeconds += m_samples.seconds[i] - m_samples.seconds[i - 1];
            continue;
        }
        // direction is -1 for a continued discharge, so the capacity falls as charge leaves.
        capacity += curve.direction * moved;
        curve.chargeMah += moved;
        // Rest samples still add to the capacity, but get no point.
        if (std::fabs(m_samples.currentMa[i]) <= settings.restThresholdMa) {
            ++curve.restSamples;
            continue;
        }
        segment.push_back({capacity, m_samples.voltage[i]});
    }
    closeSegment();
}

PhaseCurve CurveBuilder::build(int cycleNumber, const CurveSettings &settings) const
{
    // Cycles are numbered from 1, so index cycleNumber - 1.
    if (cycleNumber < 1 || std::size_t(cycleNumber) > m_analysis.cycles.size())
        throw std::out_of_range("no such cycle");
    const Cycle &cycle = m_analysis.cycles[std::size_t(cycleNumber - 1)];
    PhaseCurve curve;
    curve.cycle = cycleNumber;
    curve.phase = settings.phase;
    const bool continued = settings.continuedAcrossCycle;
    curve.direction = continued && settings.phase == CurvePhase::Discharge ? -1.0 : 1.0;
    bool any = false;
    int gapsBetween = 0;
    double capacity = 0.0;
    for (std::size_t p = cycle.firstPhase; p < cycle.endPhase; ++p) {
        const Phase &phase = m_analysis.phases.at(p);
        // Gaps are counted only after a matching phase, and added only when another one follows,
        // so gaps before the first or after the last are not counted.
        if (phase.state == PhaseState::Gap && any)
            ++gapsBetween;
        if (phase.state != stateOf(settings.phase) || phase.empty())
            continue;
        // In continued mode only the first matching phase is seeded with the charge before it;
        // later ones go on from where addPhase() left the shared capacity.
        if (!any && continued)
            capacity = chargeBefore(cycle, phase);
        any = true;
        curve.gaps += gapsBetween;
        gapsBetween = 0;
        addPhase(curve, phase, capacity, settings);
    }
    return curve;
}
