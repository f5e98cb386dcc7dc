#include "PhaseTracker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double MilliohmPerVoltPerMa = 1.0e6;
// Without a known counter resolution, a jump must exceed this.
constexpr double UnknownQuantumFloorMah = 1.0;
constexpr double QuantumFloorFactor = 3.0;

} // namespace

PhaseTracker::PhaseTracker(const PhaseRules &rules) : m_rules(rules) {}

PhaseState PhaseTracker::classify(double currentMa) const
{
    if (currentMa > m_rules.thresholdMa)
        return PhaseState::Charge;
    if (currentMa < -m_rules.thresholdMa)
        return PhaseState::Discharge;
    return PhaseState::Rest;
}

double PhaseTracker::integralMah(const Sample &from, const Sample &to)
{
    return 0.5 * (from.currentMa + to.currentMa) * (to.seconds - from.seconds) / SecondsPerHour;
}

void PhaseTracker::add(const Sample &sample, bool newSegment)
{
    const std::size_t index = m_count++;
    if (!m_hasLast) {
        m_hasLast = true;
        m_last = sample;
        m_lastIndex = index;
        m_lastHasStep = false;
        m_counterStepBefore.reset();
        return;
    }
    const double seconds = sample.seconds - m_last.seconds;
    const bool gapByTime = m_rules.usualIntervalSeconds > 0.0 &&
                           seconds > PhaseRules::GapFactor * m_rules.usualIntervalSeconds;
    const bool hasStep = !newSegment && seconds >= 0.0 && !gapByTime;
    const double counterStep = sample.chargeMah - m_last.chargeMah;
    settleLast(hasStep ? std::optional<double>(counterStep) : std::nullopt);
    if (!hasStep) {
        closeSegment();
        m_phases.push_back(Phase::gap(m_last.seconds, sample.seconds, m_lastIndex, index));
    }
    m_counterStepBefore = m_lastHasStep ? std::optional<double>(m_lastCounterStep) : std::nullopt;
    m_beforeLast = m_last;
    m_last = sample;
    m_lastIndex = index;
    m_lastHasStep = hasStep;
    m_lastCounterStep = counterStep;
    if (hasStep && counterStep != 0.0) {
        const double size = std::fabs(counterStep);
        m_counterQuantum = m_counterQuantum > 0.0 ? std::min(m_counterQuantum, size) : size;
    }
}

void PhaseTracker::finish()
{
    if (!m_hasLast)
        return;
    settleLast(std::nullopt);
    closeSegment();
    m_hasLast = false;
}

void PhaseTracker::settleLast(std::optional<double> nextCounterStep)
{
    if (!m_lastHasStep) {
        place(m_last, nullptr, 0.0, false);
        return;
    }
    const double integral = integralMah(m_beforeLast, m_last);
    const bool bridged = isJump(m_lastCounterStep, integral, m_counterStepBefore, nextCounterStep);
    if (bridged)
        m_bridged.push_back(m_lastIndex);
    place(m_last, &m_beforeLast, bridged ? integral : m_lastCounterStep, bridged);

    const double currentStep = m_last.currentMa - m_beforeLast.currentMa;
    if (std::fabs(currentStep) >= m_rules.resistanceStepMa &&
        m_last.seconds - m_beforeLast.seconds <= m_rules.resistanceWithinSeconds) {
        const double milliohm =
            std::fabs((m_last.voltage - m_beforeLast.voltage) / currentStep) * MilliohmPerVoltPerMa;
        m_resistance.push_back({m_lastIndex, m_last.seconds, milliohm});
    }
}

bool PhaseTracker::isJump(double counterStep, double integral, std::optional<double> before,
                          std::optional<double> after) const
{
    double usual = std::fabs(integral);
    if (before)
        usual = std::max(usual, std::fabs(*before));
    if (after)
        usual = std::max(usual, std::fabs(*after));
    const double floor =
        m_counterQuantum > 0.0 ? QuantumFloorFactor * m_counterQuantum : UnknownQuantumFloorMah;
    return std::fabs(counterStep) > JumpFactor * usual + floor;
}

bool PhaseTracker::longEnough(const Phase &phase) const
{
    return phase.samples() >= std::size_t(std::max(m_rules.minimumSamples, 1)) &&
           phase.duration() >= m_rules.minimumSeconds;
}

void PhaseTracker::addTo(Phase &phase, const Sample &sample, const Sample *previous,
                         double counterMah, bool bridged) const
{
    const std::size_t index = m_lastIndex;
    if (previous != nullptr)
        phase.addStep(index, *previous, sample, counterMah, bridged);
    else
        phase.addFirst(index, sample);
}

void PhaseTracker::place(const Sample &sample, const Sample *previous, double counterMah,
                         bool bridged)
{
    const PhaseState state = classify(sample.currentMa);
    if (m_phase.empty()) {
        m_phase.state = state;
        addTo(m_phase, sample, previous, counterMah, bridged);
        m_confirmed = longEnough(m_phase);
        return;
    }
    if (state == m_phase.state) {
        m_phase.append(m_run);
        m_run = Phase();
        addTo(m_phase, sample, previous, counterMah, bridged);
        m_confirmed = m_confirmed || longEnough(m_phase);
        return;
    }
    if (!m_run.empty() && m_run.state != state) {
        m_phase.append(m_run);
        m_run = Phase();
    }
    m_run.state = state;
    addTo(m_run, sample, previous, counterMah, bridged);
    if (!longEnough(m_run))
        return;
    if (m_confirmed) {
        m_phases.push_back(m_phase);
        m_phase = m_run;
    } else {
        // What came before was too short to be a phase of its own.
        m_phase.append(m_run);
        m_phase.state = state;
    }
    m_run = Phase();
    m_confirmed = true;
}

void PhaseTracker::closeSegment()
{
    m_phase.append(m_run);
    if (!m_phase.empty())
        m_phases.push_back(m_phase);
    m_phase = Phase();
    m_run = Phase();
    m_confirmed = false;
}

Phase PhaseTracker::running() const
{
    Phase phase = m_phase;
    phase.append(m_run);
    return phase;
}
