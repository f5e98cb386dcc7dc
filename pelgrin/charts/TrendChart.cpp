/*
 * Draws up to three trend buffers as lines with Qt Charts. draw() turns the buffers into points,
 * data bounds and unwrapped slot times. apply() then runs at once if the view is visible, or from
 * showEvent() when it appears, and replaces the lines, fits the value axis and places the clock
 * labels. A hidden category axis under the slot axis is filled by placeClockTicks() with clock
 * times at interpolated slot positions. showClock() swaps it in once two labels fit, and zooming
 * the slot axis or resizing the plot redoes those labels.
 */
#include "TrendChart.h"

#include "TimeTicks.h"
#include "TrendBuffer.h"
#include "ValueAxisTicks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The measured value stands out; the offset companions are thinner.
const std::array<QColor, 3> kSeriesColours = {QColor(0, 84, 180), QColor(214, 110, 0),
                                              QColor(0, 140, 70)};
constexpr qreal kMainPenWidth = 2.0;
constexpr qreal kCompanionPenWidth = 1.0;
// Share of the data's span left free above and below it.
constexpr double kPadding = 0.05;
// Room around a flat line, which has no span to take a share of.
constexpr double kFlatPadding = 0.5;
constexpr qsizetype kMarkedBelow = 10;
constexpr qreal kMarkerSize = 5.0;
// A span this small beside the values is rounding noise: the line counts as flat.
constexpr double kFlatShare = 1e-9;
constexpr double kDay = 86400.0;
constexpr double kHalfDay = kDay / 2;

QString tickText(const TimeTicks::Tick &tick)
{
    const QString time = QString::fromStdString(tick.time);
    return tick.showDay
               ? QCoreApplication::translate("PhaseText", "%1日後 %2").arg(tick.day).arg(time)
               : time;
}

QValueAxis *makeAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    return axis;
}

} // namespace

TrendChart::TrendChart(const QString &valueTitle, int seriesCount, Prompts &prompts,
                       QWidget *parent)
    : ZoomableChartView(prompts, parent)
{
    if (seriesCount < 1 || seriesCount > static_cast<int>(kSeriesColours.size()))
        throw std::invalid_argument("a trend chart holds 1 to 3 series");

    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();

    m_timeAxis = makeAxis(QStringLiteral("Time"));
    // With anchor 0 and interval 100 the slot ticks fall at 100, 200 and so on. ZoomableChartView
    // sets the interval anew when the view moves.
    m_timeAxis->setRange(1, TrendBuffer::Slots);
    m_timeAxis->setTickType(QValueAxis::TicksDynamic);
    m_timeAxis->setTickAnchor(0);
    m_timeAxis->setTickInterval(100);
    m_timeAxis->setLabelFormat(QStringLiteral("%d"));
    m_valueAxis = makeAxis(valueTitle);
    m_valueAxis->setRange(0, 1);
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);
    m_clockAxis = new QCategoryAxis;
    // Labels sit on the category end values, so each clock label marks an exact slot position, not
    // the middle of an interval.
    m_clockAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_clockAxis->setTitleText(QStringLiteral("Time"));
    m_clockAxis->setVisible(false);
    chart->addAxis(m_clockAxis, Qt::AlignBottom);

    for (int k = 0; k < seriesCount; ++k) {
        auto *line = new QLineSeries;
        line->setPen(QPen(kSeriesColours.at(static_cast<std::size_t>(k)),
                          k == 0 ? kMainPenWidth : kCompanionPenWidth, Qt::SolidLine));
        line->setMarkerSize(kMarkerSize);
        chart->addSeries(line);
        line->attachAxis(m_timeAxis);
        line->attachAxis(m_valueAxis);
        m_series.push_back(line);
    }
    // An axis is laid out only with a series on it: an empty one carries the clock axis.
    auto *clockCarrier = new QLineSeries;
    chart->addSeries(clockCarrier);
    clockCarrier->attachAxis(m_clockAxis);
    clockCarrier->attachAxis(m_valueAxis);
    m_points.resize(m_series.size());
    installChart(chart);
    setTimeAxis(m_timeAxis, 1, TrendBuffer::Slots, MinVisibleSlots);
    setRenderHint(QPainter::Antialiasing);
    // A taller or shorter chart has room for more or fewer ticks.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        // While points wait, apply() fits the axes itself. m_pending stays set until apply() has
        // finished, so a plot-area signal arriving during apply() does not fit them a second time.
        if (!m_pending) {
            fitValueAxis();
            placeClockTicks();
        }
    });
    // Zooming or panning changes which timed slots are in view, so the clock labels are placed
    // again.
    connect(m_timeAxis, &QValueAxis::rangeChanged, this, [this] { placeClockTicks(); });
}

