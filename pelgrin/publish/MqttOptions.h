#pragma once

#include "MqttSettings.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

class QCommandLineParser;
class QTranslator;

// The MQTT options of a command line (--mqtt, --mqtt-topic, --mqtt-user, --mqtt-password-file,
// --mqtt-ca, --mqtt-rate, --mqtt-discovery-prefix), shared by the recorder and the window so that
// both accept and refuse the same things with the same words.
class MqttOptions
{
public:
    // The help texts and messages come from the translator given, or from the application's
    // translators when it is null.
    explicit MqttOptions(const QTranslator *translator = nullptr);

    void addTo(QCommandLineParser &parser) const;
    // Whether --mqtt was given; the parser has parsed.
    bool isRequested(const QCommandLineParser &parser) const;
    // Reads and checks what was given into settings, the password from its file. Without
    // --mqtt, the other options are refused and settings are left alone. False with the
    // problem, a usage error. A password file others may read adds a warning.
    bool read(const QCommandLineParser &parser, MqttSettings &settings, QString *problem,
              QStringList *warnings = nullptr) const;

private:
    QString text(const char *source) const;
    bool readTopic(const QString &text, MqttSettings &settings, QString *problem) const;
    bool readDiscoveryPrefix(const QString &text, MqttSettings &settings, QString *problem) const;
    bool readRate(const QString &text, MqttSettings &settings, QString *problem) const;
    bool readPassword(const QCommandLineParser &parser, MqttSettings &settings, QString *problem,
                      QStringList *warnings) const;
    bool readCa(const QString &path, MqttSettings &settings, QString *problem) const;
    bool refuseWithoutUrl(const QCommandLineParser &parser, QString *problem) const;

    const QTranslator *m_translator;
    QCommandLineOption m_url;
    QCommandLineOption m_topic;
    QCommandLineOption m_user;
    QCommandLineOption m_passwordFile;
    QCommandLineOption m_ca;
    QCommandLineOption m_rate;
    QCommandLineOption m_discoveryPrefix;
};
