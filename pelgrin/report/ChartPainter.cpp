/*
 * Paints a ChartDrawing into a target rectangle. It moves to the target's corner and scales
 * uniformly by the target's width over the drawing's, so drawing units become page units. Lines
 * come first, then dots, then texts, so the texts sit on top; each text is shifted by its measured
 * width to honour its anchor.
 */
#include "ChartPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace ChartPainter {

void paint(QPainter &painter, const ChartDrawing &d, const QRectF &target, const QFont &font)
{
    // Also guards the scale below against dividing by a zero width.
    if (d.width <= 0.0 || d.height <= 0.0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // The height scales by the same factor; it is not fitted to target.height().
    const double scale = target.width() / d.width;
    painter.scale(scale, scale);
    const double dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 96.0;
    for (const auto &line : d.lines) {
        QPen pen{QColor(line.color)};
        pen.setWidthF(line.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (line.dashed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        QPolygonF polygon;
        polygon.reserve(qsizetype(line.points.size()));
        for (const auto &[x, y] : line.points)
            polygon.append(QPointF(x, y));
        painter.drawPolyline(polygon);
    }
    painter.setPen(Qt::NoPen);
    for (const auto &dot : d.dots) {
        painter.setBrush(QColor(dot.color));
        painter.drawEllipse(QPointF(dot.x, dot.y), dot.radius, dot.radius);
    }
    painter.setBrush(Qt::NoBrush);
    for (const auto &t : d.texts) {
        QFont f = font;
        // t.size is in the drawing's units, which the painter's scale turns into the page's.
        f.setPointSizeF(t.size * 72.0 / dpi);
        f.setBold(t.bold);
        painter.setFont(f);
        painter.setPen(QColor(t.color));
        // Measured on the device with the converted point size, the width comes out in drawing
        // units, the same as t.x, so the shift needs no conversion.
        const double width = QFontMetricsF(f, painter.device()).horizontalAdvance(t.text);
        const double shift = t.anchor == ChartDrawing::Anchor::Middle ? width / 2
                             : t.anchor == ChartDrawing::Anchor::End  ? width
                                                                      : 0.0;
        painter.save();
        painter.translate(t.x, t.y);
        // Rotating after the translation turns the text about its own anchor point.
        if (t.vertical)
            painter.rotate(-90.0);
        painter.drawText(QPointF(-shift, 0.0), t.text);
        painter.restore();
    }
    painter.restore();
}

} // namespace ChartPainter
