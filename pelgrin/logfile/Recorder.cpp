/*
 * Gathers sample lines in memory and writes them to a series of log files. Lines join m_LogData,
 * and each flush converts only those lines to Shift_JIS and hands LogFileWriter the bytes already
 * in the file plus the new ones. Only a successful write moves the lines into m_LogBuffer and
 * m_LogBufferBytes. Once the buffer passes the roll-over limit, the next flush starts a new
 * numbered file. A failed write stops the recording and marks the lines unwritten, and they are
 * saved at the next start or at closing.
 */
#include "Recorder.h"

#include "DeviceState.h"
#include "LiveValues.h"
#include "LogFileWriter.h"
#include "LogFormat.h"
#include "RecorderHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

Recorder::Recorder(const DeviceState &state, RecorderHost &host) : m_state(state), m_host(host) {}

void Recorder::setRecording(bool on)
{
    m_recording = on;
    m_host.recordingChanged(on);
}

bool Recorder::sampleDue(int ticksNeeded)
{
    ++m_IntervalTicks;
    m_IntervalTicksNeeded = ticksNeeded;
    // With ticksNeeded 2 the calls return false, false, true, so a sample comes every ticksNeeded
    // + 1 ticks, and every tick when ticksNeeded is 0.
    if (m_IntervalTicks <= m_IntervalTicksNeeded)
        return false;
    m_IntervalTicks = 0;
    return true;
}

bool Recorder::start(const QString &stamp)
{
    m_IntervalTicks = 0;
    m_LogFileCounter = 0;
    // The old lines are saved before m_LogFileName changes, since saving writes to the failed
    // recording's file first.
    if (m_unwritten)
        m_savedLinesFile = saveUnwrittenLines();
    // The saved lines are the only copy: a recording under the same name would replace
    // their file at its first write (or at a roll-over), so it asks first.
    const QString base = m_host.logFileBase();
    if (!m_savedLinesFile.isEmpty() && inSeries(m_savedLinesFile, base)) {
        if (!m_host.replaceSavedLines(m_savedLinesFile))
            return false;
        m_savedLinesFile.clear();
    }
    m_LogFileName = base + Extension;
    setRecording(true);
    m_LogBuffer.clear();
    m_LogBufferBytes.clear();
    m_fileWritten = false;
    m_LogFlushCount = 0;
    m_LogData = LogFormat::Header();
    AppendSampleLine(stamp);
    return true;
}

bool Recorder::inSeries(const QString &fileName, const QString &base)
{
    const QString name = QDir::fromNativeSeparators(fileName);
    const QString stem = QDir::fromNativeSeparators(base);
    if (!name.startsWith(stem) || !name.endsWith(Extension))
        return false;
    // This is the part between the base and ".txt". Under "run", "run12.txt" gives "12", "run.txt"
    // gives an empty text that all_of accepts, and "run-a.txt" fails.
    const QString number = name.mid(stem.size(), name.size() - stem.size() - Extension.size());
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
}

void Recorder::stop()
{
    m_IntervalTicks = 0;
    m_LogFileCounter = 0;
    setRecording(false);
    // Recording is switched off before the flush, so the write counts as finished and is synced.
    FlushLog();
}

void Recorder::stopWithLatest(const QString &stamp)
{
    if (!m_recording)
        return;
    const QString line = LogFormat::SampleLine(stamp, LiveValues::of(m_state));
    if (line != m_lastLine) {
        m_LogData += line;
        m_lastLine = line;
        emit lineRecorded(line);
    }
    stop();
}

void Recorder::addSample(const QString &stamp)
{
    if (!m_recording)
        return;
    AppendSampleLine(stamp);
    flushCheck();
}

void Recorder::AppendSampleLine(const QString &stamp)
{
    const QString line = LogFormat::SampleLine(stamp, LiveValues::of(m_state));
    m_LogData += line;
    m_lastLine = line;
    emit lineRecorded(line);
}

void Recorder::flushCheck()
{
    ++m_LogFlushCount;
    // The lines are dropped only after a write succeeds; a failed write keeps them for
    // saveUnwrittenLines.
    if (m_LogFlushCount >= FlushLines && FlushLog()) {
        m_LogData.clear();
        m_LogFlushCount = 0;
    }
}

bool Recorder::FlushLog()
{
    QString reason;
    if (!writeRecording(m_LogFileName, &reason)) {
        setRecording(false);
        m_unwritten = true;
        m_host.writeFailed(m_LogFileName, reason, false);
        return false;
    }
    // The roll-over check follows the write, so the file that passed the limit stays whole. The
    // next flush then creates base1.txt, base2.txt and so on, starting from an empty buffer.
    if (m_LogBuffer.size() > m_rollOverLimit) {
        ++m_LogFileCounter;
        m_LogFileName = m_host.logFileBase() + QString::number(m_LogFileCounter) + Extension;
        m_LogBuffer.clear();
        m_LogBufferBytes.clear();
        m_fileWritten = false;
    }
    return true;
}

bool Recorder::writeRecording(const QString &fileName, QString *reason)
{
    // Only the new lines are converted: near the roll-over size, converting the whole
    // buffer again would cost far more than writing it.
    bool converted = false;
    const QByteArray newBytes = LogFormat::Encode(m_LogData, &converted);
    if (!converted) {
        *reason = QCoreApplication::translate("Recorder", "Shift_JIS の文字変換が使えません。");
        return false;
    }
    // A different file, such as another place asked for after a failure, is written whole.
    const bool inFile = m_fileWritten && fileName == m_LogFileName;
    // Stopped right after a roll-over: the next file would hold nothing but its quotes.
    if (!inFile && m_LogBufferBytes.isEmpty() && newBytes.isEmpty())
        return true;
    if (!inFile) {
        const QDir folder = QFileInfo(fileName).absoluteDir();
        if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
            *reason = QCoreApplication::translate("Recorder", "フォルダ「%1」を作成できません。")
                          .arg(QDir::toNativeSeparators(folder.absolutePath()));
            return false;
        }
    }
    // A file that rolls over or ends the recording gets nothing more: all of it to the disk.
    const bool finished = !m_recording || m_LogBuffer.size() + m_LogData.size() > m_rollOverLimit;
    LogFileWriter writer(*m_access);
    if (!writer.write(fileName, m_LogBufferBytes, newBytes, inFile, finished, reason))
        return false;
    m_LogBuffer += m_LogData;
    m_LogBufferBytes += newBytes;
    // After a write elsewhere, the current file is not known to hold the buffer, so the next write
    // there is whole.
    m_fileWritten = fileName == m_LogFileName;
    return true;
}

void Recorder::FinishOnClose()
{
    if (!m_recording && !m_unwritten)
        return;
    setRecording(false);
    saveUnwrittenLines();
}

QString Recorder::saveUnwrittenLines()
{
    QString fileName = m_LogFileName;
    QString reason;
    // Each failure is reported with closing set, and the host is asked for another file. The loop
    // ends on a successful write or on an empty name.
    while (!writeRecording(fileName, &reason)) {
        m_host.writeFailed(fileName, reason, true);
        fileName = m_host.otherPlace(fileName);
        if (fileName.isEmpty())
            break; // the user gave the lines up
    }
    // These are cleared either way, so lines the user gave up are dropped.
    m_unwritten = false;
    m_LogData.clear();
    return fileName;
}
