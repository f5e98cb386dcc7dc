#pragma once

#include "Alarm.h"
#include "AlarmWatch.h"

#include <QObject>
#include <QString>

#include <functional>

class AlarmNoticeBar;
class Clock;
class DataLog;
class DesktopNotifier;
class Prompts;
class QWidget;
class RunningPhasePanel;
struct DeviceState;

// The alarms and the running phase in the window: each sample of the data log goes to the
// watch; the panel shows the running phase, and an alarm that fires takes its actions (the
// notice, a desktop notification, the bell, stopping the recording) and is written to the
// events file beside the recording. The alarm list comes from and goes to the settings.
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

    AlarmMonitor(const DeviceState &state, Clock &clock, DataLog &log, RunningPhasePanel &panel,
                 AlarmNoticeBar &notice, Outlets outlets);

    const AlarmList &list() const { return m_list; }
    // Takes a new list; every alarm starts armed.
    void setList(const AlarmList &list);
    // Shows the alarm dialog; an accepted list is used and saved in the settings.
    void editAlarms(Prompts &prompts, QWidget *parent);

    const AlarmWatch &watch() const { return m_watch; }

    // The data log took a sample at this time of day.
    void sampleTaken(double secondsSinceMidnight, bool fastest);
    void recordingChanged(bool recording);

private:
    void fire(const AlarmEngine::Firing &firing, const QString &stamp);
    QString valueText(const Alarm &alarm, double value) const;
    void showPanel();

    const DeviceState &m_state;
    Clock &m_clock;
    DataLog &m_log;
    RunningPhasePanel &m_panel;
    AlarmNoticeBar &m_notice;
    Outlets m_outlets;
    AlarmList m_list;
    AlarmWatch m_watch;
    // The recording's log file without ".txt", taken at its start: the events file's name.
    QString m_recordingBase;
    static constexpr double NotShownYet = -1.0e18;
    double m_shownAt = NotShownYet;
};
