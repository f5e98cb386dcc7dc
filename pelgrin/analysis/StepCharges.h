#pragma once

#include "BatteryAnalysis.h"

#include <limits>
#include <optional>

// The charge of each step between two samples as the analysis counts it: the counter's own
// difference, the current's integral where the analysis bridged a jump of the counter, and
// nothing across a gap. Walks forward, so a whole recording costs one pass.
class StepCharges
{
public:
    StepCharges(const SampleColumns &samples, const BatteryAnalysis::Result &analysis);

    // The signed charge (positive while charging) of the step from sample index - 1 to
    // index; none across a gap or where the clock ran backwards. Indices must not decrease
    // from one call to the next except to start again.
    std::optional<double> stepMah(std::size_t index);

private:
    const SampleColumns &m_samples;
    const BatteryAnalysis::Result &m_analysis;
    std::size_t m_gap = 0;
    std::size_t m_bridged = 0;
    std::size_t m_last = std::numeric_limits<std::size_t>::max();
};
