#pragma once

#include "ChartRange.h"

#include <QChartView>
#include <QPoint>
#include <QPointer>
#include <QValueAxis>

class Prompts;
class QMenu;
class QRubberBand;

// A chart view with the tools users expect of a measurement chart, all on the time axis:
//   mouse wheel                 zoom in and out about the pointer
//   drag with the left button   zoom to the dragged span (a rubber band shows it)
//   drag with the middle button, or with Shift and the left button: pan
//   double-click                back to the whole range
//   context menu                "画像として保存..." writes the chart as PNG or SVG;
//                               "全体を表示" goes back to the whole range
// Once the user has zoomed or panned, the view stays on what they chose until the
// double-click, also while new data arrives (followData).
class ZoomableChartView : public QChartView
{
    Q_OBJECT

public:
    static constexpr double WheelStepFactor = 0.8;

    explicit ZoomableChartView(Prompts &prompts, QWidget *parent = nullptr);
    ~ZoomableChartView() override;

    // Shows `chart` in place of the view's first one, which is deleted: setChart would only
    // let go of it.
    void installChart(QChart *chart);

    // The axis the tools move, its whole range and the narrowest view they allow. The axis
    // is set to the whole range.
    void setTimeAxis(QValueAxis *axis, double fullMin, double fullMax, double minSpan);
    // A new whole range; a zoomed view keeps its place as far as it still fits.
    void setFullRange(double fullMin, double fullMax);
    QValueAxis *zoomAxis() const { return m_axis; }
    const ChartRange &range() const { return m_range; }
    bool isZoomed() const { return m_range.isZoomed(); }

    void zoomAt(double anchor, double factor);
    void zoomTo(double from, double to);
    void panBy(double delta);
    void resetZoom();
    // The data moved by `delta` along the time axis; a zoomed view moves with it.
    void followData(double delta);

    // Time-axis value under a point of the view (viewport coordinates).
    double valueAtViewX(int x) const;

    // The context menu's entries; the caller owns the menu.
    QMenu *createContextMenu(QWidget *parent);
    // Asks for a file name and writes the chart there, PNG or SVG by its extension (PNG when
    // it has none); a failure is reported to the user. True when a file was written.
    bool saveImage();
    // Writes the chart as PNG or SVG by the file's extension; false with the reason.
    bool saveImageTo(const QString &fileName, QString *reason);

signals:
    void viewRangeChanged(double min, double max);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    enum class Drag
    {
        None,
        Zoom,
        Pan
    };

    void applyRange();
    // Width in time-axis units of one pixel of the plot area.
    double valuePerPixel() const;
    QRect bandBetween(int x1, int x2) const;

    Prompts &m_prompts;
    QPointer<QValueAxis> m_axis;
    ChartRange m_range{0, 1, 1};
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    int m_lastX = 0;
    QRubberBand *m_band = nullptr;
    QString m_lastImageFolder;
};
