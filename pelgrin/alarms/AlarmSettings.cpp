/*
 * Loads and saves the alarm list in the application's settings under one group, as an array of
 * condition text, hold time and action bits. Loading skips entries whose condition does not parse
 * and repairs bad hold times and unknown action bits, so a hand-edited file cannot yield a bad
 * alarm.
 */
#include "AlarmSettings.h"

#include "SettingsStore.h"

#include <QSettings>

#include <cmath>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kGroup = QStringLiteral("Alarms");
const QString kEnabled = QStringLiteral("Enabled");
const QString kArray = QStringLiteral("Alarm");
const QString kCondition = QStringLiteral("Condition");
const QString kHold = QStringLiteral("HoldSeconds");
const QString kActions = QStringLiteral("Actions");

constexpr unsigned kAllActions = NoticeAction | DesktopAction | SoundAction | StopRecordingAction;
// A day: longer holds are typing errors, not intentions.
constexpr double kLongestHold = 86400.0;

} // namespace

AlarmList AlarmSettings::load()
{
    // The overloads that take no settings open the store named kApplication and pass it to the
    // QSettings overloads.
    return load(*OpenSettingsStore(kApplication));
}

void AlarmSettings::save(const AlarmList &list)
{
    save(*OpenSettingsStore(kApplication), list);
}

AlarmList AlarmSettings::load(QSettings &settings)
{
    AlarmList list;
    settings.beginGroup(kGroup);
    list.enabled = settings.value(kEnabled, true).toBool();
    // The count is the size that beginWriteArray saved, or 0 when the group holds no array.
    const int count = settings.beginReadArray(kArray);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const auto condition = AlarmCondition::parse(settings.value(kCondition).toString());
        // A condition that fails to parse drops only that alarm and the rest still load, so list
        // positions can differ from the file's indices.
        if (!condition)
            continue;
        Alarm alarm;
        alarm.condition = *condition;
        bool ok = false;
        // A hold that is not a number, is non-finite, is negative or is longer than a day (90000,
        // for example) falls back to the default hold time.
        const double hold = settings.value(kHold, AlarmCondition::DefaultHoldSeconds).toDouble(&ok);
        alarm.condition.holdSeconds =
            ok && std::isfinite(hold) && hold >= 0.0 && hold <= kLongestHold
                ? hold
                : AlarmCondition::DefaultHoldSeconds;
        // Bits outside the four known actions are masked off; a stored 0 stays NoAction.
        alarm.actions = settings.value(kActions, unsigned(NoticeAction)).toUInt() & kAllActions;
        list.alarms.push_back(alarm);
    }
    settings.endArray();
    settings.endGroup();
    return list;
}

void AlarmSettings::save(QSettings &settings, const AlarmList &list)
{
    settings.beginGroup(kGroup);
    // Removing everything in the group first stops entries of a longer, earlier list from staying
    // behind past the new array size.
    settings.remove(QString());
    settings.setValue(kEnabled, list.enabled);
    settings.beginWriteArray(kArray, int(list.alarms.size()));
    for (std::size_t i = 0; i < list.alarms.size(); ++i) {
        const Alarm &alarm = list.alarms[i];
        settings.setArrayIndex(int(i));
        settings.setValue(kCondition, alarm.condition.text());
        settings.setValue(kHold, alarm.condition.holdSeconds);
        settings.setValue(kActions, alarm.actions);
    }
    settings.endArray();
    settings.endGroup();
}
