#pragma once

#include "MqttSettings.h"
#include "WindowMqttSettings.h"

#include <QString>
#include <QStringList>

class SecretStore;

// The broker's settings, ready for the publisher, from the window's kept settings: checked,
// with the password from the secret store (waiting for it with events running) or from the
// password file. False with the reason, a text for the window's notice band. Warnings (a
// password file others may read) are added to warnings when given. Whether to publish at
// all (settings.enabled) is the caller's to look at.
bool resolveMqttSettings(const WindowMqttSettings &settings, SecretStore &store, MqttSettings *out,
                         QString *problem, QStringList *warnings = nullptr);
