#pragma once

#include "BatteryAnalysis.h"

#include <optional>
#include <string>

// One cell's row in a comparison of several recordings: what its cycle analysis says about
// it in a few figures. Plain values, so the comparison window, pelgrin-data and the report
// all print the same row.
//
// A "full" cycle is a complete one (a charge and a discharge) that the recording did not cut
// at either end; only full cycles say what the cell holds. Charges in mAh, energies in mWh,
// efficiencies and the retention as fractions (1.0 is 100 %), the resistance in mΩ, the span
// in seconds. A figure the recording cannot give (no full cycle, no current step) is empty.
struct CellSummary
{
    std::string name; // the file's name or the one the user gave, UTF-8

    std::optional<double> firstCapacityMah; // discharge of the first full cycle
    std::optional<double> firstEnergyMwh;
    std::optional<double> lastCapacityMah; // discharge of the last full cycle
    std::optional<double> lastEnergyMwh;
    std::optional<double> retention; // last capacity divided by the first

    // Means over the full cycles.
    std::optional<double> meanCoulombicEfficiency;
    std::optional<double> meanEnergyEfficiency;
    // The median of the cycles' own resistances (every cycle that saw a current step).
    std::optional<double> resistanceMilliohm;

    int fullCycles = 0;
    int cycles = 0;           // every cycle of the table, partial ones included
    double spanSeconds = 0.0; // from the first sample to the last

    // The row of an analysed recording, figures from its cycle table alone.
    static CellSummary of(const std::string &name, const BatteryAnalysis::Result &analysis);
    static bool isFull(const Cycle &cycle);
};
