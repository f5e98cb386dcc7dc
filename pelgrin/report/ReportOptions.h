#pragma once

#include "ReportTable.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the user adds to a report and what the caller knows beside the recording: the fields
// of the report dialog or the command line, the program, the time the report is made (from
// the caller's clock, so tests fix it) and the sections other windows fill.
struct ReportOptions
{
    QString title; // empty: the report's usual title
    QString cell;
    QString operatorName;
    QString note;
    QString program;
    QString version;
    QDateTime madeAt;
    // The pair of markers' readout, when the viewer has a pair set.
    std::optional<ReportTable> markers;
    // The comparison of cells, when the report is made from the comparison window.
    std::optional<ReportTable> comparison;
};
