#pragma once

#include "DiskLogFileAccess.h"

#include <QByteArray>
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

// Sampling and data logging. Each sampling tick applies the chosen interval; when a sample
// is due it moves the trend charts and, while recording, adds one line of the latest
// measurements. Lines gather in the page's box and go to the log file every 51 lines and
// when recording stops. The first write of a file creates it whole; later ones let it grow
// in place, with the same bytes a rewrite from memory would give (LogFileWriter). A file
// past the roll-over size is followed by a numbered one.
//
// A file that cannot be written stops the recording with a message; the file keeps its last
// good contents and the lines not yet in it stay in the box.
class DataLog : public QObject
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

    static constexpr int FlushLines = 51;
    // In the fastest mode the box is redrawn at most this often: a thousand lines a second are
    // too many to read one by one, and each redraw of the box cost about a millisecond of
    // sampling ticks.
    static constexpr double FastestShowSeconds = 0.1;
    static constexpr qsizetype RollOverCharacters = 1000000;
    static constexpr int FastRefreshInterval = 1;
    static constexpr int NormalRefreshInterval = 1000;

    DataLog(DeviceState &state, Clock &clock, Prompts &prompts, LogFilePage &page, Links links);

    void cmdStartLogging_Click();
    void LogTimer_Timer();
    // Writes everything recorded into the current file; false when the file could not be
    // written (reported, recording stopped, nothing dropped).
    bool FlushLog();
    void AppendSampleLine(const QString &stamp);
    // Picks the log file's place through a save dialog.
    void cmdBrowseLogFile_Click();
    // Called as the program closes: a recording in progress is stopped and written, so the
    // lines since the last write are kept. If that file cannot be written, another place
    // is asked for until a write succeeds or the user gives up.
    void FinishOnClose();

    bool recording() const { return m_recording; }
    const QString &LogFileName() const { return m_LogFileName; }
    const QString &LogBuffer() const { return m_LogBuffer; }
    // The lines shown in txtLogData: recorded since the last write.
    const QString &LogData() const { return m_LogData; }
    int LogFileCounter() const { return m_LogFileCounter; }
    int LogFlushCount() const { return m_LogFlushCount; }
    int IntervalTicks() const { return m_IntervalTicks; }
    int IntervalTicksNeeded() const { return m_IntervalTicksNeeded; }

    // Lets tests reach a roll-over without a million characters.
    void setRollOverLimit(qsizetype characters) { m_rollOverLimit = characters; }
    // Lets tests write through a file access that fails where they choose.
    void setFileAccess(LogFileAccess &access) { m_access = &access; }

signals:
    // One sample line (CR LF first) joined the recording; long runs check the files by it.
    void lineRecorded(const QString &line);

private:
    const IntervalRow &applyInterval();
    void startRecording();
    void stopRecording();
    void saveUnwrittenLines();
    void setRecording(bool on);
    void flushCheck();
    // True when the fastest mode's box is due for a redraw at this time of day.
    bool fastestShowDue(double secondsSinceMidnight);
    void showLogData();
    // The buffer and the lines since the last write, as the whole file; on success the
    // lines join the buffer.
    bool writeRecording(const QString &fileName, QString *reason);
    void reportWriteFailure(const QString &fileName, const QString &reason, bool closing);

    DeviceState &m_state;
    Clock &m_clock;
    Prompts &m_prompts;
    LogFilePage &m_page;
    Links m_links;

    bool m_recording = false;
    QString m_LogFileName;
    QString m_LogBuffer;
    // m_LogBuffer in Shift_JIS.
    QByteArray m_LogBufferBytes;
    QString m_LogData;
    DiskLogFileAccess m_diskAccess;
    LogFileAccess *m_access = &m_diskAccess;
    // LogFileName holds m_LogBufferBytes as written by this recording, so it can grow.
    bool m_fileWritten = false;
    // Lines of a recording that stopped on a failed write and are in no file yet.
    bool m_unwritten = false;
    // Wider than the 16 bits the counts need: a long fastest-mode recording must never wrap
    // to negative file numbers.
    int m_LogFileCounter = 0;
    int m_LogFlushCount = 0;
    int m_IntervalTicks = 0;
    int m_IntervalTicksNeeded = 0;
    // Time of day of the last redraw of the box in the fastest mode.
    static constexpr double NotShownYet = -1.0e9;
    double m_fastestShownAt = NotShownYet;
    qsizetype m_rollOverLimit = RollOverCharacters;
};
