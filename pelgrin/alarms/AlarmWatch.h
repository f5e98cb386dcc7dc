#pragma once

#include "AlarmEngine.h"
#include "RunningPhase.h"

#include <vector>

struct DeviceState;

// The alarms over the live measurements: each sample goes to the running phase and then,
// with the phase's charge and end, to the alarm engine. Sample times are the time of day,
// which starts again at midnight; the watch keeps its own clock going forward.
class AlarmWatch
{
public:
    explicit AlarmWatch(const PhaseRules &rules = {});

    void setConditions(std::vector<AlarmCondition> conditions);
    const std::vector<AlarmCondition> &conditions() const { return m_engine.conditions(); }

    // A recording starts or stops; its elapsed time is a quantity the alarms watch.
    void recordingStarted(double secondsSinceMidnight);
    void recordingStopped();

    // One sample of the device's measurements. Returns the alarms that fire, valid until the
    // next call. A state with nothing measured yet (all zero) is left out.
    const std::vector<AlarmEngine::Firing> &add(double secondsSinceMidnight,
                                                const DeviceState &state);

    const RunningPhase &phase() const { return m_phase; }
    const AlarmSample &lastSample() const { return m_sample; }
    // Seconds of the watch's own clock at the last sample.
    double seconds() const { return m_sample.seconds; }

private:
    double unwrapped(double secondsSinceMidnight);

    AlarmEngine m_engine;
    RunningPhase m_phase;
    AlarmSample m_sample;
    bool m_started = false;
    double m_lastTimeOfDay = 0.0;
    double m_days = 0.0;
    double m_recordingStart = AlarmSample::None;
};
