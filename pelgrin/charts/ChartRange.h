#pragma once

// The visible part of a chart's time axis, as the chart tools move it: zoom about a point,
// zoom to a dragged span, pan, follow data that moves along the axis, and back to the whole.
// The view always lies inside the whole range and is never narrower than the smallest span;
// a view as wide as the whole counts as not zoomed. Plain arithmetic, no widgets.
class ChartRange
{
public:
    // The whole range and the narrowest view; an empty or reversed range becomes [min, min + 1].
    ChartRange(double fullMin, double fullMax, double minSpan);

    double min() const { return m_min; }
    double max() const { return m_max; }
    double fullMin() const { return m_fullMin; }
    double fullMax() const { return m_fullMax; }
    // The user has moved the view away from the whole range.
    bool isZoomed() const { return m_zoomed; }

    // Value at a share of the view's width (0 left edge, 1 right edge).
    double valueAt(double share) const;
    // Share of the view's width where the value lies.
    double shareOf(double value) const;

    // Scales the view's width by `factor` (below 1 zooms in) keeping `anchor` where it is.
    void zoom(double anchor, double factor);
    // The view becomes the span between the two values, in either order.
    void zoomTo(double from, double to);
    // Moves the view by `delta` along the axis, stopping at the ends of the whole range.
    void pan(double delta);
    // The data moved by `delta` along the axis: a zoomed view moves with it, so it keeps
    // showing the same samples; the whole view stays as it is.
    void follow(double delta);
    void reset();
    // A new whole range: a zoomed view is kept as far as it still fits.
    void setFull(double fullMin, double fullMax);

    // 1, 2 or 5 times a power of ten, at least `rough` (a positive, finite value).
    static double niceStep(double rough);

private:
    // Puts [low, high] inside the whole range, at least the narrowest span wide.
    void place(double low, double high);

    double m_fullMin;
    double m_fullMax;
    double m_minSpan;
    double m_min;
    double m_max;
    bool m_zoomed = false;
};
