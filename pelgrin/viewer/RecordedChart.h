#pragma once

#include "ChartDecimation.h"
#include "ChartSummary.h"
#include "RecordedLog.h"
#include "ZoomableChartView.h"

#include <QList>
#include <QPointF>

#include <vector>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;
class SampleLineItem;

// One quantity of a recording against time of day, with the chart tools for zooming,
// panning and saving the picture. Only the shown time range is drawn, thinned to at most
// four points per pixel column from a summary made when the recording is set, so a
// recording of millions of samples draws as fast as a short one and looks exactly the same.
// Each segment of the recording is a line of its own: no line crosses a break.
class RecordedChart : public ZoomableChartView
{
    Q_OBJECT

public:
    RecordedChart(Prompts &prompts, RecordedLog::Quantity quantity, const QString &title,
                  const QString &unit, QWidget *parent = nullptr);

    // The recording must outlive the chart or be replaced first; nullptr clears it. The
    // chart then shows the whole recording.
    void setLog(const RecordedLog *log);
    // Seconds as RecordedLog::times() counts them; does not signal timeRangeChanged.
    void setTimeRange(double from, double to);
    double from() const { return m_from; }
    double to() const { return m_to; }
    // Redraws the shown range now (the thinning is the costly part of a redraw).
    void redraw();

    RecordedLog::Quantity quantity() const { return m_quantity; }
    // The drawn lines, one per segment in view, in time (seconds) and value.
    const std::vector<QList<QPointF>> &segments() const;
    std::size_t pointCount() const;
    // Of the shown quantity of the recording set; empty without one.
    const ChartSummary &summary() const { return m_summary; }
    // What draws the lines.
    const SampleLineItem &lineItem() const { return *m_lines; }
    // Seconds; the tools move it. It stays hidden: the clock axis shows its range as times
    // of day, with round clock ticks as many as fit.
    QValueAxis *timeAxis() const { return m_timeAxis; }
    QCategoryAxis *clockAxis() const { return m_clockAxis; }
    // A tick label of the clock axis as drawn: the day where the tick carries it.
    // The height below which the chart's title, axis titles and three value labels no longer
    // fit.
    int minimumChartHeight() const;
    QValueAxis *valueAxis() const { return m_valueAxis; }

signals:
    // The user zoomed or panned this chart to another time range.
    void timeRangeChanged(double from, double to);

private:
    int columns() const;
    void drawSegments(const std::vector<ChartDecimation::Point> &points);
    void viewMoved(double from, double to);
    void placeClockTicks();

    RecordedLog::Quantity m_quantity;
    const RecordedLog *m_log = nullptr;
    ChartSummary m_summary;
    // Empty: it carries the time and value axes, and gives the line its theme colour.
    QLineSeries *m_series = nullptr;
    SampleLineItem *m_lines = nullptr;
    QValueAxis *m_timeAxis = nullptr;
    QCategoryAxis *m_clockAxis = nullptr;
    QStringList m_clockLabels;
    QValueAxis *m_valueAxis = nullptr;
    double m_from = 0.0;
    double m_to = 0.0;
    int m_drawnColumns = 0;
    int m_drawnTicks = 0;
    bool m_applying = false;
};
