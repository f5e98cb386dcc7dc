/*
 * Turns two typed times into statistics over that span of a recording. Both times are parsed
 * against the first sample's time. The log's columns go through the battery analysis only for its
 * bridged samples, and the span statistics are rendered as readout text.
 */
#include "StatsCommand.h"

#include "BatteryAnalysis.h"
#include "LogColumns.h"
#include "MarkerTime.h"
#include "SpanReport.h"
#include "SpanStatistics.h"

#include <QCoreApplication>

std::optional<QString> StatsCommand::run(QString *problem) const
{
    const double start = m_log.times().front();
    const auto from = MarkerTime::parse(m_from, start);
    const auto to = MarkerTime::parse(m_to, start);
    if (!from || !to) {
        *problem = QCoreApplication::translate("StatsCommand", "時刻「%1」を読めません。")
                       .arg(!from ? m_from : m_to);
        return std::nullopt;
    }
    // The counter's jumps bridged as the viewer's cycle analysis bridges them.
    const SampleColumns columns = LogColumns::of(m_log);
    const BatteryAnalysis::Result analysis = BatteryAnalysis::analyse(columns);
    const SpanStatistics s =
        SpanStatistics::between(columns, *from, *to, {}, analysis.bridgedSamples);
    return SpanReport::text(s, m_log.hasTemperature());
}
