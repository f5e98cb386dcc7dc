#include "TrendChart.h"

#include "TrendBuffer.h"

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

QValueAxis *makeAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    return axis;
}

} // namespace

TrendChart::TrendChart(const QString &valueTitle, int seriesCount, QWidget *parent)
    : QChartView(parent)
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
        QPen pen(kSeriesColours.at(static_cast<std::size_t>(k)),
                 k == 0 ? kMainPenWidth : kCompanionPenWidth, Qt::SolidLine);
        line->setPen(pen);
        chart->addSeries(line);
        line->attachAxis(m_timeAxis);
        line->attachAxis(m_valueAxis);
        m_series.push_back(line);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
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

    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    QList<QPointF> points;
    for (std::size_t k = 0; k < buffers.size(); ++k) {
        points.clear();
        points.reserve(TrendBuffer::Slots);
        for (int row = 1; row <= TrendBuffer::Slots; ++row) {
            const TrendBuffer::Slot &slot = buffers[k]->slot(row);
            // A value the axis cannot place would spoil the whole line.
            if (slot.isEmpty() || !std::isfinite(slot.value))
                continue;
            points.append(QPointF(row, slot.value));
            low = std::min(low, slot.value);
            high = std::max(high, slot.value);
        }
        m_series[k]->replace(points);
    }
    fitValueAxis(low, high);
}

void TrendChart::fitValueAxis(double low, double high)
{
    if (low > high) {
        m_valueAxis->setRange(0, 1);
        return;
    }
    const double span = high - low;
    const double padding =
        span > 0 ? span * kPadding : std::max(std::abs(high) * kPadding, kFlatPadding);
    m_valueAxis->setRange(low - padding, high + padding);
    m_valueAxis->applyNiceNumbers();
}
