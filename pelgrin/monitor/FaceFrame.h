#pragma once

// A point on a meter face, in logical pixels of the widget.
struct FacePoint
{
    double x = 0.0;
    double y = 0.0;
};

// Maps the twip coordinates of a needle onto a square meter face of any size, so the
// needle's sweep lands on the arc the face draws. Pure arithmetic.
class FaceFrame
{
public:
    // The four measurement meters: 360 px face, needle pivot (1006, 1245), length 640.
    static FaceFrame needleMeter();
    // The battery check meter: 427 px face, pivot (1510, 1644), length 994.
    static FaceFrame batteryMeter();

    double designSide() const { return m_designSide; }

    // Twips of the meter frame to pixels of a face whose square side is `side`.
    FacePoint toPixels(double side, float xTwips, float yTwips) const;
    // The pivot in pixels.
    FacePoint pivot(double side) const;
    // Needle length in pixels.
    double radius(double side) const;
    // Point at `fraction` of the half-circle sweep (0 left, 0.5 top, 1 right), at
    // `radiusFactor` times the needle length from the pivot.
    FacePoint onArc(double side, double fraction, double radiusFactor) const;
    // Centre of a box of the given half sizes (pixels) that sits just outside the radius
    // `radiusFactor` at `fraction`, whatever the direction: text never touches the scale.
    FacePoint outsideArc(double side, double fraction, double radiusFactor, double halfWidth,
                         double halfHeight) const;

private:
    FaceFrame(float pivotXTwips, float pivotYTwips, float lengthTwips, double designSide,
              double pivotXDesign, double pivotYDesign, double radiusDesign);

    float m_pivotXTwips;
    float m_pivotYTwips;
    float m_lengthTwips;
    double m_designSide;
    double m_pivotXDesign;
    double m_pivotYDesign;
    double m_radiusDesign;
};
