/*
 * Holds the interval box's rows in a table built once, on first use, and finds a row by its shown
 * text. A row's time between samples is its timer interval times one more than its tick count; the
 * fastest row uses a 1 ms timer and counts as zero seconds.
 */
#include "IntervalTable.h"

#include <QCoreApplication>

namespace {

constexpr int kSecond = 1000;
constexpr int kMinute = 60 * kSecond;
// Index 3 is the 15-second row; reordering the table moves the fallback with it.
constexpr int kFallbackIndex = 3;

// Built at the first call, after the program has installed its language.
QList<IntervalRow> makeRows()
{
    // Rows of a minute or longer keep a 60000 ms timer and count ticks: ticksNeeded 4 samples when
    // the count exceeds 4, every 5 ticks, which is 300 s.
    return {
        {QCoreApplication::translate("IntervalTable", "1 秒"), kSecond, 0, false},
        {QCoreApplication::translate("IntervalTable", "5 秒"), 5 * kSecond, 0, false},
        {QCoreApplication::translate("IntervalTable", "10 秒"), 10 * kSecond, 0, false},
        {QCoreApplication::translate("IntervalTable", "15 秒"), 15 * kSecond, 0, false},
        {QCoreApplication::translate("IntervalTable", "30 秒"), 30 * kSecond, 0, false},
        {QCoreApplication::translate("IntervalTable", "1 分"), kMinute, 0, false},
        {QCoreApplication::translate("IntervalTable", "5 分"), kMinute, 4, false},
        {QCoreApplication::translate("IntervalTable", "10 分"), kMinute, 9, false},
        {QCoreApplication::translate("IntervalTable", "15 分"), kMinute, 14, false},
        {QCoreApplication::translate("IntervalTable", "30 分"), kMinute, 29, false},
        {QCoreApplication::translate("IntervalTable", "1 時間"), kMinute, 59, false},
        {QCoreApplication::translate("IntervalTable", "2 時間"), kMinute, 119, false},
        {QCoreApplication::translate("IntervalTable", "最高速"), 1, 0, true},
    };
}

} // namespace

namespace IntervalTable {

const QList<IntervalRow> &rows()
{
    // The local static is built at the first call to rows(), so translations installed before then
    // are used; a later language change does not rebuild the texts.
    static const QList<IntervalRow> table = makeRows();
    return table;
}

QStringList texts()
{
    QStringList list;
    for (const IntervalRow &row : rows())
        list << row.text;
    return list;
}

const IntervalRow *find(const QString &text)
{
    for (const IntervalRow &row : rows()) {
        // The comparison is with the translated text, so a text saved in another language matches
        // no row and gives nullptr.
        if (row.text == text)
            return &row;
    }
    return nullptr;
}

const IntervalRow &fallback()
{
    return rows().at(kFallbackIndex);
}

double sampleSeconds(const IntervalRow &row)
{
    // Examples: 60000 × (119 + 1) / 1000 = 7200 s, and 15000 × (0 + 1) / 1000 = 15 s. The product
    // is an int, and 7200000 fits.
    return row.fastest ? 0.0 : row.logTimerInterval * (row.ticksNeeded + 1) / 1000.0;
}

} // namespace IntervalTable
