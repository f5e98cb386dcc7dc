/*
 * Turns a BatteryAnalysis::Result into text rows: each cycle's row followed by one row for each
 * phase in its range. Every row has ColumnCount cells in Column order, so cells that do not apply
 * to a row stay empty. writeCsv adds a leading cycle-number column and writes the whole table in
 * one go. The helpers in the anonymous namespace round numbers, format percentages and quote CSV
 * fields.
 */
#include "CycleReport.h"

#include "PhaseText.h"
#include "PluralCount.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cmath>

namespace {

// A free tr, because CycleReport is not a QObject, so its strings are translated under the
// "CycleReport" context; count fills %n.
QString tr(const char *text, const char *comment = nullptr, int count = -1)
{
    return QCoreApplication::translate("CycleReport", text, comment, count);
}

// Rounding comes first and a negative zero is then replaced: −0.004 with 2 decimals becomes
// round(−0.4) / 100 = −0.0, which compares equal to 0.0 and so prints "0.00".
QString number(double value, int decimals)
{
    // No "-0.00" for a value that rounds to zero.
    const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

QString percent(const std::optional<double> &fraction)
{
    // A missing fraction gives an empty cell; 0.9567 gives "95.7".
    return fraction ? number(*fraction * 100.0, 1) : QString();
}

QString csvField(const QString &field)
{
    // Only fields containing a comma, a quote, CR or LF are quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QStringList CycleReport::headers()
{
    return {tr("サイクル / 相"),
            tr("開始"),
            tr("終了"),
            tr("時間"),
            tr("充電量 (mAh)"),
            tr("充電電力量 (mWh)"),
            tr("放電量 (mAh)"),
            tr("放電電力量 (mWh)"),
            tr("クーロン効率 (%)"),
            tr("エネルギー効率 (%)"),
            tr("容量 初回比 (%)"),
            tr("開始電圧 (V)"),
            tr("終了電圧 (V)"),
            tr("平均電圧 (V)"),
            tr("最低電圧 (V)"),
            tr("最高電圧 (V)"),
            tr("平均電流 (mA)"),
            tr("最低温度 (℃)"),
            tr("最高温度 (℃)"),
            tr("内部抵抗 (mΩ)"),
            tr("充電の電流積分 (mAh)"),
            tr("放電の電流積分 (mAh)"),
            tr("部分サイクル"),
            tr("備考")};
}

QString CycleReport::stateName(PhaseState state)
{
    return PhaseText::name(state);
}

QString CycleReport::timeOfDay(double seconds)
{
    return PhaseText::timeOfDayWithDays(seconds);
}

QString CycleReport::duration(double seconds)
{
    return PhaseText::durationWithDays(seconds);
}

QStringList CycleReport::stepNotes(int bridged, int fullScale, int clockChanges)
{
    QStringList notes;
    // A count of zero adds no note, so a clean step gives an empty list.
    if (bridged > 0)
        notes.append(
            tr("積算容量の跳び %n か所を電流の積分で補いました", nullptr, pluralCount(bridged)));
    if (fullScale > 0)
        notes.append(tr("積算容量が表示の上限 2000 mAh にあった %n 区間を電流の積分で補いました",
                        nullptr, pluralCount(fullScale)));
    if (clockChanges > 0)
        notes.append(
            tr("時計の変更 %n 回をまたいで積算しました", nullptr, pluralCount(clockChanges)));
    return notes;
}

CycleReport::Row CycleReport::cycleRow(const Cycle &cycle)
{
    Row row;
    row.isCycle = true;
    row.cycle = cycle.number;
    row.from = cycle.start;
    row.to = cycle.end;
    QStringList cells;
    // Every column starts empty, so indexing by Column stays in range and unused columns, such as
    // start voltage on a cycle row, stay blank.
    for (int c = 0; c < ColumnCount; ++c)
        cells.append(QString());
    cells[Name] = tr("サイクル %1").arg(cycle.number);
    cells[Start] = timeOfDay(cycle.start);
    cells[End] = timeOfDay(cycle.end);
    cells[Length] = duration(cycle.duration());
    cells[ChargedMah] = number(cycle.chargeMah, 2);
    cells[ChargedMwh] = number(cycle.chargeMwh, 2);
    cells[DischargedMah] = number(cycle.dischargeMah, 2);
    cells[DischargedMwh] = number(cycle.dischargeMwh, 2);
    cells[Coulombic] = percent(cycle.coulombicEfficiency);
    cells[EnergyEfficiency] = percent(cycle.energyEfficiency);
    cells[Capacity] = cycle.capacityPercent ? number(*cycle.capacityPercent, 1) : QString();
    cells[MeanVoltage] = number(cycle.meanVoltage, 3);
    cells[MinVoltage] = number(cycle.minVoltage, 3);
    cells[MaxVoltage] = number(cycle.maxVoltage, 3);
    cells[Resistance] = cycle.resistanceMilliohm ? number(*cycle.resistanceMilliohm, 1) : QString();
    cells[ChargeIntegralMah] = number(cycle.chargeIntegralMah, 2);
    cells[DischargeIntegralMah] = number(cycle.dischargeIntegralMah, 2);
    // Only partial cycles are marked; other rows leave the cell empty.
    cells[Partial] = cycle.partial() ? tr("はい") : QString();
    QStringList notes;
    if (cycle.cutAtStart)
        notes.append(tr("記録の開始で途中から始まるサイクル"));
    if (cycle.cutAtEnd)
        notes.append(tr("記録の終了で途中で終わるサイクル"));
    if (!cycle.complete)
        notes.append(tr("充電と放電の両方を含まないサイクル"));
    notes += stepNotes(cycle.bridgedSteps, cycle.fullScaleSteps, cycle.clockChanges);
    if (cycle.gaps > 0)
        notes.append(tr("記録の中断 %n 回", nullptr, pluralCount(cycle.gaps)));
    cells[Notes] = notes.join(tr("、"));
    row.cells = cells;
    return row;
}

CycleReport::Row CycleReport::phaseRow(const BatteryAnalysis::Result &analysis, std::size_t index,
                                       int cycle)
{
    // at() throws on an index out of range.
    const Phase &phase = analysis.phases.at(index);
    Row row;
    row.isCycle = false;
    row.cycle = cycle;
    row.phase = index;
    row.from = phase.start();
    row.to = phase.end();
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c)
        cells.append(QString());
    cells[Name] = stateName(phase.state);
    cells[Start] = timeOfDay(phase.start());
    cells[End] = timeOfDay(phase.end());
    cells[Length] = duration(phase.duration());
    // A gap row carries only its name, times and a note, with no charge, voltage or temperature
    // cells.
    if (phase.state == PhaseState::Gap) {
        cells[Notes] = tr("この間は積算しません");
        row.cells = cells;
        return row;
    }
    // The sign of the charge picks the columns: zero or more goes to the charged columns, negative
    // to the discharged ones, and the value is written unsigned, so −812.4 mAh appears as "812.40"
    // under 放電量.
    const bool charging = phase.chargeMah() >= 0.0;
    cells[charging ? ChargedMah : DischargedMah] = number(std::fabs(phase.chargeMah()), 2);
    cells[charging ? ChargedMwh : DischargedMwh] = number(std::fabs(phase.energyMwh()), 2);
    cells[StartVoltage] = number(phase.startVoltage(), 3);
    cells[EndVoltage] = number(phase.endVoltage(), 3);
    cells[MeanVoltage] = number(phase.meanVoltage(), 3);
    cells[MinVoltage] = number(phase.minVoltage(), 3);
    cells[MaxVoltage] = number(phase.maxVoltage(), 3);
    cells[MeanCurrent] = number(phase.meanCurrentMa(), 1);
    cells[MinTemperature] = number(phase.minTemperatureC(), 1);
    cells[MaxTemperature] = number(phase.maxTemperatureC(), 1);
    cells[charging ? ChargeIntegralMah : DischargeIntegralMah] =
        number(std::fabs(phase.integralMah()), 2);
    cells[Notes] = stepNotes(phase.bridgedSteps(), phase.fullScaleSteps(), phase.clockChanges())
                       .join(tr("、"));
    row.cells = cells;
    return row;
}

std::vector<CycleReport::Row> CycleReport::rows(const BatteryAnalysis::Result &analysis)
{
    std::vector<Row> rows;
    for (const Cycle &cycle : analysis.cycles) {
        rows.push_back(cycleRow(cycle));
        // A cycle's phases are the half-open range from firstPhase up to endPhase − 1; a phase
        // outside every cycle's range gets no row.
        for (std::size_t p = cycle.firstPhase; p < cycle.endPhase; ++p)
            rows.push_back(phaseRow(analysis, p, cycle.number));
    }
    return rows;
}

bool CycleReport::writeCsv(const std::vector<Row> &rows, const QString &path, QString *reason)
{
    QString text;
    const auto line = [&text](const QStringList &cells) {
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(csvField(cell));
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    // The cycle number on every row, so a spreadsheet can sort and filter the phases.
    line(QStringList{tr("サイクル")} + headers());
    for (const Row &row : rows)
        line(QStringList{QString::number(row.cycle)} + row.cells);
    QSaveFile file(path);
    // The text is built wholly in memory and prefixed with the UTF-8 byte order mark.
    const QByteArray bytes = QByteArray("\xef\xbb\xbf") + text.toUtf8();
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any existing
    // file untouched; reason is dereferenced and must not be null.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
