/*
 * Builds three ZoomableChartViews in a row, each with its own QChart and pair of value axes, and
 * fills them from a CurveAnalysis::Result. showCurves deletes every series and adds one line per
 * cycle, one per segment on the voltage-capacity chart, coloured by rampColour. It then adds a
 * scatter series of dQ/dV peaks, and fitAxes sets each chart's ranges from the plotted points.
 * linkViews ties the capacity zoom of the voltage-capacity and dV/dQ charts together and lets the
 * dQ/dV zoom set the voltage-capacity y range. m_linking stops the two capacity views from zooming
 * each other back and forth, and m_voltageLow/m_voltageHigh hold the fitted voltage range to
 * return to.
 */
#include "CurveCharts.h"

#include "ZoomableChartView.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Hue of the first cycle on the ramp; rampColour moves it towards 0 (red) for the last.
constexpr double kBlueHue = 0.667;
// The x axis can be zoomed in to no less than its whole span divided by this.
constexpr double kShortestSpanParts = 1000.0;
// dV/dQ soars at the ends of a phase; the axis shows the middle, where the features are.
constexpr double kDvdqUpperQuantile = 0.95;
// The quantiles are multiplied by this to leave room beyond the bulk of the curve.
constexpr double kDvdqHeadroom = 1.5;

QList<QPointF> thinned(const std::vector<CurvePoint> &segment)
{
    QList<QPointF> points;
    // Keeps every stride'th point: 5000 points give stride 2 and indices 0, 2, ..., 4998, plus the
    // last point 4999, so 2501 points; below 4000 points the stride is 1 and all are kept.
    const std::size_t stride =
        std::max<std::size_t>(1, segment.size() / CurveCharts::MostPointsPerSegment);
    for (std::size_t i = 0; i < segment.size(); i += stride)
        points.append(QPointF(segment[i].capacityMah, segment[i].voltage));
    // Appends the last point when the stride skipped it, so the drawn curve reaches the segment's
    // end.
    if (!segment.empty() && (segment.size() - 1) % stride != 0)
        points.append(QPointF(segment.back().capacityMah, segment.back().voltage));
    return points;
}

QList<QPointF> pointsOf(const DensityCurve &curve)
{
    QList<QPointF> points;
    points.reserve(qsizetype(curve.x.size()));
    // Pairs x and y only up to the shorter of the two vectors.
    for (std::size_t i = 0; i < curve.x.size() && i < curve.y.size(); ++i)
        points.append(QPointF(curve.x[i], curve.y[i]));
    return points;
}

} // namespace

CurveCharts::CurveCharts(Prompts &prompts, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Object names in the order of Kind, which indexes m_views.
    const char *names[] = {"chtCurveVQ", "chtCurveDQDV", "chtCurveDVDQ"};
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        m_views[i] = new ZoomableChartView(prompts, this);
        m_views[i]->setObjectName(QLatin1String(names[i]));
        m_views[i]->setMinimumSize(200, 160);
        layout->addWidget(m_views[i], 1);
    }
    buildChart(VoltageCapacity, tr("電圧-容量"), tr("容量 (mAh)"), tr("電圧 (V)"));
    buildChart(IncrementalCapacity, tr("dQ/dV"), tr("電圧 (V)"), tr("dQ/dV (mAh/V)"));
    buildChart(DifferentialVoltage, tr("dV/dQ"), tr("容量 (mAh)"), tr("dV/dQ (mV/mAh)"));
    // Linking comes last, once every view has its chart and axes.
    linkViews();
}

void CurveCharts::buildChart(Kind kind, const QString &title, const QString &xTitle,
                             const QString &yTitle)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // Only the dQ/dV chart shows a legend, on the right.
    chart->legend()->setVisible(kind == IncrementalCapacity);
    chart->legend()->setAlignment(Qt::AlignRight);
    Axes &axes = m_axes.at(std::size_t(kind));
    axes.x = new QValueAxis(chart);
    axes.x->setTitleText(xTitle);
    // Round ticks (0.05 V, 50 mAh) that the view keeps round as it zooms.
    axes.x->setTickType(QValueAxis::TicksDynamic);
    axes.x->setTickAnchor(0.0);
    // An empty label format lets the axis choose its own formatting.
    axes.x->setLabelFormat(QString());
    axes.y = new QValueAxis(chart);
    axes.y->setTitleText(yTitle);
    chart->addAxis(axes.x, Qt::AlignBottom);
    chart->addAxis(axes.y, Qt::AlignLeft);
    view(kind)->installChart(chart);
    // Starts at 0 to 1 until fitAxes sets the range from the data.
    view(kind)->setTimeAxis(axes.x, 0.0, 1.0, 1.0 / kShortestSpanParts);
}