QLineSeries *TrendChart::series(int number) const
{
    if (number < 1 || number > seriesCount())
        throw std::out_of_range("trend series " + std::to_string(number) + " does not exist");
    return m_series[static_cast<std::size_t>(number - 1)];
}

void TrendChart::draw(const std::vector<const TrendBuffer *> &buffers, const TrendBuffer *times)
{
    if (buffers.size() != m_series.size())
        throw std::invalid_argument("one buffer per trend series is needed");

    // Starting at +inf and -inf lets the first value set both bounds. With no finite value, m_low
    // stays above m_high and fitValueAxis() falls back to [0, 1].
    m_low = std::numeric_limits<double>::infinity();
    m_high = -m_low;
    for (std::size_t k = 0; k < buffers.size(); ++k) {
        QList<QPointF> &points = m_points[k];
        points.clear();
        points.reserve(TrendBuffer::Slots);
        for (int row = 1; row <= TrendBuffer::Slots; ++row) {
            const TrendBuffer::Slot &slot = buffers[k]->slot(row);
            // A value the axis cannot place would spoil the whole line.
            if (slot.isEmpty() || !std::isfinite(slot.value))
                continue;
            points.append(QPointF(row, slot.value));
            m_low = std::min(m_low, slot.value);
            m_high = std::max(m_high, slot.value);
        }
    }
    m_slotTimes.assign(TrendBuffer::Slots, std::numeric_limits<double>::quiet_NaN());
    double days = 0.0;
    double previous = -1.0;
    for (int row = 1; times != nullptr && row <= TrendBuffer::Slots; ++row) {
        const TrendBuffer::Slot &slot = times->slot(row);
        // Only sampled times count. Empty slots, and slots holding fill()'s integer, have no time
        // and stay NaN.
        if (slot.kind != TrendBuffer::Slot::Kind::Floating || !std::isfinite(slot.value))
            continue;
        // The clock starts again at midnight; the axis runs on.
        if (previous >= 0.0 && slot.value + days < previous - kHalfDay)
            days += kDay;
        previous = slot.value + days;
        m_slotTimes[std::size_t(row - 1)] = previous;
    }
    m_pending = true;
    if (isVisible())
        apply();
}

void TrendChart::showEvent(QShowEvent *event)
{
    if (m_pending)
        apply();
    ZoomableChartView::showEvent(event);
}

void TrendChart::apply()
{
    for (std::size_t k = 0; k < m_series.size(); ++k) {
        QLineSeries *line = m_series[k];
        line->replace(m_points[k]);
        // A line needs two points: the first samples would not show without marks.
        const bool marked = m_points[k].size() < kMarkedBelow;
        if (line->pointsVisible() != marked)
            line->setPointsVisible(marked);
    }
    fitValueAxis();
    placeClockTicks();
    // Cleared last; see the plotAreaChanged handler in the constructor.
    m_pending = false;
}

