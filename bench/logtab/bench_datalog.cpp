// Prints what the data log costs:
//  1. the sampling tick that writes 51 fastest-mode lines to the log file, into a new file
//     and into one of about 990 KB, and their ratio (the wall time, disk sync included);
//  2. the lines per second the fastest mode keeps up on the simulated board, with both
//     main-window timers at 1 ms, recording through a roll-over.
// The files go to a temporary folder under the current folder (or the folder given as the
// first argument), so a memory file system does not hide the disk. A second argument,
// "flush" or "rate", runs only that half. Not a test.

#include "AdapterLibrary.h"
#include "BatteryCheckPage.h"
#include "BenchAdapter.h"
#include "ChargeDischargePage.h"
#include "DataLog.h"
#include "DeviceState.h"
#include "FastestAddressing.h"
#include "IntervalTable.h"
#include "LiveFeed.h"
#include "LogFilePage.h"
#include "MeasurementRefresh.h"
#include "PeriodicTimer.h"
#include "SystemClock.h"
#include "USB.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QString kFastest = QStringLiteral("最高速");

// Moves a thousandth of a second per reading, as the fastest mode's stamps do.
class SteppingClock : public Clock
{
public:
    double now = 12 * 3600.0;
    double secondsSinceMidnight() override { return now += 0.001; }
    QString timeOfDayText() override { return QStringLiteral("12:00:00"); }
    double monotonicSeconds() override { return now; }
    void waitWithEvents(double) override {}
    void processEvents() override {}
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

qint64 fileSize(const QString &name)
{
    return QFileInfo(name).size();
}

// Sample lines in a log file: every line is introduced by CR LF and the file ends with one.
qint64 linesIn(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return std::max<qint64>(file.readAll().count("\r\n") - 1, 0);
}

struct Bench
{
    explicit Bench(const QString &folder, Clock &clock) : clock(clock)
    {
        combo.setEditable(true);
        combo.addItems(IntervalTable::texts());
        combo.setCurrentText(kFastest);
        page.setLogFileBase(folder + QStringLiteral("/battery data"));
        state.MeasuredVoltage = 1.2345;
        state.MeasuredCurrent = -0.2001234;
        state.MeasuredTemperature = 24.1234;
        state.AccumulatedCharge = 260.25f;
    }

    QString firstFile() const { return page.logFileBase() + QStringLiteral(".txt"); }

    // Wall time of the tick that writes the 51st line since the last write.
    double timedFlushTick()
    {
        for (int i = 1; i < DataLog::FlushLines; ++i)
            log.LogTimer_Timer();
        QElapsedTimer timer;
        timer.start();
        log.LogTimer_Timer();
        return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    }

