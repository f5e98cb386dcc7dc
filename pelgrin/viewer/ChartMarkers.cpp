/*
 * Keeps one A/B marker pair in step across several recorded charts by filtering their events. Each
 * chart gets a MarkerLinesItem that draws the lines, and every change to the pair goes through
 * show(), which updates all of them and emits changed(). Mouse events are taken from each chart's
 * viewport and key presses from the chart itself. A press near a line starts a drag, and a short
 * press and release elsewhere places a marker. Events it does not use return false, so the chart's
 * own zoom still gets them.
 */
#include "ChartMarkers.h"

#include "MarkerLinesItem.h"
#include "RecordedChart.h"
#include "RecordedLog.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

// How near a line the pointer must be to take it, and how far a click may move.
constexpr int kReach = 6;
// Both are in view pixels: a press up to 6 away from a line still grabs it, and a press and
// release up to 3 apart in Manhattan distance count as a click.
constexpr int kClickSlack = 3;

} // namespace

ChartMarkers::ChartMarkers(const std::vector<RecordedChart *> &charts, QObject *parent)
    : QObject(parent)
{
    for (RecordedChart *chart : charts) {
        auto *lines = new MarkerLinesItem(*chart->chart(), *chart->timeAxis());
        m_charts.push_back({chart, chart->viewport(), lines});
        // Drops the chart's entry as it is destroyed, so show() and attachedTo() stop reaching it.
        connect(chart, &QObject::destroyed, this, [this, chart] {
            std::erase_if(m_charts, [chart](const Attached &at) { return at.chart == chart; });
        });
        // Both objects are filtered: mouse events arrive at the viewport and key presses at the
        // chart.
        chart->viewport()->installEventFilter(this);
        chart->installEventFilter(this);
        // Strong focus lets a click give the chart keyboard focus, so the arrow and Space keys
        // reach the filter.
        chart->setFocusPolicy(Qt::StrongFocus);
    }
}

void ChartMarkers::setLog(const RecordedLog *log)
{
    m_log = log;
    // Times from the previous recording are dropped; clear() also makes A the active marker again
    // and redraws.
    clear();
}

double ChartMarkers::from() const
{
    // An unplaced marker counts as 0 s, so with only A at 5 s from() gives 0 and to() gives 5;
    // this is why the header allows these only with both placed.
    return std::min(m_a.value_or(0.0), m_b.value_or(0.0));
}

double ChartMarkers::to() const
{
    return std::max(m_a.value_or(0.0), m_b.value_or(0.0));
}

void ChartMarkers::setMarker(int which, double seconds)
{
    (which == 0 ? m_a : m_b) = seconds;
    m_active = which;
    show();
}

void ChartMarkers::setPair(double a, double b)
{
    m_a = a;
    m_b = b;
    show();
}

void ChartMarkers::clear()
{
    m_a.reset();
    m_b.reset();
    m_active = 0;
    show();
}

void ChartMarkers::moveBoth(double delta)
{
    // An unplaced marker stays unplaced.
    if (m_a)
        *m_a += delta;
    if (m_b)
        *m_b += delta;
    show();
}

void ChartMarkers::setActive(int which)
{
    // Anything but 1 means A.
    m_active = which == 1 ? 1 : 0;
    show();
}

void ChartMarkers::step(int direction, bool both)
{
    std::optional<double> &marker = m_active == 0 ? m_a : m_b;
    // Nothing moves when the active marker is unplaced or the recording has no samples.
    if (!marker || m_log == nullptr || m_log->empty())
        return;
    const auto &times = m_log->times();
    double target = *marker;
    if (direction > 0) {
        // With samples at 0, 1 and 2 s, a forward step from 1.0 or from 1.4 goes to 2; from 2 or
        // later it goes to the last sample, 2.
        const auto next = std::upper_bound(times.begin(), times.end(), *marker);
        target = next != times.end() ? *next : times.back();
    } else {
        // Backward, from 1.0 lower_bound lands on 1 and the step goes to 0; from 1.4 it lands on 2
        // and goes to 1; from 0 or earlier it goes to the first sample.
        const auto next = std::lower_bound(times.begin(), times.end(), *marker);
        target = next != times.begin() ? *(next - 1) : times.front();
    }
    // The other marker is shifted by the active one's actual move, not by a whole sample, so their
    // distance is kept.
    const double delta = target - *marker;
    *marker = target;
    std::optional<double> &other = m_active == 0 ? m_b : m_a;
    if (both && other)
        *other += delta;
    show();
}

void ChartMarkers::show()
{
    for (const Attached &at : m_charts)
        at.lines->setMarkers(m_a, m_b, m_active);
    emit changed();
}

