/*
 * Feeds samples to a PhaseTracker and, after each sample, drains what it finished, so the tracker
 * keeps only the running phase. Ended phases other than gaps are returned, and the last of them is
 * kept as previous.
 */
#include "RunningPhase.h"

RunningPhase::RunningPhase(const PhaseRules &rules) : m_rules(rules), m_tracker(rules) {}

const std::vector<Phase> &RunningPhase::add(const Sample &sample)
{
    m_ended.clear();
    m_tracker.add(sample);
    // Only the running phase and the one before it are shown; the rest would only grow.
    m_tracker.takeResistanceSteps();
    m_tracker.takeBridgedSamples();
    // When the tracker has no finished phases, the cleared list is returned as is.
    if (m_tracker.phases().empty())
        return m_ended;
    for (Phase &phase : m_tracker.takePhases()) {
        // Gaps are dropped here: they neither become previous nor appear in the returned list.
        if (phase.state == PhaseState::Gap)
            continue;
        m_previous = phase;
        m_ended.push_back(std::move(phase));
    }
    return m_ended;
}

bool RunningPhase::isChargeOrDischarge(const Phase &phase)
{
    return phase.state == PhaseState::Charge || phase.state == PhaseState::Discharge;
}

void RunningPhase::reset()
{
    // A fresh tracker is built from the stored rules; this is why m_rules is kept beside the
    // tracker.
    m_tracker = PhaseTracker(m_rules);
    m_previous.reset();
    m_ended.clear();
}

std::optional<Phase> RunningPhase::current() const
{
    Phase phase = m_tracker.running();
    if (phase.empty())
        return std::nullopt;
    return phase;
}
