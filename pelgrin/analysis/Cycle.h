#pragma once

#include <cstddef>
#include <optional>

// One charge and discharge cycle of a recording. Charges and energies are magnitudes.
struct Cycle
{
    int number = 0; // from 1
    // The phases [firstPhase, endPhase) of the analysis, gaps included.
    std::size_t firstPhase = 0;
    std::size_t endPhase = 0;
    double start = 0.0;
    double end = 0.0;

    double chargeMah = 0.0;
    double chargeMwh = 0.0;
    double dischargeMah = 0.0;
    double dischargeMwh = 0.0;
    // The integral of the sampled current, beside the counter's values above.
    double chargeIntegralMah = 0.0;
    double dischargeIntegralMah = 0.0;

    // Discharge divided by charge; none without a charge or a discharge.
    std::optional<double> coulombicEfficiency;
    std::optional<double> energyEfficiency;
    // Discharge capacity as a percentage of the first complete cycle that is not partial;
    // none for a cycle that is not complete.
    std::optional<double> capacityPercent;

    double minVoltage = 0.0;
    double meanVoltage = 0.0;
    double maxVoltage = 0.0;
    // The median of the cycle's current steps; none where it has no step.
    std::optional<double> resistanceMilliohm;
    std::size_t resistanceSteps = 0;

    bool complete = false; // holds a charge and a discharge
    // The recording began inside the cycle's first charge or discharge, or ended inside its
    // last one: its figures are not a whole cycle's.
    bool cutAtStart = false;
    bool cutAtEnd = false;
    int bridgedSteps = 0;
    int fullScaleSteps = 0;
    int clockChanges = 0;
    int gaps = 0;
    double skippedSeconds = 0.0; // added to the stamps by clock changes

    bool partial() const { return cutAtStart || cutAtEnd; }
    double duration() const { return end - start - skippedSeconds; }
};
