/*
 * Keeps named column mappings as one compact JSON array in a single settings value, always read
 * and rewritten whole; the overloads without settings only open the settings store and pass it on.
 */
#include "MappingProfiles.h"

#include "SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kGroup = QStringLiteral("ColumnMappings");
const QString kProfiles = QStringLiteral("Profiles");

} // namespace

namespace MappingProfiles {

std::vector<ColumnMapping> load()
{
    return load(*OpenSettingsStore(kApplication));
}

void store(const ColumnMapping &mapping)
{
    store(*OpenSettingsStore(kApplication), mapping);
}

std::vector<ColumnMapping> load(QSettings &settings)
{
    settings.beginGroup(kGroup);
    // A missing or unparsable value yields an empty document and so an empty list, not an error.
    const QJsonDocument json = QJsonDocument::fromJson(settings.value(kProfiles).toByteArray());
    settings.endGroup();
    std::vector<ColumnMapping> profiles;
    for (const QJsonValue &value : json.array()) {
        ColumnMapping m = ColumnMapping::fromJson(value.toObject());
        // Nameless entries are dropped, so only named mappings come back.
        if (!m.name.isEmpty())
            profiles.push_back(m);
    }
    return profiles;
}

void store(QSettings &settings, const ColumnMapping &mapping)
{
    std::vector<ColumnMapping> profiles = load(settings);
    // Removing then appending moves a re-stored name to the end: [X, Y] storing X gives [Y, X].
    std::erase_if(profiles, [&](const ColumnMapping &m) { return m.name == mapping.name; });
    profiles.push_back(mapping);
    QJsonArray array;
    for (const ColumnMapping &m : profiles)
        array.append(m.toJson());
    settings.beginGroup(kGroup);
    settings.setValue(kProfiles, QJsonDocument(array).toJson(QJsonDocument::Compact));
    settings.endGroup();
}

} // namespace MappingProfiles
