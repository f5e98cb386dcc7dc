#include "ReportSections.h"

#include "ComparisonTable.h"
#include "CycleReport.h"
#include "ReportBuilder.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ReportSections", text);
}

// As the viewer writes figures: a fixed number of decimals, never "-0.000".
QString number(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

QString withUnit(double value, int decimals, const QString &unit)
{
    return number(value, decimals) + QLatin1Char(' ') + unit;
}

} // namespace

void ReportSections::addQuantity(ReportTable &table, const QString &name,
                                 const SpanStatistics::Quantity &q, const QString &unit,
                                 int decimals)
{
    table.rows.push_back(
        {name, tr("始点 %1 / 終点 %2 / 差 %3")
                   .arg(withUnit(q.atFrom, decimals, unit), withUnit(q.atTo, decimals, unit),
                        withUnit(q.difference, decimals, unit))});
    table.rows.push_back(
        {QString(),
         tr("平均 %1 / 最小 %2 / 最大 %3 / 標準偏差 %4")
             .arg(withUnit(q.mean, decimals, unit), withUnit(q.min, decimals, unit),
                  withUnit(q.max, decimals, unit), withUnit(q.standardDeviation, decimals, unit))});
}

ReportTable ReportSections::markers(const SpanStatistics &span, const RecordedLog &log)
{
    ReportTable table;
    table.title = tr("マーカー間の値");
    table.emptyText = tr("マーカーの間に記録がありません。");
    if (!span.covered)
        return table;
    table.rows.push_back({tr("区間"), tr("%1 ～ %2 (%3)")
                                          .arg(ReportBuilder::when(log, span.from),
                                               ReportBuilder::when(log, span.to),
                                               CycleReport::duration(span.seconds))});
    table.rows.push_back({tr("サンプル数"), QString::number(span.samples)});
    addQuantity(table, tr("電圧"), span.voltage, QStringLiteral("V"), 3);
    addQuantity(table, tr("電流"), span.current, QStringLiteral("mA"), 3);
    if (log.hasTemperature())
        addQuantity(table, tr("温度"), span.temperature, tr("℃"), 3);
    table.rows.push_back(
        {tr("充電量 / 放電量 (積算カウンタ)"),
         tr("%1 / %2").arg(withUnit(span.counterInMah, 2, QStringLiteral("mAh")),
                           withUnit(span.counterOutMah, 2, QStringLiteral("mAh")))});
    table.rows.push_back(
        {tr("充電量 / 放電量 (電流の積分)"),
         tr("%1 / %2").arg(withUnit(span.integralInMah, 2, QStringLiteral("mAh")),
                           withUnit(span.integralOutMah, 2, QStringLiteral("mAh")))});
    table.rows.push_back(
        {tr("充電電力量 / 放電電力量"),
         tr("%1 / %2").arg(withUnit(span.energyInMwh, 2, QStringLiteral("mWh")),
                           withUnit(span.energyOutMwh, 2, QStringLiteral("mWh")))});
    for (const auto &[label, step] : {std::pair{tr("始点の電流ステップ ΔV/ΔI"), span.stepAtFrom},
                                      std::pair{tr("終点の電流ステップ ΔV/ΔI"), span.stepAtTo}})
        if (step)
            table.rows.push_back({label, withUnit(step->milliohm, 1, tr("mΩ"))});
    if (!span.gaps.empty())
        table.rows.push_back({tr("記録の中断"), QString::number(span.gaps.size())});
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
