/*
 * Turns a stream of samples into phases. add() holds each sample back until the next arrives;
 * settleLast() then judges the step into it, with judgeStep() choosing between an ordinary step, a
 * clock change and a gap, isJump() deciding whether the counter's step is replaced by the
 * current's integral, and remember() recording the step for later judgements. place() feeds the
 * sample through three levels, the phase, a run of another state and a blip inside the run, and
 * tryPromote() and resolveBlip() decide when a run or blip takes over or is absorbed. A gap or
 * finish() closes the segment.
 */
#include "PhaseTracker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double MilliohmPerVoltPerMa = 1.0e6;
// A jump must exceed this many counts of the register beyond its neighbours.
constexpr double QuantumFloorFactor = 3.0;

bool atFullScale(const Sample &sample)
{
    // Exact comparison: only a reading of exactly the full-scale value counts.
    return sample.chargeMah == PhaseRules::CounterFullScaleMah;
}

} // namespace

PhaseTracker::PhaseTracker(const PhaseRules &rules)
    : m_rules(rules), m_counterQuantum(rules.counterStepMah > 0.0 ? rules.counterStepMah : 0.25)
{
}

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
    // The first sample after construction or finish() has no step into it; it is settled when the
    // next one arrives.
    if (!m_hasLast) {
        m_hasLast = true;
        m_last = sample;
        m_lastIndex = index;
        m_lastStep = Step{};
        m_counterStepBefore.reset();
        return;
    }
    const Step next{true, newSegment, sample.seconds - m_last.seconds,
                    sample.chargeMah - m_last.chargeMah};
    // The sample before is placed only now, when the step after it is known.
    settleLast(&next);
    m_beforeLast = m_last;
    m_last = sample;
    m_lastIndex = index;
    m_lastStep = next;
}

void PhaseTracker::finish()
{
    if (!m_hasLast)
        return;
    settleLast(nullptr);
    closeSegment();
    m_hasLast = false;
}

double PhaseTracker::usualBefore() const
{
    if (m_recentCount == 0)
        return std::max(m_rules.usualIntervalSeconds, 0.0);
    std::array<double, RecentSteps> steps = m_recent;
    const auto end = steps.begin() + std::ptrdiff_t(m_recentCount);
    // The median of up to RecentSteps recent durations, the upper one for an even count: {10, 60,
    // 10} gives 10, so one long step does not lift the usual interval.
    const auto middle = steps.begin() + std::ptrdiff_t(m_recentCount / 2);
    std::nth_element(steps.begin(), middle, end);
    return *middle;
}

bool PhaseTracker::accounts(double counterMah, double integralMah) const
{
    // With a quantum of 0.25 mAh and an integral of 5 mAh, the counter agrees within 0.25 + 0.2 x
    // 5 = 1.25 mAh.
    return std::fabs(counterMah - integralMah) <=
           m_counterQuantum + CounterAgreement * std::fabs(integralMah);
}

std::optional<StepCharge> PhaseTracker::judgeStep(const Step *next) const
{
    const Step &step = m_lastStep;
    const Sample &from = m_beforeLast;
    const Sample &to = m_last;
    if (step.seconds < 0.0)
        return std::nullopt;
    StepCharge charge;
    charge.seconds = step.seconds;
    // The next step serves as a reference only when it lies in the same segment and took time.
    const double after = next != nullptr && next->present && !next->marked && next->seconds > 0.0
                             ? next->seconds
                             : 0.0;
    // A step no longer than the next one allows is ordinary whatever came before: most steps
    // are, and they need no look at the steps before.
    if (!step.marked && step.seconds <= PhaseRules::GapFactor * after)
        return charge;
    const double before = usualBefore();
    const bool counterReadable = !atFullScale(from) && !atFullScale(to);
    // The counter shows the recording ran on for one usual step while the stamps moved
    // otherwise: the computer's clock was set.
    const double oneStep = before > 0.0 ? before : after;
    const PhaseState state = classify(to.currentMa);
    // Both samples must show the same non-rest state, so the current's integral over one usual
    // step predicts the counter.
    const bool flowing = state != PhaseState::Rest && classify(from.currentMa) == state;
    const auto ranOn = [&] {
        if (!counterReadable || !flowing || oneStep <= 0.0)
            return false;
        const double expected = 0.5 * (from.currentMa + to.currentMa) * oneStep / SecondsPerHour;
        return accounts(step.counterMah, expected);
    };
    // A sample that starts a new segment is joined to the one before only when the counter moved
    // by one usual step's charge; the step then lasts one usual step.
    if (step.marked) {
        if (!ranOn())
            return std::nullopt;
        charge.seconds = oneStep;
        charge.clockChange = true;
        return charge;
    }
    const double reference = std::max(before, after);
    const bool longStep = reference > 0.0 && step.seconds > PhaseRules::GapFactor * reference;
    // A step that is not long, or whose readable counter matches the current's integral over its
    // whole time, is ordinary.
    if (!longStep || (counterReadable && accounts(step.counterMah, integralMah(from, to))))
        return charge;
    // A clock set forward: only a counter that moved tells it from a stop during which the
    // cell was disconnected.
    if (step.counterMah == 0.0 || !ranOn())
        return std::nullopt;
    charge.seconds = oneStep;
    charge.clockChange = true;
    return charge;
}

