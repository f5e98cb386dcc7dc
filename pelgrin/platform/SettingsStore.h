#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The per-user settings store, addressed like the rest of the program's settings by an
// application name ("USB" for the port preference, "KIV" for the program's settings) and
// a section (a group inside it).
std::unique_ptr<QSettings> OpenSettingsStore(const QString &application);
