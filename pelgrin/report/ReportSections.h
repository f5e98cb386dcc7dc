#pragma once

#include "CellSummary.h"
#include "RecordedLog.h"
#include "ReportTable.h"
#include "SpanStatistics.h"

#include <vector>

// The report's optional sections from the plain figures other parts compute: the readout of
// a pair of markers (the statistics between two times, in the viewer's own words) and the
// comparison of cells (one row per cell, in the comparison table's own cells). Whoever holds the
// figures hands the table to the report's options.
class ReportSections
{
public:
    static ReportTable markers(const SpanStatistics &span, const RecordedLog &log);
    static ReportTable comparison(const std::vector<CellSummary> &rows);
};
