#pragma once

#include "AlarmCondition.h"

#include <QString>

#include <vector>

// What an alarm does when it fires; any combination.
enum AlarmAction : unsigned
{
    NoAction = 0,
    // A line in the main window's notice, which never blocks the refresh.
    NoticeAction = 1,
    // A desktop notification, where a notification service answers.
    DesktopAction = 2,
    // The system bell.
    SoundAction = 4,
    // The recording stops as "記録停止" stops it: everything written.
    StopRecordingAction = 8
};

struct Alarm
{
    AlarmCondition condition;
    unsigned actions = NoticeAction;

    // The actions as the events file and the notice list them, such as "通知・記録停止".
    static QString actionsText(unsigned actions);

    friend bool operator==(const Alarm &, const Alarm &) = default;
};

// The user's alarms, switched on or off as a whole.
struct AlarmList
{
    bool enabled = true;
    std::vector<Alarm> alarms;

    friend bool operator==(const AlarmList &, const AlarmList &) = default;
};
