#include "AlarmWatch.h"

#include "DeviceState.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMilliampsPerAmp = 1000.0;

} // namespace

AlarmWatch::AlarmWatch(const PhaseRules &rules) : m_phase(rules) {}

void AlarmWatch::setConditions(std::vector<AlarmCondition> conditions)
{
    m_engine.setConditions(std::move(conditions));
}

double AlarmWatch::unwrapped(double secondsSinceMidnight)
{
    // The time of day falling by more than half a day is midnight, not a clock set back.
    if (m_started && secondsSinceMidnight < m_lastTimeOfDay - kSecondsPerDay / 2)
        m_days += kSecondsPerDay;
    m_started = true;
    m_lastTimeOfDay = secondsSinceMidnight;
    return m_days + secondsSinceMidnight;
}

const std::vector<AlarmEngine::Firing> &
AlarmWatch::add(double secondsSinceMidnight, const DeviceState &state, double recordingSeconds)
{
    Sample sample;
    sample.seconds = unwrapped(secondsSinceMidnight);
    sample.voltage = state.MeasuredVoltage;
    sample.currentMa = state.MeasuredCurrent * kMilliampsPerAmp;
    sample.temperatureC = state.MeasuredTemperature;
    sample.chargeMah = state.AccumulatedCharge;
    const bool ended = m_phase.add(sample);

    m_sample.seconds = sample.seconds;
    m_sample.voltage = sample.voltage;
    m_sample.current = sample.currentMa;
    m_sample.temperature = sample.temperatureC;
    m_sample.accumulatedCharge = sample.chargeMah;
    const auto running = m_phase.current();
    m_sample.phaseCharge = running ? std::fabs(running->chargeMah()) : AlarmSample::None;
    m_sample.recordingElapsed = recordingSeconds;
    m_sample.phaseEnded = ended;
    return m_engine.evaluate(m_sample);
}
