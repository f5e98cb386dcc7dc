// Built from the recording path's targets alone: the adapter object and the log file writer
// must link and start without any widget, chart or GUI library.
#include "AdapterLibrary.h"
#include "BatteryAnalysis.h"
#include "DiskLogFileAccess.h"
#include "LogFileWriter.h"
#include "LogFormat.h"
#include "Prompts.h"
#include "SystemClock.h"
#include "USB.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace {

class SilentPrompts : public Prompts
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    AdapterLibrary library;
    SilentPrompts prompts;
    SystemClock clock;
    USB usb(library, prompts, clock);
    DiskLogFileAccess access;
    LogFileWriter writer(access);
    bool ok = false;
    const QByteArray header = LogFormat::Encode(LogFormat::Header(), &ok);
    // A charge and a discharge of an hour at one sample a minute: one cycle of 100 mAh in and out.
    std::vector<double> seconds, voltage, current, temperature, charge;
    for (int minute = 0; minute <= 120; ++minute) {
        const bool charging = minute <= 60;
        seconds.push_back(60.0 * minute);
        voltage.push_back(1.2);
        current.push_back(charging ? 100.0 : -100.0);
        temperature.push_back(24.0);
        charge.push_back(charging ? 100.0 * minute / 60.0 : 100.0 - 100.0 * (minute - 60) / 60.0);
    }
    const auto analysis =
        BatteryAnalysis::analyse({seconds, voltage, current, temperature, charge, {}});
    const std::size_t cycles = analysis.cycles.size();
    std::printf("recording path: %d header bytes, port type %d, %d cycle(s)\n", int(header.size()),
                int(usb.Ruvo.PortType), int(cycles));
    return ok && cycles == 1 ? 0 : 1;
}
