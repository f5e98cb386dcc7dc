/*
 * Paints the battery check face on top of MeterFace. paintFace draws the coloured rings first and
 * the voltage scale over them. Ring zones come from BatteryZones and the ticks and voltage labels
 * from NeedleGeometry::batteryCurve, so every mark sits where the needle points for that voltage.
 * attachLabels stores the four labels that placeLabels later positions around the arc.
 */
#include "BatteryMeter.h"

#include "BatteryZones.h"
#include "Needle.h"
#include "NeedleGeometry.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// One ink for ring outlines, the scale arc, ticks and voltage text.
const QColor InkColour(40, 40, 40);

// Inner and outer edge of each ring, as parts of the needle length, outermost first.
constexpr std::array<std::pair<double, double>, 3> RingBands = {
    std::pair{0.87, 0.99}, std::pair{0.73, 0.85}, std::pair{0.59, 0.71}};

// Voltage labels sit at 1.08 of the radius, just past the 1.06 reach of the major ticks; E and G
// sit slightly further out at 1.09.
constexpr double VoltageRadius = 1.08;
constexpr double EndLabelRadius = 1.09;
// Distances below the pivot as parts of the radius, passed negated to onArc at mid-scale.
constexpr double NameBelowPivot = 0.30;
constexpr double ModeLineBelowPivot = 0.66;

// Any value outside the three enumerators falls through the switch and gets red.
QColor zoneColour(ZoneColour colour)
{
    switch (colour) {
    case ZoneColour::Red:
        return {215, 48, 39};
    case ZoneColour::Yellow:
        return {245, 200, 30};
    case ZoneColour::Green:
        return {46, 160, 67};
    }
    return {215, 48, 39};
}

// Qt measures arcs in degrees counter-clockwise from three o'clock; the needle's
// fraction runs clockwise from nine o'clock.
double qtAngle(double fraction)
{
    // Worked values: fraction 0 gives 180° (nine o'clock), 0.5 gives 90° (twelve), 1 gives 0°
    // (three o'clock).
    return 180.0 - 180.0 * fraction;
}

// Builds a band-shaped sector: along the outer edge from start by sweep, then back along the inner
// edge, then closed. For example, from 0.2 to 0.5 gives start 144° and sweep -54°, which is
// clockwise in Qt.
QPainterPath ringSector(FacePoint pivot, double innerR, double outerR, double from, double to)
{
    const QRectF outer(pivot.x - outerR, pivot.y - outerR, 2 * outerR, 2 * outerR);
    const QRectF inner(pivot.x - innerR, pivot.y - innerR, 2 * innerR, 2 * innerR);
    const double start = qtAngle(from);
    const double sweep = qtAngle(to) - start;
    QPainterPath path;
    // Moves to the arc's start without drawing a line from the path's origin.
    path.arcMoveTo(outer, start);
    path.arcTo(outer, start, sweep);
    // The inner arc runs in reverse, so the path outlines the band instead of crossing it.
    path.arcTo(inner, start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

} // namespace

// The needle starts horizontal at E, its far end BatteryLength to the left of the pivot.
BatteryMeter::BatteryMeter(QWidget *parent) : MeterFace(FaceFrame::batteryMeter(), parent)
{
    using namespace NeedleGeometry;
    needle()->setLine(BatteryPivotX - BatteryLength, BatteryPivotY, BatteryPivotX, BatteryPivotY);
}

void BatteryMeter::attachLabels(QLabel *empty, QLabel *good, QLabel *scaleName, QLabel *modeLine)
{
    // placeLabels indexes this order: 0 is E, 1 is G, 2 is the scale name and 3 is the mode line.
    m_labels = {empty, good, scaleName, modeLine};
    adoptLabels({empty, good, scaleName, modeLine});
}

void BatteryMeter::placeLabels()
{
    const double s = side();
    // E goes at fraction 0 and G at fraction 1, just outside the arc.
    placeLabelOutside(m_labels[0], 0.0, EndLabelRadius);
    placeLabelOutside(m_labels[1], 1.0, EndLabelRadius);
    placeLabel(m_labels[2], frame().onArc(s, 0.5, -NameBelowPivot), 0.5);
    placeLabel(m_labels[3], frame().onArc(s, 0.5, -ModeLineBelowPivot), 0.8);
}

void BatteryMeter::paintFace(QPainter &painter, double side) const
{
    // Rings go first so the scale arc and ticks are drawn over them.
    paintRings(painter, side);
    paintVoltages(painter, side);
}

void BatteryMeter::paintRings(QPainter &painter, double side) const
{
    // k scales pen widths with the widget: a side twice the design side doubles every line.
    const double k = side / frame().designSide();
    const double r = frame().radius(side);
    const FacePoint pivot = frame().pivot(side);
    // Ring i takes RingBands[i]. Both lists run outermost first, so Rechargeable is the outer
    // ring.
    for (std::size_t i = 0; i < BatteryZones::rings.size(); ++i) {
        const auto [innerPart, outerPart] = RingBands.at(i);
        for (const BatteryZone &zone : BatteryZones::zones(BatteryZones::rings.at(i))) {
            // Zone fills have no outline; one border is drawn over the whole ring after its zones.
            painter.setPen(Qt::NoPen);
            painter.setBrush(zoneColour(zone.colour));
            painter.drawPath(ringSector(pivot, innerPart * r, outerPart * r, zone.fromFraction,
                                        zone.toFraction));
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(InkColour, 0.8 * k));
        // The outline spans 0 to 1 as a single sector.
        painter.drawPath(ringSector(pivot, innerPart * r, outerPart * r, 0.0, 1.0));
    }
}

void BatteryMeter::paintVoltages(QPainter &painter, double side) const
{
    const double k = side / frame().designSide();
    drawScaleArc(painter, side, QPen(InkColour, 1.2 * k));

    // Ticks every 0.05 V where the curve spreads them far enough apart to read.
    for (int centivolts = 70; centivolts <= 165; centivolts += 5) {
        const double f = NeedleGeometry::batteryCurve(centivolts / 100.0);
        const bool major = centivolts % 10 == 0;
        const FacePoint a = frame().onArc(side, f, 1.0);
        const FacePoint b = frame().onArc(side, f, major ? 1.06 : 1.035);
        // FlatCap keeps each tick ending exactly at its radius.
        painter.setPen(QPen(InkColour, (major ? 1.6 : 1.0) * k, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    // Plain pen for the voltage text.
    painter.setPen(InkColour);
    // For example, 1.2 is printed as "1.2V" at batteryCurve(1.2), 1.08 of the radius out.
    for (double volts : BatteryZones::labelledVolts()) {
        drawOutside(painter, side, NeedleGeometry::batteryCurve(volts), VoltageRadius,
                    QString::number(volts, 'f', 1) + QLatin1Char('V'));
    }
}