void TrendChart::fitValueAxis()
{
    double low = 0.0;
    double high = 1.0;
    if (m_low <= m_high) {
        const double span = m_high - m_low;
        const double scale = std::max(std::abs(m_low), std::abs(m_high));
        // Examples: data 10..20 gets 0.5 on each side, giving 9.5..20.5. A flat 100 gets max(5,
        // 0.5) = 5, giving 95..105, and a flat 0 gets 0.5. A span that overflows to infinity gets
        // no padding.
        double padding = span * kPadding;
        if (!std::isfinite(span))
            padding = 0.0;
        else if (!(span > scale * kFlatShare))
            padding = std::max(scale * kPadding, kFlatPadding);
        low = m_low - padding;
        high = m_high + padding;
    }
    // Most samples leave the ticks as they were, and then the axis is not touched.
    ValueAxisTicks::fit(*chart(), *m_valueAxis, low, high);
}

void TrendChart::placeClockTicks()
{
    // The slots in view that have a time, and their times: ascending in both.
    std::vector<std::pair<double, double>> timed;
    for (std::size_t i = 0; i < m_slotTimes.size(); ++i) {
        const double slot = double(i + 1);
        if (std::isfinite(m_slotTimes[i]) && slot >= m_timeAxis->min() && slot <= m_timeAxis->max())
            timed.emplace_back(slot, m_slotTimes[i]);
    }
    if (timed.size() < 2 || !(timed.back().second > timed.front().second)) {
        showClock(false);
        return;
    }
    const double span = m_timeAxis->max() - m_timeAxis->min();
    // Pixels between the first and last timed slot. Example: slots 251..500 in a view of 1..500
    // (span 499) on a 998 px plot give 998 * 249 / 499 = 498 px.
    const double length =
        chart()->plotArea().width() * (timed.back().first - timed.front().first) / span;
    const QFontMetricsF metrics(m_clockAxis->labelsFont());
    const auto ticks = TimeTicks::fit(
        timed.front().second, timed.back().second, length,
        [&metrics](const TimeTicks::Tick &t) { return metrics.horizontalAdvance(tickText(t)); });
    QStringList labels;
    std::vector<double> places;
    for (const auto &tick : ticks) {
        // Finds the first timed slot whose time is at or after the tick; a tick later than the
        // last time is dropped.
        const auto after = std::lower_bound(
            timed.begin(), timed.end(), tick.seconds,
            [](const std::pair<double, double> &p, double t) { return p.second < t; });
        if (after == timed.end())
            continue;
        double place = after->first;
        // Between two samples the tick lies in proportion to its time. Example: slots 10 and 11 at
        // 100 s and 160 s put a tick at 120 s at slot 10.333.
        if (after != timed.begin() && after->second > tick.seconds) {
            const auto before = after - 1;
            place = before->first + (after->first - before->first) *
                                        (tick.seconds - before->second) /
                                        (after->second - before->second);
        }
        labels.append(tickText(tick));
        places.push_back(place);
    }
    // A young history spans too little for two clock times: its samples are counted.
    showClock(labels.size() >= 2);
    if (labels.size() < 2)
        return;
    // Unchanged labels over an unchanged view leave the category axis untouched.
    if (labels == m_clockLabels && m_clockAxis->min() == m_timeAxis->min() &&
        m_clockAxis->max() == m_timeAxis->max())
        return;
    m_clockLabels = labels;
    // All old categories are removed before the new ones are appended, since each appended
    // category's end value must exceed the one before.
    for (const QString &label : m_clockAxis->categoriesLabels())
        m_clockAxis->remove(label);
    // Categories run up from the start value. Starting a millionth of the span below the view lets
    // a tick that falls exactly on the left end be appended too.
    m_clockAxis->setStartValue(m_timeAxis->min() - span * 1e-6);
    for (std::size_t i = 0; i < places.size(); ++i)
        m_clockAxis->append(labels.at(qsizetype(i)), places[i]);
    // The category axis takes the slot axis's view, so its labels line up with the slots they
    // name.
    m_clockAxis->setRange(m_timeAxis->min(), m_timeAxis->max());
}

void TrendChart::showClock(bool clock)
{
    // Exactly one of the two bottom axes is shown: either slot numbers or clock times.
    if (m_clockAxis->isVisible() == clock)
        return;
    m_timeAxis->setVisible(!clock);
    m_clockAxis->setVisible(clock);
}
