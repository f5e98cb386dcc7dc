/*
 * Wraps figures computed elsewhere into ReportTables for the optional sections. markers uses
 * SpanReport's headers, rows and summary lines; comparison makes one row per CellSummary through
 * ComparisonTable. Both set the title and empty text first, so an uncovered span or an empty list
 * still yields a titled table.
 */
#include "ReportSections.h"

#include "ComparisonTable.h"
#include "CycleReport.h"
#include "SpanReport.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ReportSections", text);
}

} // namespace

ReportTable ReportSections::markers(const SpanStatistics &span, const RecordedLog &log)
{
    // The viewer's own readout: its table of the quantities, its lines under it.
    ReportTable table;
    table.title = tr("マーカー間の値");
    table.emptyText = tr("マーカーの間に記録がありません。");
    // With no samples between the markers, the table keeps no headers or rows and shows only its
    // empty text.
    if (!span.covered)
        return table;
    table.headers = SpanReport::quantityHeaders();
    // Whether the log has temperature is passed on, so SpanReport can include or leave out that
    // quantity.
    table.rows = SpanReport::quantityRows(span, log.hasTemperature());
    for (const auto &[label, value] : SpanReport::summary(span))
        table.notes.append(tr("%1: %2").arg(label, value));
    // Added after the summary lines, so the warning about gaps is the last note.
    const QString warning = SpanReport::gapWarning(span);
    if (!warning.isEmpty())
        table.notes.append(warning);
    return table;
}

ReportTable ReportSections::comparison(const std::vector<CellSummary> &rows)
{
    ReportTable table;
    table.title = tr("セルの比較");
    table.emptyText = tr("比べるセルがありません。");
    table.headers = ComparisonTable::headers();
    for (const CellSummary &row : rows)
        table.rows.push_back(ComparisonTable::cells(row));
    return table;
}
