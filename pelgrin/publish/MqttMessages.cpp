/*
 * Builds the MQTT messages for one board, named by its rom text: state, availability and event
 * messages under the board topic, and one Home Assistant discovery configuration per sensor. Each
 * configuration reads its value from the state JSON through value_json and its key, so the state
 * payload keys match the sensor keys. Each configuration also marks the board present through the
 * availability topic. Board topics use the prefix argument, while discovery topics use
 * DiscoveryInfo's own prefix.
 */
#include "MqttMessages.h"

#include "PublishedSample.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace MqttMessages {

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The decimals the log file keeps, so the broker shows what the file holds.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // For example, 3.14159 to 3 decimals is 3141.59 scaled, 3142 rounded and 3.142 back.
    return std::round(value * scale) / scale;
}

struct Quantity
{
    const char *key;
    const char *name;
    const char *unit;
    const char *deviceClass;
};

// Each key must also be a key of the state payload. Charge has no device class, so its
// configuration gets none.
const Quantity kQuantities[] = {
    {"voltage", "Voltage", "V", "voltage"},
    {"current", "Current", "mA", "current"},
    {"temperature", "Temperature", "°C", "temperature"},
    {"charge", "Accumulated charge", "mAh", nullptr},
};

QJsonObject device(const QString &rom, const DiscoveryInfo &info)
{
    // The same identifiers in every sensor's configuration group all sensors of one rom under one
    // device.
    QJsonObject block{{QStringLiteral("identifiers"), QJsonArray{QStringLiteral("pelgrin_") + rom}},
                      {QStringLiteral("name"), QStringLiteral("KR-7400 ") + rom},
                      {QStringLiteral("manufacturer"), QStringLiteral("Pelgrin")},
                      {QStringLiteral("model"), QStringLiteral("KR-7400")}};
    if (!info.version.isEmpty())
        block.insert(QStringLiteral("sw_version"), info.version);
    return block;
}

// Who sent the configuration, as Home Assistant's MQTT log shows it.
QJsonObject origin(const DiscoveryInfo &info)
{
    QJsonObject block{{QStringLiteral("name"), info.program}};
    if (!info.version.isEmpty())
        block.insert(QStringLiteral("sw_version"), info.version);
    return block;
}

struct Sensor
{
    QString key;
    QString name;
    const char *unit;
    const char *deviceClass;
};

Message sensorConfig(const QString &prefix, const QString &rom, const Sensor &sensor,
                     const DiscoveryInfo &info)
{
    const QString &key = sensor.key;
    const QString &name = sensor.name;
    const char *unit = sensor.unit;
    const char *deviceClass = sensor.deviceClass;
    // For example, rom "A1" and key "voltage" give pelgrin_A1_voltage, which also names the
    // configuration topic.
    const QString id = QStringLiteral("pelgrin_%1_%2").arg(rom, key);
    QJsonObject config{
        {QStringLiteral("name"), name},
        {QStringLiteral("unique_id"), id},
        {QStringLiteral("state_topic"), boardTopic(prefix, rom) + QStringLiteral("state")},
        {QStringLiteral("value_template"), QStringLiteral("{{ value_json.%1 }}").arg(key)},
        {QStringLiteral("availability_topic"),
         boardTopic(prefix, rom) + QStringLiteral("availability")},
        {QStringLiteral("device"), device(rom, info)},
        {QStringLiteral("origin"), origin(info)},
    };
    // Zero or less leaves expire_after out.
    if (info.expireAfterSeconds > 0)
        config.insert(QStringLiteral("expire_after"), info.expireAfterSeconds);
    // Only sensors with a unit are measurements; the phase has neither.
    if (unit != nullptr) {
        config.insert(QStringLiteral("unit_of_measurement"), QString::fromUtf8(unit));
        config.insert(QStringLiteral("state_class"), QStringLiteral("measurement"));
    }
    if (deviceClass != nullptr)
        config.insert(QStringLiteral("device_class"), QString::fromUtf8(deviceClass));
    // The phase is one of three words, which Home Assistant offers as such in automations.
    if (key == QLatin1String("phase"))
        config.insert(QStringLiteral("options"),
                      QJsonArray{QStringLiteral("charge"), QStringLiteral("discharge"),
                                 QStringLiteral("rest")});
    // For the id above and discovery prefix P, the topic is P/sensor/pelgrin_A1_voltage/config.
    return {QStringLiteral("%1/sensor/%2/config").arg(info.prefix, id), compact(config), 1, true};
}

} // namespace

QString boardTopic(const QString &prefix, const QString &rom)
{
    return prefix + QLatin1Char('/') + rom + QLatin1Char('/');
}

Message state(const QString &prefix, const QString &rom, const PublishedSample &sample)
{
    // The stamp and phase go as they are; charge keeps two decimals and the other quantities
    // three.
    const QJsonObject payload{
        {QStringLiteral("stamp"), sample.stamp},
        {QStringLiteral("time"), sample.time.toString(Qt::ISODateWithMs)},
        {QStringLiteral("voltage"), rounded(sample.voltage, 3)},
        {QStringLiteral("current"), rounded(sample.current, 3)},
        {QStringLiteral("temperature"), rounded(sample.temperature, 3)},
        {QStringLiteral("charge"), rounded(sample.charge, 2)},
        {QStringLiteral("phase"), sample.phase},
        {QStringLiteral("phase_charge"), rounded(sample.phaseCharge, 3)},
    };
    return {boardTopic(prefix, rom) + QStringLiteral("state"), compact(payload), 0, true};
}

Message event(const QString &prefix, const QString &rom, const QString &kind, const QString &stamp,
              const QString &text, const QJsonObject &details)
{
    // The three keys inserted below overwrite any of the same name in details.
    QJsonObject payload = details;
    payload.insert(QStringLiteral("kind"), kind);
    payload.insert(QStringLiteral("stamp"), stamp);
    payload.insert(QStringLiteral("text"), text);
    return {boardTopic(prefix, rom) + QStringLiteral("events"), compact(payload), 1, false};
}

Message availability(const QString &prefix, const QString &rom, bool online)
{
    // These two words are the default payloads Home Assistant expects on the availability topic,
    // since the configurations set no others.
    return {boardTopic(prefix, rom) + QStringLiteral("availability"),
            online ? QByteArrayLiteral("online") : QByteArrayLiteral("offline"), 1, true};
}

QList<Message> discovery(const QString &prefix, const QString &rom, const DiscoveryInfo &info)
{
    QList<Message> messages;
    for (const Quantity &q : kQuantities)
        messages << sensorConfig(
            prefix, rom,
            {QString::fromLatin1(q.key), QString::fromLatin1(q.name), q.unit, q.deviceClass}, info);
    // The phase goes after the four quantities, without a unit and with device class enum, so
    // there are five configurations in all.
    messages << sensorConfig(
        prefix, rom, {QStringLiteral("phase"), QStringLiteral("Phase"), nullptr, "enum"}, info);
    return messages;
}

} // namespace MqttMessages
