#pragma once

#include "SpanStatistics.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The words and numbers of the statistics between two markers, the same in the viewer's
// readout and in pelgrin-data stats: a table of voltage, current and temperature, and lines
// for the time, the samples, the charges, the energies, the current steps and the gaps.
namespace SpanReport {

// The table's header: the quantity, then its figures.
QStringList quantityHeaders();
// One row per quantity: voltage, current and, where the recording has it, temperature.
std::vector<QStringList> quantityRows(const SpanStatistics &s, bool withTemperature);
// Label and value, in the order they are shown.
std::vector<std::pair<QString, QString>> summary(const SpanStatistics &s);
// A warning for the gaps between the markers; empty without one.
QString gapWarning(const SpanStatistics &s);
// Everything as plain text for a terminal: the summary lines, the table, the warning.
QString text(const SpanStatistics &s, bool withTemperature);

} // namespace SpanReport
