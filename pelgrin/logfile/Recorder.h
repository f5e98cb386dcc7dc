#pragma once

#include "DiskLogFileAccess.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class LogFileAccess;
class RecorderHost;
struct DeviceState;

// The recording of samples to the log file. Each sample adds one line of the latest
// measurements; lines gather in memory and go to the file every 51 lines and when the
// recording stops. The first write of a file creates it whole; later ones let it grow in
// place, with the same bytes a rewrite from memory would give (LogFileWriter). A file past
// the roll-over size is followed by a numbered one.
//
// A file that cannot be written stops the recording and is reported to the host; the file
// keeps its last good contents and the lines not yet in it are kept until they are written
// somewhere: at the next start or at closing.
class Recorder : public QObject
{
    Q_OBJECT

public:
    static constexpr int FlushLines = 51;
    static constexpr qsizetype RollOverCharacters = 1000000;
    static inline const QString Extension = QStringLiteral(".txt");

    Recorder(const DeviceState &state, RecorderHost &host);

    // Counts one sampling tick; true when a sample is due after more than `ticksNeeded`.
    bool sampleDue(int ticksNeeded);
    // Starts a new recording with the header and a first line at `stamp`. Lines a failed
    // write left are saved first; when they went into a file this recording would replace,
    // the host is asked, and without its consent nothing starts (false).
    bool start(const QString &stamp);
    // Stops and writes everything recorded.
    void stop();
    // Stops after one last line of the latest measurements at `stamp`, unless the last line
    // is exactly that line already: what ended the recording is in it.
    void stopWithLatest(const QString &stamp);
    // While recording: adds one line, and writes when 51 lines are waiting.
    void addSample(const QString &stamp);
    // Adds one line of the latest measurements, without writing.
    void AppendSampleLine(const QString &stamp);
    // Writes everything recorded into the current file; false when the file could not be
    // written (reported, recording stopped, nothing dropped).
    bool FlushLog();
    // As the program closes: a recording in progress is stopped and written, and lines a
    // failed write left are saved, asking for another place until a write succeeds or the
    // user gives up.
    void FinishOnClose();

    bool recording() const { return m_recording; }
    const QString &LogFileName() const { return m_LogFileName; }
    const QString &LogBuffer() const { return m_LogBuffer; }
    // The lines recorded since the last write.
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
    void setRecording(bool on);
    void flushCheck();
    // The file the lines went to; empty when the user gave them up.
    QString saveUnwrittenLines();
    // True when a recording under `base` writes `fileName`: base.txt, base1.txt, ...
    static bool inSeries(const QString &fileName, const QString &base);
    // The buffer and the lines since the last write, as the whole file; on success the
    // lines join the buffer.
    bool writeRecording(const QString &fileName, QString *reason);

    const DeviceState &m_state;
    RecorderHost &m_host;

    bool m_recording = false;
    QString m_LogFileName;
    QString m_LogBuffer;
    // m_LogBuffer in Shift_JIS.
    QByteArray m_LogBufferBytes;
    QString m_LogData;
    // The last line recorded, CR LF first.
    QString m_lastLine;
    DiskLogFileAccess m_diskAccess;
    LogFileAccess *m_access = &m_diskAccess;
    // LogFileName holds m_LogBufferBytes as written by this recording, so it can grow.
    bool m_fileWritten = false;
    // Lines of a recording that stopped on a failed write and are in no file yet.
    bool m_unwritten = false;
    // Where such lines were saved, until a recording is allowed to replace that file.
    QString m_savedLinesFile;
    // Wider than the 16 bits the counts need: a long fastest-mode recording must never wrap
    // to negative file numbers.
    int m_LogFileCounter = 0;
    int m_LogFlushCount = 0;
    int m_IntervalTicks = 0;
    int m_IntervalTicksNeeded = 0;
    qsizetype m_rollOverLimit = RollOverCharacters;
};
