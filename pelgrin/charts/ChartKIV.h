#pragma once

#include "TrendBuffer.h"
#include "TrendChart.h"

#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class Prompts;
class QWidget;
struct DeviceState;

// The four trend charts: a history of the last 500 samples per series, shifted by one
// sample at each update and drawn whole. The history works without any chart attached,
// so it can be driven and checked on its own.
//
//   chart         series 1            series 2             series 3
//   voltage       V                   V + 1.0
//   current       mA                  mA + 10              mA - 10
//   temperature   degrees C           + 5
//   charge        mAh (single)        + 0.2
class ChartKIV
{
public:
    enum class Chart
    {
        Voltage,
        Current,
        Temperature,
        Charge
    };

    explicit ChartKIV(const DeviceState &state);

    void UpdateVoltageChart();
    void UpdateTemperatureChart();
    void UpdateCurrentChart();
    void UpdateChargeChart();
    // Voltage, temperature, current, charge.
    void UpdateTrendCharts();
    // Every slot becomes 0, the voltage chart's second series 3. Drawn at the next update.
    void cmdClearCharts_Click();

    // Creates the chart widget with its name and axis titles and draws into it from now on;
    // its picture saving asks and reports through `prompts`.
    TrendChart *createView(Chart chart, Prompts &prompts, QWidget *parent);
    TrendChart *view(Chart chart) const;

    // The time of day (seconds since midnight) of each update from now on, for the charts'
    // clock ticks; without one the time axes count samples.
    void setClock(std::function<double()> secondsSinceMidnight);

    static int seriesCount(Chart chart);
    // Series 1..seriesCount(chart); throws std::out_of_range otherwise.
    const TrendBuffer &buffer(Chart chart, int series) const;

private:
    struct Trend
    {
        std::vector<TrendBuffer> buffers;
        TrendBuffer times;
        QPointer<TrendChart> view;
    };

    Trend &trend(Chart chart);
    const Trend &trend(Chart chart) const;
    void update(Chart chart, const std::vector<double> &samples);
    void draw(Trend &t) const;

    const DeviceState &m_state;
    std::array<Trend, 4> m_trends;
    std::function<double()> m_now;
};
