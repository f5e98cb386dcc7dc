#pragma once

#include "MqttSettings.h"

#include <QString>
#include <QStringList>

// The program's command line: --help, --version, --scenario FILE, --language ja|en and the
// recorder's MQTT options for one run's publishing. Parsed before any window exists, so that
// --help and --version work without a display.
class CommandLine
{
public:
    enum class Action
    {
        Run,
        ShowHelp,
        ShowVersion,
        Refuse
    };

    // Usage errors end the program with this status, as command-line tools do.
    static constexpr int UsageExitCode = 2;

    static CommandLine parse(const QStringList &arguments);

    Action action() const { return m_action; }
    // What to print before ending (help, version, or the error followed by the usage).
    QString output() const { return m_output; }
    // 0 for help and version, UsageExitCode for a refused command line.
    int exitCode() const { return m_action == Action::Refuse ? UsageExitCode : 0; }
    // The scenario file for the simulated board, empty when none was given.
    QString scenario() const { return m_scenario; }
    // The language asked for on the command line ("ja" or "en"), empty when none was given.
    QString language() const { return m_language; }
    // Whether --mqtt was given: this run publishes with mqttSettings() instead of the
    // publishing kept in the settings.
    bool mqttRequested() const { return m_mqttRequested; }
    // Checked, with the password read from --mqtt-password-file; defaults without --mqtt.
    const MqttSettings &mqttSettings() const { return m_mqttSettings; }

private:
    Action m_action = Action::Run;
    QString m_output;
    QString m_scenario;
    QString m_language;
    bool m_mqttRequested = false;
    MqttSettings m_mqttSettings;
};