bool PhaseTracker::isJump(double counterStep, double integral, std::optional<double> before,
                          std::optional<double> after) const
{
    double usual = std::fabs(integral);
    if (before)
        usual = std::max(usual, std::fabs(*before));
    if (after)
        usual = std::max(usual, std::fabs(*after));
    // Example: integral 1, neighbouring steps 1.2 and 0.9, quantum 0.25 give usual 1.2 and a limit
    // of 12 + 0.75 = 12.75 mAh.
    return std::fabs(counterStep) > JumpFactor * usual + QuantumFloorFactor * m_counterQuantum;
}

void PhaseTracker::settleLast(const Step *next)
{
    if (!m_lastStep.present) {
        place(m_last, nullptr, StepCharge{});
        return;
    }
    std::optional<StepCharge> judged = judgeStep(next);
    // A gap closes the segment, records a Gap phase spanning the two samples, forgets the counter
    // step so no jump is judged across it, and starts a new phase with the later sample.
    if (!judged) {
        closeSegment();
        m_phases.push_back(
            Phase::gap(m_beforeLast.seconds, m_last.seconds, m_lastIndex - 1, m_lastIndex));
        m_counterStepBefore.reset();
        place(m_last, nullptr, StepCharge{});
        return;
    }
    StepCharge step = *judged;
    const double raw = m_lastStep.counterMah;
    const double integral =
        0.5 * (m_beforeLast.currentMa + m_last.currentMa) * step.seconds / SecondsPerHour;
    step.counterMah = raw;
    // With both ends at full scale the counter shows nothing, so the integral stands in.
    if (atFullScale(m_beforeLast) && atFullScale(m_last)) {
        step.counterMah = integral;
        step.fullScale = true;
    } else {
        // A next step that starts a new segment is no neighbour for the jump test.
        const std::optional<double> after = next != nullptr && next->present && !next->marked
                                                ? std::optional(next->counterMah)
                                                : std::nullopt;
        if (isJump(raw, integral, m_counterStepBefore, after)) {
            step.counterMah = integral;
            step.bridged = true;
        }
    }
    if (step.bridged || step.fullScale)
        m_bridged.push_back(m_lastIndex);
    remember(step, raw);

    const double currentStep = m_last.currentMa - m_beforeLast.currentMa;
    if (!step.clockChange && std::fabs(currentStep) >= m_rules.resistanceStepMa &&
        step.seconds <= m_rules.resistanceWithinSeconds) {
        // V per mA to milliohm: 0.05 V across a 500 mA step gives 0.05 / 500 x 1e6 = 100 mOhm.
        const double milliohm =
            std::fabs((m_last.voltage - m_beforeLast.voltage) / currentStep) * MilliohmPerVoltPerMa;
        m_resistance.push_back({m_lastIndex, m_last.seconds, milliohm});
    }
    place(m_last, &m_beforeLast, step);
}

void PhaseTracker::remember(const StepCharge &step, double rawCounterMah)
{
    // A jump is judged against the charge its neighbours really carried.
    m_counterStepBefore = step.counterMah;
    // The quantum only shrinks, to the smallest nonzero raw step whose counter was used as it
    // stood.
    if (!step.bridged && !step.fullScale && rawCounterMah != 0.0)
        m_counterQuantum = std::min(m_counterQuantum, std::fabs(rawCounterMah));
    // Clock changes and zero-length steps stay out of the usual interval; the ring buffer keeps
    // the last RecentSteps durations.
    if (step.clockChange || step.seconds <= 0.0)
        return;
    m_recent.at(m_recentNext) = step.seconds;
    m_recentNext = (m_recentNext + 1) % RecentSteps;
    m_recentCount = std::min(m_recentCount + 1, RecentSteps);
}

