#pragma once

#include "RecordedLog.h"

#include <QString>

#include <string>

// A recording as comma-separated values for spreadsheets and scripts: UTF-8 with a byte
// order mark (so spreadsheet programs recognise the encoding), CR LF, a header row, then
// per sample the stamp as the log wrote it, seconds since the first sample, volts,
// milliamperes, degrees and milliampere-hours with '.' as the decimal point.
namespace CsvExport {

std::string headerRow();
std::string sampleRow(const RecordedLog &log, std::size_t index);
// The whole file, written through a save file so no half-written file is ever left behind.
// False with a reason when it could not be written.
bool write(const RecordedLog &log, const QString &path, QString *reason);

} // namespace CsvExport
