#pragma once

#include "PhaseRules.h"

class QSettings;

// The cycle analysis's threshold and minimum duration in the per-user settings, so the
// viewer opens the next recording with the rules the user last chose. A stored value that
// cannot be read or lies outside the boxes' ranges gives the default.
namespace CycleRulesSettings {

constexpr double LowestThresholdMa = 0.1;
constexpr double HighestThresholdMa = 2000.0;
constexpr int LongestMinimumSeconds = 86400;

PhaseRules load();
void save(const PhaseRules &rules);
// The same on a given store, for tests.
PhaseRules load(QSettings &settings);
void save(QSettings &settings, const PhaseRules &rules);

} // namespace CycleRulesSettings
