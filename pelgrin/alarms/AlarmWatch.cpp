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

void AlarmWatch::recordingStarted(double secondsSinceMidnight)
{
    m_recordingStart = unwrapped(secondsSinceMidnight);
}

void AlarmWatch::recordingStopped()
{
    m_recordingStart = AlarmSample::None;
}

const std::vector<AlarmEngine::Firing> &AlarmWatch::add(double secondsSinceMidnight,
                                                        const DeviceState &state)
{
    // Before the first refresh every measurement is exactly zero; such a sample would start a
    // phase at 0 V and fire every "below" alarm without a hold time.
    if (state.MeasuredVoltage == 0.0 && state.MeasuredCurrent == 0.0 &&
        state.MeasuredTemperature == 0.0) {
        static const std::vector<AlarmEngine::Firing> none;
        return none;
    }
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
    m_sample.recordingElapsed = sample.seconds - m_recordingStart; // NaN when none runs
    m_sample.phaseEnded = ended;
    return m_engine.evaluate(m_sample);
}