void ChartMarkers::place(double seconds)
{
    // A is placed first, then B; once both exist the nearer one moves, A on a tie.
    if (!m_a)
        setMarker(0, seconds);
    else if (!m_b)
        setMarker(1, seconds);
    else
        setMarker(std::fabs(seconds - *m_a) <= std::fabs(seconds - *m_b) ? 0 : 1, seconds);
}

const ChartMarkers::Attached *ChartMarkers::attachedTo(QObject *watched) const
{
    for (const Attached &at : m_charts)
        if (watched == at.viewport || watched == at.chart)
            return &at;
    return nullptr;
}

int ChartMarkers::viewX(const Attached &at, double seconds) const
{
    // Seconds go to the line item's x, then through scene coordinates into view coordinates, the
    // same space as the mouse positions the viewport reports.
    const QPointF scene = at.chart->chart()->mapToScene(QPointF(at.lines->xOf(seconds), 0));
    return at.chart->mapFromScene(scene).x();
}

int ChartMarkers::markerNear(const Attached &at, int x) const
{
    int best = -1;
    // Starting one above kReach accepts lines exactly kReach pixels away.
    int bestDistance = kReach + 1;
    // The active marker is tried first and only a strictly nearer other one replaces it, so when
    // both lines overlap the active one is grabbed.
    for (int which : {m_active, 1 - m_active}) {
        const std::optional<double> &marker = which == 0 ? m_a : m_b;
        if (!marker)
            continue;
        const int distance = std::abs(viewX(at, *marker) - x);
        if (distance < bestDistance) {
            best = which;
            bestDistance = distance;
        }
    }
    return best;
}

bool ChartMarkers::mouse(const Attached &at, QEvent *event)
{
    auto *e = static_cast<QMouseEvent *>(event);
    const QPoint pos = e->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Returning false hands the press on to the chart's own handling.
        if (e->button() != Qt::LeftButton || m_log == nullptr || m_log->empty())
            return false;
        m_dragging = markerNear(at, pos.x());
        if (m_dragging >= 0) {
            // Shift at the press decides for the whole drag whether both markers move.
            m_dragBoth = e->modifiers().testFlag(Qt::ShiftModifier);
            // A drag of both moves by the change in time since the previous event, so the time
            // under the pointer is kept.
            m_dragLast = at.chart->valueAtViewX(pos.x());
            setActive(m_dragging);
            return true;
        }
        // A Shift press away from the lines never counts as a click; m_pressAt is compared at
        // release to tell a click from a zoom drag.
        m_pressed = !e->modifiers().testFlag(Qt::ShiftModifier);
        m_pressAt = pos;
        return false;
    case QEvent::MouseMove:
        if (m_dragging < 0)
            return false;
        if (m_dragBoth) {
            const double now = at.chart->valueAtViewX(pos.x());
            moveBoth(now - m_dragLast);
            m_dragLast = now;
        } else {
            // A single-marker drag puts the line at the pointer's time rather than moving it by
            // the pointer's travel.
            setMarker(m_dragging, at.chart->valueAtViewX(pos.x()));
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (m_dragging >= 0) {
            m_dragging = -1;
            // The release ending a drag is consumed, like the press and moves before it.
            return true;
        }
        if (m_pressed && e->button() == Qt::LeftButton &&
            (pos - m_pressAt).manhattanLength() <= kClickSlack)
            place(at.chart->valueAtViewX(pos.x()));
        // Reset on every release, so a later release without a press places nothing.
        m_pressed = false;
        return false;
    default:
        return false;
    }
}

bool ChartMarkers::key(QEvent *event)
{
    auto *e = static_cast<QKeyEvent *>(event);
    const bool both = e->modifiers().testFlag(Qt::ShiftModifier);
    switch (e->key()) {
    case Qt::Key_Left:
        step(-1, both);
        // Arrow keys are consumed even when step() has nothing to move.
        return true;
    case Qt::Key_Right:
        step(+1, both);
        return true;
    case Qt::Key_Space:
        // With fewer than two markers placed, Space is left to the chart.
        if (!bothPlaced())
            return false;
        setActive(1 - m_active);
        return true;
    default:
        return false;
    }
}

bool ChartMarkers::eventFilter(QObject *watched, QEvent *event)
{
    // Events from objects not in m_charts, including charts already erased on destruction, are
    // ignored.
    const Attached *at = attachedTo(watched);
    if (at == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // Mouse events count only on the viewport and key presses only on the chart, since both
        // objects are filtered.
        return watched == at->viewport && mouse(*at, event);
    case QEvent::KeyPress:
        return watched == at->chart && key(event);
    default:
        return false;
    }
}
