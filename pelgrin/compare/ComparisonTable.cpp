#include "ComparisonTable.h"

#include "PhaseText.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ComparisonTable", text);
}

QString number(const std::optional<double> &value, int decimals, double scale = 1.0)
{
    if (!value)
        return {};
    const double factor = std::pow(10.0, decimals);
    // No "-0.00" for a value that rounds to zero.
    const double rounded = std::round(*value * scale * factor) / factor;
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

QString csvField(const QString &field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

double widthPercent(std::vector<double> values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *low > 0.0 ? 100.0 * (*high - *low) / *low : 0.0;
}

} // namespace

QStringList ComparisonTable::headers()
{
    return {tr("セル"),
            tr("最初の放電容量 (mAh)"),
            tr("最初の放電電力量 (mWh)"),
            tr("最後の放電容量 (mAh)"),
            tr("最後の放電電力量 (mWh)"),
            tr("容量維持率 (%)"),
            tr("平均クーロン効率 (%)"),
            tr("平均エネルギー効率 (%)"),
            tr("内部抵抗 (mΩ)"),
            tr("完全なサイクル"),
            tr("サイクル"),
            tr("記録の長さ")};
}

std::optional<double> ComparisonTable::value(const CellSummary &row, int column)
{
    switch (Column(column)) {
    case FirstCapacity:
        return row.firstCapacityMah;
    case FirstEnergy:
        return row.firstEnergyMwh;
    case LastCapacity:
        return row.lastCapacityMah;
    case LastEnergy:
        return row.lastEnergyMwh;
    case Retention:
        return row.retention;
    case Coulombic:
        return row.meanCoulombicEfficiency;
    case EnergyEfficiency:
        return row.meanEnergyEfficiency;
    case Resistance:
        return row.resistanceMilliohm;
    case FullCycles:
        return row.fullCycles;
    case Cycles:
        return row.cycles;
    case Span:
        return row.spanSeconds;
    case Name:
    case ColumnCount:
        break;
    }
    return std::nullopt;
}

QStringList ComparisonTable::cells(const CellSummary &row)
{
    return {QString::fromStdString(row.name),
            number(row.firstCapacityMah, 2),
            number(row.firstEnergyMwh, 2),
            number(row.lastCapacityMah, 2),
            number(row.lastEnergyMwh, 2),
            number(row.retention, 1, 100.0),
            number(row.meanCoulombicEfficiency, 2, 100.0),
            number(row.meanEnergyEfficiency, 2, 100.0),
            number(row.resistanceMilliohm, 1),
            QString::number(row.fullCycles),
            QString::number(row.cycles),
            PhaseText::durationWithDays(row.spanSeconds)};
}

CellMatcher::Cell ComparisonTable::matchFigures(const CellSummary &row)
{
    return {row.lastCapacityMah, row.resistanceMilliohm};
}

QStringList ComparisonTable::groupLabels(const CellMatcher::Result &result, std::size_t cells)
{
    QStringList labels;
    for (std::size_t i = 0; i < cells; ++i)
        labels.append(tr("残り"));
    for (std::size_t g = 0; g < result.groups.size(); ++g)
        for (std::size_t index : result.groups[g])
            if (index < cells)
                labels[qsizetype(index)] = QString::number(g + 1);
    return labels;
}

QString ComparisonTable::spread(const std::vector<CellSummary> &rows,
                                const std::vector<std::size_t> &group)
{
    std::vector<double> capacities;
    std::vector<double> resistances;
    for (std::size_t index : group) {
        const CellMatcher::Cell figures = matchFigures(rows.at(index));
        capacities.push_back(figures.capacityMah.value_or(0.0));
        resistances.push_back(figures.resistanceMilliohm.value_or(0.0));
    }
    if (capacities.empty())
        return {};
    return tr("容量の幅 %1 %、抵抗の幅 %2 %")
        .arg(number(widthPercent(capacities), 2), number(widthPercent(resistances), 1));
}

bool ComparisonTable::writeCsv(const std::vector<CellSummary> &rows, const QStringList &groups,
                               const QString &path, QString *reason)
{
    QString text;
    const auto line = [&text](const QStringList &cells) {
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(csvField(cell));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    const bool grouped = !groups.isEmpty();
    line(grouped ? QStringList{tr("組")} + headers() : headers());
    for (std::size_t i = 0; i < rows.size(); ++i)
        line(grouped ? QStringList{groups.value(qsizetype(i))} + cells(rows[i]) : cells(rows[i]));
    QSaveFile file(path);
    const QByteArray bytes = QByteArray("\xef\xbb\xbf") + text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
