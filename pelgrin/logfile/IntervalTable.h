#pragma once

#include <QString>
#include <QStringList>

// One sampling interval the interval box offers.
struct IntervalRow
{
    QString text;         // as the box shows it, in the program's language
    int logTimerInterval; // milliseconds between sampling ticks
    int ticksNeeded;      // a sample is taken when the tick count exceeds this
    bool fastest;         // "最高速": sample every tick, refresh as fast as the bus allows
};

// The intervals in the order the box lists them. Intervals of a minute and longer tick
// once a minute and count ticks, so no timer interval grows past a minute.
namespace IntervalTable {

const QList<IntervalRow> &rows();
QStringList texts();
// Nullptr for a text that is not listed.
const IntervalRow *find(const QString &text);
// What an unlisted text falls back to: "15 秒".
const IntervalRow &fallback();
// Seconds between two samples of the row; 0 in the fastest mode.
double sampleSeconds(const IntervalRow &row);

} // namespace IntervalTable
