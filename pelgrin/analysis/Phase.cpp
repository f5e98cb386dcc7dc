#include "Phase.h"

#include <algorithm>

namespace {

constexpr double SecondsPerHour = 3600.0;

} // namespace

Phase Phase::gap(double from, double to, std::size_t before, std::size_t after)
{
    Phase phase;
    phase.state = PhaseState::Gap;
    phase.m_start = from;
    phase.m_end = to;
    phase.m_firstIndex = before;
    phase.m_lastIndex = after;
    return phase;
}

void Phase::addSample(std::size_t index, const Sample &sample)
{
    if (m_samples == 0) {
        m_firstIndex = index;
        m_startVoltage = m_minVoltage = m_maxVoltage = sample.voltage;
        m_minTemperature = m_maxTemperature = sample.temperatureC;
    } else {
        m_minVoltage = std::min(m_minVoltage, sample.voltage);
        m_maxVoltage = std::max(m_maxVoltage, sample.voltage);
        m_minTemperature = std::min(m_minTemperature, sample.temperatureC);
        m_maxTemperature = std::max(m_maxTemperature, sample.temperatureC);
    }
    ++m_samples;
    m_lastIndex = index;
    m_endVoltage = sample.voltage;
    m_end = sample.seconds;
}

void Phase::addFirst(std::size_t index, const Sample &sample)
{
    if (m_samples == 0)
        m_start = sample.seconds;
    addSample(index, sample);
}

void Phase::addStep(std::size_t index, const Sample &previous, const Sample &sample,
                    double counterMah, bool bridged)
{
    if (m_samples == 0)
        m_start = previous.seconds;
    addSample(index, sample);
    const double seconds = sample.seconds - previous.seconds;
    const double meanVoltage = 0.5 * (previous.voltage + sample.voltage);
    m_stepSeconds += seconds;
    m_voltageSeconds += meanVoltage * seconds;
    m_integralMah += 0.5 * (previous.currentMa + sample.currentMa) * seconds / SecondsPerHour;
    m_chargeMah += counterMah;
    m_energyMwh += meanVoltage * counterMah;
    if (bridged)
        ++m_bridgedSteps;
}

void Phase::append(const Phase &later)
{
    if (later.m_samples == 0)
        return;
    if (m_samples == 0) {
        const PhaseState kept = state;
        *this = later;
        state = kept;
        return;
    }
    m_samples += later.m_samples;
    m_lastIndex = later.m_lastIndex;
    m_end = later.m_end;
    m_chargeMah += later.m_chargeMah;
    m_integralMah += later.m_integralMah;
    m_energyMwh += later.m_energyMwh;
    m_bridgedSteps += later.m_bridgedSteps;
    m_endVoltage = later.m_endVoltage;
    m_minVoltage = std::min(m_minVoltage, later.m_minVoltage);
    m_maxVoltage = std::max(m_maxVoltage, later.m_maxVoltage);
    m_minTemperature = std::min(m_minTemperature, later.m_minTemperature);
    m_maxTemperature = std::max(m_maxTemperature, later.m_maxTemperature);
    m_voltageSeconds += later.m_voltageSeconds;
    m_stepSeconds += later.m_stepSeconds;
}

double Phase::meanVoltage() const
{
    return m_stepSeconds > 0.0 ? m_voltageSeconds / m_stepSeconds : m_startVoltage;
}

double Phase::meanCurrentMa() const
{
    return m_stepSeconds > 0.0 ? m_integralMah * SecondsPerHour / m_stepSeconds : 0.0;
}
