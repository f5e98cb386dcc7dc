#pragma once

#include "propertystore.h"

#include <QVariantMap>

// Saved properties held in memory: for copying a control's settings or checking what it saves.
class QUILLET_EXPORT MemoryPropertyStore : public PropertyStore
{
public:
    MemoryPropertyStore() = default;
    explicit MemoryPropertyStore(const QVariantMap &values);

    QVariant readProperty(const QString &key, const QVariant &defaultValue) const override;
    void writeProperty(const QString &key, const QVariant &value) override;

    const QVariantMap &values() const { return m_values; }

private:
    QVariantMap m_values;
};
