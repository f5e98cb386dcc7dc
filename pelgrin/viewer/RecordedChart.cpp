/*
 * Draws one quantity of a recording with a SampleLineItem instead of the chart's series. The
 * series stays empty and only carries the axes and the theme pen. A hidden seconds axis is what
 * zooming and panning move, and a category axis over the same range shows clock ticks fitted by
 * TimeTicks. Every view change passes through viewMoved, which stores m_from and m_to, places the
 * clock ticks again and redraws. A redraw thins the samples per pixel column, splits them at the
 * recording's breaks and refits the value axis to what is shown. m_applying keeps view changes
 * made by setLog and setTimeRange from emitting timeRangeChanged.
 */
#include "RecordedChart.h"

#include "ChartDecimation.h"
#include "SampleLineItem.h"
#include "TimeTicks.h"
#include "ValueAxisTicks.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The day prefix is added only when the tick asks for it, in the same translated form that
// MarkerTime::format uses.
QString tickText(const TimeTicks::Tick &tick)
{
    const QString time = QString::fromStdString(tick.time);
    return tick.showDay
               ? QCoreApplication::translate("PhaseText", "%1日後 %2").arg(tick.day).arg(time)
               : time;
}

// Lines of text a chart needs besides its plot: title, clock labels, and room around them.
constexpr double kChartTextLines = 5.5;
// The plot itself holds three value labels a line apart.
constexpr double kPlotLines = 5.0;

// The thinning uses at least this many columns, even when the plot is narrower, for example before
// the first layout, when its width may be 0.
constexpr int kFewestColumns = 100;
// The narrowest view: fastest-mode samples lie milliseconds apart.
constexpr double kNarrowestSpan = 0.05;

} // namespace

RecordedChart::RecordedChart(Prompts &prompts, RecordedLog::Quantity quantity, const QString &title,
                             const QString &unit, QWidget *parent)
    : ZoomableChartView(prompts, parent), m_quantity(quantity)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->hide();
    m_series = new QLineSeries(chart);
    chart->addSeries(m_series);
    m_timeAxis = new QValueAxis(chart);
    m_clockAxis = new QCategoryAxis(chart);
    // Placing labels on values makes each clock label sit on its own time rather than between
    // category boundaries.
    m_clockAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_valueAxis = new QValueAxis(chart);
    m_valueAxis->setTitleText(unit);
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_clockAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_series->attachAxis(m_timeAxis);
    m_series->attachAxis(m_valueAxis);
    m_timeAxis->setVisible(false);
    // An axis is laid out only with a series on it: an empty one carries the clock axis.
    auto *clockCarrier = new QLineSeries(chart);
    chart->addSeries(clockCarrier);
    clockCarrier->attachAxis(m_clockAxis);
    clockCarrier->attachAxis(m_valueAxis);
    installChart(chart);
    setRenderHint(QPainter::Antialiasing, false);
    // The line item maps sample values through these two axes into the plot area and draws the
    // segments on top of the chart.
    m_lines = new SampleLineItem(*chart, *m_timeAxis, *m_valueAxis);
    // The pen is copied from the series so that the drawn lines get the theme's colour.
    m_lines->setPen(m_series->pen());

    connect(this, &ZoomableChartView::viewRangeChanged, this, &RecordedChart::viewMoved);
    // A wider or narrower plot needs another thinning to stay exact, a taller or shorter one
    // has room for more or fewer ticks.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        // Only a change in column count or value tick count forces the costly thinning again.
        // Clock ticks are placed on every plot-area change.
        placeClockTicks();
        if (m_log != nullptr &&
            (columns() != m_drawnColumns ||
             ValueAxisTicks::mostTicks(*this->chart(), *m_valueAxis) != m_drawnTicks))
            redraw();
    });
}

void RecordedChart::setLog(const RecordedLog *log)
{
    m_log = log;
    // The summary is built once per recording and passed to every later thinning.
    m_summary = log != nullptr ? ChartSummary(log->values(m_quantity)) : ChartSummary();
    if (log == nullptr || log->empty()) {
        m_lines->setSegments({});
        return;
    }
    // m_applying is set around this call so that any view change setTimeAxis causes reaches
    // viewMoved without emitting timeRangeChanged.
    m_applying = true;
    // The range is kept at least kNarrowestSpan wide. For example, a single sample at 100 gives a
    // range of 100 to 100.05.
    setTimeAxis(m_timeAxis, log->times().front(),
                std::max(log->times().back(), log->times().front() + kNarrowestSpan),
                kNarrowestSpan);
    m_applying = false;
    // The shown range is read back from the view rather than assumed, and only then are ticks and
    // lines drawn.
    m_from = range().min();
    m_to = range().max();
    placeClockTicks();
    redraw();
}

void RecordedChart::setTimeRange(double from, double to)
{
    if (m_log == nullptr)
        return;
    m_applying = true;
    // A request that covers the whole recording resets the zoom; anything narrower zooms to
    // exactly that range.
    if (from <= range().fullMin() && to >= range().fullMax())
        resetZoom();
    else
        zoomTo(from, to);
    m_applying = false;
}