void CurveCharts::linkViews()
{
    // The capacity of one follows the other; a zoomed dQ/dV shows its voltages on the
    // voltage-capacity chart.
    const auto follow = [this](Kind to) {
        // A zoom of one view zooms the other; the flag stops the echo when the followed view's
        // zoomTo emits viewRangeChanged back to this handler.
        return [this, to](double min, double max) {
            if (m_linking)
                return;
            m_linking = true;
            view(to)->zoomTo(min, max);
            m_linking = false;
        };
    };
    connect(view(VoltageCapacity), &ZoomableChartView::viewRangeChanged, this,
            follow(DifferentialVoltage));
    connect(view(DifferentialVoltage), &ZoomableChartView::viewRangeChanged, this,
            follow(VoltageCapacity));
    connect(view(IncrementalCapacity), &ZoomableChartView::viewRangeChanged, this,
            [this](double min, double max) {
                // When dQ/dV is back at its whole range, the voltage-capacity chart returns to the
                // voltage range fitAxes stored, not to the dQ/dV's voltage limits.
                const bool whole = !view(IncrementalCapacity)->isZoomed();
                m_axes[VoltageCapacity].y->setRange(whole ? m_voltageLow : min,
                                                    whole ? m_voltageHigh : max);
            });
}

QColor CurveCharts::rampColour(std::size_t index, std::size_t count)
{
    // t runs from 0 to 1 over the cycles, and a single cycle gets 0 (blue); of three cycles the
    // middle one gets hue 0.3335.
    const double t = count > 1 ? double(index) / double(count - 1) : 0.0;
    return QColor::fromHsvF(float(kBlueHue * (1.0 - t)), 0.85f, 0.8f);
}

QList<QLineSeries *> CurveCharts::cycleSeries(Kind kind) const
{
    return m_cycleSeries.at(std::size_t(kind));
}

QLineSeries *CurveCharts::addLine(Kind kind, const QList<QPointF> &points, const QColor &colour,
                                  const QString &name)
{
    QChart *chart = view(kind)->chart();
    auto *series = new QLineSeries(chart);
    series->replace(points);
    series->setColor(colour);
    series->setName(name);
    chart->addSeries(series);
    // Each series joins its own chart's axes, so it follows that chart's zoom.
    series->attachAxis(m_axes[std::size_t(kind)].x);
    series->attachAxis(m_axes[std::size_t(kind)].y);
    // One entry a cycle: the further segments of a curve cut by a gap go unnamed.
    if (name.isEmpty())
        for (QLegendMarker *marker : chart->legend()->markers(series))
            marker->setVisible(false);
    return series;
}

