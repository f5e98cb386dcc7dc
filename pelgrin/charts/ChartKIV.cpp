/*
 * Keeps the trend history of four charts and pushes it into chart widgets when they exist. Each
 * Update...Chart reads one live value from the device state, derives that chart's series from it
 * and calls update. update shifts one sample into every series buffer and, with a clock set, the
 * time of day into the times buffer, then redraws the attached view. Views are held through
 * QPointer, so a destroyed widget only stops the drawing while the buffers keep filling, and
 * createView can attach a widget at any time and draw the history gathered so far.
 */
#include "ChartKIV.h"

#include "DeviceState.h"
#include "LiveValues.h"
#include "TrendChart.h"

#include <QCoreApplication>

#include <charconv>
#include <stdexcept>
#include <string>

namespace {

// A chart's widget object name and its untranslated axis title; the titles are marked with
// QT_TRANSLATE_NOOP and translated in createView.
struct ChartLook
{
    const char *objectName;
    const char *valueTitle;
};

// In the order of ChartKIV::Chart.
const std::array<ChartLook, 4> kLooks = {{
    {"chtVoltageChart", QT_TRANSLATE_NOOP("ChartKIV", "V")},
    {"chtCurrentChart", QT_TRANSLATE_NOOP("ChartKIV", "ｍA")},
    {"chtTempChart", QT_TRANSLATE_NOOP("ChartKIV", "℃")},
    {"chtCapacityChart", QT_TRANSLATE_NOOP("ChartKIV", "mAhr")},
}};

// The enumerators take 0..3 in declaration order, which is the order of kLooks and m_trends.
std::size_t indexOf(ChartKIV::Chart chart)
{
    return static_cast<std::size_t>(chart);
}

// A single-precision value as the double its seven significant digits spell, so 512.3f is
// plotted as 512.3 and not as 512.29998779.
double singleAsDouble(float value)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    // Starts from the plain conversion, so if parsing fails the result keeps that value.
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    return result;
}

} // namespace

ChartKIV::ChartKIV(const DeviceState &state) : m_state(state)
{
    // One buffer per series: three for current, two for each other chart.
    for (Chart chart : {Chart::Voltage, Chart::Current, Chart::Temperature, Chart::Charge})
        trend(chart).buffers.resize(static_cast<std::size_t>(seriesCount(chart)));
}

int ChartKIV::seriesCount(Chart chart)
{
    return chart == Chart::Current ? 3 : 2;
}

ChartKIV::Trend &ChartKIV::trend(Chart chart)
{
    return m_trends.at(indexOf(chart));
}

const ChartKIV::Trend &ChartKIV::trend(Chart chart) const
{
    return m_trends.at(indexOf(chart));
}

const TrendBuffer &ChartKIV::buffer(Chart chart, int series) const
{
    const auto &buffers = trend(chart).buffers;
    if (series < 1 || series > static_cast<int>(buffers.size()))
        throw std::out_of_range("trend series " + std::to_string(series) + " does not exist");
    return buffers[static_cast<std::size_t>(series - 1)];
}

// `samples` gives one value per series. at() throws std::out_of_range when there are fewer, and
// extra values are ignored. The times buffer moves only while a clock is set.
void ChartKIV::update(Chart chart, const std::vector<double> &samples)
{
    Trend &t = trend(chart);
    for (std::size_t k = 0; k < t.buffers.size(); ++k)
        t.buffers[k].shiftIn(samples.at(k));
    if (m_now)
        t.times.shiftIn(m_now());
    // A view the user zoomed keeps showing the samples they chose.
    if (t.view)
        t.view->followData(-1);
    draw(t);
}

void ChartKIV::setClock(std::function<double()> secondsSinceMidnight)
{
    m_now = std::move(secondsSinceMidnight);
}

void ChartKIV::draw(Trend &t) const
{
    if (!t.view)
        return;
    std::vector<const TrendBuffer *> buffers;
    for (const TrendBuffer &b : t.buffers)
        buffers.push_back(&b);
    // A null times pointer has the view count samples along its time axis.
    t.view->draw(buffers, m_now ? &t.times : nullptr);
}

void ChartKIV::UpdateVoltageChart()
{
    const double volts = LiveValues::of(m_state).voltage;
    update(Chart::Voltage, {volts, volts + 1.0});
}

void ChartKIV::UpdateTemperatureChart()
{
    const double degrees = LiveValues::of(m_state).temperatureC;
    update(Chart::Temperature, {degrees, degrees + 5.0});
}

void ChartKIV::UpdateCurrentChart()
{
    const double milliamps = LiveValues::of(m_state).currentMa;
    update(Chart::Current, {milliamps, milliamps + 10.0, milliamps - 10.0});
}

void ChartKIV::UpdateChargeChart()
{
    // The charge stays single precision. Series 1 goes through its seven significant digits, and
    // series 2 is converted plainly and then offset by 0.2.
    const float charge = LiveValues::of(m_state).chargeMah;
    update(Chart::Charge, {singleAsDouble(charge), static_cast<double>(charge) + 0.2});
}

void ChartKIV::UpdateTrendCharts()
{
    UpdateVoltageChart();
    UpdateTemperatureChart();
    UpdateCurrentChart();
    UpdateChargeChart();
}

// Only the series buffers are refilled. The times buffers and the views are left alone, and
// nothing is redrawn here.
void ChartKIV::cmdClearCharts_Click()
{
    for (Trend &t : m_trends) {
        for (TrendBuffer &b : t.buffers)
            b.fill(0);
    }
    // Buffer index 1 is series 2.
    trend(Chart::Voltage).buffers.at(1).fill(3);
}

TrendChart *ChartKIV::createView(Chart chart, Prompts &prompts, QWidget *parent)
{
    // kLooks follows the enum order, so the chart's index picks its name and title.
    const ChartLook &look = kLooks.at(indexOf(chart));
    auto *view = new TrendChart(QCoreApplication::translate("ChartKIV", look.valueTitle),
                                seriesCount(chart), prompts, parent);
    view->setObjectName(QLatin1String(look.objectName));
    Trend &t = trend(chart);
    t.view = view;
    // A chart made after some updates shows the history it missed.
    draw(t);
    return view;
}

TrendChart *ChartKIV::view(Chart chart) const
{
    return trend(chart).view;
}
