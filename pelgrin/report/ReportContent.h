#pragma once

#include "ReportChart.h"
#include "ReportTable.h"

#include <QString>

#include <optional>
#include <vector>

// Everything a report says, in the order it says it, as text and chart data: built once from
// the recording and the user's fields, then written as PDF or HTML by writers that only lay
// it out, so both files always hold the same numbers.
struct ReportContent
{
    QString language; // "ja" or "en": the interface's language when the report was made
    QString title;
    QString subtitle; // the cell and the date, under the title

    // Which cell, which board, which files, who and when: label and value pairs.
    ReportTable identity;
    // What was done.
    ReportTable procedure; // sampling intervals, segments, phases in all
    ReportTable phases;
    ReportTable alarms;
    ReportTable gaps;
    // What came out.
    ReportTable cycles;
    std::vector<ReportChart> charts;
    std::optional<ReportTable> markers;
    std::optional<ReportTable> comparison;

    // Headings of the three parts.
    QString identityHeading;
    QString procedureHeading;
    QString resultsHeading;
    QString footer; // program and version, on every page
};
