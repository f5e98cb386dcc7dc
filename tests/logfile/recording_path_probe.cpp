// Built from the recording path's targets alone: the adapter object and the log file writer
// must link and start without any widget, chart or GUI library.
#include "AdapterLibrary.h"
#include "AlarmEngine.h"
#include "BatteryAnalysis.h"
#include "DeviceState.h"
#include "Prompts.h"
#include "Recorder.h"
#include "RecorderHost.h"
#include "SystemClock.h"
#include "USB.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Every prompt does nothing: confirms answer false and file choices come back empty, so no dialog
// is needed.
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

// Puts the log under the temporary folder and notes any write failure, which turns into a non-zero
// exit code.
class ProbeHost : public RecorderHost
{
public:
    explicit ProbeHost(QString base) : m_base(std::move(base)) {}
    QString logFileBase() override { return m_base; }
    void recordingChanged(bool) override {}
    void writeFailed(const QString &, const QString &, bool) override { failed = true; }
    QString otherPlace(const QString &) override { return {}; }
    bool replaceSavedLines(const QString &) override { return false; }
    bool failed = false;

private:
    QString m_base;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    AdapterLibrary library;
    SilentPrompts prompts;
    SystemClock clock;
    // Built only to prove that it links and constructs without a GUI; its port type is printed.
    USB usb(library, prompts, clock);
    QTemporaryDir folder;
    ProbeHost host(folder.filePath(QStringLiteral("probe")));
    DeviceState state;
    Recorder recorder(state, host);
    // Start and sample take the time of day as text; the size below is read only after stop.
    recorder.start(QStringLiteral("12:00:00"));
    recorder.addSample(QStringLiteral("12:00:01"));
    // The alarms that end a recording run without a display too.
    AlarmCondition stopWhen = *AlarmCondition::parse(QStringLiteral("voltage<1.0"));
    // With no hold, a single sample is enough to fire the alarm.
    stopWhen.holdSeconds = 0;
    AlarmEngine alarms({stopWhen});
    AlarmSample sample;
    // The state is never filled, so its voltage must already read under 1.0 for the probe to pass.
    sample.voltage = state.MeasuredVoltage;
    const bool stopped = alarms.evaluate(sample).size() == 1;
    recorder.stop();
    const qint64 size = QFile(recorder.LogFileName()).size();

    // A charge and a discharge of an hour at one sample a minute: one cycle of 100 mAh in and out.
    std::vector<double> seconds, voltage, current, temperature, charge;
    // 121 samples: minutes 0 to 60 charge at 100 mA from 0 to 100 mAh, and 61 to 120 discharge
    // back to 0.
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
    std::printf("recording path: %lld bytes recorded, port type %d, alarm %s, %d cycle(s)\n",
                static_cast<long long>(size), int(usb.Ruvo.PortType), stopped ? "fired" : "silent",
                int(cycles));
    // Exits 1 if a write failed, the file is empty, the alarm stayed silent or the cycle count is
    // not 1.
    return host.failed || size <= 0 || !stopped || cycles != 1 ? 1 : 0;
}
