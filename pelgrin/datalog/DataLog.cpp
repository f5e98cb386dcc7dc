/*
 * Drives sampling and recording from the log timer's ticks. Each tick applies the interval chosen
 * in the combo box. When enough ticks have passed, a timestamped sample line is appended to
 * m_LogData and emitted. flushCheck hands the gathered lines to writeRecording every FlushLines
 * samples; writeRecording keeps m_LogBuffer and its encoded bytes equal to what the current file
 * holds. FlushLog moves to a numbered file once that buffer passes the roll-over limit. A failed
 * write stops the recording and sets m_unwritten. Those lines are then saved by
 * saveUnwrittenLines, either at the next start or through FinishOnClose.
 */
#include "DataLog.h"

#include "Clock.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LogFilePage.h"
#include "LogFileWriter.h"
#include "LogFormat.h"
#include "PeriodicTimer.h"
#include "Prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace {

// Added to the page's base name at each start and roll-over, and stripped from a browsed name, so
// the page holds names without it.
const QString kExtension = QStringLiteral(".txt");
// QT_TRANSLATE_NOOP only marks the filter for translation; it is translated by tr at each use,
// under the "DataLog" context.
const char *const kFileFilter =
    QT_TRANSLATE_NOOP("DataLog", "テキスト ファイル (*.txt);;すべてのファイル (*)");

void setIntervalIfChanged(const DataLog::TimerLink &timer, int milliseconds)
{
    if (timer.interval() != milliseconds)
        timer.setInterval(milliseconds);
}

} // namespace

// Both lambdas capture the timer by reference, so the link is usable only while that timer exists.
DataLog::TimerLink DataLog::TimerLink::to(PeriodicTimer &timer)
{
    return {[&timer] { return timer.interval(); },
            [&timer](int milliseconds) { timer.setInterval(milliseconds); }};
}

// Only the page's two buttons are connected here; LogTimer_Timer is a public method that is not
// connected in this constructor.
DataLog::DataLog(DeviceState &state, Clock &clock, Prompts &prompts, LogFilePage &page, Links links)
    : m_state(state), m_clock(clock), m_prompts(prompts), m_page(page), m_links(std::move(links))
{
    connect(&m_page, &LogFilePage::startLoggingClicked, this, &DataLog::cmdStartLogging_Click);
    connect(&m_page, &LogFilePage::browseClicked, this, &DataLog::cmdBrowseLogFile_Click);
}

// Every start and stop passes through here, so the flag and the page's caption never disagree.
void DataLog::setRecording(bool on)
{
    m_recording = on;
    m_page.setRecordingCaption(on);
}

void DataLog::showLogData()
{
    m_page.showLogData(m_LogData);
}

// The resets happen on both start and stop. The next recording's first sample therefore waits a
// full interval, and its first roll-over file is numbered 1.
void DataLog::cmdStartLogging_Click()
{
    m_IntervalTicks = 0;
    m_LogFileCounter = 0;
    if (m_recording)
        stopRecording();
    else
        startRecording();
}

void DataLog::stopRecording()
{
    // The flag goes off before FlushLog, so writeRecording sees the recording as finished and
    // flushes the file fully to the disk.
    setRecording(false);
    FlushLog();
    showLogData();
}

void DataLog::startRecording()
{
    // Lines left by a failed write are saved before m_LogFileName is replaced, because
    // saveUnwrittenLines first tries the old name.
    if (m_unwritten)
        saveUnwrittenLines();
    m_LogFileName = m_page.logFileBase() + kExtension;
    setRecording(true);
    m_LogBuffer.clear();
    m_LogBufferBytes.clear();
    // With m_fileWritten false and an empty buffer, the first write of the new recording creates
    // the file whole.
    m_fileWritten = false;
    m_LogFlushCount = 0;
    // The header is part of m_LogData, so it reaches the file with the first flush; the sample
    // taken right after makes the recording start with a line.
    m_LogData = LogFormat::Header();
    // Resetting to NotShownYet makes the first fastest-mode sample far past the 0.1 s gap, so the
    // box is drawn at once.
    m_fastestShownAt = NotShownYet;
    AppendSampleLine(m_clock.timeOfDayText());
    if (m_links.UpdateTrendCharts)
        m_links.UpdateTrendCharts();
    showLogData();
}

