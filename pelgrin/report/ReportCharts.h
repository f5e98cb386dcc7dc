#pragma once

#include "BatteryAnalysis.h"
#include "RecordedLog.h"
#include "ReportChart.h"

#include <vector>

// The charts of a report: voltage and current over the whole test, discharge capacity and
// efficiencies per cycle, and voltage against charge of the first and the last cycle. The
// recording's millions of samples are thinned to the smallest and largest value of each of a
// few hundred slices, so every peak stays and a page draws fast.
class ReportCharts
{
public:
    static constexpr std::size_t Slices = 600;

    static std::vector<ReportChart> all(const RecordedLog &log,
                                        const BatteryAnalysis::Result &analysis);
    static ReportChart voltageAndCurrent(const RecordedLog &log);
    static ReportChart cycleTrend(const BatteryAnalysis::Result &analysis);
    static ReportChart voltageAgainstCharge(const RecordedLog &log,
                                            const BatteryAnalysis::Result &analysis);

    // Hours since the first sample, the smallest and largest value of each slice in the order
    // they came; a new part at every break.
    static std::vector<std::vector<std::pair<double, double>>>
    thinned(const RecordedLog &log, RecordedLog::Quantity quantity, std::size_t slices);
};
