/*
 * Turns a ReportChart into a fixed-size ChartDrawing. draw gathers finite x values and left and
 * right y values into Ranges and asks axis for round ticks on each. It then maps data into the box
 * inside the margins with px and py, where y grows downwards. Grid and tick labels come first,
 * then titles, the legend and one line per series part; label prints tick values with the decimals
 * axis chose.
 */
#include "ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kLeft = 52.0;
constexpr double kRight = 52.0;
constexpr double kTop = 34.0;
constexpr double kBottom = 34.0;
constexpr double kFont = 8.0;
const QString kGrid = QStringLiteral("#d8d8d8");
const QString kInk = QStringLiteral("#333333");

// Starts inverted, so valid() stays false until a finite value arrives; NaN and infinities are
// skipped.
struct Range
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v)
    {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    bool valid() const { return low <= high; }
};

// A rough width of a text at `size`: wide characters (kana, kanji) take a whole em.
double textWidth(const QString &text, double size)
{
    double width = 0.0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? size : size * 0.58;
    return width;
}

} // namespace

QString ChartLayout::label(double value, int decimals)
{
    const double rounded = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // A rounded -0.0 compares equal to 0.0, so it prints as "0.00" rather than "-0.00".
    return QString::number(rounded == 0.0 ? 0.0 : rounded, 'f', decimals);
}

ChartLayout::Axis ChartLayout::axis(double low, double high, int most, bool whole)
{
    Axis a;
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0.0;
        high = 1.0;
    }
    // With no spread, the range is padded by 5% of its size, at least 0.5: low 10, high 10 becomes
    // 9.5 to 10.5.
    if (high <= low) {
        const double pad = std::max(std::fabs(low) * 0.05, 0.5);
        low -= pad;
        high += pad;
    }
    most = std::max(most, 3);
    // Worked example: low 0, high 37, most 6 gives raw 7.4 and power 1. Step 10 is the first of 1,
    // 2, 5, 10 not below 7.4, so the ticks are 0, 10, 20, 30, 40.
    const double raw = (high - low) / double(most - 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    if (whole)
        step = std::max(step, 1.0);
    a.step = step;
    a.min = std::floor(low / step) * step;
    a.max = std::ceil(high / step) * step;
    // Decimals follow the step's magnitude: step 0.05 gives -floor(-1.30) = 2, and any step of 1
    // or more gives 0.
    a.decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    // Stops at the first value past max, with a tolerance so rounding error does not drop the last
    // tick.
    for (int i = 0; i <= most + 2; ++i) {
        const double v = a.min + step * i;
        if (v > a.max + step * 1e-6)
            break;
        a.ticks.push_back(v);
    }
    return a;
}

ChartDrawing ChartLayout::draw(const ReportChart &chart)
{
    ChartDrawing d;
    d.width = Width;
    d.height = Height;
    const double x0 = kLeft, x1 = Width - kRight, y0 = Height - kBottom, y1 = kTop;
    d.texts.push_back(
        {x0, 14.0, chart.title, kFont + 2.0, ChartDrawing::Anchor::Start, false, true, kInk});
    Range xs, left, right;
    bool hasRight = false;
    for (const auto &s : chart.series)
        for (const auto &part : s.parts)
            for (const auto &[x, y] : part) {
                xs.add(x);
                (s.rightAxis ? right : left).add(y);
                hasRight = hasRight || s.rightAxis;
            }
    d.lines.push_back({{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}}, kInk, 0.8, false});
    // With no finite x at all, only the title, the frame and the empty text are drawn.
    if (!xs.valid()) {
        d.texts.push_back({(x0 + x1) / 2, (y0 + y1) / 2, chart.emptyText, kFont,
                           ChartDrawing::Anchor::Middle, false, false, kInk});
        return d;
    }
    const Axis ax = axis(xs.low, xs.high, 8, chart.wholeX);
    // A side without values gets the axis for 0 to 1. The right axis's labels and title appear
    // only when some series uses it.
    const Axis al = axis(left.valid() ? left.low : 0.0, left.valid() ? left.high : 1.0, 6);
    const Axis ar = axis(right.valid() ? right.low : 0.0, right.valid() ? right.high : 1.0, 6);
    const auto px = [&](double x) { return x0 + (x - ax.min) / (ax.max - ax.min) * (x1 - x0); };
    const auto py = [&](const Axis &a, double y) {
        return y0 - (y - a.min) / (a.max - a.min) * (y0 - y1);
    };
    for (double t : ax.ticks) {
        d.lines.push_back({{{px(t), y0}, {px(t), y1}}, kGrid, 0.4, false});
        d.texts.push_back({px(t), y0 + 11.0, label(t, ax.decimals), kFont,
                           ChartDrawing::Anchor::Middle, false, false, kInk});
    }
    for (double t : al.ticks) {
        d.lines.push_back({{{x0, py(al, t)}, {x1, py(al, t)}}, kGrid, 0.4, false});
        d.texts.push_back({x0 - 4.0, py(al, t) + 3.0, label(t, al.decimals), kFont,
                           ChartDrawing::Anchor::End, false, false, kInk});
    }
    if (hasRight)
        for (double t : ar.ticks)
            d.texts.push_back({x1 + 4.0, py(ar, t) + 3.0, label(t, ar.decimals), kFont,
                               ChartDrawing::Anchor::Start, false, false, kInk});
    d.texts.push_back({(x0 + x1) / 2, Height - 6.0, chart.xTitle, kFont,
                       ChartDrawing::Anchor::Middle, false, false, kInk});
    d.texts.push_back({12.0, (y0 + y1) / 2, chart.leftTitle, kFont, ChartDrawing::Anchor::Middle,
                       true, false, kInk});
    if (hasRight)
        d.texts.push_back({Width - 6.0, (y0 + y1) / 2, chart.rightTitle, kFont,
                           ChartDrawing::Anchor::Middle, true, false, kInk});
    // The legend along the top, right-aligned under the title's line.
    double legendX = x1;
    // Walking the series backwards places each entry left of the next, so the last series ends at
    // the plot's right edge and the legend reads left to right.
    for (auto s = chart.series.rbegin(); s != chart.series.rend(); ++s) {
        legendX -= textWidth(s->name, kFont);
        d.texts.push_back(
            {legendX, kTop - 6.0, s->name, kFont, ChartDrawing::Anchor::Start, false, false, kInk});
        d.lines.push_back(
            {{{legendX - 16.0, kTop - 9.0}, {legendX - 3.0, kTop - 9.0}}, s->color, 2.0, false});
        legendX -= 28.0;
    }
    for (const auto &s : chart.series) {
        const Axis &a = s.rightAxis ? ar : al;
        for (const auto &part : s.parts) {
            ChartDrawing::Line line{{}, s.color, 1.0, false};
            line.points.reserve(part.size());
            for (const auto &[x, y] : part) {
                line.points.emplace_back(px(x), py(a, y));
                if (s.markers)
                    d.dots.push_back({px(x), py(a, y), 1.8, s.color});
            }
            // A one-point part draws no line, only its dot when markers are on.
            if (line.points.size() > 1)
                d.lines.push_back(std::move(line));
        }
    }
    return d;
}