int RecordedChart::columns() const
{
    return std::max(kFewestColumns, int(chart()->plotArea().width()));
}

void RecordedChart::redraw()
{
    if (m_log == nullptr)
        return;
    m_drawnColumns = columns();
    // The points hold only samples between m_from and m_to, thinned into m_drawnColumns columns
    // with the help of the summary.
    const auto points = ChartDecimation::columnPoints(m_log->times(), m_log->values(m_quantity),
                                                      m_from, m_to, m_drawnColumns, &m_summary);
    double low = 0.0;
    double high = 0.0;
    // low and high come only from the drawn points, so the value axis fits the visible part. With
    // no points, both stay at 0.
    for (std::size_t i = 0; i < points.size(); ++i) {
        low = i == 0 ? points[i].y : std::min(low, points[i].y);
        high = i == 0 ? points[i].y : std::max(high, points[i].y);
    }
    drawSegments(points);
    // The margin is 5% of the spread: 3.0 to 4.0 becomes 2.95 to 4.05. A flat line or an empty
    // view gets ±1 instead.
    const double room = high > low ? (high - low) * 0.05 : 1.0;
    ValueAxisTicks::fit(*chart(), *m_valueAxis, low - room, high + room);
    // The tick count is recorded so that the plot-area handler can tell whether a resize changed
    // it.
    m_drawnTicks = ValueAxisTicks::mostTicks(*chart(), *m_valueAxis);
}

void RecordedChart::drawSegments(const std::vector<ChartDecimation::Point> &points)
{
    // Every point is a sample, so its time tells its segment: a segment ends where the
    // next break's first sample begins.
    const auto &times = m_log->times();
    // nextBreak only ever moves forward, so the points are taken in time order.
    const auto &breaks = m_log->breaks();
    auto nextBreak = breaks.begin();
    std::vector<QList<QPointF>> segments(1);
    for (const auto &p : points) {
        bool crossed = false;
        while (nextBreak != breaks.end() && p.x >= times.at(*nextBreak)) {
            // A break starts a new line only if its first sample is later than the sample before
            // it. With times [0, 1, 2, 2, 3] and a break at index 3, the times are equal and no
            // split happens. Index *nextBreak - 1 is valid because the first sample is never a
            // break.
            crossed = crossed || times.at(*nextBreak) > times.at(*nextBreak - 1);
            ++nextBreak;
        }
        // A segment is never left empty in the middle, for example when the view begins beyond
        // several breaks.
        if (crossed && !segments.back().isEmpty())
            segments.emplace_back();
        segments.back().append(QPointF(p.x, p.y));
    }
    // This case is reached only when there are no points at all, which leaves no segments.
    if (segments.back().isEmpty())
        segments.pop_back();
    m_lines->setSegments(std::move(segments));
}

const std::vector<QList<QPointF>> &RecordedChart::segments() const
{
    return m_lines->segments();
}

std::size_t RecordedChart::pointCount() const
{
    return m_lines->pointCount();
}

void RecordedChart::viewMoved(double from, double to)
{
    m_from = from;
    m_to = to;
    placeClockTicks();
    if (m_log == nullptr)
        return;
    redraw();
    // Only changes the chart did not make itself through setLog or setTimeRange are announced to
    // other windows.
    if (!m_applying)
        emit timeRangeChanged(from, to);
}

void RecordedChart::placeClockTicks()
{
    // Measuring each label with the axis font lets TimeTicks choose as many ticks as fit the plot
    // width without overlapping.
    const QFontMetricsF metrics(m_clockAxis->labelsFont());
    const auto ticks = TimeTicks::fit(
        m_from, m_to, chart()->plotArea().width(),
        [&metrics](const TimeTicks::Tick &t) { return metrics.horizontalAdvance(tickText(t)); });
    QStringList labels;
    for (const auto &tick : ticks)
        labels.append(tickText(tick));
    // Changing the categories lays the chart out again: only when they differ.
    if (labels == m_clockLabels && m_clockAxis->min() == m_from && m_clockAxis->max() == m_to)
        return;
    m_clockLabels = labels;
    // Every old category is removed before the new ones are appended.
    for (const QString &label : m_clockAxis->categoriesLabels())
        m_clockAxis->remove(label);
    // A label on the axis's first value would have no category before it.
    m_clockAxis->setStartValue(m_from - (m_to - m_from) * 1e-6);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        m_clockAxis->append(labels.at(qsizetype(i)), ticks[i].seconds);
    // The range is set after the categories, so the axis ends up covering exactly the shown time
    // range.
    m_clockAxis->setRange(m_from, m_to);
}

int RecordedChart::minimumChartHeight() const
{
    const double line = QFontMetricsF(m_clockAxis->labelsFont()).height();
    const double title = QFontMetricsF(chart()->titleFont()).height();
    // For example, a title height of 20 and a line height of 15 give 20 + 15 * 10.5 = 177.5,
    // rounded up to 178.
    return int(std::ceil(title + line * (kChartTextLines + kPlotLines)));
}
