#include "StatsCommand.h"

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
    const SpanStatistics s = SpanStatistics::between(LogColumns::of(m_log), *from, *to);
    return SpanReport::text(s, m_log.hasTemperature());
}
