/*
 * Condenses an analysed recording into one comparison row. It walks the cycle table once, taking
 * resistances from every cycle. It takes capacities, energies and efficiencies from full cycles
 * only: the first and last full cycle give the capacity figures and the retention. It ends with
 * means of the efficiencies and the median resistance.
 */
#include "CellSummary.h"

#include "CycleTable.h"

namespace {

std::optional<double> mean(const std::vector<double> &values)
{
    if (values.empty())
        return std::nullopt;
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return sum / double(values.size());
}

} // namespace

bool CellSummary::isFull(const Cycle &cycle)
{
    // A positive discharge is required, which also keeps the retention's divisor from being zero.
    return cycle.complete && !cycle.partial() && cycle.dischargeMah > 0.0;
}

CellSummary CellSummary::of(const std::string &name, const BatteryAnalysis::Result &analysis)
{
    CellSummary row;
    row.name = name;
    row.cycles = int(analysis.cycles.size());
    if (!analysis.phases.empty())
        row.spanSeconds = analysis.phases.back().end() - analysis.phases.front().start();
    const Cycle *first = nullptr;
    const Cycle *last = nullptr;
    std::vector<double> coulombic;
    std::vector<double> energy;
    std::vector<double> resistance;
    for (const Cycle &cycle : analysis.cycles) {
        // This is taken before the full-cycle check, so partial cycles add their resistance too.
        if (cycle.resistanceMilliohm)
            resistance.push_back(*cycle.resistanceMilliohm);
        if (!isFull(cycle))
            continue;
        ++row.fullCycles;
        first = first != nullptr ? first : &cycle;
        last = &cycle;
        if (cycle.coulombicEfficiency)
            coulombic.push_back(*cycle.coulombicEfficiency);
        if (cycle.energyEfficiency)
            energy.push_back(*cycle.energyEfficiency);
    }
    if (first != nullptr && last != nullptr) {
        row.firstCapacityMah = first->dischargeMah;
        row.firstEnergyMwh = first->dischargeMwh;
        row.lastCapacityMah = last->dischargeMah;
        row.lastEnergyMwh = last->dischargeMwh;
        // For example, 2000 mAh in the first full cycle and 1800 mAh in the last give 0.9.
        row.retention = last->dischargeMah / first->dischargeMah;
    }
    row.meanCoulombicEfficiency = mean(coulombic);
    row.meanEnergyEfficiency = mean(energy);
    row.resistanceMilliohm = CycleTable::median(std::move(resistance));
    return row;
}
