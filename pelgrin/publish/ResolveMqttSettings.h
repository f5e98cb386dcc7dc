#pragma once

#include "MqttSettings.h"
#include "WindowMqttSettings.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class SecretStore;

// The broker's settings, ready for the publisher, from the window's kept settings: checked,
// with the password from the secret store (waiting for it with events running) or from the
// password file. False with the reason, a text for the window's notice band. Warnings (a
// password file others may read) are added to warnings when given. Whether to publish at
// all (settings.enabled) is the caller's to look at.
bool resolveMqttSettings(const WindowMqttSettings &settings, SecretStore &store, MqttSettings *out,
                         QString *problem, QStringList *warnings = nullptr);

// The answer of resolveMqttSettingsLater: ok, and the settings or the problem.
using ResolvedMqtt = std::function<void(bool ok, const MqttSettings &settings,
                                        const QString &problem, const QStringList &warnings)>;

// The same without a nested event loop, for the window's start-up: done is called once,
// before this returns when nothing needs the store, else from the event loop when the store
// answers, and never once context is gone.
void resolveMqttSettingsLater(const WindowMqttSettings &settings, SecretStore &store,
                              QObject *context, const ResolvedMqtt &done);
