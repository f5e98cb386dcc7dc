#pragma once

#include "AlarmEngine.h"

#include <vector>

struct LiveSample;

// The alarms over the live path: each refresh's sample, with the running phase's charge and
// whether a charge or discharge just ended, goes to the alarm engine. Times are the live
// path's own seconds, so a hold time is seconds of measurement, across midnight and clock
// changes alike.
class AlarmWatch
{
public:
    void setConditions(std::vector<AlarmCondition> conditions);
    const std::vector<AlarmCondition> &conditions() const { return m_engine.conditions(); }

    // A recording starts (at these live seconds) or stops; its elapsed time is a quantity
    // the alarms watch.
    void recordingStarted(double seconds);
    void recordingStopped();

    // One refresh. Returns the alarms that fire, valid until the next call. A sample with
    // nothing measured yet (all zero) is left out.
    const std::vector<AlarmEngine::Firing> &add(const LiveSample &sample);

    const AlarmSample &lastSample() const { return m_sample; }
    // The live seconds of the last sample.
    double seconds() const { return m_sample.seconds; }

private:
    AlarmEngine m_engine;
    AlarmSample m_sample;
    double m_recordingStart = AlarmSample::None;
};
