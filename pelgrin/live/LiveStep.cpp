/*
 * Steps the live path one refresh at a time. judgeTime first advances the live seconds and
 * classifies any clock move against the previous time of day. take then stores the values and
 * feeds samples that measured something to the running phase. A single LiveSample object is
 * reused, and every call overwrites it.
 */
#include "LiveStep.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The difference brought into (-half a day, half a day].
double withinHalfADay(double seconds)
{
    double wrapped = std::fmod(seconds, kSecondsPerDay);
    if (wrapped > kSecondsPerDay / 2)
        wrapped -= kSecondsPerDay;
    else if (wrapped <= -kSecondsPerDay / 2)
        wrapped += kSecondsPerDay;
    return wrapped;
}

} // namespace

LiveStep::LiveStep(const PhaseRules &rules) : m_phase(rules) {}

const LiveSample &LiveStep::take(const LiveValues &values, double timeOfDay,
                                 double monotonicSeconds, bool fastest)
{
    // This must run before the number is incremented and timeOfDay is overwritten: it tests number
    // 0 for the first refresh and compares against the previous time of day.
    judgeTime(timeOfDay, monotonicSeconds);
    ++m_sample.number;
    m_sample.timeOfDay = timeOfDay;
    m_sample.values = values;
    m_sample.fastest = fastest;
    // Before the first refresh every measurement is exactly zero: no phase starts at 0 V.
    if (values.nothingMeasured()) {
        // Such a sample still counts and keeps its time, but ends no phase; its phase field keeps
        // whatever the last placed sample set.
        m_sample.endedPhases.clear();
        m_sample.chargeOrDischargeEnded = false;
        return m_sample;
    }
    m_sample.endedPhases = m_phase.add(m_sample.analysisSample());
    m_sample.chargeOrDischargeEnded =
        std::any_of(m_sample.endedPhases.begin(), m_sample.endedPhases.end(),
                    &RunningPhase::isChargeOrDischarge);
    m_sample.phase = m_phase.current();
    return m_sample;
}

void LiveStep::judgeTime(double timeOfDay, double monotonicSeconds)
{
    m_sample.clockMove = ClockMove::Steady;
    m_sample.clockMoveSeconds = 0.0;
    // The live seconds start at the first refresh's time of day, so live seconds and log stamps
    // agree at the start.
    if (m_sample.number == 0) {
        m_sample.seconds = timeOfDay;
        m_lastMonotonic = monotonicSeconds;
        return;
    }
    // A monotonic reading that goes backwards counts as no time passed, so the live seconds never
    // decrease.
    const double passed = std::max(monotonicSeconds - m_lastMonotonic, 0.0);
    m_lastMonotonic = monotonicSeconds;
    const double moved = timeOfDay - m_sample.timeOfDay;
    // Example: previous 86399, now 1, 2 s passed: moved is -86398, and moved minus passed is
    // -86400, which wraps to 0 and lies within the slack, so Midnight. An hour set back with 1 s
    // passed gives beyond -3601, which is SetBack.
    const double beyond = withinHalfADay(moved - passed);
    m_sample.seconds += passed;
    if (std::fabs(beyond) > ClockSlackSeconds) {
        m_sample.clockMove = beyond < 0.0 ? ClockMove::SetBack : ClockMove::SetForward;
        m_sample.clockMoveSeconds = beyond;
    } else if (moved < -kSecondsPerDay / 2) {
        m_sample.clockMove = ClockMove::Midnight;
    }
}
