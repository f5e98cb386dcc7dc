#include "AlarmWatch.h"

#include "LiveSample.h"

#include <cmath>
#include <utility>

void AlarmWatch::setConditions(std::vector<AlarmCondition> conditions)
{
    m_engine.setConditions(std::move(conditions));
}

void AlarmWatch::recordingStarted(double seconds)
{
    m_recordingStart = seconds;
}

void AlarmWatch::recordingStopped()
{
    m_recordingStart = AlarmSample::None;
}

const std::vector<AlarmEngine::Firing> &AlarmWatch::add(const LiveSample &sample)
{
    // Before the first refresh every measurement is exactly zero; such a sample would fire
    // every "below" alarm without a hold time.
    if (sample.values.nothingMeasured()) {
        static const std::vector<AlarmEngine::Firing> none;
        return none;
    }
    m_sample.seconds = sample.seconds;
    m_sample.voltage = sample.values.voltage;
    m_sample.current = sample.values.currentMa;
    m_sample.temperature = sample.values.temperatureC;
    m_sample.accumulatedCharge = sample.values.chargeMah;
    m_sample.phaseCharge = sample.phase ? std::fabs(sample.phase->chargeMah()) : AlarmSample::None;
    m_sample.recordingElapsed = sample.seconds - m_recordingStart; // NaN when none runs
    m_sample.phaseEnded = sample.chargeOrDischargeEnded;
    return m_engine.evaluate(m_sample);
}
