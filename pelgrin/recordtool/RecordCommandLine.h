#pragma once

#include "RecordOptions.h"

#include <QString>
#include <QStringList>

class MqttOptions;
class QCommandLineParser;

// The recorder's command line. Every value is checked here, before the adapter is touched,
// so a mistyped option ends at once with exit status 2 and a message saying what is wrong.
class RecordCommandLine
{
public:
    enum class Action
    {
        Run,
        ShowHelp,
        ShowVersion,
        Refuse
    };

    static constexpr int UsageExitCode = 2;

    static RecordCommandLine parse(const QStringList &arguments);

    // The --interval names in the order of the window's interval box.
    static const QStringList &intervalNames();
    // "90m", "36h", "1h30m", "45s", "2d", or whole seconds: milliseconds, or -1.
    static qint64 durationMilliseconds(const QString &text);

    Action action() const { return m_action; }
    // Help, version, or the error followed by a hint at --help.
    const QString &output() const { return m_output; }
    int exitCode() const { return m_action == Action::Refuse ? UsageExitCode : 0; }
    const RecordOptions &options() const { return m_options; }

private:
    void refuse(const QString &problem);
    bool readPort(const QString &text);
    bool readDevice(const QString &text);
    bool readInterval(const QString &text);
    bool readDuration(const QString &text);
    bool readPrint(const QString &text);
    bool readStopConditions(const QStringList &texts);
    struct Parsers;
    bool readMqtt(const QCommandLineParser &parser, const MqttOptions &mqtt);

    Action m_action = Action::Run;
    QString m_output;
    QString m_program;
    RecordOptions m_options;
};
