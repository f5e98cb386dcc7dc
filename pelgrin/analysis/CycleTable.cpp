/*
 * Turns a list of phases into cycles. build() splits the phases where a charge follows a
 * discharge, and summarise() totals each slice. markCutEnds() then sets the cut flags, and
 * rateCapacity() reads them to choose its reference, so that order matters. Resistance steps are
 * handed to cycles by sample index in one forward pass, which needs both the steps and the cycles
 * in sample order.
 */
#include "CycleTable.h"

#include <algorithm>
#include <cmath>

// Taken by value, so the partial reordering leaves the caller's vector alone.
std::optional<double> CycleTable::median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    // For an even count, `middle` is the upper of the two middle values.
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 != 0)
        return upper;
    // After nth_element every value before `middle` is no larger, so their maximum is the lower
    // middle value; {4,1,3,2} gives 2 and 3, and so 2.5.
    const double lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle));
    return 0.5 * (lower + upper);
}

Cycle CycleTable::summarise(const std::vector<Phase> &phases, std::size_t first, std::size_t end)
{
    Cycle cycle;
    cycle.firstPhase = first;
    cycle.endPhase = end;
    // Needs first < end <= phases.size(); at() throws otherwise.
    cycle.start = phases.at(first).start();
    cycle.end = phases.at(end - 1).end();
    bool anyVoltage = false;
    double voltageSeconds = 0.0;
    double seconds = 0.0;
    bool charged = false;
    bool discharged = false;
    for (std::size_t i = first; i < end; ++i) {
        const Phase &phase = phases.at(i);
        // Gap phases are counted but add nothing to the charges, steps or voltages.
        if (phase.state == PhaseState::Gap) {
            ++cycle.gaps;
            continue;
        }
        if (phase.state == PhaseState::Charge) {
            charged = true;
            cycle.chargeMah += phase.chargeMah();
            cycle.chargeMwh += phase.energyMwh();
            cycle.chargeIntegralMah += phase.integralMah();
        } else if (phase.state == PhaseState::Discharge) {
            discharged = true;
            // Subtracted, so a discharge phase's negative charge adds up as a magnitude.
            cycle.dischargeMah -= phase.chargeMah();
            cycle.dischargeMwh -= phase.energyMwh();
            cycle.dischargeIntegralMah -= phase.integralMah();
        }
        cycle.bridgedSteps += phase.bridgedSteps();
        cycle.fullScaleSteps += phase.fullScaleSteps();
        cycle.clockChanges += phase.clockChanges();
        cycle.skippedSeconds += phase.skippedSeconds();
        // The first phase that is not a gap seeds the minimum and maximum.
        cycle.minVoltage =
            anyVoltage ? std::min(cycle.minVoltage, phase.minVoltage()) : phase.minVoltage();
        cycle.maxVoltage =
            anyVoltage ? std::max(cycle.maxVoltage, phase.maxVoltage()) : phase.maxVoltage();
        // The start voltage is kept as the mean only when no phase reports any step seconds.
        if (!anyVoltage)
            cycle.meanVoltage = phase.startVoltage();
        anyVoltage = true;
        voltageSeconds += phase.voltageSeconds();
        seconds += phase.stepSeconds();
    }
    // Time-weighted mean voltage over the cycle.
    if (seconds > 0.0)
        cycle.meanVoltage = voltageSeconds / seconds;
    cycle.complete = charged && discharged;
    if (cycle.complete && cycle.chargeMah > 0.0)
        cycle.coulombicEfficiency = cycle.dischargeMah / cycle.chargeMah;
    if (cycle.complete && cycle.chargeMwh > 0.0)
        cycle.energyEfficiency = cycle.dischargeMwh / cycle.chargeMwh;
    return cycle;
}

std::vector<Cycle> CycleTable::build(const std::vector<Phase> &phases,
                                     const std::vector<ResistanceStep> &resistance,
                                     RecordingEnds ends)
{
    std::vector<Cycle> cycles;
    std::size_t begin = 0;
    bool discharged = false;
    // An empty slice makes no cycle; `begin` always moves on to `end`.
    const auto close = [&](std::size_t end) {
        if (end > begin)
            cycles.push_back(summarise(phases, begin, end));
        begin = end;
    };
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const PhaseState state = phases[i].state;
        // Discharge, Charge, Discharge, Charge gives the cycles [D], [C, D] and [C].
        if (state == PhaseState::Charge && discharged) {
            close(i);
            discharged = false;
        }
        if (state == PhaseState::Discharge)
            discharged = true;
    }
    // Closes the last slice; with no phases there are no cycles.
    close(phases.size());

    markCutEnds(cycles, phases, ends);
    rateCapacity(cycles);
    std::size_t step = 0;
    for (std::size_t c = 0; c < cycles.size(); ++c) {
        Cycle &cycle = cycles[c];
        cycle.number = int(c) + 1;
        // A cycle's samples run from its first phase's first sample to its last phase's last.
        const std::size_t lastSample = phases.at(cycle.endPhase - 1).lastIndex();
        std::vector<double> values;
        // `step` carries over between cycles, so each step goes to the first cycle whose last
        // sample it does not pass; steps past the last cycle are not used.
        while (step < resistance.size() && resistance[step].index <= lastSample) {
            values.push_back(resistance[step].milliohm);
            ++step;
        }
        cycle.resistanceSteps = values.size();
        // None when the cycle got no steps.
        cycle.resistanceMilliohm = median(std::move(values));
    }
    return cycles;
}

void CycleTable::markCutEnds(std::vector<Cycle> &cycles, const std::vector<Phase> &phases,
                             RecordingEnds ends)
{
    if (cycles.empty())
        return;
    const auto flows = [](const Phase &phase) {
        return phase.state == PhaseState::Charge || phase.state == PhaseState::Discharge;
    };
    // A cycle is flagged only when its end phase is a charge or a discharge; a gap or other state
    // there leaves it whole.
    if (ends.cutAtStart && flows(phases.at(cycles.front().firstPhase)))
        cycles.front().cutAtStart = true;
    if (ends.cutAtEnd && flows(phases.at(cycles.back().endPhase - 1)))
        cycles.back().cutAtEnd = true;
}

void CycleTable::rateCapacity(std::vector<Cycle> &cycles)
{
    // A cut-off cycle is no measure of the cell's capacity, so the reference is the first
    // whole one; cut-off cycles are still given their share of it.
    std::optional<double> reference;
    for (const Cycle &cycle : cycles) {
        if (cycle.complete && !cycle.partial() && cycle.dischargeMah > 0.0) {
            reference = cycle.dischargeMah;
            break;
        }
    }
    if (!reference)
        return;
    // Partial cycles also get a percentage, measured against the first whole cycle.
    for (Cycle &cycle : cycles) {
        if (cycle.complete && cycle.dischargeMah > 0.0)
            cycle.capacityPercent = 100.0 * cycle.dischargeMah / *reference;
    }
}
