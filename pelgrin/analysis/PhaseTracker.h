#pragma once

#include "Phase.h"
#include "PhaseRules.h"
#include "Sample.h"

#include <array>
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
// The step into a sample is judged against its neighbours on both sides (is it a gap, did
// the counter jump), so a sample is placed in its phase when the next one arrives (or at
// finish()). A run of another state becomes a phase once it is long enough; isolated samples
// of a third state inside it do not hand it back to the phase before: a run is given back
// only when the phase's own state has returned for the minimum duration.
class PhaseTracker
{
public:
    // A step of the counter beyond JumpFactor times its neighbouring steps and the current's
    // integral is not charge that flowed: the user set the counter, it wrapped, or the display
    // rule replaced its value.
    static constexpr double JumpFactor = 10.0;
    // The counter accounts for a step when it moved by the current's integral within a
    // count of its register and this fraction (the current varies between samples).
    static constexpr double CounterAgreement = 0.2;

    explicit PhaseTracker(const PhaseRules &rules = {});

    // `newSegment`: the sample starts a new segment (another recording, or the clock ran
    // backwards): nothing is integrated across unless the counter shows the recording ran
    // on through a clock change.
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
    // The step into a sample, as far as it is known when the sample arrives.
    struct Step
    {
        bool present = false; // false for the first sample
        bool marked = false;  // a new segment begins with the sample
        double seconds = 0.0;
        double counterMah = 0.0;
    };
    static constexpr std::size_t RecentSteps = 9;

    void settleLast(const Step *next);
    std::optional<StepCharge> judgeStep(const Step *next) const;
    double usualBefore() const;
    bool accounts(double counterMah, double integralMah) const;
    bool isJump(double counterStep, double integral, std::optional<double> before,
                std::optional<double> after) const;
    void remember(const StepCharge &step, double rawCounterMah);
    void place(const Sample &sample, const Sample *previous, const StepCharge &step);
    void addTo(Phase &phase, const Sample &sample, const Sample *previous,
               const StepCharge &step) const;
    void tryPromote();
    void resolveBlip();
    bool longEnough(const Phase &phase) const;
    void closeSegment();

    PhaseRules m_rules;
    std::vector<Phase> m_phases;
    std::vector<ResistanceStep> m_resistance;
    std::vector<std::size_t> m_bridged;

    // The confirmed (or first, unconfirmed) phase; a run of another state after it; and a
    // stretch of yet another state inside the run, too short so far to decide anything.
    Phase m_phase;
    Phase m_run;
    Phase m_blip;
    std::size_t m_runOwnSamples = 0;
    bool m_confirmed = false;

    // The last sample waits for the next one; the one before it leads its step.
    std::size_t m_count = 0;
    bool m_hasLast = false;
    Sample m_last;
    std::size_t m_lastIndex = 0;
    Sample m_beforeLast;
    Step m_lastStep;
    std::optional<double> m_counterStepBefore;
    // The register's step, or a smaller one seen in the recording.
    double m_counterQuantum = 0.0;
    // The durations of the last ordinary steps, for the usual interval around a step.
    std::array<double, RecentSteps> m_recent{};
    std::size_t m_recentCount = 0;
    std::size_t m_recentNext = 0;
};
