#pragma once

#include "RecordedLog.h"

#include <QChartView>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// One quantity of a recording against time of day. Only the shown time range is drawn,
// thinned to two points per pixel column, so a recording of millions of samples draws as
// fast as a short one and looks exactly the same. Dragging across the chart zooms into
// that time span; a right click zooms back out.
class RecordedChart : public QChartView
{
    Q_OBJECT

public:
    RecordedChart(RecordedLog::Quantity quantity, const QString &title, const QString &unit,
                  QWidget *parent = nullptr);

    // The recording must outlive the chart or be replaced first; nullptr clears it.
    void setLog(const RecordedLog *log);
    // Seconds as RecordedLog::times() counts them.
    void setTimeRange(double from, double to);
    double from() const { return m_from; }
    double to() const { return m_to; }
    // Redraws the shown range now (the thinning is the costly part of a redraw).
    void redraw();

    RecordedLog::Quantity quantity() const { return m_quantity; }
    QLineSeries *series() const { return m_series; }
    QDateTimeAxis *timeAxis() const { return m_timeAxis; }
    QValueAxis *valueAxis() const { return m_valueAxis; }
    // The axis position of a time in seconds: the time of day on a fixed reference date.
    static double axisValue(double seconds);
    static double seconds(qint64 axisValue);

signals:
    // The user zoomed this chart to another time range.
    void timeRangeChanged(double from, double to);

private:
    int columns() const;
    void axisRangeChanged();

    RecordedLog::Quantity m_quantity;
    const RecordedLog *m_log = nullptr;
    QLineSeries *m_series = nullptr;
    QDateTimeAxis *m_timeAxis = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    double m_from = 0.0;
    double m_to = 0.0;
    int m_drawnColumns = 0;
    bool m_applying = false;
};
