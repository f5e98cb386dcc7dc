#pragma once

#include <QString>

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

    // "mqtt://host[:port]" or "mqtts://host[:port]". False with the reason for anything else.
    static bool parseUrl(const QString &url, MqttSettings &settings, QString *reason);
    // The first line of the file, without its line end. False with the reason when the file
    // cannot be read.
    static bool readPasswordFile(const QString &path, QString *password, QString *reason);
    // A warning when the group or others may read the password file (as ssh warns of its
    // keys); empty when only its owner can.
    static QString passwordFileWarning(const QString &path);
    // Three times the longer of the sampling interval (0 in the fastest mode) and the rate's
    // period, at least a minute: a board that stops sending is shown unavailable, one that
    // is merely slow is not.
    static int expireAfterFor(double sampleSeconds, double rateHz);
};
