/*
 * Keeps a chart's visible time span inside its whole range. Every zoom goes through place, which
 * clamps the width between the narrowest span and the whole and slides the view inside; a view as
 * wide as the whole resets to the unzoomed state. pan and follow act only on a zoomed view, and
 * setFull places a zoomed view again against the new bounds.
 */
#include "ChartRange.h"

#include <algorithm>
#include <cmath>

// The members start at [0, 1] until setFull, with m_zoomed still false, sets the real range and
// resets the view to it. A non-finite or non-positive narrowest span becomes 1.
ChartRange::ChartRange(double fullMin, double fullMax, double minSpan)
    : m_fullMin(0), m_fullMax(1), m_minSpan(std::isfinite(minSpan) && minSpan > 0 ? minSpan : 1),
      m_min(0), m_max(1)
{
    setFull(fullMin, fullMax);
}

double ChartRange::valueAt(double share) const
{
    return m_min + share * (m_max - m_min);
}

double ChartRange::shareOf(double value) const
{
    return (value - m_min) / (m_max - m_min);
}

void ChartRange::zoom(double anchor, double factor)
{
    if (!std::isfinite(anchor) || !std::isfinite(factor) || factor <= 0)
        return;
    // An anchor outside the view moves to its nearer edge. Example: view [0, 10], anchor 4, factor
    // 0.5 gives [2, 7].
    anchor = std::clamp(anchor, m_min, m_max);
    place(anchor - (anchor - m_min) * factor, anchor + (m_max - anchor) * factor);
}

void ChartRange::zoomTo(double from, double to)
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return;
    place(std::min(from, to), std::max(from, to));
}

void ChartRange::pan(double delta)
{
    if (!m_zoomed || !std::isfinite(delta))
        return;
    const double span = m_max - m_min;
    // The low edge stays within [fullMin, fullMax - span], so the width never changes. Example:
    // whole [0, 100], view [80, 90], delta 20 gives [90, 100].
    const double low = std::clamp(m_min + delta, m_fullMin, m_fullMax - span);
    m_min = low;
    m_max = low + span;
}

void ChartRange::follow(double delta)
{
    pan(delta);
}

void ChartRange::reset()
{
    m_min = m_fullMin;
    m_max = m_fullMax;
    m_zoomed = false;
}

void ChartRange::setFull(double fullMin, double fullMax)
{
    if (!std::isfinite(fullMin))
        fullMin = 0;
    if (!std::isfinite(fullMax) || !(fullMax > fullMin))
        fullMax = fullMin + 1;
    m_fullMin = fullMin;
    m_fullMax = fullMax;
    if (m_zoomed)
        place(m_min, m_max);
    else
        reset();
}

void ChartRange::place(double low, double high)
{
    const double fullSpan = m_fullMax - m_fullMin;
    // The width is clamped to [min(minSpan, fullSpan), fullSpan]; at full width the view simply
    // resets.
    const double span = std::clamp(high - low, std::min(m_minSpan, fullSpan), fullSpan);
    if (span >= fullSpan) {
        reset();
        return;
    }
    // A view narrower than allowed widens about its middle.
    const double middle = (low + high) / 2;
    // Example: whole [0, 100], narrowest span 5, request [50, 51]: span 5, middle 50.5, view [48,
    // 53].
    low = std::clamp(high - low < span ? middle - span / 2 : low, m_fullMin, m_fullMax - span);
    m_min = low;
    m_max = low + span;
    m_zoomed = true;
}

double ChartRange::niceStep(double rough)
{
    // Splits rough into a power of ten and a residual in [1, 10), then rounds the residual up to
    // 1, 2, 5 or 10. Example: 37 gives magnitude 10, residual 3.7 and step 50.
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double residual = rough / magnitude;
    const double factor = residual <= 1 ? 1 : residual <= 2 ? 2 : residual <= 5 ? 5 : 10;
    return factor * magnitude;
}
