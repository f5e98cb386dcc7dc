#pragma once

#include "BatteryAnalysis.h"
#include "RecordedLog.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// A recording as a Battery Data Format table: UTF-8 without a byte order mark, the preferred
// labels, '.' as the decimal separator in every locale, every value at full precision (the
// shortest text that reads back to the same number). Test time counts from the first sample
// and never decreases, also across breaks; Unix time comes from the recording's date and its
// local times of day; cycle and step counts are the instrument's where the file had them,
// else the cycle analysis's; capacities and energies add up the counter's steps from the
// start (never reset), bridged where the analysis bridged a jump, with nothing across a gap.
namespace BdfWriter {

// Samples written so far and in all; returning false cancels.
using Progress = std::function<bool(std::size_t done, std::size_t total)>;

// The labels of the columns this recording gets, in order.
QStringList labels(const RecordedLog &log);
// The whole table.
std::string table(const RecordedLog &log, const BatteryAnalysis::Result &analysis,
                  const Progress &progress = {}, bool *cancelled = nullptr);

// `path` ends in .bdf.csv, .bdf or .bdf.gz (compressed); written whole or not at all.
bool write(const RecordedLog &log, const BatteryAnalysis::Result &analysis, const QString &path,
           QString *reason, const Progress &progress = {});

// Where the side file of `tablePath` goes: its name without .bdf.csv, .bdf or .bdf.gz, plus
// ".json".
QString sideFilePath(const QString &tablePath);
// The side file: what the table keeps outside its columns. `extra` (the board, the program,
// the sources) is merged in.
bool writeSideFile(const QString &tablePath, const RecordedLog &log, const QJsonObject &extra,
                   QString *reason);
// A file's SHA-256 in hex; empty when it cannot be read.
QString sha256(const QString &path);

} // namespace BdfWriter
