#include "OverlayChart.h"

#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

OverlayChart::OverlayChart(Prompts &prompts, const QString &title, QWidget *parent)
    : ZoomableChartView(prompts, parent), m_x(new QValueAxis), m_y(new QValueAxis)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    installChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setTimeAxis(m_x, 0.0, 1.0, 1e-6);
    setWholeNumbersOnX(false);
}

QColor OverlayChart::colour(std::size_t index)
{
    static const std::array<QColor, 10> colours{QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                                                QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
                                                QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                                                QColor(0x00, 0x00, 0x00), QColor(0x88, 0x44, 0x00),
                                                QColor(0x66, 0x66, 0x99), QColor(0x99, 0x99, 0x33)};
    return colours.at(index % colours.size());
}

void OverlayChart::setAxisTitles(const QString &x, const QString &y)
{
    m_x->setTitleText(x);
    m_y->setTitleText(y);
}

void OverlayChart::setWholeNumbersOnX(bool whole)
{
    if (!whole) {
        // Round ticks (hours, ampere-hours) that the view keeps round as it zooms.
        m_x->setTickType(QValueAxis::TicksDynamic);
        m_x->setTickAnchor(0.0);
        m_x->setLabelFormat(QString());
        return;
    }
    const double span = m_x->max() - m_x->min();
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(0.0);
    m_x->setTickInterval(std::max(1.0, std::ceil(span / 10.0)));
    m_x->setLabelFormat(QStringLiteral("%.0f"));
}

void OverlayChart::setLines(const std::vector<Line> &lines)
{
    chart()->removeAllSeries();
    bool any = false;
    double xMin = 0.0, xMax = 1.0, yMin = 0.0, yMax = 1.0;
    for (const Line &line : lines) {
        bool named = false;
        for (const std::vector<QPointF> &part : line.parts) {
            auto *series = new QLineSeries;
            series->setName(line.name);
            series->setPen(QPen(line.colour, 2.0));
            // A few points per cell (one per cycle) read better with their markers.
            series->setPointsVisible(part.size() < 60);
            series->replace(QList<QPointF>(part.begin(), part.end()));
            chart()->addSeries(series);
            series->attachAxis(m_x);
            series->attachAxis(m_y);
            const QList<QLegendMarker *> markers = chart()->legend()->markers(series);
            for (QLegendMarker *marker : markers)
                marker->setVisible(!named);
            named = true;
            for (const QPointF &p : part) {
                if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                    continue;
                xMin = any ? std::min(xMin, p.x()) : p.x();
                xMax = any ? std::max(xMax, p.x()) : p.x();
                yMin = any ? std::min(yMin, p.y()) : p.y();
                yMax = any ? std::max(yMax, p.y()) : p.y();
                any = true;
            }
        }
    }
    // A little room around the lines; a single value gets a span of its own.
    const auto widen = [](double &low, double &high) {
        const double margin =
            high > low ? 0.05 * (high - low) : std::max(1.0, std::fabs(low) * 0.05);
        low -= margin;
        high += margin;
    };
    widen(xMin, xMax);
    widen(yMin, yMax);
    m_y->setRange(yMin, yMax);
    m_y->applyNiceNumbers();
    setTimeAxis(m_x, xMin, xMax, (xMax - xMin) * 1e-4);
}
