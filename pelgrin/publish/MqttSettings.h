#pragma once

#include <QString>

class QTranslator;

// Where and how the recorder publishes its samples.
struct MqttSettings
{
    QString host;
    int port = 1883;
    bool tls = false;
    QString topicPrefix = QStringLiteral("pelgrin");
    QString user;
    // Read from a file, never given on the command line, where every user could see it.
    QString password;
    // With TLS, the certificate authority that signed the broker's certificate (a lab's own);
    // empty for the system's certificates.
    QString caFile;
    // Samples published per second at most; the log file still gets every sample.
    double rateHz = 1.0;
    // Where Home Assistant looks for its discovery messages.
    QString discoveryPrefix = QStringLiteral("homeassistant");
    // Home Assistant shows a sensor unavailable when no state came for this long (the
    // recorder sets it from its interval); 0 for never.
    int expireAfterSeconds = 0;

    static constexpr int PlainPort = 1883;
    static constexpr int TlsPort = 8883;
    // More than the fastest mode's thousand samples a second is never needed.
    static constexpr double HighestRateHz = 1000.0;

    // The reasons below come from the translator given, or from the application's
    // translators when it is null (the window's command line is read before they exist).

    // "mqtt://host[:port]" or "mqtts://host[:port]". False with the reason for anything else.
    static bool parseUrl(const QString &url, MqttSettings &settings, QString *reason,
                         const QTranslator *translator = nullptr);
    // The first line of the file, without its line end. False with the reason when the file
    // cannot be read.
    static bool readPasswordFile(const QString &path, QString *password, QString *reason,
                                 const QTranslator *translator = nullptr);
    // A wildcard or an empty level would publish where no subscriber of PREFIX/# looks.
    static bool isUsableTopicPrefix(const QString &prefix);
    // Above zero and at most HighestRateHz (NaN is neither).
    static bool isUsableRate(double rateHz);
    // A warning when others than the owner may read the password file, as ssh gives for a
    // key; empty when only the owner can, or when the file cannot be looked at.
    static QString passwordFileWarning(const QString &path,
                                       const QTranslator *translator = nullptr);
    // A text of this class's context from the translator, or from the application's.
    static QString translated(const char *context, const char *text, const QTranslator *translator);
    // Three times the longer of the sampling interval (0 in the fastest mode) and the rate's
    // period, at least a minute: a board that stops sending is shown unavailable, one that
    // is merely slow is not.
    static int expireAfterFor(double sampleSeconds, double rateHz);
};