    Clock &clock;
    DeviceState state;
    ConsolePrompts prompts;
    LogFilePage page;
    QComboBox combo;
    PeriodicTimer logTimer;
    PeriodicTimer readTimer;
    DataLog log{state, clock, prompts, page,
                DataLog::Links{DataLog::TimerLink::to(logTimer), DataLog::TimerLink::to(readTimer),
                               combo, [] {}}};
};

void flushCost(const QString &folder)
{
    // The two kinds of flush take turns, so a disk or a machine that is busier at one moment
    // weighs on both alike.
    constexpr int rounds = 25;
    SteppingClock clock;
    QDir(folder).mkpath(QStringLiteral("new"));
    QDir(folder).mkpath(QStringLiteral("large"));
    Bench fresh(folder + QStringLiteral("/new"), clock);
    Bench full(folder + QStringLiteral("/large"), clock);

    // Fill one file to 990 KB; the roll-over is moved out of the way so every timed flush
    // writes into the same large file.
    constexpr qint64 large = 990 * 1024;
    full.log.setRollOverLimit(2 * DataLog::RollOverCharacters);
    full.log.cmdStartLogging_Click();
    while (fileSize(full.firstFile()) < large)
        full.timedFlushTick();
    const qint64 sizeBefore = fileSize(full.firstFile());

    std::vector<double> freshCosts;
    std::vector<double> fullCosts;
    for (int round = 0; round < rounds; ++round) {
        QFile::remove(fresh.firstFile());
        fresh.log.cmdStartLogging_Click();
        freshCosts.push_back(fresh.timedFlushTick());
        fresh.log.cmdStartLogging_Click();
        fullCosts.push_back(full.timedFlushTick());
    }
    const qint64 sizeAfter = fileSize(full.firstFile());
    full.log.cmdStartLogging_Click();

    const double freshCost = median(freshCosts);
    const double fullCost = median(fullCosts);
    std::printf("flush of 51 lines into a new file:    %8.3f ms (median of %d)\n", freshCost * 1e3,
                rounds);
    std::printf("flush of 51 lines into a %4lld KB file: %8.3f ms (median of %d, file %lld to "
                "%lld KB)\n",
                static_cast<long long>(large / 1024), fullCost * 1e3, rounds,
                static_cast<long long>(sizeBefore / 1024),
                static_cast<long long>(sizeAfter / 1024));
    std::printf("ratio large / new: %.2f\n", freshCost > 0 ? fullCost / freshCost : 0.0);
}

// The main window's fastest recording: refresh and sampling on two 1 ms timers, the page
// with the recorded lines on screen, the log written through the adapter library's board.
bool sustainedRate(const QString &folder)
{
    QTemporaryDir dataFolder;
    AdapterLibrary library;
    if (!LoadSimulatedAdapter(library, dataFolder))
        return false;
    SystemClock clock;
    ConsolePrompts prompts;
    USB usb(library, prompts, clock);
    usb.Ruvo.handle = library.RvExtendedStartSession(1, 5, 0);
    if (library.RvSetup(usb.Ruvo.handle) != 1) {
        std::fprintf(stderr, "serial port 1 did not answer\n");
        return false;
    }

    Bench bench(folder, clock);
    ChargeDischargePage meters;
    BatteryCheckPage battery;
    // As in the window, every refresh gives the live path its sample.
    LiveFeed live;
    MeasurementRefresh refresh(
        bench.state, usb, clock, meters, battery,
        MeasurementRefresh::Hooks{[&bench] { return bench.combo.currentText() == kFastest; }, [] {},
                                  [] {}, [](bool) {}, [] { return 520.0f; },
                                  [&](bool fastest) { live.take(bench.state, clock, fastest); },
                                  [&usb] { return FastestAddressing::skipRom(usb.FoundROMs); }});
    bench.page.resize(800, 500);
    bench.page.show();
    QObject::connect(&bench.readTimer, &PeriodicTimer::timeout,
                     [&refresh] { refresh.ReadTimer_Timer(); });
    QObject::connect(&bench.logTimer, &PeriodicTimer::timeout, &bench.log,
                     &DataLog::LogTimer_Timer);
    bench.readTimer.setInterval(1000);
    bench.logTimer.setInterval(1000);
    refresh.ReadTimer_Timer();
    bench.log.LogTimer_Timer(); // sets both timers to 1 ms
    bench.readTimer.start();
    bench.logTimer.start();

    // Past the roll-over, then a while into the second file; never longer than the cap.
    constexpr qint64 capMilliseconds = 120000;
    constexpr qint64 afterRollOverMilliseconds = 5000;
    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    bench.log.cmdStartLogging_Click();
    qint64 rolledAt = -1;
    while (wall.elapsed() < capMilliseconds) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (rolledAt < 0 && bench.log.LogFileCounter() > 0)
            rolledAt = wall.elapsed();
        if (rolledAt >= 0 && wall.elapsed() - rolledAt >= afterRollOverMilliseconds)
            break;
    }
    bench.log.cmdStartLogging_Click();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
    const double cpu = processCpuSeconds() - cpuStart;
    bench.readTimer.stop();
    bench.logTimer.stop();
    library.RvEndSession(usb.Ruvo.handle);

    const qint64 first = linesIn(bench.firstFile());
    const qint64 second = linesIn(bench.page.logFileBase() + QStringLiteral("1.txt"));
    const qint64 lines = first + second - 1; // the header is no sample
    std::printf("fastest mode on the simulated board, 1 ms timers: %lld lines in %.1f s = "
                "%.0f lines/s (%s; %lld lines in the first file, %lld in the second)\n",
                static_cast<long long>(lines), seconds, static_cast<double>(lines) / seconds,
                rolledAt >= 0 ? "through a roll-over" : "NO roll-over reached",
                static_cast<long long>(first), static_cast<long long>(second));
    std::printf("processor time per line (refresh, log line, page, file): %.1f us\n",
                lines > 0 ? cpu / static_cast<double>(lines) * 1e6 : 0.0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString parent = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QTemporaryDir folder(parent + QStringLiteral("/bench_datalog-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qUtf8Printable(parent));
        return 1;
    }
    std::printf("log files in %s\n", qUtf8Printable(folder.path()));
    // Wall times mean little on a busy machine; the load says how busy it was.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("load average: %s", load.readLine().constData());
    // A second argument picks one half: "flush" or "rate".
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (only != QStringLiteral("rate"))
        flushCost(folder.path());
    if (only != QStringLiteral("flush"))
        return sustainedRate(folder.path()) ? 0 : 1;
    return 0;
}
