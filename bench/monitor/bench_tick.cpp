// Prints the processor time of one full refresh tick on the simulated board: the register
// read through the adapter library beside this program, the conversions and readouts, the
// five needle moves and the repaint they cause, on the offscreen platform. Not a test.

#include "AdapterLibrary.h"
#include "BatteryCheckPage.h"
#include "BenchAdapter.h"
#include "ChargeDischargePage.h"
#include "Clock.h"
#include "DeviceState.h"
#include "MeasurementRefresh.h"
#include "USB.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <ctime>

namespace {

// Noon, so the quiet seconds after midnight never interfere.
class NoonClock : public Clock
{
public:
    double secondsSinceMidnight() override { return 12 * 3600.0; }
    QString timeOfDayText() override { return QStringLiteral("12:00:00"); }
    double monotonicSeconds() override { return 0.0; }
    void waitWithEvents(double) override {}
    void processEvents() override {}
};

// Counts the paint events the widgets receive, to show the repaint really happens.
class PaintCounter : public QObject
{
public:
    long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dataFolder;
    AdapterLibrary library;
    if (!LoadSimulatedAdapter(library, dataFolder))
        return 1;
    ConsolePrompts prompts;
    NoonClock clock;
    USB usb(library, prompts, clock);
    usb.Ruvo.handle = library.RvExtendedStartSession(1, 5, 0);
    if (library.RvSetup(usb.Ruvo.handle) != 1) {
        std::fprintf(stderr, "serial port 1 did not answer\n");
        return 1;
    }

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *meters = new ChargeDischargePage;
    auto *battery = new BatteryCheckPage;
    layout->addWidget(meters);
    layout->addWidget(battery);
    // Meters at the size the main window gives them.
    window.resize(1150, 1300);
    window.show();
    QApplication::processEvents();

    DeviceState state;
    MeasurementRefresh refresh(
        state, usb, clock, *meters, *battery,
        MeasurementRefresh::Hooks{
            [] { return false; }, [] {}, [] {}, [](bool) {}, [] { return 520.0f; }, {}});
    for (int i = 0; i < 50; ++i) {
        refresh.ReadTimer_Timer();
        QApplication::processEvents();
    }

    PaintCounter counter;
    for (QWidget *widget : window.findChildren<QWidget *>())
        widget->installEventFilter(&counter);

    const int ticks = 2000;
    const double start = threadCpuSeconds();
    for (int i = 0; i < ticks; ++i) {
        refresh.ReadTimer_Timer();
        QApplication::processEvents(); // delivers the repaint the tick asked for
    }
    const double perTick = (threadCpuSeconds() - start) / ticks;
    std::printf("full refresh tick (read, convert, readouts, five needles, repaint): %.1f us CPU "
                "per tick over %d ticks, %.1f widget paints per tick\n",
                perTick * 1e6, ticks, static_cast<double>(counter.paints) / ticks);
    library.RvEndSession(usb.Ruvo.handle);
    return 0;
}
