#pragma once

#include <QString>

struct Alarm;

// The events beside a recording: `<log file base>.events.csv`, UTF-8, one line per alarm
// that fired (time stamp as in the log, condition, value, actions taken), so a test left
// overnight can be read in the morning. The log file itself never changes for it. A new
// file starts with a byte-order mark and a header, so spreadsheets read the Japanese.
namespace EventsFile {

QString fileName(const QString &logFileBase);
// Appends one line; false with a Japanese reason when the file cannot be written.
bool append(const QString &logFileBase, const QString &stamp, const Alarm &alarm,
            const QString &value, unsigned actionsTaken, QString *reason);
// One CSV field, quoted where it needs to be.
QString field(const QString &text);

} // namespace EventsFile
