/*
 * Turns a recording, its cycle analysis and the user's fields into one ReportContent. build sets
 * the title, subtitle and headings, then fills each section from a private builder or from the
 * chart and events modules. identity and procedure make label and value tables through addPair,
 * which drops blank values. phases, gaps and cycles make headed tables with a text for when they
 * are empty. Times go through when, and durations and cycle figures through CycleReport's helpers,
 * so they read the way the viewer shows them.
 */
#include "ReportBuilder.h"

#include "BdfWriter.h"
#include "CycleReport.h"
#include "EventsTable.h"
#include "PluralCount.h"
#include "ReportCharts.h"
#include "SideFacts.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Uses the translation context "ReportBuilder", so these strings are looked up apart from other
// classes' strings with the same source text; count is passed on for plural forms.
QString tr(const char *text, const char *comment = nullptr, int count = -1)
{
    return QCoreApplication::translate("ReportBuilder", text, comment, count);
}

// The cycle table's columns a page has room for; the rest stay in the viewer and its CSV.
constexpr std::array kCycleColumns{
    CycleReport::Name,          CycleReport::Start,       CycleReport::Length,
    CycleReport::ChargedMah,    CycleReport::ChargedMwh,  CycleReport::DischargedMah,
    CycleReport::DischargedMwh, CycleReport::Coulombic,   CycleReport::EnergyEfficiency,
    CycleReport::Capacity,      CycleReport::MeanVoltage, CycleReport::Resistance,
    CycleReport::Partial};

// Copies the cells at the given column indices, in the order of columns; QStringList::value gives
// an empty string for an index past the end, so a short row yields blank cells rather than
// failing.
template <std::size_t N>
QStringList pick(const QStringList &cells, const std::array<CycleReport::Column, N> &columns)
{
    QStringList picked;
    for (CycleReport::Column c : columns)
        picked.append(cells.value(c));
    return picked;
}

// Skips values that are empty or only whitespace, so an unfilled field such as the note leaves no
// row at all rather than a bare label.
void addPair(ReportTable &table, const QString &label, const QString &value)
{
    if (!value.trimmed().isEmpty())
        table.rows.push_back({label, value});
}

} // namespace

// A log of elapsed time shows "経過" and a duration; without a start date only the time of day.
// Otherwise whole days are added to the start date: seconds 90000 gives days 1, the next date, and
// the time of day of 3600 s. Negative seconds count as day zero.
QString ReportBuilder::when(const RecordedLog &log, double seconds)
{
    if (log.timeBase() == RecordedLog::TimeBase::Elapsed)
        return tr("経過 %1").arg(CycleReport::duration(seconds));
    const auto &date = log.startDate();
    if (!date)
        return CycleReport::timeOfDay(seconds);
    // Whole days since the first midnight.
    const double days = std::floor(std::max(0.0, seconds) / 86400.0);
    const QDate day = QDate(date->year, date->month, date->day).addDays(qint64(days));
    return day.toString(Qt::ISODate) + QLatin1Char(' ') +
           CycleReport::timeOfDay(seconds - days * 86400.0);
}

// Counts the steps between neighbouring samples, rounded to milliseconds, and keeps those with at
// least 1 % of all counted steps. Example: 995 steps of 1000 ms and 5 of 2000 ms give 100000 >=
// 1000 for the first and 500 < 1000 for the second, so only "1 秒 (99.5 %)". Results are sorted by
// count, with ties going to the shorter interval, and capped at five. A log with no usable steps
// gives an empty list.
QStringList ReportBuilder::samplingIntervals(const RecordedLog &log)
{
    const auto &times = log.times();
    const auto &breaks = log.breaks();
    std::map<long long, std::size_t> counts; // milliseconds, steps
    std::size_t steps = 0;
    auto nextBreak = breaks.begin();
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Walks the break list in step with i, which relies on it being ascending; a break at i
        // means sample i starts a new segment, so the step into it is not a sampling interval.
        while (nextBreak != breaks.end() && *nextBreak < i)
            ++nextBreak;
        if (nextBreak != breaks.end() && *nextBreak == i)
            continue;
        const double step = times[i] - times[i - 1];
        // The negated test also drops NaN steps; backward steps and steps over 1e7 s are left out
        // of both the counts and the total.
        if (!(step >= 0.0) || step > 1.0e7)
            continue;
        ++counts[std::llround(step * 1000.0)];
        ++steps;
    }
    std::vector<std::pair<std::size_t, long long>> common;
    for (const auto &[ms, count] : counts)
        if (count * 100 >= steps)
            common.emplace_back(count, ms);
    std::sort(common.begin(), common.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QStringList texts;
    for (const auto &[count, ms] : common) {
        if (texts.size() == 5)
            break;
        texts.append(tr("%1 秒 (%2 %)")
                         .arg(QString::number(double(ms) / 1000.0, 'g', 9))
                         .arg(QString::number(100.0 * double(count) / double(steps), 'f', 1)));
    }
    return texts;
}

