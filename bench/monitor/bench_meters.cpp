// Cost of drawing the five meters on the offscreen platform, in microseconds:
//  - a refresh: each needle moves once, then the damaged strips are painted;
//  - a full repaint of the five meters from their cached faces;
//  - painting a new face (a range change).
#include "BatteryCheckPage.h"
#include "ChargeDischargePage.h"
#include "MeterFace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTextStream>

#include <algorithm>
#include <ctime>

namespace {

struct Pages
{
    ChargeDischargePage *meters = nullptr;
    BatteryCheckPage *battery = nullptr;
};

void moveAllNeedles(const Pages &pages, int step)
{
    // Two readings far apart, so every needle sweeps a large strip each time.
    const bool odd = step % 2 != 0;
    pages.meters->UpdateVoltNeedle(odd ? 1.3 : 0.4);
    pages.meters->UpdateAccNeedle(odd ? 450.0f : 60.0f, 520.0f);
    pages.meters->UpdateTempNeedle(odd ? 60.0 : -40.0);
    pages.meters->UpdateCurrentNeedle(odd ? 1.5 : 0.2);
    pages.battery->BatteryModule(odd ? 1.45 : 1.0);
}

struct Cost
{
    double wall = 0.0; // microseconds per round
    double cpu = 0.0;  // microseconds of process time per round, helper threads included
};

// The best of a few batches: other work on the machine only ever adds time.
Cost costPer(int rounds, const auto &work)
{
    Cost best{1e300, 1e300};
    int step = 0;
    for (int batch = 0; batch < 5; ++batch) {
        QElapsedTimer timer;
        const std::clock_t cpuStart = std::clock();
        timer.start();
        for (int i = 0; i < rounds; ++i) {
            work(step++);
        }
        const double wall = static_cast<double>(timer.nsecsElapsed()) / 1000.0 / rounds;
        const double cpu =
            1e6 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / rounds;
        best.wall = std::min(best.wall, wall);
        best.cpu = std::min(best.cpu, cpu);
    }
    return best;
}

QTextStream &operator<<(QTextStream &out, const Cost &cost)
{
    out << qSetRealNumberPrecision(4) << cost.wall << " us wall, " << cost.cpu << " us CPU";
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    Pages pages{new ChargeDischargePage, new BatteryCheckPage};
    layout->addWidget(pages.battery);
    layout->addWidget(pages.meters);
    window.resize(window.sizeHint());
    window.show();
    QCoreApplication::processEvents();

    const QList<MeterFace *> faces = window.findChildren<MeterFace *>();
    constexpr int Rounds = 400;

    moveAllNeedles(pages, 0);
    QCoreApplication::processEvents();
    const Cost refresh = costPer(Rounds, [&](int i) {
        moveAllNeedles(pages, i + 1);
        QCoreApplication::processEvents();
    });
    const Cost full = costPer(Rounds, [&](int) {
        for (MeterFace *face : faces) {
            face->repaint();
        }
    });
    auto *voltMeter = window.findChild<MeterFace *>(QStringLiteral("voltMeter"));
    const Cost newFace = costPer(40, [&](int i) {
        // Resizing by one pixel drops the cached faces, as a new range would.
        voltMeter->resize(voltMeter->size() + QSize(i % 2 == 0 ? -1 : 1, 0));
        voltMeter->repaint();
    });

    QTextStream out(stdout);
    out << "meters: " << faces.size() << " faces, " << window.width() << "x" << window.height()
        << " px window\n";
    out << "refresh (five needle moves + damaged strips painted): " << refresh << '\n';
    out << "full repaint of the five meters from cached faces:   " << full << '\n';
    out << "one face painted anew (voltage meter):                " << newFace << '\n';
    return 0;
}
