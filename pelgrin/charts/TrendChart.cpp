#include "TrendChart.h"

#include "TrendBuffer.h"
#include "ValueAxisTicks.h"

#include <QChart>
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
    m_timeAxis->setRange(1, TrendBuffer::Slots);
    m_timeAxis->setTickType(QValueAxis::TicksDynamic);
    m_timeAxis->setTickAnchor(0);
    m_timeAxis->setTickInterval(100);
    m_timeAxis->setLabelFormat(QStringLiteral("%d"));
    m_valueAxis = makeAxis(valueTitle);
    m_valueAxis->setRange(0, 1);
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignLeft);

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
    m_points.resize(m_series.size());
    installChart(chart);
    setTimeAxis(m_timeAxis, 1, TrendBuffer::Slots, MinVisibleSlots);
    setRenderHint(QPainter::Antialiasing);
    // A taller or shorter chart has room for more or fewer ticks.
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        if (!m_pending)
            fitValueAxis();
    });
}

QLineSeries *TrendChart::series(int number) const
{
    if (number < 1 || number > seriesCount())
        throw std::out_of_range("trend series " + std::to_string(number) + " does not exist");
    return m_series[static_cast<std::size_t>(number - 1)];
}

void TrendChart::draw(const std::vector<const TrendBuffer *> &buffers)
{
    if (buffers.size() != m_series.size())
        throw std::invalid_argument("one buffer per trend series is needed");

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
    m_pending = false;
}

void TrendChart::fitValueAxis()
{
    double low = 0.0;
    double high = 1.0;
    if (m_low <= m_high) {
        const double span = m_high - m_low;
        const double scale = std::max(std::abs(m_low), std::abs(m_high));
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
