#pragma once

#include <QGraphicsItem>

#include <optional>

class QChart;
class QValueAxis;

// The two markers on one recorded chart: a vertical line across the plot at each, marked
// "A" and "B" at the top, the active one drawn solid. Drawn over the samples' lines.
class MarkerLinesItem : public QGraphicsItem
{
public:
    MarkerLinesItem(QChart &chart, QValueAxis &timeAxis);

    // Seconds as the recording counts them; nothing where a marker is not placed.
    void setMarkers(std::optional<double> a, std::optional<double> b, int active);
    // Where a time lies across the chart, in the chart's coordinates.
    double xOf(double seconds) const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void areaChanged();
    void paintMarker(QPainter &painter, double seconds, const QString &name, bool active) const;

    QChart &m_chart;
    QValueAxis &m_timeAxis;
    std::optional<double> m_a;
    std::optional<double> m_b;
    int m_active = 0;
    QRectF m_area;
};
