#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QPen>
#include <QPointF>

#include <vector>

class QChart;
class QValueAxis;

// The lines of a recorded chart, drawn straight onto the plot area: one polyline per segment
// of the recording, in the chart's time and value coordinates. A chart line series would
// also build an outline of every line for mouse hits at each change, which costs more than
// the thinning and the painting together and serves nothing here.
class SampleLineItem : public QGraphicsItem
{
public:
    SampleLineItem(QChart &chart, QValueAxis &timeAxis, QValueAxis &valueAxis);

    // One polyline per segment, in time (seconds) and value.
    void setSegments(std::vector<QList<QPointF>> segments);
    const std::vector<QList<QPointF>> &segments() const { return m_segments; }
    std::size_t pointCount() const;
    void setPen(const QPen &pen);
    const QPen &pen() const { return m_pen; }
    // Where a point of the chart's coordinates lies in the item's (the chart's) coordinates.
    QPointF position(const QPointF &value) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void areaChanged();

    QChart &m_chart;
    QValueAxis &m_timeAxis;
    QValueAxis &m_valueAxis;
    std::vector<QList<QPointF>> m_segments;
    QPen m_pen;
    QRectF m_area;
};
