/*
 * Watches the live samples for alarms and acts on them. Each sample from the feed first reports
 * clock moves and ended phases, then goes to the alarm engine m_watch, whose conditions are those
 * of the enabled list in list order. Firings are written to the events file while recording, may
 * stop the recording, and are then told through the notice bar, the desktop notifier, the beep and
 * the happened signal. Recording start and stop from the data log set the events file's base and
 * the engine's recording time.
 */
#include "AlarmMonitor.h"

#include "AlarmDialog.h"
#include "AlarmNoticeBar.h"
#include "AlarmSettings.h"
#include "Clock.h"
#include "DataLog.h"
#include "DesktopNotifier.h"
#include "EventsFile.h"
#include "LiveEvents.h"
#include "LiveFeed.h"
#include "LogFormat.h"
#include "PhaseText.h"
#include "Prompts.h"
#include "Recorder.h"
#include "RunningPhasePanel.h"

#include <QDir>

#include <cmath>

AlarmMonitor::AlarmMonitor(LiveFeed &feed, Clock &clock, DataLog &log, RunningPhasePanel &panel,
                           AlarmNoticeBar &notice, Outlets outlets)
    : m_feed(feed), m_clock(clock), m_log(log), m_panel(panel), m_notice(notice),
      m_outlets(std::move(outlets))
{
    connect(&m_feed, &LiveFeed::sampled, this, &AlarmMonitor::sampled);
    connect(&m_log, &DataLog::recordingStateChanged, this, &AlarmMonitor::recordingChanged);
    // The saved list is in force from construction.
    setList(AlarmSettings::load());
}

void AlarmMonitor::setList(const AlarmList &list)
{
    m_list = list;
    std::vector<AlarmCondition> conditions;
    // A disabled list gives the engine no conditions, so nothing fires, while the panel still
    // shows the count.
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
    // A cancelled dialog leaves the list and its saved copy unchanged.
    if (prompts.exec(dialog) != QDialog::Accepted)
        return;
    setList(dialog.list());
    AlarmSettings::save(m_list);
}

void AlarmMonitor::recordingChanged(bool recording)
{
    m_recordingStartsAtNextSample = false;
    if (!recording) {
        m_watch.recordingStopped();
        return;
    }
    // The events file takes the log name without its extension, matched in any case.
    QString base = m_log.LogFileName();
    if (base.endsWith(Recorder::Extension, Qt::CaseInsensitive))
        base.chop(Recorder::Extension.size());
    m_recordingBase = base;
    // The recording's start time is the last sample's, or the next sample's when none has come
    // yet.
    if (m_feed.hasSample())
        m_watch.recordingStarted(m_feed.last().seconds);
    else
        m_recordingStartsAtNextSample = true;
}

void AlarmMonitor::sampled(const LiveSample &sample)
{
    if (m_recordingStartsAtNextSample) {
        m_recordingStartsAtNextSample = false;
        m_watch.recordingStarted(sample.seconds);
    }
    tellLiveEvents(sample);
    const auto &fired = m_watch.add(sample);
    if (!fired.empty()) {
        // A copy: stopping the recording below must not meet a list the watch reuses.
        const std::vector<AlarmEngine::Firing> firings = fired;
        takeActions(firings, LogFormat::StampOf(sample, m_clock));
    }
    // In fastest mode the panel is refreshed only on a firing, after FastestShowSeconds, or when
    // the seconds fall below the last shown value. Without that last case, seconds that went back
    // would hold the panel still.
    if (!sample.fastest || !fired.empty() || sample.seconds - m_shownAt >= FastestShowSeconds ||
        sample.seconds < m_shownAt)
        showPanel();
}

void AlarmMonitor::tellLiveEvents(const LiveSample &sample)
{
    if (sample.endedPhases.empty() && sample.clockMove != ClockMove::SetBack &&
        sample.clockMove != ClockMove::SetForward)
        return;
    const QString stamp = LogFormat::StampOf(sample, m_clock);
    if (sample.clockMove == ClockMove::SetBack || sample.clockMove == ClockMove::SetForward) {
        const LiveEvent moved = LiveEvents::clockMoved(sample);
        // Only a clock move goes to the notice bar; ended phases are only emitted.
        m_notice.addNotice(QStringLiteral("%1　%2").arg(stamp, moved.text));
        emit happened(moved, stamp);
    }
    for (const Phase &ended : sample.endedPhases)
        emit happened(LiveEvents::phaseEnded(ended), stamp);
}