bool PhaseTracker::longEnough(const Phase &phase) const
{
    // A minimumSamples below 1 counts as 1, and both the count and the duration must be reached.
    return phase.samples() >= std::size_t(std::max(m_rules.minimumSamples, 1)) &&
           phase.duration() >= m_rules.minimumSeconds;
}

void PhaseTracker::addTo(Phase &phase, const Sample &sample, const Sample *previous,
                         const StepCharge &step) const
{
    const std::size_t index = m_lastIndex;
    if (previous != nullptr)
        phase.addStep(index, *previous, sample, step);
    else
        phase.addFirst(index, sample);
}

void PhaseTracker::place(const Sample &sample, const Sample *previous, const StepCharge &step)
{
    const PhaseState state = classify(sample.currentMa);
    // First sample of a segment, or after a gap: it starts the phase whatever its state.
    if (m_phase.empty()) {
        m_phase.state = state;
        addTo(m_phase, sample, previous, step);
        m_confirmed = longEnough(m_phase);
        return;
    }
    if (m_run.empty()) {
        if (state == m_phase.state) {
            addTo(m_phase, sample, previous, step);
            m_confirmed = m_confirmed || longEnough(m_phase);
            return;
        }
        // Another state begins a run; m_runOwnSamples counts only samples of the run's own state,
        // not blips merged into it.
        m_run.state = state;
        addTo(m_run, sample, previous, step);
        m_runOwnSamples = 1;
        tryPromote();
        return;
    }
    if (m_blip.empty() && state == m_run.state) {
        addTo(m_run, sample, previous, step);
        ++m_runOwnSamples;
        tryPromote();
        return;
    }
    if (!m_blip.empty() && state == m_run.state) {
        // A short stretch of another state inside the run was noise.
        m_run.append(m_blip);
        m_blip = Phase();
        addTo(m_run, sample, previous, step);
        ++m_runOwnSamples;
        tryPromote();
        return;
    }
    // A blip of yet another state ends the blip before it, which is merged into the run as noise.
    if (!m_blip.empty() && state != m_blip.state) {
        m_run.append(m_blip);
        m_blip = Phase();
    }
    m_blip.state = state;
    addTo(m_blip, sample, previous, step);
    resolveBlip();
}

void PhaseTracker::tryPromote()
{
    if (!longEnough(m_run))
        return;
    // Example: a run of 10 samples with 4 of its own state gives 8 < 10 and is absorbed.
    if (2 * m_runOwnSamples < m_run.samples()) {
        // Mostly other states: the run was no phase of its own.
        m_phase.append(m_run);
        m_run = Phase();
        return;
    }
    // A confirmed phase is finished and the run becomes the phase; the run's first-step charge may
    // move back to it first.
    if (m_confirmed) {
        m_run.giveLeadStepTo(m_phase);
        m_phases.push_back(m_phase);
        m_phase = m_run;
    } else {
        // What came before was too short to be a phase of its own.
        const PhaseState state = m_run.state;
        m_phase.append(m_run);
        m_phase.state = state;
    }
    m_run = Phase();
    m_confirmed = true;
}

void PhaseTracker::resolveBlip()
{
    if (!longEnough(m_blip))
        return;
    // The phase's own state, or a third one, has lasted long enough: the run before it was
    // a pulse, and it belongs to the phase.
    m_phase.append(m_run);
    m_run = Phase();
    // A blip of the phase's own state rejoins the phase; one of a third state becomes the new run,
    // with all its samples its own.
    if (m_blip.state == m_phase.state) {
        m_phase.append(m_blip);
        m_blip = Phase();
        m_confirmed = m_confirmed || longEnough(m_phase);
        return;
    }
    m_run = m_blip;
    m_blip = Phase();
    m_runOwnSamples = m_run.samples();
    tryPromote();
}

void PhaseTracker::closeSegment()
{
    // Any pending run or blip is absorbed into the phase, and the state machine restarts
    // unconfirmed.
    m_phase.append(m_run);
    m_phase.append(m_blip);
    if (!m_phase.empty())
        m_phases.push_back(m_phase);
    m_phase = Phase();
    m_run = Phase();
    m_blip = Phase();
    m_runOwnSamples = 0;
    m_confirmed = false;
}

Phase PhaseTracker::running() const
{
    Phase phase = m_phase;
    phase.append(m_run);
    phase.append(m_blip);
    return phase;
}
