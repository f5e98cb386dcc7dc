#pragma once

#include "LiveSample.h"
#include "RunningPhase.h"

// Turns what one refresh read into one LiveSample: the live path's own seconds, the running
// phase and the phases that just ended. The window and the recorder each feed one step with
// every refresh, so both see the same samples by the same rules.
//
// Time is judged once, here. The live seconds run on by a monotonic clock; the time of day
// is only compared with it: a day's turn is midnight, any other disagreement is the
// computer's clock being set (daylight saving time, a correction). Neither is a gap, and
// neither ends a phase.
class LiveStep
{
public:
    // The time of day may disagree with the time that passed by this much before the step
    // calls it a clock change: timers run late, and the two clocks are read a moment apart.
    static constexpr double ClockSlackSeconds = 2.0;

    explicit LiveStep(const PhaseRules &rules = {});

    // One refresh: its measurements, the computer's time of day and the monotonic clock's
    // seconds. The sample lives until the next call. Values with nothing measured yet (all
    // exactly zero) give a sample that the running phase leaves out.
    const LiveSample &take(const LiveValues &values, double timeOfDay, double monotonicSeconds,
                           bool fastest);

    // The last sample taken; number 0 before the first.
    const LiveSample &last() const { return m_sample; }
    const RunningPhase &phase() const { return m_phase; }

private:
    void judgeTime(double timeOfDay, double monotonicSeconds);

    RunningPhase m_phase;
    LiveSample m_sample;
    double m_lastMonotonic = 0.0;
};
