#pragma once

#include "ZoomableChartView.h"

#include <QList>
#include <QPointF>
#include <QStringList>

#include <vector>

class Prompts;
class QLineSeries;
class QCategoryAxis;
class QValueAxis;
class TrendBuffer;

// One trend chart: a line per series over the 500 sample slots, oldest on the left.
// Slots that no sample has reached yet are left out, so a young history starts at the
// right instead of dropping to zero; the value axis follows the data with some room.
//
// A chart on a page that is not shown keeps its newest points and draws them when the page
// appears: three of the four charts are hidden at any time, and the drawing is the costly
// part of an update.
//
// The chart tools (zoom, pan, save as a picture) work on the slot axis; a zoomed view moves
// with the samples as they shift towards slot 1.
class TrendChart : public ZoomableChartView
{
    Q_OBJECT

public:
    // The narrowest view the zoom allows, in samples.
    static constexpr double MinVisibleSlots = 5;

    TrendChart(const QString &valueTitle, int seriesCount, Prompts &prompts,
               QWidget *parent = nullptr);

    // Each series takes the filled slots of the buffer at its position, with one replace per
    // series, and the value axis is fitted. Throws std::invalid_argument when the count
    // differs from the series'.
    // `times`: when given, the time of day (seconds since midnight) of each slot's sample;
    // the time axis then shows round clock ticks instead of slot numbers.
    void draw(const std::vector<const TrendBuffer *> &buffers, const TrendBuffer *times = nullptr);

    int seriesCount() const { return static_cast<int>(m_series.size()); }
    // 1-based, as the series are numbered; throws std::out_of_range otherwise.
    QLineSeries *series(int number) const;
    QValueAxis *timeAxis() const { return m_timeAxis; }
    QValueAxis *valueAxis() const { return m_valueAxis; }
    // The clock times under the slots; hidden while the samples have no times.
    QCategoryAxis *clockAxis() const { return m_clockAxis; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void apply();
    void fitValueAxis();
    void placeClockTicks();
    void showClock(bool clock);

    std::vector<QLineSeries *> m_series;
    QValueAxis *m_timeAxis = nullptr;
    QValueAxis *m_valueAxis = nullptr;
    // The newest points per series, waiting for the chart to be shown when m_pending.
    std::vector<QList<QPointF>> m_points;
    double m_low = 0.0;
    double m_high = 0.0;
    bool m_pending = false;
    QCategoryAxis *m_clockAxis = nullptr;
    // Per slot (index 0 is slot 1): the sample's time, unwrapped across midnight; NaN where
    // there is none.
    std::vector<double> m_slotTimes;
    QStringList m_clockLabels;
};