void CurveCharts::showCurves(const CurveAnalysis::Result &result)
{
    for (std::size_t k = 0; k < m_views.size(); ++k) {
        // removeAllSeries deletes the series, so the stored pointers and m_peaks are dropped
        // before anything new is drawn.
        m_views[k]->chart()->removeAllSeries();
        m_cycleSeries[k].clear();
    }
    m_peaks = nullptr;
    const std::size_t count = result.cycles.size();
    for (std::size_t c = 0; c < count; ++c) {
        const CurveAnalysis::CycleCurves &cycle = result.cycles[c];
        const QColor colour = rampColour(c, count);
        const QString name = tr("サイクル %1").arg(cycle.curve.cycle);
        for (std::size_t s = 0; s < cycle.curve.segments.size(); ++s) {
            QLineSeries *line = addLine(VoltageCapacity, thinned(cycle.curve.segments[s]), colour,
                                        s == 0 ? name : QString());
            // Only the first segment of each cycle is listed, as cycleSeries promises; it is also
            // the one carrying the legend name.
            if (s == 0)
                m_cycleSeries[VoltageCapacity].append(line);
        }
        m_cycleSeries[IncrementalCapacity].append(
            addLine(IncrementalCapacity, pointsOf(cycle.dqdv), colour, name));
        m_cycleSeries[DifferentialVoltage].append(
            addLine(DifferentialVoltage, pointsOf(cycle.dvdq), colour, name));
    }
    QChart *dqdv = view(IncrementalCapacity)->chart();
    // The peak series is created even when there are no peaks, so peakSeries is non-null after
    // showCurves.
    m_peaks = new QScatterSeries(dqdv);
    m_peaks->setName(tr("ピーク"));
    m_peaks->setMarkerSize(7.0);
    m_peaks->setColor(Qt::black);
    for (const CurveAnalysis::CycleCurves &cycle : result.cycles)
        for (const CurvePeak &peak : cycle.peaks)
            m_peaks->append(peak.centre, peak.height);
    dqdv->addSeries(m_peaks);
    m_peaks->attachAxis(m_axes[IncrementalCapacity].x);
    m_peaks->attachAxis(m_axes[IncrementalCapacity].y);
    // Axes are fitted only after every series, the peaks included, has been added.
    for (int k = 0; k < KindCount; ++k)
        fitAxes(Kind(k));
}

void CurveCharts::fitAxes(Kind kind)
{
    std::vector<double> xs;
    std::vector<double> ys;
    for (QAbstractSeries *series : view(kind)->chart()->series()) {
        const auto *xy = qobject_cast<QXYSeries *>(series);
        // The peaks are left out, so the axes fit the curves alone.
        if (xy == nullptr || xy == m_peaks)
            continue;
        for (const QPointF &point : xy->points()) {
            xs.push_back(point.x());
            ys.push_back(point.y());
        }
    }
    Axes &axes = m_axes.at(std::size_t(kind));
    // With nothing plotted the axes fall back to 0 to 1.
    if (xs.empty()) {
        view(kind)->setTimeAxis(axes.x, 0.0, 1.0, 1.0 / kShortestSpanParts);
        axes.y->setRange(0.0, 1.0);
        return;
    }
    const auto [xLow, xHigh] = std::minmax_element(xs.begin(), xs.end());
    // The 1e-9 floor keeps a single x value, or several identical ones, from giving a zero span.
    const double span = std::max(*xHigh - *xLow, 1e-9);
    view(kind)->setTimeAxis(axes.x, *xLow, *xLow + span, span / kShortestSpanParts);
    double yLow = *std::min_element(ys.begin(), ys.end());
    double yHigh = *std::max_element(ys.begin(), ys.end());
    if (kind == DifferentialVoltage) {
        const auto at = [&ys](double quantile) {
            // nth_element reorders ys, which matters no more since the extremes were already read.
            // For 100 values the 0.95 quantile is element 94 in sorted order (99 × 0.95 = 94.05).
            const auto nth = ys.begin() + std::ptrdiff_t(double(ys.size() - 1) * quantile);
            std::nth_element(ys.begin(), nth, ys.end());
            return *nth;
        };
        yHigh = std::min(yHigh, at(kDvdqUpperQuantile) * kDvdqHeadroom);
        yLow = std::max(yLow, at(1.0 - kDvdqUpperQuantile) * kDvdqHeadroom);
    }
    // dQ/dV and dV/dQ keep 0 in view; the voltage axis stays tight to the data.
    if (kind != VoltageCapacity)
        yLow = std::min(0.0, yLow);
    // Also catches equal limits and NaN, giving a span of 1.
    if (!(yHigh > yLow))
        yHigh = yLow + 1.0;
    axes.y->setRange(yLow, yHigh);
    // applyNiceNumbers may move the limits to round values, so the stored voltage range is read
    // back from the axis afterwards.
    axes.y->applyNiceNumbers();
    if (kind == VoltageCapacity) {
        m_voltageLow = axes.y->min();
        m_voltageHigh = axes.y->max();
    }
}
