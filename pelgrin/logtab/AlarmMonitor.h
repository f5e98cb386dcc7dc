#pragma once

#include "Alarm.h"
#include "AlarmWatch.h"
#include "LiveEvents.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class AlarmNoticeBar;
class Clock;
class DataLog;
class DesktopNotifier;
class Prompts;
class QWidget;
class LiveFeed;
class RunningPhasePanel;

// The alarms and the running phase in the window: every refresh's live sample goes to the
// watch, whatever the sampling interval, so a hold time is seconds of measurement; the panel
// shows the running phase, and an alarm that fires takes its actions (the notice, a desktop
// notification, the bell, stopping the recording) and is written to the events file beside
// the recording. The alarm list comes from and goes to the settings.
class AlarmMonitor : public QObject
{
    Q_OBJECT

public:
    // What the alarms reach outside the window.
    struct Outlets
    {
        DesktopNotifier &desktop;
        std::function<void()> beep;
    };

    // The panel is redrawn at most this often in the fastest mode.
    static constexpr double FastestShowSeconds = 0.1;

    AlarmMonitor(LiveFeed &feed, Clock &clock, DataLog &log, RunningPhasePanel &panel,
                 AlarmNoticeBar &notice, Outlets outlets);

    const AlarmList &list() const { return m_list; }
    // Takes a new list; every alarm starts armed.
    void setList(const AlarmList &list);
    // Shows the alarm dialog; an accepted list is used and saved in the settings.
    void editAlarms(Prompts &prompts, QWidget *parent);

    const AlarmWatch &watch() const { return m_watch; }

    // One refresh of the live path.
    void sampled(const LiveSample &sample);
    void recordingChanged(bool recording);

signals:
    // Something worth telling a broker: an alarm that fired, a phase that ended, the clock
    // set; the stamp as the log writes it.
    void happened(const LiveEvent &event, const QString &stamp);

private:
    struct Taken
    {
        const Alarm *alarm = nullptr;
        QString value;
        unsigned actions = 0;
        QString eventsProblem;
    };

    void takeActions(const std::vector<AlarmEngine::Firing> &firings, const QString &stamp);
    void tell(const Taken &taken, const QString &stamp);
    void tellLiveEvents(const LiveSample &sample);
    QString valueText(const Alarm &alarm, double value) const;
    void showPanel();

    LiveFeed &m_feed;
    Clock &m_clock;
    DataLog &m_log;
    RunningPhasePanel &m_panel;
    AlarmNoticeBar &m_notice;
    Outlets m_outlets;
    AlarmList m_list;
    AlarmWatch m_watch;
    // The recording's log file without ".txt", taken at its start: the events file's name.
    QString m_recordingBase;
    // A recording started before the first refresh counts from that refresh.
    bool m_recordingStartsAtNextSample = false;
    static constexpr double NotShownYet = -1.0e18;
    double m_shownAt = NotShownYet;
};
