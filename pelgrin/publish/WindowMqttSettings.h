#pragma once

#include "MqttSettings.h"

#include <QString>

class QSettings;

// The window's publishing as the per-user settings keep it between runs (group "Mqtt"). The
// password itself is never here: only where it comes from.
struct WindowMqttSettings
{
    enum class PasswordSource
    {
        // The broker takes the user name alone, or no user at all.
        None,
        // The desktop's secret store, under secretKey().
        SecretStore,
        // The first line of passwordFile, read at every start of publishing.
        File
    };

    bool enabled = false;
    QString url;
    QString topicPrefix = QStringLiteral("pelgrin");
    QString user;
    double rateHz = 1.0;
    // Used with mqtts:// only; kept for mqtt:// so that switching back finds it again.
    QString caFile;
    PasswordSource passwordSource = PasswordSource::None;
    QString passwordFile;

    // The secret store's key for this broker and user: another broker or user never gets
    // this one's password.
    QString secretKey() const;

    // Checks everything but the password and gives the broker's settings, without a
    // password. False with the reason, in the words of the window's dialog.
    bool check(MqttSettings *out, QString *problem) const;

    // A value that cannot be read comes back as its default.
    static WindowMqttSettings load(QSettings &settings);
    static void save(QSettings &settings, const WindowMqttSettings &value);

    bool operator==(const WindowMqttSettings &other) const = default;
};
