/*
 * Ties the log file page's buttons and the recorder to the main window's timers and interval box.
 * Each sampling tick first applies the interval chosen, then asks the recorder whether enough
 * ticks have passed. A due sample is stamped, given to the recorder while recording, shown on the
 * page and announced by sampleTaken. The RecorderHost side turns the recorder's needs into page
 * captions, messages and save or confirm prompts.
 */
#include "DataLog.h"

#include "Clock.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LogFilePage.h"
#include "LogFormat.h"
#include "PeriodicTimer.h"
#include "Prompts.h"

#include <QComboBox>
#include <QDir>

namespace {

const char *const kFileFilter =
    QT_TRANSLATE_NOOP("DataLog", "テキスト ファイル (*.txt);;すべてのファイル (*)");

void setIntervalIfChanged(const DataLog::TimerLink &timer, int milliseconds)
{
    if (timer.interval() != milliseconds)
        timer.setInterval(milliseconds);
}

} // namespace

DataLog::TimerLink DataLog::TimerLink::to(PeriodicTimer &timer)
{
    // Both lambdas hold the timer by reference, so the timer must outlive the link.
    return {[&timer] { return timer.interval(); },
            [&timer](int milliseconds) { timer.setInterval(milliseconds); }};
}

DataLog::DataLog(DeviceState &state, Clock &clock, Prompts &prompts, LogFilePage &page, Links links)
    : m_state(state), m_clock(clock), m_prompts(prompts), m_page(page), m_links(std::move(links)),
      m_recorder(state, *this)
{
    connect(&m_page, &LogFilePage::startLoggingClicked, this, &DataLog::cmdStartLogging_Click);
    connect(&m_page, &LogFilePage::browseClicked, this, &DataLog::cmdBrowseLogFile_Click);
    connect(&m_recorder, &Recorder::lineRecorded, this, &DataLog::lineRecorded);
}

QString DataLog::logFileBase()
{
    return m_page.logFileBase();
}

void DataLog::recordingChanged(bool recording)
{
    m_page.setRecordingCaption(recording);
    emit recordingStateChanged(recording);
}

void DataLog::showLogData()
{
    m_page.showLogData(m_recorder.LogData());
}

void DataLog::stopRecording()
{
    if (!m_recorder.recording())
        return;
    m_recorder.stop();
    showLogData();
}

void DataLog::stopAfterLatest(const QString &stamp)
{
    if (!m_recorder.recording())
        return;
    m_recorder.stopWithLatest(stamp);
    showLogData();
}

void DataLog::cmdStartLogging_Click()
{
    if (m_recorder.recording()) {
        stopRecording();
        return;
    }
    // Resetting the redraw time makes the first fastest-mode sample of a new recording redraw the
    // box at once: now minus -1e9 is far above 0.1 s.
    m_fastestShownAt = NotShownYet;
    // When start fails, the box is still redrawn but the trend charts are left alone.
    if (!m_recorder.start(m_clock.timeOfDayText())) {
        showLogData();
        return;
    }
    if (m_links.UpdateTrendCharts)
        m_links.UpdateTrendCharts();
    showLogData();
}

const IntervalRow &DataLog::applyInterval()
{
    // An interval text not in the table is replaced by the fallback row, and the box is set to
    // that row's text so later ticks find it.
    const IntervalRow *row = IntervalTable::find(m_links.cmbInterval.currentText());
    if (!row) {
        row = &IntervalTable::fallback();
        m_links.cmbInterval.setCurrentText(row->text);
    }
    setIntervalIfChanged(m_links.LogTimer, row->logTimerInterval);
    // How the device is addressed in the fastest mode is the refresh's business
    // (FastestAddressing).
    if (row->fastest)
        setIntervalIfChanged(m_links.ReadTimer, FastRefreshInterval);
    return *row;
}

