#include "StepCharges.h"

#include <algorithm>

namespace {

// The position of the first entry not below `index`, moving on from `from` while the
// indices rise and searching again when they fall back.
std::size_t advance(const std::vector<std::size_t> &sorted, std::size_t from, std::size_t index,
                    bool restart)
{
    if (restart)
        return std::size_t(std::lower_bound(sorted.begin(), sorted.end(), index) - sorted.begin());
    while (from < sorted.size() && sorted[from] < index)
        ++from;
    return from;
}

} // namespace

StepCharges::StepCharges(const SampleColumns &samples, const BatteryAnalysis::Result &analysis)
    : m_samples(samples), m_analysis(analysis)
{
}

std::optional<double> StepCharges::stepMah(std::size_t index)
{
    if (index == 0 || index >= m_samples.size())
        return std::nullopt;
    const bool restart = index < m_last;
    m_last = index;
    m_gap = advance(m_analysis.gapSamples, m_gap, index, restart);
    m_bridged = advance(m_analysis.bridgedSamples, m_bridged, index, restart);
    // Both indices were checked against the size above.
    const double from = m_samples.seconds[index - 1];
    const double to = m_samples.seconds[index];
    const bool gap = m_gap < m_analysis.gapSamples.size() && m_analysis.gapSamples[m_gap] == index;
    if (gap || to < from)
        return std::nullopt;
    const bool bridged = m_bridged < m_analysis.bridgedSamples.size() &&
                         m_analysis.bridgedSamples[m_bridged] == index;
    if (bridged)
        return PhaseTracker::integralMah(m_samples.at(index - 1), m_samples.at(index));
    return m_samples.chargeMah[index] - m_samples.chargeMah[index - 1];
}
