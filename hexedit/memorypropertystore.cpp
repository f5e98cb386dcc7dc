/*
 * Saved properties live in a map copied in at construction; a write replaces any value saved under
 * the same key.
 */
#include "memorypropertystore.h"

MemoryPropertyStore::MemoryPropertyStore(const QVariantMap &values) : m_values(values) {}

QVariant MemoryPropertyStore::readProperty(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(key, defaultValue);
}

void MemoryPropertyStore::writeProperty(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
}
