#pragma once

#include "CurveAnalysis.h"

#include <QColor>
#include <QWidget>

#include <array>

class Prompts;
class QChart;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class ZoomableChartView;

// The three charts of the curves, side by side: voltage against capacity, dQ/dV against
// voltage and dV/dQ against capacity, each cycle in its colour along a ramp from blue (the
// first chosen) to red (the last), with a legend of the cycles and the dQ/dV peaks marked.
// The charts are linked: zooming the capacity of one zooms the other, and zooming the
// voltage of dQ/dV shows the same voltages on the voltage-capacity chart. Each saves itself
// as PNG or SVG from its context menu, as the viewer's other charts do.
class CurveCharts : public QWidget
{
    Q_OBJECT

public:
    enum Kind
    {
        VoltageCapacity,
        IncrementalCapacity,
        DifferentialVoltage
    };
    static constexpr int KindCount = 3;
    // A voltage-capacity curve is drawn with at most this many points a segment.
    static constexpr std::size_t MostPointsPerSegment = 2000;

    explicit CurveCharts(Prompts &prompts, QWidget *parent = nullptr);

    void showCurves(const CurveAnalysis::Result &result);

    ZoomableChartView *view(Kind kind) const { return m_views.at(std::size_t(kind)); }
    // The series of the cycles, the first segment of each, in the order shown.
    QList<QLineSeries *> cycleSeries(Kind kind) const;
    QScatterSeries *peakSeries() const { return m_peaks; }

    // The colour of the index'th of `count` cycles.
    static QColor rampColour(std::size_t index, std::size_t count);

private:
    struct Axes
    {
        QValueAxis *x = nullptr;
        QValueAxis *y = nullptr;
    };

    void buildChart(Kind kind, const QString &title, const QString &xTitle, const QString &yTitle);
    QLineSeries *addLine(Kind kind, const QList<QPointF> &points, const QColor &colour,
                         const QString &name);
    void fitAxes(Kind kind);
    void linkViews();

    std::array<ZoomableChartView *, KindCount> m_views{};
    std::array<Axes, KindCount> m_axes{};
    std::array<QList<QLineSeries *>, KindCount> m_cycleSeries{};
    QScatterSeries *m_peaks = nullptr;
    double m_voltageLow = 0.0;
    double m_voltageHigh = 1.0;
    bool m_linking = false;
};
