#pragma once

#include "propertystore.h"

class QSettings;

// The standard host storage: one QSettings group per control (for example the control's
// object name), so several controls share one settings file without mixing their keys.
// The host owns the QSettings object, decides when to sync it and checks its status.
class QUILLET_EXPORT SettingsPropertyStore : public PropertyStore
{
public:
    SettingsPropertyStore(QSettings &settings, const QString &group);

    QVariant readProperty(const QString &key, const QVariant &defaultValue) const override;
    void writeProperty(const QString &key, const QVariant &value) override;

private:
    QString settingsKey(const QString &key) const;

    QSettings &m_settings;
    QString m_group;
};