void DataLog::AppendSampleLine(const QString &stamp)
{
    const QString line = LogFormat::SampleLine(stamp, m_state);
    m_LogData += line;
    emit lineRecorded(line);
}

const IntervalRow &DataLog::applyInterval()
{
    // An unknown combo text is replaced by the fallback row and written back to the combo, so
    // later ticks find that row directly.
    const IntervalRow *row = IntervalTable::find(m_links.cmbInterval.currentText());
    if (!row) {
        row = &IntervalTable::fallback();
        m_links.cmbInterval.setCurrentText(row->text);
    }
    setIntervalIfChanged(m_links.LogTimer, row->logTimerInterval);
    m_IntervalTicksNeeded = row->ticksNeeded;
    if (row->fastest) {
        // Each fastest tick keeps the read timer at FastRefreshInterval and selects SkipROMDevice;
        // only a non-fastest sample tick sets the normal refresh back.
        setIntervalIfChanged(m_links.ReadTimer, FastRefreshInterval);
        m_state.SelectedDevice = DeviceMap::SkipROMDevice;
    }
    return *row;
}

void DataLog::LogTimer_Timer()
{
    ++m_IntervalTicks;
    const IntervalRow &row = applyInterval();
    // A sample is due when the count exceeds ticksNeeded, that is every ticksNeeded + 1 ticks:
    // with 4 needed, ticks 1 to 4 return and tick 5 samples and resets.
    if (m_IntervalTicks <= m_IntervalTicksNeeded)
        return;
    m_IntervalTicks = 0;

    if (row.fastest) {
        // The charts stand still: redrawing them would slow the fastest sampling down.
        if (m_recording) {
            const double now = m_clock.secondsSinceMidnight();
            AppendSampleLine(LogFormat::FastestStamp(now));
            flushCheck();
            // A failed write stops the recording: the lines not written must be in view.
            if (!m_recording || fastestShowDue(now))
                showLogData();
        }
        return;
    }
    // Only reached on a non-fastest sample tick; setIntervalIfChanged avoids restarting a read
    // timer that is already at the normal period.
    setIntervalIfChanged(m_links.ReadTimer, NormalRefreshInterval);
    if (m_recording) {
        AppendSampleLine(m_clock.timeOfDayText());
        flushCheck();
        showLogData();
    }
    // The charts move on every non-fastest sample, whether recording or not.
    if (m_links.UpdateTrendCharts)
        m_links.UpdateTrendCharts();
}

// m_LogData is cleared only after a successful write. After a failure the counter keeps growing,
// but the recording is already stopped, so no further checks come from the timer.
void DataLog::flushCheck()
{
    ++m_LogFlushCount;
    if (m_LogFlushCount >= FlushLines && FlushLog()) {
        m_LogData.clear();
        m_LogFlushCount = 0;
    }
}

bool DataLog::fastestShowDue(double secondsSinceMidnight)
{
    // The time of day starts again from 0 at midnight.
    const double since = secondsSinceMidnight - m_fastestShownAt;
    // With the last redraw at 100.00 s, a sample at 100.05 s gives 0.05 and is skipped, while
    // 100.12 s redraws and becomes the new mark; after midnight the difference is negative and
    // redraws at once.
    if (since >= 0.0 && since < FastestShowSeconds)
        return false;
    m_fastestShownAt = secondsSinceMidnight;
    return true;
}

bool DataLog::FlushLog()
{
    QString reason;
    if (!writeRecording(m_LogFileName, &reason)) {
        // The file keeps its last good contents and the unwritten lines stay in the box
        // until they are written somewhere: at the next start or at closing.
        setRecording(false);
        m_unwritten = true;
        reportWriteFailure(m_LogFileName, reason, false);
        return false;
    }
    // The test counts characters of the text already written. The lines just written stay in the
    // old file, and the numbered file is created whole at its first write because m_fileWritten is
    // cleared.
    if (m_LogBuffer.size() > m_rollOverLimit) {
        ++m_LogFileCounter;
        // The base is read again, so a name typed while recording names the next file.
        m_LogFileName = m_page.logFileBase() + QString::number(m_LogFileCounter) + kExtension;
        m_LogBuffer.clear();
        m_LogBufferBytes.clear();
        m_fileWritten = false;
    }
    return true;
}

