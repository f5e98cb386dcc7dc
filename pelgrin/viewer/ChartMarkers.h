#pragma once

#include <QObject>
#include <QPoint>

#include <optional>
#include <vector>

class MarkerLinesItem;
class RecordedChart;
class RecordedLog;

// The one pair of markers, A and B, shared by the viewer's charts, and what the mouse and the
// keys do with them on any of the charts:
//   click (without dragging)     places A, then B, then moves the nearer one
//   drag a marker's line         moves it; with Shift, both move together
//   Left / Right                 moves the active marker to the sample before / after
//   Shift + Left / Right         moves both by that step
//   Space                        makes the other marker the active one
// A drag away from the markers still zooms, as on every chart.
class ChartMarkers : public QObject
{
    Q_OBJECT

public:
    explicit ChartMarkers(const std::vector<RecordedChart *> &charts, QObject *parent = nullptr);

    // The recording the keys step through; the markers are cleared.
    void setLog(const RecordedLog *log);

    std::optional<double> a() const { return m_a; }
    std::optional<double> b() const { return m_b; }
    bool bothPlaced() const { return m_a && m_b; }
    // The earlier and the later of the two; only with both placed.
    double from() const;
    double to() const;
    // 0 for A, 1 for B: the one the keys move.
    int active() const { return m_active; }

    void setMarker(int which, double seconds);
    void setPair(double a, double b);
    void clear();
    // Both by the same time.
    void moveBoth(double delta);
    // The active marker to the neighbouring sample (direction -1 or +1); with `both`, the
    // other moves as far.
    void step(int direction, bool both);
    void setActive(int which);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Attached
    {
        RecordedChart *chart;
        // Kept apart: while a chart is being destroyed its events still come through here,
        // and it can no longer be asked for its viewport.
        QObject *viewport;
        MarkerLinesItem *lines;
    };
    const Attached *attachedTo(QObject *watched) const;
    bool mouse(const Attached &at, QEvent *event);
    bool key(QEvent *event);
    // The marker whose line lies within reach of viewport x, -1 for none.
    int markerNear(const Attached &at, int x) const;
    int viewX(const Attached &at, double seconds) const;
    void place(double seconds);
    void show();

    std::vector<Attached> m_charts;
    const RecordedLog *m_log = nullptr;
    std::optional<double> m_a;
    std::optional<double> m_b;
    int m_active = 0;
    int m_dragging = -1;
    bool m_dragBoth = false;
    double m_dragLast = 0.0;
    QPoint m_pressAt;
    bool m_pressed = false;
};
