/*
 * Each condition keeps a Track saying whether it is armed and since when its watched side has
 * held. evaluate passes each sample to step for value conditions and fires event conditions
 * directly.
 */
#include "AlarmEngine.h"

#include <cmath>
#include <utility>

AlarmEngine::AlarmEngine(std::vector<AlarmCondition> conditions)
{
    setConditions(std::move(conditions));
}

void AlarmEngine::setConditions(std::vector<AlarmCondition> conditions)
{
    m_conditions = std::move(conditions);
    reset();
}

void AlarmEngine::reset()
{
    // m_tracks must stay as long as m_conditions, because evaluate indexes both with the same i.
    m_tracks.assign(m_conditions.size(), Track{});
    m_fired.clear();
    m_fired.reserve(m_conditions.size());
}

const std::vector<AlarmEngine::Firing> &AlarmEngine::evaluate(const AlarmSample &sample)
{
    // The list is cleared on each call, so the returned reference is only good until the next
    // evaluate.
    m_fired.clear();
    for (std::size_t i = 0; i < m_conditions.size(); ++i) {
        const AlarmCondition &condition = m_conditions[i];
        if (condition.isEvent()) {
            // Event conditions use no track and fire on every sample flagged phaseEnded.
            if (sample.phaseEnded)
                m_fired.push_back({i, 0.0});
            continue;
        }
        const double value = sample.value(condition.quantity);
        if (step(condition, m_tracks[i], value, sample.seconds))
            m_fired.push_back({i, value});
    }
    return m_fired;
}

bool AlarmEngine::step(const AlarmCondition &condition, Track &track, double value, double seconds)
{
    // A value the moment lacks neither holds nor clears; a hold time already running
    // starts over, since nobody saw the value in between.
    if (std::isnan(value)) {
        track.since = AlarmSample::None;
        return false;
    }
    // While armed, the watched side is the firing side; once the condition has fired, it is the
    // clear side.
    const bool onWatchedSide = track.armed ? condition.holds(value) : condition.clear(value);
    if (!onWatchedSide) {
        track.since = AlarmSample::None;
        return false;
    }
    if (std::isnan(track.since))
        track.since = seconds;
    // Example: with a 5 s hold, armed, and the voltage below the threshold from t=10, t=14 returns
    // false and t=15 fires and disarms. The condition re-arms only after clear() has held for 5 s,
    // and re-arming returns false.
    if (seconds - track.since < condition.holdSeconds)
        return false;
    track.since = AlarmSample::None;
    track.armed = !track.armed;
    // Toggling first and then returning the negation means only the change from armed to fired
    // reports a firing.
    return !track.armed;
}
