/*
 * Draws the A and B marker lines as a graphics item parented to the chart, mapping seconds to x
 * through the time axis's current range and a cached plot area. The constructor's connections
 * refresh the cache when the plot area moves and repaint when the axis range changes; setMarkers
 * only stores the times and repaints.
 */
#include "MarkerLinesItem.h"

#include <QChart>
#include <QPainter>
#include <QValueAxis>

namespace {

const QColor kMarkerColour(200, 30, 30);

} // namespace

MarkerLinesItem::MarkerLinesItem(QChart &chart, QValueAxis &timeAxis)
    : QGraphicsItem(&chart), m_chart(chart), m_timeAxis(timeAxis), m_area(chart.plotArea())
{
    setZValue(11);
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [this] { areaChanged(); });
    QObject::connect(&timeAxis, &QValueAxis::rangeChanged, &chart, [this] { update(); });
}

void MarkerLinesItem::areaChanged()
{
    // The scene must be told before m_area changes, since boundingRect returns it; otherwise it
    // keeps the stale bounds.
    prepareGeometryChange();
    m_area = m_chart.plotArea();
    update();
}

void MarkerLinesItem::setMarkers(std::optional<double> a, std::optional<double> b, int active)
{
    m_a = a;
    m_b = b;
    m_active = active;
    update();
}

double MarkerLinesItem::xOf(double seconds) const
{
    const double span = m_timeAxis.max() - m_timeAxis.min();
    // A zero or inverted span maps every time to the left edge. E.g. axis 100 to 200 s, plot left
    // 50 and width 400: 150 s gives 50 + 0.5 × 400 = 250.
    const double share = span > 0.0 ? (seconds - m_timeAxis.min()) / span : 0.0;
    return m_area.left() + share * m_area.width();
}

QRectF MarkerLinesItem::boundingRect() const
{
    return m_area;
}

void MarkerLinesItem::paintMarker(QPainter &painter, double seconds, const QString &name,
                                  bool active) const
{
    const double x = xOf(seconds);
    // A marker outside the visible time range is not drawn, nor is its label.
    if (x < m_area.left() || x > m_area.right())
        return;
    painter.setPen(QPen(kMarkerColour, active ? 2.0 : 1.0, active ? Qt::SolidLine : Qt::DashLine));
    painter.drawLine(QPointF(x, m_area.top()), QPointF(x, m_area.bottom()));
    const QRectF box(x + 2, m_area.top() + 1, painter.fontMetrics().horizontalAdvance(name) + 4,
                     painter.fontMetrics().height());
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.drawText(box, Qt::AlignCenter, name);
}

void MarkerLinesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setClipRect(m_area);
    if (m_a)
        paintMarker(*painter, *m_a, QStringLiteral("A"), m_active == 0);
    if (m_b)
        paintMarker(*painter, *m_b, QStringLiteral("B"), m_active == 1);
    painter->restore();
}
