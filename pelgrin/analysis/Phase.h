#pragma once

#include "Sample.h"

#include <cstddef>

enum class PhaseState
{
    Rest,
    Charge,
    Discharge,
    Gap // no samples: the recording stopped, or its clock jumped
};

// How one step between two samples counts.
struct StepCharge
{
    // The charge the step adds: the counter's own difference, or the current's integral
    // where the counter jumped (`bridged`) or stood at the display's full scale (`fullScale`).
    double counterMah = 0.0;
    bool bridged = false;
    bool fullScale = false;
    // The time that passed: the stamps' difference, or one usual step where the clock was
    // set (`clockChange`) and the counter shows the recording ran on.
    double seconds = 0.0;
    bool clockChange = false;
};

// One phase of a recording and its figures, built step by step. The step from one sample to
// the next belongs to the later sample's phase (the current a sample shows is taken to have
// flowed since the sample before), so the phases of a segment follow each other without a
// hole: a phase starts where the one before it ended. Only the charge of the step in which
// the current changed sign may be handed to the phase before (see giveLeadStepTo()).
class Phase
{
public:
    Phase() = default;
    // A phase of no samples between two segments.
    static Phase gap(double from, double to, std::size_t before, std::size_t after);

    // The first sample of a phase, with no step before it (start of a segment).
    void addFirst(std::size_t index, const Sample &sample);
    // A further sample and the step that led to it from `previous`.
    void addStep(std::size_t index, const Sample &previous, const Sample &sample,
                 const StepCharge &step);
    // `later` follows this phase directly; the state stays this one's.
    void append(const Phase &later);
    // The charge of this phase's first step (the one that led into its first sample) moves
    // to `earlier`, the phase before, when it has that phase's sign and not this one's: a
    // charge that stopped between two samples belongs to the charge, not the rest after.
    void giveLeadStepTo(Phase &earlier);

    PhaseState state = PhaseState::Rest;

    bool empty() const { return m_samples == 0; }
    std::size_t samples() const { return m_samples; }
    std::size_t firstIndex() const { return m_firstIndex; }
    std::size_t lastIndex() const { return m_lastIndex; }
    double start() const { return m_start; }
    double end() const { return m_end; }
    // The time the phase lasted: its span less the time a clock change added to the stamps.
    double duration() const { return m_end - m_start - m_skippedSeconds; }
    double skippedSeconds() const { return m_skippedSeconds; }

    // Signed: positive while charging. From the counter (bridged where it jumped).
    double chargeMah() const { return m_chargeMah; }
    // The integral of the sampled current over the time stamps (trapezoids).
    double integralMah() const { return m_integralMah; }
    // The sum of the mean voltage of each step times its charge.
    double energyMwh() const { return m_energyMwh; }
    int bridgedSteps() const { return m_bridgedSteps; }
    // Steps integrated from the current while the counter stood at the display's 2000.
    int fullScaleSteps() const { return m_fullScaleSteps; }
    // Steps across which the clock was set and the recording ran on.
    int clockChanges() const { return m_clockChanges; }

    double startVoltage() const { return m_startVoltage; }
    double endVoltage() const { return m_endVoltage; }
    double minVoltage() const { return m_minVoltage; }
    double maxVoltage() const { return m_maxVoltage; }
    // Time-weighted; the only sample's voltage when no time passed.
    double meanVoltage() const;
    double meanCurrentMa() const;
    double minTemperatureC() const { return m_minTemperature; }
    double maxTemperatureC() const { return m_maxTemperature; }

    // Sums over the steps, for figures of several phases together.
    double voltageSeconds() const { return m_voltageSeconds; }
    double stepSeconds() const { return m_stepSeconds; }

private:
    void addSample(std::size_t index, const Sample &sample);

    std::size_t m_samples = 0;
    std::size_t m_firstIndex = 0;
    std::size_t m_lastIndex = 0;
    double m_start = 0.0;
    double m_end = 0.0;
    double m_chargeMah = 0.0;
    double m_integralMah = 0.0;
    double m_energyMwh = 0.0;
    int m_bridgedSteps = 0;
    int m_fullScaleSteps = 0;
    int m_clockChanges = 0;
    double m_skippedSeconds = 0.0;
    // The charge figures of the first step, for giveLeadStepTo().
    double m_leadMah = 0.0;
    double m_leadIntegralMah = 0.0;
    double m_leadEnergyMwh = 0.0;
    double m_startVoltage = 0.0;
    double m_endVoltage = 0.0;
    double m_minVoltage = 0.0;
    double m_maxVoltage = 0.0;
    double m_minTemperature = 0.0;
    double m_maxTemperature = 0.0;
    double m_voltageSeconds = 0.0;
    double m_stepSeconds = 0.0;
};
