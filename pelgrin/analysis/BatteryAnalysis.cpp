/*
 * Analyses a whole recording. analyse feeds every sample to a PhaseTracker, marking segment
 * starts, and collects phases, resistance steps and bridged samples. It lists gap samples, judges
 * whether the recording cut its first or last phase, and builds the cycle table. usualInterval
 * gives the median step between samples. totals integrates charge and energy between two times,
 * skipping gaps and bridging counter jumps by the lists in a Result. It walks those ascending
 * lists in step with the samples.
 */
#include "BatteryAnalysis.h"

#include "CycleTable.h"

#include <algorithm>

namespace {

// This caps the steps sampled. Above it a stride thins them; for example, 1,000,001 samples give a
// stride of 1,000,000 / 65536 = 15, so about 66,667 steps.
constexpr std::size_t SpreadSteps = 65536;

bool startsSegment(const SampleColumns &samples, std::size_t index)
{
    // binary_search needs segmentStarts in ascending order.
    return std::binary_search(samples.segmentStarts.begin(), samples.segmentStarts.end(), index);
}

} // namespace

double BatteryAnalysis::usualInterval(const SampleColumns &samples)
{
    const std::size_t count = samples.size();
    if (count < 2)
        return 0.0;
    const std::size_t stride = std::max<std::size_t>(1, (count - 1) / SpreadSteps);
    std::vector<double> steps;
    steps.reserve((count - 1) / stride + 1);
    for (std::size_t i = 1; i < count; i += stride) {
        const double step = samples.seconds[i] - samples.seconds[i - 1];
        // Zero or backward steps and steps into a new segment are left out, so breaks and repeated
        // stamps don't skew the median. With none left, the empty median becomes 0.
        if (step > 0.0 && !startsSegment(samples, i))
            steps.push_back(step);
    }
    return CycleTable::median(std::move(steps)).value_or(0.0);
}

BatteryAnalysis::Result BatteryAnalysis::analyse(const SampleColumns &samples,
                                                 const PhaseRules &rules)
{
    Result result;
    result.usualIntervalSeconds = usualInterval(samples);
    PhaseTracker tracker(rules);
    auto segment = samples.segmentStarts.begin();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        bool newSegment = false;
        // segmentStarts is walked once alongside i. Only an entry equal to i marks a new segment,
        // and sample 0 is never passed as one.
        while (segment != samples.segmentStarts.end() && *segment <= i) {
            newSegment = newSegment || *segment == i;
            ++segment;
        }
        tracker.add(samples.at(i), newSegment && i > 0);
    }
    tracker.finish();
    result.phases = tracker.takePhases();
    result.resistance = tracker.takeResistanceSteps();
    result.bridgedSamples = tracker.takeBridgedSamples();
    for (const Phase &phase : result.phases) {
        if (phase.state == PhaseState::Gap)
            result.gapSamples.push_back(phase.lastIndex());
    }
    RecordingEnds ends;
    if (!result.phases.empty()) {
        // The recording cut a phase off when its first (last) sample already (still) shows the
        // state of the phase it belongs to.
        ends.cutAtStart = tracker.classify(samples.at(0).currentMa) == result.phases.front().state;
        ends.cutAtEnd = tracker.classify(samples.at(samples.size() - 1).currentMa) ==
                        result.phases.back().state;
    }
    result.cycles = CycleTable::build(result.phases, result.resistance, ends);
    return result;
}

BatteryAnalysis::Totals BatteryAnalysis::totals(const SampleColumns &samples, const Result &result,
                                                double from, double to)
{
    Totals totals;
    const auto times = samples.seconds;
    // begin is the first sample at or after from, and end is one past the last at or before to.
    // Steps start at begin + 1, so both ends lie in range. With times 0, 10, 20, 30, from 5 and to
    // 25, only the step from sample 1 to 2 counts.
    const std::size_t begin =
        std::size_t(std::lower_bound(times.begin(), times.end(), from) - times.begin());
    const std::size_t end =
        std::size_t(std::upper_bound(times.begin(), times.end(), to) - times.begin());
    // Both cursors only move forward as i rises, so each list is passed once.
    auto gap = std::lower_bound(result.gapSamples.begin(), result.gapSamples.end(), begin + 1);
    auto bridged =
        std::lower_bound(result.bridgedSamples.begin(), result.bridgedSamples.end(), begin + 1);
    for (std::size_t i = begin + 1; i < end; ++i) {
        const Sample before = samples.at(i - 1);
        const Sample after = samples.at(i);
        while (gap != result.gapSamples.end() && *gap < i)
            ++gap;
        // A step backwards in time, or into a gap sample, adds nothing.
        if (after.seconds < before.seconds || (gap != result.gapSamples.end() && *gap == i))
            continue;
        while (bridged != result.bridgedSamples.end() && *bridged < i)
            ++bridged;
        const bool jump = bridged != result.bridgedSamples.end() && *bridged == i;
        // A step across a clock change is never bridged (the counter vouched for it), so the
        // stamps' difference is only ever integrated over ordinary steps.
        const double mah =
            jump ? PhaseTracker::integralMah(before, after) : after.chargeMah - before.chargeMah;
        // Energy is the trapezoid of voltage over charge: 3.6 V and 3.8 V over 10 mAh gives 37
        // mWh. It carries mah's sign.
        const double mwh = 0.5 * (before.voltage + after.voltage) * mah;
        // A step of exactly zero counts toward the charged side.
        if (mah >= 0.0) {
            totals.chargedMah += mah;
            totals.chargedMwh += mwh;
        } else {
            totals.dischargedMah -= mah;
            totals.dischargedMwh -= mwh;
        }
    }
    return totals;
}