bool DataLog::writeRecording(const QString &fileName, QString *reason)
{
    // Only the new lines are converted: near the roll-over size, converting the whole
    // buffer again would cost far more than writing it.
    bool converted = false;
    const QByteArray newBytes = LogFormat::Encode(m_LogData, &converted);
    if (!converted) {
        *reason = tr("Shift_JIS の文字変換が使えません。");
        return false;
    }
    // Appending is allowed only to the file this recording already wrote; any other name, such as
    // a place chosen in saveUnwrittenLines, gets the whole buffer plus the new bytes.
    const bool inFile = m_fileWritten && fileName == m_LogFileName;
    if (!inFile) {
        const QDir folder = QFileInfo(fileName).absoluteDir();
        if (!folder.exists() && !QDir().mkpath(folder.absolutePath())) {
            *reason = tr("フォルダ「%1」を作成できません。")
                          .arg(QDir::toNativeSeparators(folder.absolutePath()));
            return false;
        }
    }
    // A file that rolls over or ends the recording gets nothing more: all of it to the disk.
    const bool finished = !m_recording || m_LogBuffer.size() + m_LogData.size() > m_rollOverLimit;
    LogFileWriter writer(*m_access);
    if (!writer.write(fileName, m_LogBufferBytes, newBytes, inFile, finished, reason))
        return false;
    // The buffer grows only after a successful write, so after a failure it still matches the
    // file's contents.
    m_LogBuffer += m_LogData;
    m_LogBufferBytes += newBytes;
    // After saving to a different name, m_fileWritten is false, so a later write to m_LogFileName
    // rewrites that file whole.
    m_fileWritten = fileName == m_LogFileName;
    return true;
}

void DataLog::reportWriteFailure(const QString &fileName, const QString &reason, bool closing)
{
    QString text = tr("記録ファイル「%1」に書き込めませんでした。\n理由: %2\n\n")
                       .arg(QDir::toNativeSeparators(fileName), reason);
    // The closing text asks for another place because saveUnwrittenLines then shows a save dialog;
    // otherwise it says the lines remain in the box.
    text += closing ? tr("保存されていない記録を別の場所に保存してください。")
                    : tr("記録を停止しました。ファイルに書き込めなかった行は"
                         "記録欄に残っています。");
    m_prompts.message(&m_page, text, {}, Prompts::Icon::Warning);
}

void DataLog::cmdBrowseLogFile_Click()
{
    QString chosen = m_prompts.saveFileName(&m_page, tr("記録ファイルの選択"),
                                            m_page.logFileBase() + kExtension, tr(kFileFilter));
    if (chosen.isEmpty())
        return;
    // "C:/logs/Run.TXT" becomes the base "C:/logs/Run", and the next start names the file
    // "C:/logs/Run.txt"; a name without the extension is kept whole.
    if (chosen.endsWith(kExtension, Qt::CaseInsensitive))
        chosen.chop(kExtension.size());
    m_page.setLogFileBase(QDir::toNativeSeparators(chosen));
}

void DataLog::FinishOnClose()
{
    // Nothing is written when not recording and no earlier write failed.
    if (!m_recording && !m_unwritten)
        return;
    // Stopping first makes writeRecording treat the file as finished.
    setRecording(false);
    saveUnwrittenLines();
}

void DataLog::saveUnwrittenLines()
{
    QString fileName = m_LogFileName;
    QString reason;
    // Each failure is reported and a new place is asked for. After success or an empty answer,
    // m_unwritten and m_LogData are cleared, so lines the user gave up are dropped.
    while (!writeRecording(fileName, &reason)) {
        reportWriteFailure(fileName, reason, true);
        fileName = m_prompts.saveFileName(&m_page, tr("記録の保存先"), fileName, tr(kFileFilter));
        if (fileName.isEmpty())
            break; // the user gave the lines up
    }
    m_unwritten = false;
    m_LogData.clear();
}
