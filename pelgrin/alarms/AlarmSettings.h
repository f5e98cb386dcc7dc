#pragma once

#include "Alarm.h"

class QSettings;

// The alarm list in the per-user settings, in its own group beside the program's other
// settings; pack files know nothing of it. An entry that cannot be read is left out.
namespace AlarmSettings {

AlarmList load();
void save(const AlarmList &list);
// The same on a given store, for tests and other programs.
AlarmList load(QSettings &settings);
void save(QSettings &settings, const AlarmList &list);

} // namespace AlarmSettings
