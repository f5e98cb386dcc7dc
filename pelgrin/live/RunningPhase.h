#pragma once

#include "PhaseTracker.h"

#include <optional>
#include <vector>

// The phase the cell is in now, followed sample by sample by the analysis's own rules, and
// the last phase that ended. Finished phases are not kept: a live recording runs for days.
class RunningPhase
{
public:
    explicit RunningPhase(const PhaseRules &rules = {});

    // One sample; returns the phases that ended with it, in order (gaps left out). The list
    // lives until the next call.
    const std::vector<Phase> &add(const Sample &sample);
    void reset();

    // Empty before the first sample is placed (a sample is placed when the next arrives).
    std::optional<Phase> current() const;
    const std::optional<Phase> &previous() const { return m_previous; }

    static bool isChargeOrDischarge(const Phase &phase);

private:
    PhaseRules m_rules;
    PhaseTracker m_tracker;
    std::optional<Phase> m_previous;
    std::vector<Phase> m_ended;
};
