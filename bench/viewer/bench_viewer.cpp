// Redrawing the recorded-log viewer's four charts fully zoomed out over 2.5 million samples
// (about a 100 MB series), in milliseconds: the thinning to the pixel columns alone, and the
// whole redraw with the charts painted; and writing the whole recording out as CSV.
// `bench_viewer <samples>` takes another length (the CSV export only up to 2.5 million).
#include "ChartDecimation.h"
#include "CsvExport.h"
#include "Prompts.h"
#include "RecordedChart.h"
#include "RecordedLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr std::size_t kDefaultSamples = 2500000;

// Nothing here asks the user anything.
class NoPrompts : public Prompts
{
public:
    void message(QWidget *, const QString &, const QString &, Icon) override {}
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    int exec(QDialog &) override { return 0; }
};

RecordedLog generated(std::size_t samples)
{
    RecordedLog log;
    log.reserve(samples);
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < samples; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(state >> 8) / double(1u << 24);
        log.append(30000.0 + double(i) * 0.02, "52345.67",
                   {1.2 + 0.1 * std::sin(double(i) * 1e-5) + 0.01 * noise, -350.0 + noise,
                    24.0 + noise, double(i) * 0.001});
    }
    return log;
}

double threadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Cost
{
    double wall = 1e300; // best of the rounds, milliseconds
    // This thread's processor time, best of the rounds: the figure that holds while other
    // programs share the machine.
    double cpu = 1e300;
};

template <typename F> Cost best(int rounds, F &&work)
{
    Cost cost;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMilliseconds();
        timer.start();
        work();
        cost.wall = std::min(cost.wall, timer.nsecsElapsed() / 1e6);
        cost.cpu = std::min(cost.cpu, threadCpuMilliseconds() - cpuStart);
    }
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::size_t samples =
        argc > 1 ? std::size_t(std::max(1LL, std::atoll(argv[1]))) : kDefaultSamples;
    QElapsedTimer generating;
    generating.start();
    const RecordedLog log = generated(samples);
    std::printf("generated in %.1f s\n", generating.nsecsElapsed() / 1e9);
    const double from = log.times().front();
    const double to = log.times().back();
    constexpr int kColumns = 900;

    // The summaries are made once, when a recording is loaded.
    std::vector<ChartSummary> summaries;
    const Cost summarising = best(1, [&] {
        for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q)
            summaries.emplace_back(log.values(RecordedLog::Quantity(q)));
    });
    const Cost thinning = best(10, [&] {
        for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q)
            ChartDecimation::columnPoints(log.times(), log.values(RecordedLog::Quantity(q)), from,
                                          to, kColumns, &summaries[q]);
    });

    NoPrompts prompts;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    std::vector<RecordedChart *> charts;
    for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q) {
        charts.push_back(new RecordedChart(prompts, RecordedLog::Quantity(q),
                                           QStringLiteral("chart"), QStringLiteral("unit"),
                                           &window));
        layout->addWidget(charts.back());
    }
    window.resize(1000, 900);
    window.show();
    for (auto *chart : charts)
        chart->setLog(&log);
    QApplication::processEvents();

    std::size_t points = 0;
    const Cost redraw = best(10, [&] {
        for (auto *chart : charts) {
            chart->redraw(); // the whole recording is shown
            points += chart->pointCount();
        }
        window.grab();
    });
    // The two halves of a redraw: the series given their points, then the window painted.
    const Cost seriesOnly = best(10, [&] {
        for (auto *chart : charts)
            chart->redraw();
    });
    const Cost paintOnly = best(10, [&] { window.grab(); });
    std::printf("samples %zu, %d columns per chart\n", log.size(), kColumns);
    std::printf("summaries at loading, four quantities:     %7.2f ms wall, %7.2f ms cpu\n",
                summarising.wall, summarising.cpu);
    std::printf("thinning, four quantities       best of 10: %7.2f ms wall, %7.2f ms cpu\n",
                thinning.wall, thinning.cpu);
    std::printf("redraw of four charts, painted  best of 10: %7.2f ms wall, %7.2f ms cpu "
                "(%zu points per chart)\n",
                redraw.wall, redraw.cpu, points / 10 / charts.size());
    std::printf("  of which series given points:          %7.2f ms wall, %7.2f ms cpu\n",
                seriesOnly.wall, seriesOnly.cpu);
    std::printf("  of which painting the window:          %7.2f ms wall, %7.2f ms cpu\n",
                paintOnly.wall, paintOnly.cpu);

    if (samples > kDefaultSamples)
        return 0;
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("export.csv"));
    QString reason;
    bool written = true;
    const Cost exportCost =
        best(3, [&] { written = CsvExport::write(log, csv, &reason) && written; });
    std::printf(
        "CSV export of every sample       best of 3:  %7.0f ms wall, %7.0f ms cpu (%lld MB)%s\n",
        exportCost.wall, exportCost.cpu, static_cast<long long>(QFileInfo(csv).size() / 1000000),
        written ? "" : " FAILED");
    return 0;
}
