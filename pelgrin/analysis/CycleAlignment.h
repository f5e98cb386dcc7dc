#pragma once

#include "BatteryAnalysis.h"

#include <vector>

// Puts the cycles of several cells on one axis, so their per-cycle figures can be laid over
// each other: by cycle number, by the time since the recording began, or by the charge the
// cell has given so far (its throughput). A cycle is placed where it ended, once its figures
// are known.
class CycleAlignment
{
public:
    enum class Axis
    {
        CycleNumber,  // the cycle table's number, from 1
        ElapsedHours, // hours from the recording's first sample to the cycle's end
        ThroughputAh  // ampere-hours discharged up to the cycle's end, every cycle counted
    };

    struct Point
    {
        int cycle = 0; // the cycle's number
        double x = 0.0;
        double dischargeMah = 0.0;
    };

    // The full cycles (CellSummary::isFull) with their place on `axis`; cut and incomplete
    // cycles hold no capacity worth drawing, but their discharge still counts as throughput.
    static std::vector<Point> capacity(const BatteryAnalysis::Result &analysis, Axis axis);
};
