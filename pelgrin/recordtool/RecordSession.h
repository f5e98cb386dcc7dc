#pragma once

#include "AlarmWatch.h"
#include "LiveEvents.h"
#include "LiveFeed.h"
#include "MeasurementRead.h"
#include "PeriodicTimer.h"
#include "PublishedSample.h"
#include "Recorder.h"
#include "RecorderHost.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

class Clock;
class VemlinkBus;
struct DeviceState;
struct IntervalRow;

// One recording without a window, driven as the window's data log drives its recorder: a
// refresh tick reads the device once a second and gives the live path its sample (the
// running phase and the stop conditions follow every refresh), a sampling tick of the chosen
// interval gives the recorder a line of the latest values. In the fastest mode one 1 ms tick
// reads the measurement registers and samples at once, since nothing else competes for the
// bus.
//
// The session ends at the duration, at stop(), or when the file cannot be written; it then
// writes everything recorded and says how it ended through finished().
class RecordSession : public QObject, private RecorderHost
{
    Q_OBJECT

public:
    enum ExitCode
    {
        Done = 0,
        RecordingFailed = 1
    };

    struct Settings
    {
        QString fileBase;
        const IntervalRow *interval = nullptr;
        qint64 durationMs = 0; // 0: until stopped
        // The recording ends when one of these fires, as the window's alarms would.
        std::vector<AlarmCondition> stopWhen;
        // Searches the bus again and selects the recorded device; false when it is not there.
        std::function<bool()> findDevice;
        // FastestAddressing's choice for the bus being recorded; may be empty (Match ROM).
        std::function<bool()> fastestSkipsRom;
        // Where lines that the log file refused are saved instead (a folder of our own).
        QString rescueFolder;
    };

    RecordSession(DeviceState &state, VemlinkBus &bus, Clock &clock, Settings settings,
                  QObject *parent = nullptr);

    // Reads the device, starts the file with the header and a first line, and the timers.
    void start();
    // Ends the recording, writes everything, and emits finished(). Only the first call counts.
    void stop(int exitCode = Done);

    // The ticks, public so tests drive them without real time.
    void refreshTick();
    void samplingTick();

    // "0:01:23  83 行  1.235 V  -500.000 mA  25.000 °C  100.00 mAh  充電 0:12:05"
    QString statusText() const;
    qint64 linesRecorded() const { return m_lines; }
    // The live path's last sample.
    const LiveSample &lastSample() const { return m_live.last(); }
    // Of those, the lines a failed write kept out of the log file (saved elsewhere if a place
    // was found: rescueFile()).
    qint64 linesUnwritten() const { return m_linesUnwritten; }
    // Where the lines the log file refused were saved; empty when nowhere.
    QString rescueFile() const
    {
        return m_lastFailedFile == m_rescueFile ? QString() : m_rescueFile;
    }
    Recorder &recorder() { return m_recorder; }
    bool finishedRunning() const { return m_finished; }

signals:
    // A sample line (CR LF first) joined the recording.
    void lineRecorded(const QString &line);
    // Something worth a line on standard error; `failure` for what went wrong.
    void said(const QString &text, bool failure);
    // Each sample as a broker gets it, with the moment it was taken (seconds, monotonic).
    void sampled(const PublishedSample &sample, double seconds);
    // Something that happened to the board or the recording, for whoever watches from afar:
    // "phase-ended", "condition", "device-missing", "device-back", "recording-ended".
    void happened(const QString &kind, const QString &stamp, const QString &text,
                  const QJsonObject &details);
    void finished(int exitCode);

private:
    // RecorderHost
    QString logFileBase() override;
    void recordingChanged(bool recording) override;
    void writeFailed(const QString &fileName, const QString &reason, bool closing) override;
    QString otherPlace(const QString &fileName) override;
    bool replaceSavedLines(const QString &fileName) override;

    bool fastest() const;
    // True when the device was measured and the live path took its sample.
    bool readDevice();
    void deviceMissing();
    void checkDuration();
    // Tells what the refresh brought and ends the recording when a stop condition fires.
    void watchSample(const LiveSample &sample);
    QString runningPhaseText() const;
    QString lastStamp() const;
    void tell(const LiveEvent &event, const QString &stamp, bool failure);
    void tellSample();
    void finishWriting();

    DeviceState &m_state;
    VemlinkBus &m_bus;
    Clock &m_clock;
    Settings m_settings;
    Recorder m_recorder;
    PeriodicTimer m_refreshTimer;
    PeriodicTimer m_samplingTimer;
    QElapsedTimer m_elapsed;
    QElapsedTimer m_lastSearch;
    // The window's rules: a live recording never stops between its samples, so a late timer
    // (common in the fastest mode) is no gap and ends no phase.
    LiveFeed m_live{PhaseRules()};
    AlarmWatch m_stopConditions;
    qint64 m_lines = 0;
    qint64 m_linesUnwritten = 0;
    bool m_missingSaid = false;
    bool m_writeFailed = false;
    bool m_finished = false;
    QString m_rescueFile;
    QString m_lastFailedFile;
    QString m_lastLine;
};
