#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

struct PublishedSample;

// The topics and payloads the recorder publishes, as plain data: the client only sends them.
namespace MqttMessages {

struct Message
{
    QString topic;
    QByteArray payload;
    int qos = 0;
    bool retain = false;
};

// PREFIX/<ROM>/ with the ROM as upper-case hexadecimal.
QString boardTopic(const QString &prefix, const QString &rom);
// Retained, the last sample of the board.
Message state(const QString &prefix, const QString &rom, const PublishedSample &sample);
// An alarm or a phase end, delivered at least once, not retained. `details` joins the kind,
// stamp and text in the payload (the figures of an ended phase, for example).
Message event(const QString &prefix, const QString &rom, const QString &kind, const QString &stamp,
              const QString &text, const QJsonObject &details = {});
// "online" or "offline", retained; the broker's last will is the offline one.
Message availability(const QString &prefix, const QString &rom, bool online);
// How the boards are announced to Home Assistant.
struct DiscoveryInfo
{
    // The topic prefix Home Assistant listens on.
    QString prefix = QStringLiteral("homeassistant");
    // A sensor without a state for this long is shown unavailable; 0 for never.
    int expireAfterSeconds = 0;
    // The program that publishes (pelgrin-record, or the window's pelgrin) and its version,
    // for the device and the origin.
    QString program = QStringLiteral("pelgrin-record");
    QString version;
};

// Home Assistant discovery: one retained sensor configuration for each quantity and the phase,
// so the board appears there without configuration.
QList<Message> discovery(const QString &prefix, const QString &rom, const DiscoveryInfo &info = {});

} // namespace MqttMessages
