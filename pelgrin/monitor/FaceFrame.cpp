/*
 * Scales a meter face drawn at one design size to any square side and maps needle twip coordinates
 * onto it. The two factories fix the design numbers. pivot and radius scale linearly, and toPixels
 * pins the needle pivot to the face pivot so that the needle length spans the radius. onArc and
 * outsideArc place points and text around the half-circle.
 */
#include "FaceFrame.h"

#include "NeedleGeometry.h"

#include <cmath>

namespace {
constexpr double Pi = 3.14159265358979323846;
}

FaceFrame::FaceFrame(float pivotXTwips, float pivotYTwips, float lengthTwips, double designSide,
                     double pivotXDesign, double pivotYDesign, double radiusDesign)
    : m_pivotXTwips(pivotXTwips), m_pivotYTwips(pivotYTwips), m_lengthTwips(lengthTwips),
      m_designSide(designSide), m_pivotXDesign(pivotXDesign), m_pivotYDesign(pivotYDesign),
      m_radiusDesign(radiusDesign)
{
}

// The half circle sits in the upper part of the square face; the space under the pivot
// carries the unit or the scale name.
FaceFrame FaceFrame::needleMeter()
{
    using namespace NeedleGeometry;
    return FaceFrame(MeterPivotX, MeterPivotY, MeterLength, 360.0, 180.0, 205.0, 134.0);
}

FaceFrame FaceFrame::batteryMeter()
{
    using namespace NeedleGeometry;
    return FaceFrame(BatteryPivotX, BatteryPivotY, BatteryLength, 427.0, 213.5, 250.0, 160.0);
}

FacePoint FaceFrame::pivot(double side) const
{
    // Linear in side: a 180 px needle meter halves the design pivot (180, 205) to (90, 102.5).
    const double s = side / m_designSide;
    return {m_pivotXDesign * s, m_pivotYDesign * s};
}

double FaceFrame::radius(double side) const
{
    return m_radiusDesign * side / m_designSide;
}

FacePoint FaceFrame::toPixels(double side, float xTwips, float yTwips) const
{
    const FacePoint p = pivot(side);
    // Makes the needle length in twips span the radius. At side 360 on the needle meter, a point
    // one needle length left of the pivot lands at 180 − 134 = 46 px.
    const double pixelsPerTwip = radius(side) / m_lengthTwips;
    return {p.x + (static_cast<double>(xTwips) - m_pivotXTwips) * pixelsPerTwip,
            p.y + (static_cast<double>(yTwips) - m_pivotYTwips) * pixelsPerTwip};
}

FacePoint FaceFrame::onArc(double side, double fraction, double radiusFactor) const
{
    const FacePoint p = pivot(side);
    const double r = radius(side) * radiusFactor;
    const double angle = fraction * Pi;
    // Y is subtracted because widget y grows downward. Fraction 0 gives pivot.x − r, fraction 0.5
    // gives pivot.y − r at the top, and fraction 1 gives pivot.x + r.
    return {p.x - r * std::cos(angle), p.y - r * std::sin(angle)};
}

FacePoint FaceFrame::outsideArc(double side, double fraction, double radiusFactor, double halfWidth,
                                double halfHeight) const
{
    const double angle = fraction * Pi;
    // This is the distance from the box centre to its edge along the ray: halfWidth when the ray
    // is horizontal, halfHeight when it is vertical. Dividing by the radius turns it into extra
    // radiusFactor, for example 20 / 134 ≈ 0.15 at fraction 0.
    const double reach =
        std::fabs(std::cos(angle)) * halfWidth + std::fabs(std::sin(angle)) * halfHeight;
    return onArc(side, fraction, radiusFactor + reach / radius(side));
}
