#pragma once

#include "AlarmCondition.h"
#include "AlarmSample.h"

#include <cstddef>
#include <vector>

// Evaluates a list of conditions at each sample. A condition fires once when it has held
// for its hold time; it fires again only after its value has been back beyond the threshold
// by the hysteresis for the hold time, so noise around a threshold gives one alarm per real
// crossing. "Phase ended" fires at every such event. Pure: no clock, no I/O; the caller
// gives each sample's time.
class AlarmEngine
{
public:
    struct Firing
    {
        std::size_t index = 0; // position in the condition list
        double value = 0.0;    // the value at this sample; 0 for an event
    };

    AlarmEngine() = default;
    explicit AlarmEngine(std::vector<AlarmCondition> conditions);

    // Replaces the list; every condition starts armed.
    void setConditions(std::vector<AlarmCondition> conditions);
    const std::vector<AlarmCondition> &conditions() const { return m_conditions; }
    // Arms every condition again and forgets held times.
    void reset();

    // The conditions that fire at this sample, in list order. The result lives until the
    // next call.
    const std::vector<Firing> &evaluate(const AlarmSample &sample);

    bool armed(std::size_t index) const { return m_tracks.at(index).armed; }

private:
    struct Track
    {
        bool armed = true;
        // Since when the firing side (armed) or the clear side (fired) has held; NaN when not.
        double since = AlarmSample::None;
    };

    // True when the condition fires at this sample.
    static bool step(const AlarmCondition &condition, Track &track, double value, double seconds);

    std::vector<AlarmCondition> m_conditions;
    std::vector<Track> m_tracks;
    std::vector<Firing> m_fired;
};
