// Prints what UpdateTrendCharts costs with 500 samples in each of the four charts: the
// shift and redraw of all four, once with every chart on screen and once as the main
// window shows them (one chart page in view, the other three drawn when shown), and the
// same with the repaint that follows. Offscreen platform. Not a test.

#include "BenchAdapter.h"
#include "ChartKIV.h"
#include "DeviceState.h"
#include "TrendBuffer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Chart = ChartKIV::Chart;
const Chart kCharts[] = {Chart::Voltage, Chart::Current, Chart::Temperature, Chart::Charge};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A cell that charges and discharges, with a little noise, as the simulated board shows.
void nextSample(DeviceState &state, int n)
{
    const double phase = std::sin(n * 0.01);
    state.MeasuredVoltage = 1.2 + 0.2 * phase + 0.001 * (n % 3);
    state.MeasuredCurrent = phase > 0 ? 0.25 : -0.2;
    state.MeasuredTemperature = 24.0 + 0.05 * (n % 5);
    state.AccumulatedCharge = static_cast<float>(260.0 + 100.0 * phase);
}

struct Timing
{
    double update = 0;
    double withPaint = 0;
};

Timing measure(ChartKIV &charts, DeviceState &state, int &n)
{
    constexpr int rounds = 200;
    std::vector<double> updates;
    std::vector<double> painted;
    for (int i = 0; i < rounds; ++i) {
        nextSample(state, n++);
        QElapsedTimer timer;
        timer.start();
        charts.UpdateTrendCharts();
        updates.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
        QApplication::processEvents(); // the layout and repaint the update asked for
        painted.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    }
    return {median(updates), median(painted)};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ConsolePrompts prompts;
    DeviceState state;
    int n = 0;

    // Every chart on screen.
    ChartKIV all(state);
    QWidget grid;
    auto *layout = new QGridLayout(&grid);
    for (std::size_t i = 0; i < std::size(kCharts); ++i)
        layout->addWidget(all.createView(kCharts[i], prompts, &grid), int(i / 2), int(i % 2));
    grid.resize(1100, 700);
    grid.show();
    for (int i = 0; i < TrendBuffer::Slots; ++i) {
        nextSample(state, n++);
        all.UpdateTrendCharts();
    }
    QApplication::processEvents();
    const Timing shown = measure(all, state, n);

    // As in the main window: the charts on tab pages, one in view.
    ChartKIV tabbed(state);
    QTabWidget tabs;
    for (Chart chart : kCharts) {
        auto *page = new QWidget;
        auto *pageLayout = new QGridLayout(page);
        pageLayout->addWidget(tabbed.createView(chart, prompts, page));
        tabs.addTab(page, QStringLiteral("chart"));
    }
    tabs.resize(1100, 700);
    tabs.show();
    grid.hide();
    for (int i = 0; i < TrendBuffer::Slots; ++i) {
        nextSample(state, n++);
        tabbed.UpdateTrendCharts();
    }
    QApplication::processEvents();
    const Timing oneShown = measure(tabbed, state, n);

    std::printf("UpdateTrendCharts, 4 charts x 500 samples, all four on screen: %.3f ms "
                "(with the repaint %.3f ms)\n",
                shown.update, shown.withPaint);
    std::printf("UpdateTrendCharts, 4 charts x 500 samples, one chart page in view: %.3f ms "
                "(with the repaint %.3f ms)\n",
                oneShown.update, oneShown.withPaint);
    return 0;
}
