#pragma once

#include "RecordedLog.h"

#include <QString>

#include <functional>
#include <string>

// A recording as comma-separated values for spreadsheets and scripts: UTF-8 with a byte
// order mark (so spreadsheet programs recognise the encoding), CR LF, a header row, then
// per sample the stamp as the log wrote it, seconds since the first sample, volts,
// milliamperes, degrees and milliampere-hours with '.' as the decimal point. An empty row
// stands at each break of the recording, so a spreadsheet's chart shows it as a gap.
namespace CsvExport {

// Samples written so far and in all; returning false cancels the export.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

std::string headerRow();
std::string sampleRow(const RecordedLog &log, std::size_t index);
// The whole file, written through a save file so no half-written file is ever left behind,
// also when it is cancelled. False with a reason when it could not be written or was
// cancelled.
bool write(const RecordedLog &log, const QString &path, QString *reason,
           const Progress &progress = {});

} // namespace CsvExport
