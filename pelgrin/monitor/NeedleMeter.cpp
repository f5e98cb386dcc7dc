/*
 * Draws the face of one measurement meter from a MeterScale: the scale arc, a tick for each scale
 * entry, and the numbers just outside the arc. Major ticks are longer and heavier than minor ones.
 * setScale rebuilds the ticks and asks the base face to redraw. placeLabels positions the five
 * attached labels around the arc and under the pivot.
 */
#include "NeedleMeter.h"

#include "Needle.h"
#include "NeedleGeometry.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor InkColour(40, 40, 40);

// These values are fractions of the needle length. A major tick runs from 0.86 out to the arc at
// 1.0, and a minor tick from 0.93.
constexpr double MajorTickInner = 0.86; // of the needle length
constexpr double MinorTickInner = 0.93;
constexpr double NumberRadius = 1.05;
constexpr double UnitBelowPivot = 0.36;
constexpr double ReadoutBelowPivot = 0.80;
// Label boxes, as parts of the face width.
constexpr double UnitWidth = 0.5;
constexpr double ReadoutWidth = 0.6;

} // namespace

NeedleMeter::NeedleMeter(QWidget *parent)
    : MeterFace(FaceFrame::needleMeter(), parent), m_scale(MeterScale::of(MeterScaleKind::Volt2))
{
    using namespace NeedleGeometry;
    // The needle starts lying at the left end, where meterNeedleEnd puts a zero reading, with the
    // pivot as its second point.
    needle()->setLine(MeterPivotX - MeterLength, MeterPivotY, MeterPivotX, MeterPivotY);
}

void NeedleMeter::attachLabels(QLabel *low, QLabel *middle, QLabel *high, QLabel *unit,
                               QLabel *readout)
{
    // The array order sets the roles placeLabels relies on: indices 0 to 2 are the left end,
    // middle and right end, 3 is the unit and 4 is the readout.
    m_labels = {low, middle, high, unit, readout};
    adoptLabels({low, middle, high, unit, readout});
}

void NeedleMeter::setScale(MeterScaleKind kind)
{
    // Called on every refresh for the current meter: an unchanged scale costs nothing.
    if (kind == m_scale.kind()) {
        return;
    }
    m_scale = MeterScale::of(kind);
    faceChanged();
}

void NeedleMeter::placeLabels()
{
    const double s = side();
    placeLabelOutside(m_labels[0], 0.0, NumberRadius);
    placeLabelOutside(m_labels[1], 0.5, NumberRadius);
    placeLabelOutside(m_labels[2], 1.0, NumberRadius);
    // Straight below the pivot.
    placeLabel(m_labels[3], frame().onArc(s, 0.5, -UnitBelowPivot), UnitWidth);
    placeLabel(m_labels[4], frame().onArc(s, 0.5, -ReadoutBelowPivot), ReadoutWidth);
}

void NeedleMeter::paintFace(QPainter &painter, double side) const
{
    // k scales the pen widths with the drawn size, so a face drawn at its design side gets a 1.5
    // arc pen and 1.8 or 1.0 tick pens.
    const double k = side / frame().designSide();
    drawScaleArc(painter, side, QPen(InkColour, 1.5 * k));

    for (const ScaleTick &tick : m_scale.ticks()) {
        const double inner = tick.major ? MajorTickInner : MinorTickInner;
        const FacePoint a = frame().onArc(side, tick.fraction, inner);
        const FacePoint b = frame().onArc(side, tick.fraction, 1.0);
        painter.setPen(QPen(InkColour, (tick.major ? 1.8 : 1.0) * k, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
        if (!tick.text.empty()) {
            drawOutside(painter, side, tick.fraction, NumberRadius,
                        QString::fromStdString(tick.text));
        }
    }
}
