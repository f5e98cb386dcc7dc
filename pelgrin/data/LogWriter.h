#pragma once

#include "RecordedLog.h"

#include <QString>

// A recording as one of our own log files, so a cycler's data opens wherever a Pelgrin log
// does: Shift_JIS, CR LF, one quoted item, the header, one line per sample. Whole seconds
// are stamped as the time of day, others as seconds since midnight (the fastest mode's
// stamp); a recording without a clock counts from midnight. The values are rounded to the
// log's decimals (three, and two for the charge).
namespace LogWriter {

// Written whole or not at all; false with a reason.
bool write(const RecordedLog &log, const QString &path, QString *reason);

} // namespace LogWriter
