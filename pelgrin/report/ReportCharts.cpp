#include "ReportCharts.h"

#include "LogColumns.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ReportCharts", text);
}

const QString kBlue = QStringLiteral("#1f5fb4");
const QString kRed = QStringLiteral("#c0392b");
const QString kGreen = QStringLiteral("#2e8b57");
const QString kOrange = QStringLiteral("#d9822b");

} // namespace

std::vector<std::vector<std::pair<double, double>>>
ReportCharts::thinned(const RecordedLog &log, RecordedLog::Quantity quantity, std::size_t slices)
{
    std::vector<std::vector<std::pair<double, double>>> parts;
    if (log.empty() || slices == 0)
        return parts;
    const auto &times = log.times();
    const auto &values = log.values(quantity);
    const double t0 = times.front();
    const double span = std::max(times.back() - t0, 1e-9);
    const auto &breaks = log.breaks();
    auto nextBreak = breaks.begin();
    parts.emplace_back();
    std::size_t slice = 0;
    std::size_t lo = 0, hi = 0;
    bool open = false;
    const auto flush = [&] {
        if (!open)
            return;
        const std::size_t a = std::min(lo, hi), b = std::max(lo, hi);
        parts.back().emplace_back((times[a] - t0) / 3600.0, values[a]);
        if (b != a)
            parts.back().emplace_back((times[b] - t0) / 3600.0, values[b]);
        open = false;
    };
    for (std::size_t i = 0; i < times.size(); ++i) {
        const bool broken = nextBreak != breaks.end() && *nextBreak == i;
        if (broken)
            ++nextBreak;
        const auto s = std::min(slices - 1, std::size_t((times[i] - t0) / span * double(slices)));
        if (broken || s != slice) {
            flush();
            slice = s;
        }
        if (broken && !parts.back().empty())
            parts.emplace_back();
        if (!open) {
            lo = hi = i;
            open = true;
        } else if (values[i] < values[lo]) {
            lo = i;
        } else if (values[i] > values[hi]) {
            hi = i;
        }
    }
    flush();
    return parts;
}

ReportChart ReportCharts::voltageAndCurrent(const RecordedLog &log)
{
    ReportChart chart;
    chart.title = tr("電圧と電流");
    chart.xTitle = tr("経過時間 (h)");
    chart.leftTitle = tr("電圧 (V)");
    chart.rightTitle = tr("電流 (mA)");
    chart.emptyText = tr("サンプルがありません。");
    ReportChart::Series voltage{tr("電圧"), kBlue, false, false,
                                thinned(log, RecordedLog::Quantity::Voltage, Slices)};
    ReportChart::Series current{tr("電流"), kRed, true, false,
                                thinned(log, RecordedLog::Quantity::Current, Slices)};
    chart.series = {std::move(voltage), std::move(current)};
    return chart;
}

ReportChart ReportCharts::cycleTrend(const BatteryAnalysis::Result &analysis)
{
    ReportChart chart;
    chart.title = tr("サイクルごとの放電量と効率");
    chart.xTitle = tr("サイクル");
    chart.leftTitle = tr("放電量 (mAh)");
    chart.rightTitle = tr("効率 (%)");
    chart.emptyText = tr("放電を含むサイクルがありません。");
    ReportChart::Series capacity{tr("放電量"), kBlue, false, true, {{}}};
    ReportChart::Series coulombic{tr("クーロン効率"), kGreen, true, true, {{}}};
    ReportChart::Series energy{tr("エネルギー効率"), kOrange, true, true, {{}}};
    for (const Cycle &cycle : analysis.cycles) {
        const double x = cycle.number;
        if (cycle.dischargeMah > 0.0)
            capacity.parts.front().emplace_back(x, cycle.dischargeMah);
        if (cycle.coulombicEfficiency)
            coulombic.parts.front().emplace_back(x, *cycle.coulombicEfficiency * 100.0);
        if (cycle.energyEfficiency)
            energy.parts.front().emplace_back(x, *cycle.energyEfficiency * 100.0);
    }
    chart.series = {std::move(capacity), std::move(coulombic), std::move(energy)};
    return chart;
}

