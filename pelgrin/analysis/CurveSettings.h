#pragma once

// How the curves of a phase are drawn from a recording: voltage against capacity, dQ/dV
// against voltage and dV/dQ against capacity. Voltages in V, charges in mAh.
enum class CurvePhase
{
    Charge,
    Discharge
};

struct CurveSettings
{
    // The board reads the voltage in steps of 4.88 mV.
    static constexpr double BoardVoltageStep = 0.00488;
    // A bin narrower than this many steps of the voltage reading holds whole steps in some
    // bins and none in others: the curve would show the reading's steps, not the cell.
    static constexpr double MinimumStepsPerBin = 2.0;

    CurvePhase phase = CurvePhase::Discharge;
    // Capacity counted from the start of the cycle (net charge in since then) instead of
    // from zero at the start of the phase.
    bool continuedAcrossCycle = false;

    double binVolts = 0.005;
    // Full width at half maximum of the Gaussian that smooths dQ/dV.
    double fwhmVolts = 0.015;
    // The step of the recording's voltage reading: the board's, or a finer instrument's.
    double voltageStepVolts = BoardVoltageStep;

    // The capacity grid of dV/dQ; 0: a two-hundredth of the largest phase's charge.
    double capacityBinMah = 0.0;
    // The Gaussian that smooths the voltage on it, in bins of the grid.
    double capacityFwhmBins = 3.0;

    // Samples of the phase whose current is within this of zero rest, and are left out.
    double restThresholdMa = 5.0;
    // A tail of the phase whose current stays below (1 - this) of the constant current
    // while the voltage stays within cvVoltageBand is a constant-voltage tail.
    double cvCurrentDrop = 0.05;
    // 0: three steps of the voltage reading.
    double cvVoltageBandVolts = 0.0;

    // A peak stands out from the valleys beside it by at least this fraction of the
    // curve's highest value (lower bumps are noise the smoothing left).
    double peakProminence = 0.10;
    // A peak of the next cycle continues a peak of the cycle before when its centre lies
    // this close.
    double trackToleranceVolts = 0.03;

    // However fine the reading, a bin is never narrower than 0.1 mV: finer bins only cost.
    static constexpr double FinestBinVolts = 0.0001;

    // The bin actually used: never narrower than two steps of the reading.
    double effectiveBinVolts() const
    {
        const double floor = MinimumStepsPerBin * voltageStepVolts;
        const double bin = binVolts < floor ? floor : binVolts;
        return bin < FinestBinVolts ? FinestBinVolts : bin;
    }
    bool binWidened() const { return binVolts < MinimumStepsPerBin * voltageStepVolts; }
    double effectiveCvBandVolts() const
    {
        return cvVoltageBandVolts > 0.0 ? cvVoltageBandVolts : 3.0 * voltageStepVolts;
    }
};