// Rows come in a fixed order: the user's fields, then a name and hash per file, then the format,
// period, sample count, charge source, side-file facts, program and time made. A hash that cannot
// be computed shows 読めません instead of dropping the row.
ReportTable ReportBuilder::identity(const Source &source, const ReportOptions &options)
{
    ReportTable table;
    addPair(table, tr("セル"), options.cell);
    addPair(table, tr("試験者"), options.operatorName);
    addPair(table, tr("備考"), options.note);
    for (const QString &file : source.files) {
        const QString hash = BdfWriter::sha256(file);
        addPair(table, tr("ファイル"), QFileInfo(file).fileName());
        addPair(table, tr("SHA-256"), hash.isEmpty() ? tr("読めません") : hash);
    }
    addPair(table, tr("形式"), FileFormat::name(source.format));
    const RecordedLog &log = source.log;
    if (!log.empty()) {
        const double from = log.times().front();
        const double to = log.times().back();
        addPair(table, tr("期間"),
                tr("%1 ～ %2 (%3)")
                    .arg(when(log, from), when(log, to), CycleReport::duration(to - from)));
        // The date comes from the file's modification time, so the report says so under the table.
        if (log.startDateFromFile())
            table.notes.append(tr("記録ファイルには時刻しかないため、日付はファイルの更新日時から"
                                  "求めました。"));
    }
    addPair(table, tr("サンプル数"), QString::number(log.size()));
    addPair(table, tr("積算容量"),
            log.chargeSource() == RecordedLog::ChargeSource::Counter ? tr("機器の積算カウンタ")
                                                                     : tr("電流の積分"));
    for (const auto &[label, value] : SideFacts::read(source.files))
        addPair(table, label, value);
    addPair(table, tr("作成したプログラム"),
            QStringLiteral("%1 %2").arg(options.program, options.version).trimmed());
    if (options.madeAt.isValid())
        addPair(table, tr("作成日時"), options.madeAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    return table;
}

// 区間 counts segments, one more than the breaks; the interruption count is the analysis's gap
// samples. Phases are tallied by state, adding each bool as 0 or 1, so gap phases and other states
// are not counted.
ReportTable ReportBuilder::procedure(const Source &source)
{
    ReportTable table;
    const QStringList intervals = samplingIntervals(source.log);
    addPair(table, tr("サンプリング間隔"),
            intervals.isEmpty() ? tr("—") : intervals.join(tr("、")));
    addPair(table, tr("区間"),
            tr("%1 (中断 %2 回)")
                .arg(source.log.breaks().size() + 1)
                .arg(source.analysis.gapSamples.size()));
    std::size_t charges = 0, discharges = 0, rests = 0;
    for (const Phase &phase : source.analysis.phases) {
        charges += phase.state == PhaseState::Charge;
        discharges += phase.state == PhaseState::Discharge;
        rests += phase.state == PhaseState::Rest;
    }
    addPair(table, tr("相"),
            tr("充電 %1、放電 %2、休止 %3").arg(charges).arg(discharges).arg(rests));
    addPair(table, tr("サイクル数"), QString::number(source.analysis.cycles.size()));
    return table;
}

ReportTable ReportBuilder::phases(const Source &source)
{
    // One row per cycle, its phases in order with their durations and mean currents: a test
    // of hundreds of cycles stays a few pages, and each phase's figures are the viewer's.
    ReportTable table;
    table.title = tr("相の順序");
    table.emptyText = tr("相はありません。");
    const QStringList headers = CycleReport::headers();
    table.headers =
        QStringList{tr("サイクル"), headers.value(CycleReport::Start), tr("相 (時間、平均電流)")};
    // Rows come as a cycle row followed by its phase rows; each cycle opens a table row, and its
    // phases are appended to that row's third cell.
    for (const CycleReport::Row &row : CycleReport::rows(source.analysis)) {
        if (row.isCycle) {
            table.rows.push_back(
                {QString::number(row.cycle), row.cells.value(CycleReport::Start), QString()});
            continue;
        }
        // Phase rows before the first cycle row have no row to join and are dropped.
        if (table.rows.empty())
            continue;
        const QString current = row.cells.value(CycleReport::MeanCurrent);
        const QString phase = current.isEmpty()
                                  ? tr("%1 %2").arg(row.cells.value(CycleReport::Name),
                                                    row.cells.value(CycleReport::Length))
                                  : tr("%1 %2 (%3 mA)")
                                        .arg(row.cells.value(CycleReport::Name),
                                             row.cells.value(CycleReport::Length), current);
        // Joins this phase to the latest cycle's list with an arrow, which gives, for example, "充電
        // … (500 mA) → 休止 …"; a phase without a mean current leaves the parentheses out.
        QString &cell = table.rows.back()[2];
        cell += (cell.isEmpty() ? QString() : tr(" → ")) + phase;
    }
    return table;
}

// One row per gap phase: its start and end as when shows them and the duration between them.
ReportTable ReportBuilder::gaps(const Source &source)
{
    ReportTable table;
    table.title = tr("記録の中断");
    table.emptyText = tr("記録の中断はありません。");
    table.headers = QStringList{tr("開始"), tr("終了"), tr("時間")};
    for (const Phase &phase : source.analysis.phases)
        if (phase.state == PhaseState::Gap)
            table.rows.push_back({when(source.log, phase.start()), when(source.log, phase.end()),
                                  CycleReport::duration(phase.end() - phase.start())});
    return table;
}

// Only cycle rows are kept, cut down to kCycleColumns. Each cycle's notes become a line prefixed
// with the cycle's name.
ReportTable ReportBuilder::cycles(const Source &source)
{
    ReportTable table;
    table.title = tr("サイクルの表");
    table.emptyText = tr("サイクルはありません。");
    table.headers = pick(CycleReport::headers(), kCycleColumns);
    for (const CycleReport::Row &row : CycleReport::rows(source.analysis)) {
        if (!row.isCycle)
            continue;
        table.rows.push_back(pick(row.cells, kCycleColumns));
        const QString notes = row.cells.value(CycleReport::Notes);
        if (!notes.isEmpty())
            table.notes.append(tr("%1: %2").arg(row.cells.value(CycleReport::Name), notes));
    }
    // Prepended so that the meaning of the partial column stands above the per-cycle notes; it is
    // only added when there is a table to explain.
    if (!table.rows.empty())
        table.notes.prepend(tr("部分サイクル「はい」: 記録の始まりか終わりで途中から、または途中"
                               "までのサイクル。その数値はサイクル全体のものではありません。"));
    return table;
}

// Each section is filled once here. The footer repeats the program and version, trimmed in the
// same way as the identity row.
ReportContent ReportBuilder::build(const Source &source, const ReportOptions &options)
{
    ReportContent content;
    //: The language code of this translation, for the report's files.
    content.language = tr("ja");
    content.title = options.title.trimmed().isEmpty() ? tr("電池試験報告書") : options.title;
    QStringList subtitle;
    if (!options.cell.trimmed().isEmpty())
        subtitle.append(options.cell.trimmed());
    if (!source.log.empty())
        subtitle.append(when(source.log, source.log.times().front()));
    // Joins the cell and the start time with an ideographic space; either part is left out when it
    // is missing.
    content.subtitle = subtitle.join(tr("　"));
    content.identityHeading = tr("1. 記録と試験");
    content.procedureHeading = tr("2. 行ったこと");
    content.resultsHeading = tr("3. 結果");
    content.identity = identity(source, options);
    content.procedure = procedure(source);
    content.phases = phases(source);
    content.alarms = EventsTable::read(source.files);
    content.gaps = gaps(source);
    content.cycles = cycles(source);
    content.charts = ReportCharts::all(source.log, source.analysis);
    content.markers = options.markers;
    content.comparison = options.comparison;
    content.footer = QStringLiteral("%1 %2").arg(options.program, options.version).trimmed();
    return content;
}