void AlarmMonitor::showPanel()
{
    m_shownAt = m_feed.last().seconds;
    m_panel.showPhases(m_feed.last().phase, m_feed.phase().previous());
}

QString AlarmMonitor::valueText(const Alarm &alarm, double value) const
{
    if (!alarm.condition.isEvent())
        return AlarmCondition::formatValue(alarm.condition.quantity, value);
    // An event's value is the phase just ended: its name and the size of its charge with two
    // decimals. It is empty when no phase has ended.
    const auto &ended = m_feed.phase().previous();
    if (!ended)
        return {};
    return tr("%1 %2 mAh")
        .arg(PhaseText::name(ended->state))
        .arg(std::fabs(ended->chargeMah()), 0, 'f', 2);
}

void AlarmMonitor::takeActions(const std::vector<AlarmEngine::Firing> &firings,
                               const QString &stamp)
{
    const bool recording = m_log.recording();
    bool stop = false;
    std::vector<Taken> taken;
    for (const AlarmEngine::Firing &firing : firings) {
        // The engine was given the enabled alarms in list order.
        const Alarm &alarm = m_list.alarms.at(firing.index);
        // Notice, desktop and sound are kept as asked. The stop action joins only while recording,
        // since otherwise there is nothing to stop.
        Taken one{&alarm,
                  valueText(alarm, firing.value),
                  alarm.actions & (NoticeAction | DesktopAction | SoundAction),
                  {}};
        if ((alarm.actions & StopRecordingAction) && recording) {
            one.actions |= StopRecordingAction;
            stop = true;
        }
        taken.push_back(one);
    }
    // Every alarm of this refresh gets its line before a stop closes the recording.
    if (recording) {
        for (Taken &one : taken) {
            QString reason;
            // A failed line does not stop the other firings; its reason reaches the notice bar
            // through tell.
            if (!EventsFile::append(m_recordingBase, stamp, *one.alarm, one.value, one.actions,
                                    &reason)) {
                one.eventsProblem =
                    tr("イベントファイル「%1」に書き込めませんでした（%2）。")
                        .arg(QDir::toNativeSeparators(EventsFile::fileName(m_recordingBase)),
                             reason);
            }
        }
    }
    // The sample that fired the stop is the recording's last line.
    if (stop)
        m_log.stopAfterLatest(stamp);
    // These are told after the stop, so each line can say that the recording was stopped.
    for (const Taken &one : taken)
        tell(one, stamp);
}

void AlarmMonitor::tell(const Taken &taken, const QString &stamp)
{
    const Alarm &alarm = *taken.alarm;
    QString line = QStringLiteral("%1　%2").arg(stamp, alarm.condition.description());
    // An event alarm with no ended phase carries no value text.
    if (!taken.value.isEmpty())
        line += tr("　値 %1").arg(taken.value);
    if (taken.actions & StopRecordingAction)
        line += tr("　記録を停止しました");
    // A write failure is shown even when the alarm itself asked for no notice.
    if (alarm.actions & NoticeAction)
        m_notice.addNotice(line);
    if (!taken.eventsProblem.isEmpty())
        m_notice.addNotice(taken.eventsProblem);
    if (alarm.actions & DesktopAction) {
        m_outlets.desktop.notify(tr("アラーム: %1").arg(alarm.condition.description()),
                                 taken.value.isEmpty() ? stamp
                                                       : tr("%1　値 %2").arg(stamp, taken.value));
    }
    // beep may be empty, and then no sound is made.
    if ((alarm.actions & SoundAction) && m_outlets.beep)
        m_outlets.beep();
    // Emitted for every firing, whatever its actions.
    emit happened(LiveEvents::condition(alarm.condition.description(), taken.value), stamp);
}
