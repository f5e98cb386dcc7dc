#pragma once

#include "Recorder.h"
#include "RecorderHost.h"

#include <QObject>
#include <QString>

#include <functional>

class Clock;
class LogFileAccess;
class LogFilePage;
class Prompts;
class QComboBox;
class PeriodicTimer;
struct DeviceState;
struct IntervalRow;

// The "データ記録" tab's sampling: each sampling tick applies the interval chosen in the box;
// when a sample is due it moves the trend charts and, while recording, gives the recorder
// one line of the latest measurements. The recorder writes the file; this side shows its
// lines in the page's box, its state on the record button and its failures in a message.
class DataLog : public QObject, private RecorderHost
{
    Q_OBJECT

public:
    // A main-window timer's interval in milliseconds. Setting it restarts a running timer,
    // so the log sets it only when it changes: restarting the refresh timer at every
    // sampling tick of the same period would keep pushing the refresh back for ever.
    struct TimerLink
    {
        std::function<int()> interval;
        std::function<void(int)> setInterval;

        static TimerLink to(PeriodicTimer &timer);
    };

    // What the log touches in the main window.
    struct Links
    {
        TimerLink LogTimer;
        TimerLink ReadTimer;
        QComboBox &cmbInterval;
        std::function<void()> UpdateTrendCharts;
    };

    static constexpr int FlushLines = Recorder::FlushLines;
    // In the fastest mode the box is redrawn at most this often: a thousand lines a second are
    // too many to read one by one, and each redraw of the box cost about a millisecond of
    // sampling ticks.
    static constexpr double FastestShowSeconds = 0.1;
    static constexpr qsizetype RollOverCharacters = Recorder::RollOverCharacters;
    static constexpr int FastRefreshInterval = 1;
    static constexpr int NormalRefreshInterval = 1000;

    DataLog(DeviceState &state, Clock &clock, Prompts &prompts, LogFilePage &page, Links links);

    void cmdStartLogging_Click();
    // Stops a recording as "記録停止" does: everything written, the file complete.
    void stopRecording();
    // Stops a recording for an alarm: the latest refresh's values, stamped so, become the last
    // line unless the last line already holds them.
    void stopAfterLatest(const QString &stamp);
    void LogTimer_Timer();
    // Writes everything recorded into the current file; false when the file could not be
    // written (reported, recording stopped, nothing dropped).
    bool FlushLog() { return m_recorder.FlushLog(); }
    void AppendSampleLine(const QString &stamp) { m_recorder.AppendSampleLine(stamp); }
    // Picks the log file's place through a save dialog.
    void cmdBrowseLogFile_Click();
    // Called as the program closes: a recording in progress is stopped and written, so the
    // lines since the last write are kept. If that file cannot be written, another place
    // is asked for until a write succeeds or the user gives up.
    void FinishOnClose() { m_recorder.FinishOnClose(); }

    Recorder &recorder() { return m_recorder; }
    bool recording() const { return m_recorder.recording(); }
    const QString &LogFileName() const { return m_recorder.LogFileName(); }
    const QString &LogBuffer() const { return m_recorder.LogBuffer(); }
    // The lines shown in txtLogData: recorded since the last write.
    const QString &LogData() const { return m_recorder.LogData(); }
    int LogFileCounter() const { return m_recorder.LogFileCounter(); }
    int LogFlushCount() const { return m_recorder.LogFlushCount(); }
    int IntervalTicks() const { return m_recorder.IntervalTicks(); }
    int IntervalTicksNeeded() const { return m_recorder.IntervalTicksNeeded(); }

    // Lets tests reach a roll-over without a million characters.
    void setRollOverLimit(qsizetype characters) { m_recorder.setRollOverLimit(characters); }
    // Lets tests write through a file access that fails where they choose.
    void setFileAccess(LogFileAccess &access) { m_recorder.setFileAccess(access); }

signals:
    // One sample line (CR LF first) joined the recording; long runs check the files by it.
    void lineRecorded(const QString &line);
    // A sample was due at this time of day, recorded or not; `fastest` in the fastest mode.
    void sampleTaken(double secondsSinceMidnight, bool fastest);
    void recordingStateChanged(bool recording);

private:
    // RecorderHost
    QString logFileBase() override;
    void recordingChanged(bool recording) override;
    void writeFailed(const QString &fileName, const QString &reason, bool closing) override;
    QString otherPlace(const QString &fileName) override;
    bool replaceSavedLines(const QString &fileName) override;

    const IntervalRow &applyInterval();
    // True when the fastest mode's box is due for a redraw at this time of day.
    bool fastestShowDue(double secondsSinceMidnight);
    void showLogData();

    DeviceState &m_state;
    Clock &m_clock;
    Prompts &m_prompts;
    LogFilePage &m_page;
    Links m_links;
    Recorder m_recorder;

    // Time of day of the last redraw of the box in the fastest mode.
    static constexpr double NotShownYet = -1.0e9;
    double m_fastestShownAt = NotShownYet;
};
