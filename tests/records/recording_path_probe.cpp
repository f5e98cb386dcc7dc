// Built from the recording path's targets alone: the adapter object and the log file writer
// must link and start without any widget, chart or GUI library.
#include "AdapterLibrary.h"
#include "AlarmEngine.h"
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

class ProbeHost : public RecorderHost
{
public:
    explicit ProbeHost(QString base) : m_base(std::move(base)) {}
    QString logFileBase() override { return m_base; }
    void recordingChanged(bool) override {}
    void writeFailed(const QString &, const QString &, bool) override { failed = true; }
    QString otherPlace(const QString &) override { return {}; }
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
    USB usb(library, prompts, clock);
    QTemporaryDir folder;
    ProbeHost host(folder.filePath(QStringLiteral("probe")));
    DeviceState state;
    Recorder recorder(state, host);
    recorder.start(QStringLiteral("12:00:00"));
    recorder.addSample(QStringLiteral("12:00:01"));
    // The alarms that end a recording run without a display too.
    AlarmCondition stopWhen = *AlarmCondition::parse(QStringLiteral("voltage<1.0"));
    stopWhen.holdSeconds = 0;
    AlarmEngine alarms({stopWhen});
    AlarmSample sample;
    sample.voltage = state.MeasuredVoltage;
    const bool stopped = alarms.evaluate(sample).size() == 1;
    recorder.stop();
    const qint64 size = QFile(recorder.LogFileName()).size();
    std::printf("recording path: %lld bytes recorded, port type %d, alarm %s\n",
                static_cast<long long>(size), int(usb.Ruvo.PortType), stopped ? "fired" : "silent");
    return host.failed || size <= 0 || !stopped ? 1 : 0;
}
