/*
 * Opens user-scoped settings in the platform's native format under the organization Pelgrin.
 */
#include "SettingsStore.h"

std::unique_ptr<QSettings> OpenSettingsStore(const QString &application)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Pelgrin"), application);
}
