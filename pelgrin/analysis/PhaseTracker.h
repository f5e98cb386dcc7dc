#pragma once

#include "Phase.h"
#include "PhaseRules.h"
#include "Sample.h"

#include <cstddef>
#include <optional>
#include <vector>

// A step of the current that shows the cell's resistance.
struct ResistanceStep
{
    std::size_t index; // the sample after the step
    double seconds;
    double milliohm;
};

// Splits samples into phases as they arrive, at a constant cost per sample, so the same
// rules serve a recording being taken and one read back from its files.
//
// The counter's step into a sample is judged against its neighbours on both sides, so a
// sample is placed in its phase when the next one arrives (or at finish()).
class PhaseTracker
{
public:
    // A step of the counter beyond JumpFactor times its neighbouring steps and the current's
    // integral is not charge that flowed: the user set the counter, it wrapped, or the display
    // rule replaced its value.
    static constexpr double JumpFactor = 10.0;

    explicit PhaseTracker(const PhaseRules &rules = {});

    // `newSegment`: the sample starts a new segment; nothing is integrated across.
    void add(const Sample &sample, bool newSegment = false);
    // Places the last sample and closes the running phase; a sample added later starts a new
    // segment.
    void finish();

    // The phase the cell is in, with its figures so far, including a short run of another
    // state that may yet be absorbed. Empty before the first sample is placed.
    Phase running() const;
    // False while the running phase is shorter than the minimum and may still turn out to be
    // part of the next one.
    bool runningConfirmed() const { return m_confirmed; }

    // Finished phases in order, with a Gap phase at every break.
    const std::vector<Phase> &phases() const { return m_phases; }
    std::vector<Phase> takePhases() { return std::move(m_phases); }
    const std::vector<ResistanceStep> &resistanceSteps() const { return m_resistance; }
    std::vector<ResistanceStep> takeResistanceSteps() { return std::move(m_resistance); }
    // Samples whose counter step was replaced by the integral, ascending.
    const std::vector<std::size_t> &bridgedSamples() const { return m_bridged; }
    std::vector<std::size_t> takeBridgedSamples() { return std::move(m_bridged); }

    PhaseState classify(double currentMa) const;
    static double integralMah(const Sample &from, const Sample &to);

private:
    void settleLast(std::optional<double> nextCounterStep);
    bool isJump(double counterStep, double integral, std::optional<double> before,
                std::optional<double> after) const;
    void place(const Sample &sample, const Sample *previous, double counterMah, bool bridged);
    void addTo(Phase &phase, const Sample &sample, const Sample *previous, double counterMah,
               bool bridged) const;
    bool longEnough(const Phase &phase) const;
    void closeSegment();

    PhaseRules m_rules;
    std::vector<Phase> m_phases;
    std::vector<ResistanceStep> m_resistance;
    std::vector<std::size_t> m_bridged;

    // The confirmed (or first, unconfirmed) phase and a run of another state after it.
    Phase m_phase;
    Phase m_run;
    bool m_confirmed = false;

    // The last sample waits for the next one; the one before it leads its step.
    std::size_t m_count = 0;
    bool m_hasLast = false;
    Sample m_last;
    std::size_t m_lastIndex = 0;
    Sample m_beforeLast;
    bool m_lastHasStep = false;
    double m_lastCounterStep = 0.0;
    std::optional<double> m_counterStepBefore;
    // The smallest change of the counter seen: its resolution.
    double m_counterQuantum = 0.0;
};
