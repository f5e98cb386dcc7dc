#pragma once

#include "RecordedLog.h"

#include <QString>

#include <optional>

// pelgrin-data stats: the statistics between two times of a recording, with the very
// numbers and words of the viewer's marker readout.
class StatsCommand
{
public:
    // `from` and `to` as typed (see MarkerTime::parse).
    StatsCommand(const RecordedLog &log, const QString &from, const QString &to)
        : m_log(log), m_from(from), m_to(to)
    {
    }

    // The report, or nothing with the reason in `problem`.
    std::optional<QString> run(QString *problem) const;

private:
    const RecordedLog &m_log;
    QString m_from;
    QString m_to;
};
