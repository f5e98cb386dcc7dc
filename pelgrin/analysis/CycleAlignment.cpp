/*
 * Places each full cycle on the chosen axis with its discharge capacity. Throughput is summed over
 * every cycle before the full test, so a skipped cycle's discharge still moves later points to the
 * right.
 */
#include "CycleAlignment.h"

#include "CellSummary.h"

std::vector<CycleAlignment::Point> CycleAlignment::capacity(const BatteryAnalysis::Result &analysis,
                                                            Axis axis)
{
    std::vector<Point> points;
    // Without phases there is no origin, and front() would be invalid.
    if (analysis.phases.empty())
        return points;
    const double origin = analysis.phases.front().start();
    double dischargedMah = 0.0;
    for (const Cycle &cycle : analysis.cycles) {
        dischargedMah += cycle.dischargeMah;
        if (!CellSummary::isFull(cycle))
            continue;
        Point point;
        point.cycle = cycle.number;
        point.dischargeMah = cycle.dischargeMah;
        switch (axis) {
        case Axis::CycleNumber:
            point.x = cycle.number;
            break;
        case Axis::ElapsedHours:
            // A cycle ending 7200 s after the first phase began sits at 2.0 hours.
            point.x = (cycle.end - origin) / 3600.0;
            break;
        case Axis::ThroughputAh:
            point.x = dischargedMah / 1000.0;
            break;
        }
        points.push_back(point);
    }
    return points;
}
