/*
 * Maps each property key to a key under the control's group in the host's QSettings, and reads and
 * writes go straight through to it.
 */
#include "settingspropertystore.h"

#include <QSettings>

SettingsPropertyStore::SettingsPropertyStore(QSettings &settings, const QString &group)
    : m_settings(settings), m_group(group)
{
}

QVariant SettingsPropertyStore::readProperty(const QString &key, const QVariant &defaultValue) const
{
    return m_settings.value(settingsKey(key), defaultValue);
}

void SettingsPropertyStore::writeProperty(const QString &key, const QVariant &value)
{
    m_settings.setValue(settingsKey(key), value);
}

QString SettingsPropertyStore::settingsKey(const QString &key) const
{
    // An empty group leaves keys at the settings' current level; otherwise the group "Hex1" and
    // the key "Font" become "Hex1/Font".
    return m_group.isEmpty() ? key : m_group + QLatin1Char('/') + key;
}
