/*
 * Builds a report's three charts as plain ReportChart data, and all returns them in a fixed order.
 * The time chart plots voltage and current from thinned, which keeps each slice's extremes. The
 * trend chart has one point per cycle. The capacity chart takes curves from CurveBuilder for at
 * most two cycles and strides through each segment.
 */
#include "ReportCharts.h"

#include "CurveBuilder.h"
#include "LogColumns.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ReportCharts", text);
}

// Series colours as "#rrggbb"; voltageAgainstCharge pairs blue and red with lighter shades for
// charge.
const QString kBlue = QStringLiteral("#1f5fb4");
const QString kRed = QStringLiteral("#c0392b");
const QString kGreen = QStringLiteral("#2e8b57");
const QString kOrange = QStringLiteral("#d9822b");

} // namespace

// Divides the time span into equal slices and keeps the indices of the lowest and highest value in
// each. They are emitted in index order so the line still runs forward in time. Example: in a
// slice with values 3.5, 3.2, 3.8, lo moves to index 1 and hi to index 2, giving the points (t1,
// 3.2) and (t2, 3.8). The x value is hours since the first sample.
std::vector<std::vector<std::pair<double, double>>>
ReportCharts::thinned(const RecordedLog &log, RecordedLog::Quantity quantity, std::size_t slices)
{
    std::vector<std::vector<std::pair<double, double>>> parts;
    if (log.empty() || slices == 0)
        return parts;
    const auto &times = log.times();
    const auto &values = log.values(quantity);
    const double t0 = times.front();
    // The floor stops a log of one sample, or of equal times, from dividing by zero; every sample
    // then falls in slice 0.
    const double span = std::max(times.back() - t0, 1e-9);
    const auto &breaks = log.breaks();
    auto nextBreak = breaks.begin();
    parts.emplace_back();
    std::size_t slice = 0;
    std::size_t lo = 0, hi = 0;
    bool open = false;
    // Writes the open slice's one or two points and closes it; it is called at each slice change,
    // at each break and once after the loop.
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
        // A break at i closes the slice before sample i and starts a new part, so no line is drawn
        // across the break. A break at index 0 finds the first part still empty and reuses it.
        const bool broken = nextBreak != breaks.end() && *nextBreak == i;
        if (broken)
            ++nextBreak;
        // The last sample gives exactly slices, for example 600, and is clamped into slice 599.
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

// x is the cycle number, one point per cycle in a single part; {{}} creates that empty part so
// front() is valid. Capacity is plotted only when it is above zero, and each efficiency only when
// the cycle has one, scaled from a fraction to percent.
ReportChart ReportCharts::cycleTrend(const BatteryAnalysis::Result &analysis)
{
    ReportChart chart;
    chart.title = tr("サイクルごとの放電量と効率");
    chart.xTitle = tr("サイクル");
    chart.wholeX = true;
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
    const CurveBuilder curves(samples, analysis);
    // Indexed by chosen cycle and then by phase: the first cycle is blue and the last red, with
    // charge in the lighter shade.
    const QString colors[2][2] = {{kBlue, QStringLiteral("#7aa6e0")},
                                  {kRed, QStringLiteral("#e59a90")}};
    for (std::size_t c = 0; c < chosen.size(); ++c) {
        const Cycle &cycle = *chosen[c];
        for (CurvePhase phase : {CurvePhase::Charge, CurvePhase::Discharge}) {
            CurveSettings settings;
            settings.phase = phase;
            // The viewer's own curve: the analysis's charge, the constant-current part.
            const PhaseCurve curve = curves.build(cycle.number, settings);
            // A phase without a curve adds no series, so the chart may hold fewer than four
            // series, or none, and then shows emptyText.
            if (curve.empty())
                continue;
            ReportChart::Series series;
            series.name =
                (phase == CurvePhase::Charge ? tr("サイクル %1 充電") : tr("サイクル %1 放電"))
                    .arg(cycle.number);
            series.color = colors[c][phase == CurvePhase::Charge ? 1 : 0];
            // A few hundred points a segment are more than a page can show.
            for (const auto &segment : curve.segments) {
                series.parts.emplace_back();
                // Takes every stride-th point: 1000 points give stride 2 and 500 points; segments
                // under 800 points keep every point.
                const std::size_t stride = std::max<std::size_t>(1, segment.size() / 400);
                for (std::size_t i = 0; i < segment.size(); i += stride)
                    series.parts.back().emplace_back(segment[i].capacityMah, segment[i].voltage);
                // Adds the segment's last point when the stride skips it, for example index 999 of
                // 1000 points with stride 2, so the curve reaches its end.
                if (!segment.empty() && (segment.size() - 1) % stride != 0)
                    series.parts.back().emplace_back(segment.back().capacityMah,
                                                     segment.back().voltage);
            }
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
