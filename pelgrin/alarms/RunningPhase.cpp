/*
 * Follows phases during live measurement. Each sample goes to a PhaseTracker, and finished phases
 * are taken at once so they don't pile up. m_previous keeps the last non-gap one, and current
 * reports the phase still running. reset rebuilds the tracker from the stored rules.
 */
#include "RunningPhase.h"

RunningPhase::RunningPhase(const PhaseRules &rules) : m_rules(rules), m_tracker(rules) {}

bool RunningPhase::add(const Sample &sample)
{
    m_tracker.add(sample);
    // Only the running phase and the one before it are shown; the rest would only grow.
    m_tracker.takeResistanceSteps();
    m_tracker.takeBridgedSamples();
    if (m_tracker.phases().empty())
        return false;
    bool ended = false;
    // Gap phases are skipped, so m_previous stays a real phase. The call returns true if any phase
    // taken now was a charge or discharge.
    for (const Phase &phase : m_tracker.takePhases()) {
        if (phase.state == PhaseState::Gap)
            continue;
        m_previous = phase;
        ended = ended || phase.state == PhaseState::Charge || phase.state == PhaseState::Discharge;
    }
    return ended;
}

void RunningPhase::reset()
{
    m_tracker = PhaseTracker(m_rules);
    m_previous.reset();
}

std::optional<Phase> RunningPhase::current() const
{
    Phase phase = m_tracker.running();
    if (phase.empty())
        return std::nullopt;
    return phase;
}
