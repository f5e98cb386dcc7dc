#pragma once

#include <QChartView>

#include <vector>

class QLineSeries;
class QValueAxis;
class TrendBuffer;

// One trend chart: a line per series over the 500 sample slots, oldest on the left.
// Slots that no sample has reached yet are left out, so a young history starts at the
// right instead of dropping to zero; the value axis follows the data with some room.
class TrendChart : public QChartView
{
    Q_OBJECT

public:
    TrendChart(const QString &valueTitle, int seriesCount, QWidget *parent = nullptr);

    // Each series takes the buffer at its position; one replace per series, then the value
    // axis is fitted. Throws std::invalid_argument when the count differs from the series'.
    void draw(const std::vector<const TrendBuffer *> &buffers);

    int seriesCount() const { return static_cast<int>(m_series.size()); }
    // 1-based, as the series are numbered; throws std::out_of_range otherwise.
    QLineSeries *series(int number) const;
    QValueAxis *timeAxis() const { return m_timeAxis; }
    QValueAxis *valueAxis() const { return m_valueAxis; }

private:
    void fitValueAxis(double low, double high);

    std::vector<QLineSeries *> m_series;
    QValueAxis *m_timeAxis = nullptr;
    QValueAxis *m_valueAxis = nullptr;
};
