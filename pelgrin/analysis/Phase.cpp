/*
 * Accumulates one phase of a recording. addFirst() or addStep() feed samples in order, and
 * addStep() adds each step's time, counter charge, trapezoid integral and energy, keeping the
 * first step's figures apart. giveLeadStepTo() may move that first step to the phase before, and
 * append() merges a following phase's sums and extremes. The mean voltage and current come from
 * the per-step sums.
 */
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
    // The first sample sets the start voltage and every extreme; m_start is set by the callers,
    // since it depends on whether a step led in.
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
                    const StepCharge &step)
{
    const bool lead = m_samples == 0;
    // The phase starts at the previous sample's time, where the phase before ended, so consecutive
    // phases leave no hole.
    if (lead)
        m_start = previous.seconds;
    addSample(index, sample);
    const double meanVoltage = 0.5 * (previous.voltage + sample.voltage);
    // Trapezoid: 100 and 300 mA over 10 s give 200 x 10 / 3600 = 0.556 mAh.
    const double integral =
        0.5 * (previous.currentMa + sample.currentMa) * step.seconds / SecondsPerHour;
    const double energy = meanVoltage * step.counterMah;
    m_stepSeconds += step.seconds;
    m_voltageSeconds += meanVoltage * step.seconds;
    m_integralMah += integral;
    m_chargeMah += step.counterMah;
    m_energyMwh += energy;
    if (step.bridged)
        ++m_bridgedSteps;
    if (step.fullScale)
        ++m_fullScaleSteps;
    if (step.clockChange) {
        ++m_clockChanges;
        // Only the time the stamps moved beyond the counted step is skipped: a 3600 s jump
        // standing for a 10 s step adds 3590 s.
        m_skippedSeconds += (sample.seconds - previous.seconds) - step.seconds;
    }
    if (lead) {
        m_leadMah = step.counterMah;
        m_leadIntegralMah = integral;
        m_leadEnergyMwh = energy;
    }
}

void Phase::giveLeadStepTo(Phase &earlier)
{
    const bool chargeBefore = earlier.state == PhaseState::Charge && m_leadMah > 0.0;
    const bool dischargeBefore = earlier.state == PhaseState::Discharge && m_leadMah < 0.0;
    const bool ownSign = (state == PhaseState::Charge && m_leadMah > 0.0) ||
                         (state == PhaseState::Discharge && m_leadMah < 0.0);
    // Moves only when the lead charge has the earlier phase's direction and not this phase's own:
    // a rest whose first step carried +0.25 mAh after a charge gives it to the charge.
    if ((!chargeBefore && !dischargeBefore) || ownSign)
        return;
    earlier.m_chargeMah += m_leadMah;
    earlier.m_integralMah += m_leadIntegralMah;
    earlier.m_energyMwh += m_leadEnergyMwh;
    m_chargeMah -= m_leadMah;
    m_integralMah -= m_leadIntegralMah;
    m_energyMwh -= m_leadEnergyMwh;
    // Cleared so a second call moves nothing more.
    m_leadMah = m_leadIntegralMah = m_leadEnergyMwh = 0.0;
}

void Phase::append(const Phase &later)
{
    if (later.m_samples == 0)
        return;
    // An empty phase takes over all of later's figures, its start and lead step included, but
    // keeps its own state.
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
    m_fullScaleSteps += later.m_fullScaleSteps;
    m_clockChanges += later.m_clockChanges;
    m_skippedSeconds += later.m_skippedSeconds;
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
    // The integral turned back into a current: 0.556 mAh over 10 s gives 200 mA.
    return m_stepSeconds > 0.0 ? m_integralMah * SecondsPerHour / m_stepSeconds : 0.0;
}
