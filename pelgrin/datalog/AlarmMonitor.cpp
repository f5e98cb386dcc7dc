/*
 * Checks each logged sample against the alarm list and carries out the actions a fired alarm asks
 * for. The constructor subscribes to the DataLog's sample and recording signals, then loads the
 * stored list. setList gives the watch the conditions of the enabled alarms in list order, and
 * fire depends on that order to map a firing's index back to its alarm. recordingChanged keeps the
 * log's file name without its extension, so a firing during a recording can be appended to the
 * events file beside the log.
 */
#include "AlarmMonitor.h"

#include "AlarmDialog.h"
#include "AlarmNoticeBar.h"
#include "AlarmSettings.h"
#include "Clock.h"
#include "DataLog.h"
#include "DesktopNotifier.h"
#include "EventsFile.h"
#include "LogFormat.h"
#include "Prompts.h"
#include "Recorder.h"
#include "RunningPhasePanel.h"

#include <QDir>

#include <cmath>

AlarmMonitor::AlarmMonitor(const DeviceState &state, Clock &clock, DataLog &log,
                           RunningPhasePanel &panel, AlarmNoticeBar &notice, Outlets outlets)
    : m_state(state), m_clock(clock), m_log(log), m_panel(panel), m_notice(notice),
      m_outlets(std::move(outlets))
{
    connect(&m_log, &DataLog::sampleTaken, this, &AlarmMonitor::sampleTaken);
    connect(&m_log, &DataLog::recordingStateChanged, this, &AlarmMonitor::recordingChanged);
    setList(AlarmSettings::load());
}

void AlarmMonitor::setList(const AlarmList &list)
{
    m_list = list;
    std::vector<AlarmCondition> conditions;
    // With alarms disabled the watch gets no conditions and fires nothing, while the panel still
    // shows how many alarms the list holds.
    if (m_list.enabled) {
        for (const Alarm &alarm : m_list.alarms)
            conditions.push_back(alarm.condition);
    }
    m_watch.setConditions(std::move(conditions));
    m_panel.showAlarmSummary(m_list.enabled, int(m_list.alarms.size()));
}

void AlarmMonitor::editAlarms(Prompts &prompts, QWidget *parent)
{
    AlarmDialog dialog(parent);
    dialog.setList(m_list);
    if (prompts.exec(dialog) != QDialog::Accepted)
        return;
    setList(dialog.list());
    AlarmSettings::save(m_list);
}

void AlarmMonitor::recordingChanged(bool recording)
{
    if (!recording) {
        m_watch.recordingStopped();
        return;
    }
    QString base = m_log.LogFileName();
    if (base.endsWith(Recorder::Extension, Qt::CaseInsensitive))
        base.chop(Recorder::Extension.size());
    m_recordingBase = base;
    m_watch.recordingStarted(m_clock.secondsSinceMidnight());
}

void AlarmMonitor::sampleTaken(double secondsSinceMidnight, bool fastest)
{
    const auto &fired = m_watch.add(secondsSinceMidnight, m_state);
    if (!fired.empty()) {
        // The stamp as the log writes it, so an event is found in the log by its time.
        const QString stamp =
            fastest ? LogFormat::FastestStamp(secondsSinceMidnight) : m_clock.timeOfDayText();
        // A copy: stopping the recording below must not meet a list the watch reuses.
        const std::vector<AlarmEngine::Firing> firings = fired;
        for (const AlarmEngine::Firing &firing : firings)
            fire(firing, stamp);
    }
    // In fastest mode the panel is redrawn only when an alarm fired, when FastestShowSeconds of
    // watch time have passed, or when the watch time has fallen below the last redraw. In any
    // other mode every sample redraws it.
    if (!fastest || !fired.empty() || m_watch.seconds() - m_shownAt >= FastestShowSeconds ||
        m_watch.seconds() < m_shownAt)
        showPanel();
}

void AlarmMonitor::showPanel()
{
    m_shownAt = m_watch.seconds();
    m_panel.showPhases(m_watch.phase().current(), m_watch.phase().previous());
}

QString AlarmMonitor::valueText(const Alarm &alarm, double value) const
{
    if (!alarm.condition.isEvent())
        return AlarmCondition::formatValue(alarm.condition.quantity, value);
    // For an event condition the value is the ended phase's state and the size of its charge to
    // two decimals. With no ended phase it is empty, and the notice and desktop message carry no
    // value.
    const auto &ended = m_watch.phase().previous();
    if (!ended)
        return {};
    return tr("%1 %2 mAh")
        .arg(RunningPhasePanel::stateText(ended->state))
        .arg(std::fabs(ended->chargeMah()), 0, 'f', 2);
}

void AlarmMonitor::fire(const AlarmEngine::Firing &firing, const QString &stamp)
{
    // The engine was given the enabled alarms in list order.
    const Alarm &alarm = m_list.alarms.at(firing.index);
    const QString value = valueText(alarm, firing.value);
    // `taken` holds the actions actually carried out; a stop counts only while a recording is
    // running.
    unsigned taken = alarm.actions & (NoticeAction | DesktopAction | SoundAction);
    if ((alarm.actions & StopRecordingAction) && m_log.recording())
        taken |= StopRecordingAction;

    QString eventsProblem;
    // The event is appended before the recording is stopped, while m_log.recording() is still true
    // and m_recordingBase still names the current recording.
    if (m_log.recording()) {
        QString reason;
        if (!EventsFile::append(m_recordingBase, stamp, alarm, value, taken, &reason)) {
            eventsProblem =
                tr("イベントファイル「%1」に書き込めませんでした（%2）。")
                    .arg(QDir::toNativeSeparators(EventsFile::fileName(m_recordingBase)), reason);
        }
    }
    if (taken & StopRecordingAction)
        m_log.stopRecording();

    QString line = QStringLiteral("%1　%2").arg(stamp, alarm.condition.description());
    if (!value.isEmpty())
        line += tr("　値 %1").arg(value);
    if (taken & StopRecordingAction)
        line += tr("　記録を停止しました");
    // A write failure is shown even when the alarm itself asked for no notice.
    if (alarm.actions & NoticeAction)
        m_notice.addNotice(line);
    if (!eventsProblem.isEmpty())
        m_notice.addNotice(eventsProblem);
    if (alarm.actions & DesktopAction) {
        m_outlets.desktop.notify(tr("アラーム: %1").arg(alarm.condition.description()),
                                 value.isEmpty() ? stamp : tr("%1　値 %2").arg(stamp, value));
    }
    // A sound plays only when a beep outlet was given.
    if ((alarm.actions & SoundAction) && m_outlets.beep)
        m_outlets.beep();
}
