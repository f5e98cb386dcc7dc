#include "SampleLineItem.h"

#include <QChart>
#include <QPainter>
#include <QValueAxis>

SampleLineItem::SampleLineItem(QChart &chart, QValueAxis &timeAxis, QValueAxis &valueAxis)
    : QGraphicsItem(&chart), m_chart(chart), m_timeAxis(timeAxis), m_valueAxis(valueAxis),
      m_area(chart.plotArea())
{
    // Above the grid and the (empty) series, below nothing the chart draws on top.
    setZValue(10);
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [this] { areaChanged(); });
    QObject::connect(&timeAxis, &QValueAxis::rangeChanged, &chart, [this] { update(); });
    QObject::connect(&valueAxis, &QValueAxis::rangeChanged, &chart, [this] { update(); });
}

void SampleLineItem::areaChanged()
{
    prepareGeometryChange();
    m_area = m_chart.plotArea();
    update();
}

void SampleLineItem::setSegments(std::vector<QList<QPointF>> segments)
{
    m_segments = std::move(segments);
    update();
}

std::size_t SampleLineItem::pointCount() const
{
    std::size_t count = 0;
    for (const QList<QPointF> &segment : m_segments)
        count += std::size_t(segment.size());
    return count;
}

void SampleLineItem::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

QPointF SampleLineItem::position(const QPointF &value) const
{
    const double timeSpan = m_timeAxis.max() - m_timeAxis.min();
    const double valueSpan = m_valueAxis.max() - m_valueAxis.min();
    const double x = timeSpan > 0.0 ? (value.x() - m_timeAxis.min()) / timeSpan : 0.0;
    const double y = valueSpan > 0.0 ? (value.y() - m_valueAxis.min()) / valueSpan : 0.0;
    return {m_area.left() + x * m_area.width(), m_area.bottom() - y * m_area.height()};
}

QRectF SampleLineItem::boundingRect() const
{
    return m_area;
}

void SampleLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setClipRect(m_area);
    painter->setPen(m_pen);
    // Separate lines rather than one polyline: a wide pen on a polyline is outlined as a
    // whole with its joins, which is slow for the many steps back and forth of a thinned
    // column; lines are drawn one by one on a fast path.
    QList<QLineF> lines;
    for (const QList<QPointF> &segment : m_segments) {
        if (segment.size() == 1) {
            painter->drawPoint(position(segment.constFirst()));
            continue;
        }
        lines.reserve(lines.size() + segment.size());
        QPointF from;
        for (qsizetype i = 0; i < segment.size(); ++i) {
            const QPointF to = position(segment.at(i));
            if (i > 0)
                lines.append(QLineF(from, to));
            from = to;
        }
    }
    painter->drawLines(lines);
    painter->restore();
}
