#pragma once

#include "WindowMqttSettings.h"

class Prompts;
class QSettings;
class QWidget;
class SecretStore;

// What the main window calls for its publishing: "ファイル" → "MQTT 発行..." and the kept
// settings it publishes with.

// The window's publishing as kept in the per-user settings.
WindowMqttSettings loadWindowMqttSettings();

// Shows "MQTT 発行" with the kept settings and, on OK, keeps what was chosen (the password in
// the secret store, never in the settings; a password left behind by another broker or user
// is removed from the store). True when something was kept, false when cancelled.
bool editMqtt(Prompts &prompts, SecretStore &store, QWidget *parent);
// The same on a given settings store, for tests.
bool editMqtt(Prompts &prompts, SecretStore &store, QSettings &settings, QWidget *parent);
