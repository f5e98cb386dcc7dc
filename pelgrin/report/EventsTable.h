#pragma once

#include "ReportTable.h"

#include <QStringList>

// The alarms that fired during a recording, from the events file the window and the
// recorder write beside a log (`<log file base>.events.csv`, UTF-8, time, condition, value,
// actions). No events file, no alarms to report; a file that cannot be read says so.
class EventsTable
{
public:
    // The events file of the recording whose files are `files` (its first file's base).
    static QString pathFor(const QStringList &files);
    static ReportTable read(const QStringList &files);
    // The fields of one CSV line, quotes undone.
    static QStringList fields(const QString &line);
};