std::vector<std::pair<double, double>> ReportCharts::curve(const SampleColumns &samples,
                                                           const BatteryAnalysis::Result &analysis,
                                                           const Phase &phase, double startMah)
{
    std::vector<std::pair<double, double>> points;
    const std::size_t first = phase.firstIndex();
    const std::size_t last = std::min(phase.lastIndex(), samples.size() - 1);
    if (phase.empty() || last < first)
        return points;
    const std::size_t count = last - first + 1;
    const std::size_t stride = std::max<std::size_t>(1, count / CurvePoints);
    const bool charging = phase.state == PhaseState::Charge;
    double q = startMah;
    // The step into the phase's first sample is the phase's own (the current a sample shows
    // flowed since the sample before), unless a segment begins there.
    const bool segmentStart =
        std::binary_search(samples.segmentStarts.begin(), samples.segmentStarts.end(), first);
    std::size_t previous = first > 0 && !segmentStart ? first - 1 : first;
    points.emplace_back(q, samples.voltage[previous]);
    for (std::size_t i = first + stride;; i += stride) {
        const std::size_t at = std::min(i, last);
        const auto totals = BatteryAnalysis::totals(samples, analysis, samples.seconds[previous],
                                                    samples.seconds[at]);
        q += charging ? totals.chargedMah : totals.dischargedMah;
        points.emplace_back(q, samples.voltage[at]);
        previous = at;
        if (at == last)
            break;
    }
    return points;
}

ReportChart ReportCharts::voltageAgainstCharge(const RecordedLog &log,
                                               const BatteryAnalysis::Result &analysis)
{
    ReportChart chart;
    chart.title = tr("最初と最後のサイクルの電圧と容量");
    chart.xTitle = tr("容量 (mAh)");
    chart.leftTitle = tr("電圧 (V)");
    chart.emptyText = tr("充電か放電を含むサイクルがありません。");
    // Whole cycles when there are any; a recording of parts of cycles shows those.
    std::vector<const Cycle *> chosen;
    for (const Cycle &cycle : analysis.cycles)
        if (cycle.complete && !cycle.partial())
            chosen.push_back(&cycle);
    if (chosen.empty())
        for (const Cycle &cycle : analysis.cycles)
            chosen.push_back(&cycle);
    if (chosen.size() > 2)
        chosen = {chosen.front(), chosen.back()};
    const SampleColumns samples = LogColumns::of(log);
    const QString colors[2][2] = {{kBlue, QStringLiteral("#7aa6e0")},
                                  {kRed, QStringLiteral("#e59a90")}};
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const Cycle &cycle = *chosen[c];
        for (PhaseState state : {PhaseState::Charge, PhaseState::Discharge}) {
            ReportChart::Series series;
            series.name =
                (state == PhaseState::Charge ? tr("サイクル %1 充電") : tr("サイクル %1 放電"))
                    .arg(cycle.number);
            series.color = colors[c][state == PhaseState::Charge ? 1 : 0];
            // Several phases of one kind in a cycle (a charge paused by a rest) add up.
            double startMah = 0.0;
            for (std::size_t p = cycle.firstPhase; p < cycle.endPhase && p < analysis.phases.size();
                 ++p)
                if (analysis.phases[p].state == state) {
                    series.parts.push_back(curve(samples, analysis, analysis.phases[p], startMah));
                    if (!series.parts.back().empty())
                        startMah = series.parts.back().back().first;
                }
            if (!series.parts.empty())
                chart.series.push_back(std::move(series));
        }
    }
    return chart;
}

std::vector<ReportChart> ReportCharts::all(const RecordedLog &log,
                                           const BatteryAnalysis::Result &analysis)
{
    return {voltageAndCurrent(log), cycleTrend(analysis), voltageAgainstCharge(log, analysis)};
}