void DataLog::LogTimer_Timer()
{
    const IntervalRow &row = applyInterval();
    // Until the row's tick count is reached, the tick does nothing else: no sample, no charts, no
    // signal.
    if (!m_recorder.sampleDue(row.ticksNeeded))
        return;

    if (row.fastest) {
        // The charts stand still: redrawing them would slow the fastest sampling down.
        if (m_recorder.recording()) {
            const double now = m_clock.secondsSinceMidnight();
            m_recorder.addSample(LogFormat::FastestStamp(now));
            // A failed write stops the recording: the lines not written must be in view.
            if (!m_recorder.recording() || fastestShowDue(now))
                showLogData();
            emit sampleTaken(now, true);
        } else {
            // The signal goes out even without a recording, so listeners still get every due
            // sample.
            emit sampleTaken(m_clock.secondsSinceMidnight(), true);
        }
        return;
    }
    // Runs at every due sample; the helper leaves an unchanged timer alone.
    setIntervalIfChanged(m_links.ReadTimer, NormalRefreshInterval);
    if (m_recorder.recording()) {
        m_recorder.addSample(m_clock.timeOfDayText());
        showLogData();
    }
    // The charts move at each due sample, recording or not.
    if (m_links.UpdateTrendCharts)
        m_links.UpdateTrendCharts();
    emit sampleTaken(m_clock.secondsSinceMidnight(), false);
}

bool DataLog::fastestShowDue(double secondsSinceMidnight)
{
    // The time of day starts again from 0 at midnight.
    const double since = secondsSinceMidnight - m_fastestShownAt;
    // Example: last shown at 10.00 s, now 10.05 s gives 0.05 and no redraw; at 10.12 s it redraws
    // and remembers 10.12. Just after midnight, 0.02 minus 86399.95 is negative, so it redraws and
    // starts counting again.
    if (since >= 0.0 && since < FastestShowSeconds)
        return false;
    m_fastestShownAt = secondsSinceMidnight;
    return true;
}

void DataLog::writeFailed(const QString &fileName, const QString &reason, bool closing)
{
    QString text = tr("記録ファイル「%1」に書き込めませんでした。\n理由: %2\n\n")
                       .arg(QDir::toNativeSeparators(fileName), reason);
    // When closing, the user is asked to save the lines elsewhere; otherwise the text says the
    // recording stopped and the unwritten lines are still in the box.
    text += closing ? tr("保存されていない記録を別の場所に保存してください。")
                    : tr("記録を停止しました。ファイルに書き込めなかった行は"
                         "記録欄に残っています。");
    m_prompts.message(&m_page, text, {}, Prompts::Icon::Warning);
}

QString DataLog::otherPlace(const QString &fileName)
{
    return m_prompts.saveFileName(&m_page, tr("記録の保存先"), fileName, tr(kFileFilter));
}

bool DataLog::replaceSavedLines(const QString &fileName)
{
    // Returns the user's answer; false means the new recording does not start.
    return m_prompts.confirm(
        &m_page, tr("書き込めなかった記録の行を「%1」に保存しました。\n"
                    "新しい記録は同じ名前で書くため、このファイルを置き換えます。\n\n"
                    "置き換えて記録を開始しますか?\n"
                    "(キャンセルすると記録を開始しません。記録ファイルの名前を変えてから"
                    "開始すれば、保存した行は残ります。)")
                     .arg(QDir::toNativeSeparators(fileName)));
}

void DataLog::cmdBrowseLogFile_Click()
{
    QString chosen =
        m_prompts.saveFileName(&m_page, tr("記録ファイルの選択"),
                               m_page.logFileBase() + Recorder::Extension, tr(kFileFilter));
    // An empty answer leaves the base as it was.
    if (chosen.isEmpty())
        return;
    // The page holds the base without the extension: "C:/data/run.TXT" becomes "C:\data\run" on
    // Windows, since the match ignores case.
    if (chosen.endsWith(Recorder::Extension, Qt::CaseInsensitive))
        chosen.chop(Recorder::Extension.size());
    m_page.setLogFileBase(QDir::toNativeSeparators(chosen));
}
