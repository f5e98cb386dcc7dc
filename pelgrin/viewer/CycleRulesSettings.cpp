/*
 * Reads and writes the cycle analysis's threshold and minimum duration in the "CycleAnalysis"
 * group of a QSettings store. The store is either the application's own, opened through
 * OpenSettingsStore, or one passed in. Loading starts from a default PhaseRules and replaces a
 * field only with a stored number that lies inside that field's range.
 */
#include "CycleRulesSettings.h"

#include "SettingsStore.h"

#include <QSettings>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kGroup = QStringLiteral("CycleAnalysis");
const QString kThreshold = QStringLiteral("ThresholdMa");
const QString kMinimum = QStringLiteral("MinimumSeconds");

// The stored number when it is one within [lowest, highest]; else the fallback.
double storedNumber(const QSettings &settings, const QString &key, double lowest, double highest,
                    double fallback)
{
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    // A missing key or text that is not a number leaves ok false. Both bounds are inclusive, so a
    // stored threshold of exactly 0.1 is kept while 0.05 gives the fallback.
    return ok && value >= lowest && value <= highest ? value : fallback;
}

} // namespace

namespace CycleRulesSettings {

PhaseRules load()
{
    return load(*OpenSettingsStore(kApplication));
}

void save(const PhaseRules &rules)
{
    save(*OpenSettingsStore(kApplication), rules);
}

PhaseRules load(QSettings &settings)
{
    // The default-constructed rules supply each field's fallback.
    PhaseRules rules;
    settings.beginGroup(kGroup);
    rules.thresholdMa = storedNumber(settings, kThreshold, LowestThresholdMa, HighestThresholdMa,
                                     rules.thresholdMa);
    rules.minimumSeconds =
        storedNumber(settings, kMinimum, 0.0, LongestMinimumSeconds, rules.minimumSeconds);
    settings.endGroup();
    return rules;
}

void save(QSettings &settings, const PhaseRules &rules)
{
    settings.beginGroup(kGroup);
    // Values are written unchecked; the range checks happen only when they are loaded back.
    settings.setValue(kThreshold, rules.thresholdMa);
    settings.setValue(kMinimum, rules.minimumSeconds);
    settings.endGroup();
}

} // namespace CycleRulesSettings
