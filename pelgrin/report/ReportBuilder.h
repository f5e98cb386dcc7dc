#pragma once

#include "BatteryAnalysis.h"
#include "FileFormat.h"
#include "RecordedLog.h"
#include "ReportContent.h"
#include "ReportOptions.h"

#include <QStringList>

// Builds a report's content from a recording, its cycle analysis and the user's fields.
// Every figure is a text the viewer shows (the cycle table's own cells, the viewer's times
// and durations), so the report never says a number the viewer would say otherwise. Plain
// text work on Qt Core; the one file read is the events file beside a log, when it is there.
class ReportBuilder
{
public:
    struct Source
    {
        const RecordedLog &log;
        const BatteryAnalysis::Result &analysis;
        QStringList files;
        FileFormat::Kind format = FileFormat::Kind::PelgrinLog;
    };

    static ReportContent build(const Source &source, const ReportOptions &options);

    // Sampling intervals that make up at least a hundredth of the steps within segments, most
    // common first, as "1 秒 (99.5 %)".
    static QStringList samplingIntervals(const RecordedLog &log);
    // The time of a sample as the viewer shows it, with the date where the recording has one.
    static QString when(const RecordedLog &log, double seconds);

private:
    static ReportTable identity(const Source &source, const ReportOptions &options);
    static ReportTable procedure(const Source &source);
    static ReportTable phases(const Source &source);
    static ReportTable gaps(const Source &source);
    static ReportTable cycles(const Source &source);
};
