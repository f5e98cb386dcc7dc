#include "MqttMessages.h"
#include "MqttSettings.h"
#include "PublishedSample.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QtTest>

// The broker settings and the messages' topics and payloads, without a broker.
class tst_MqttMessages : public QObject
{
    Q_OBJECT

    static QJsonObject parsed(const QByteArray &payload)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
        [&] { QCOMPARE(error.error, QJsonParseError::NoError); }();
        return document.object();
    }

private slots:
    void urls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << "mqtt://broker.lab" << true << "broker.lab" << 1883 << false;
        QTest::newRow("plain with port")
            << "mqtt://10.0.0.5:1884" << true << "10.0.0.5" << 1884 << false;
        QTest::newRow("tls") << "mqtts://broker.lab" << true << "broker.lab" << 8883 << true;
        QTest::newRow("tls with port")
            << "mqtts://broker.lab:9000/" << true << "broker.lab" << 9000 << true;
        QTest::newRow("ipv6") << "mqtt://[::1]:1883" << true << "::1" << 1883 << false;
        QTest::newRow("other scheme") << "http://broker.lab" << false << "" << 0 << false;
        QTest::newRow("no scheme") << "broker.lab:1883" << false << "" << 0 << false;
        QTest::newRow("no host") << "mqtt://:1883" << false << "" << 0 << false;
        QTest::newRow("a path") << "mqtt://broker.lab/x" << false << "" << 0 << false;
        QTest::newRow("password in the url")
            << "mqtt://u:secret@broker.lab" << false << "" << 0 << false;
        QTest::newRow("bad port") << "mqtt://broker.lab:99999" << false << "" << 0 << false;
    }
    void urls()
    {
        QFETCH(QString, url);
        QFETCH(bool, ok);
        MqttSettings settings;
        QString reason;
        QCOMPARE(MqttSettings::parseUrl(url, settings, &reason), ok);
        if (!ok) {
            QVERIFY(!reason.isEmpty());
            QVERIFY(!reason.contains(QStringLiteral("secret")));
            return;
        }
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, tls);
        QCOMPARE(settings.host, host);
        QCOMPARE(settings.port, port);
        QCOMPARE(settings.tls, tls);
    }

    void passwordFileGivesItsFirstLine()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("s3cret pass\r\nsecond line\n");
        file.close();
        QString password, reason;
        QVERIFY(MqttSettings::readPasswordFile(file.fileName(), &password, &reason));
        QCOMPARE(password, QStringLiteral("s3cret pass"));
        QVERIFY(!MqttSettings::readPasswordFile(file.fileName() + "-missing", &password, &reason));
        QVERIFY(reason.contains(file.fileName() + "-missing"));
    }

    void stateHoldsTheSampleAsTheLogDoes()
    {
        PublishedSample sample;
        sample.stamp = QStringLiteral("12:34:56");
        sample.time = QDateTime(QDate(2026, 12, 13), QTime(12, 34, 56, 250), Qt::UTC);
        sample.voltage = 1.2654;
        sample.current = -250.6251;
        sample.temperature = 24.125;
        sample.charge = 812.3456;
        sample.phase = QStringLiteral("discharge");
        sample.phaseCharge = 101.2345;
        const MqttMessages::Message m = MqttMessages::state("lab", "510000012345678A", sample);
        QCOMPARE(m.topic, QStringLiteral("lab/510000012345678A/state"));
        QVERIFY(m.retain);
        QCOMPARE(m.qos, 0);
        const QJsonObject o = parsed(m.payload);
        QCOMPARE(o.value("stamp").toString(), QStringLiteral("12:34:56"));
        QCOMPARE(o.value("time").toString(), QStringLiteral("2026-12-13T12:34:56.250Z"));
        QCOMPARE(o.value("voltage").toDouble(), 1.265);
        QCOMPARE(o.value("current").toDouble(), -250.625);
        QCOMPARE(o.value("temperature").toDouble(), 24.125);
        QCOMPARE(o.value("charge").toDouble(), 812.35);
        QCOMPARE(o.value("phase").toString(), QStringLiteral("discharge"));
        QCOMPARE(o.value("phase_charge").toDouble(), 101.235);
    }

    void eventsAndAvailability()
    {
        const MqttMessages::Message e =
            MqttMessages::event("p", "AB", "alarm", "1:02:03", QStringLiteral("電圧 < 1.0 V"));
        QCOMPARE(e.topic, QStringLiteral("p/AB/events"));
        QCOMPARE(e.qos, 1);
        QVERIFY(!e.retain);
        QCOMPARE(parsed(e.payload).value("text").toString(), QStringLiteral("電圧 < 1.0 V"));
        // Details join the payload, but never in place of the kind, stamp and text.
        const QJsonObject details{{"phase", "discharge"}, {"charge_mah", -850.5}, {"kind", "x"}};
        const QJsonObject ended =
            parsed(MqttMessages::event("p", "AB", "phase-ended", "4:05:06", "t", details).payload);
        QCOMPARE(ended.value("kind").toString(), QStringLiteral("phase-ended"));
        QCOMPARE(ended.value("stamp").toString(), QStringLiteral("4:05:06"));
        QCOMPARE(ended.value("phase").toString(), QStringLiteral("discharge"));
        QCOMPARE(ended.value("charge_mah").toDouble(), -850.5);
        const MqttMessages::Message off = MqttMessages::availability("p", "AB", false);
        QCOMPARE(off.topic, QStringLiteral("p/AB/availability"));
        QCOMPARE(off.payload, QByteArray("offline"));
        QVERIFY(off.retain);
        QCOMPARE(MqttMessages::availability("p", "AB", true).payload, QByteArray("online"));
    }

    void discoveryDescribesEveryQuantityAndThePhase()
    {
        const QList<MqttMessages::Message> configs = MqttMessages::discovery("p", "AB");
        QStringList keys;
        for (const MqttMessages::Message &m : configs) {
            QVERIFY(m.retain);
            QVERIFY(m.topic.startsWith(QStringLiteral("homeassistant/sensor/pelgrin_AB_")));
            QVERIFY(m.topic.endsWith(QStringLiteral("/config")));
            const QJsonObject o = parsed(m.payload);
            QCOMPARE(o.value("state_topic").toString(), QStringLiteral("p/AB/state"));
            QCOMPARE(o.value("availability_topic").toString(), QStringLiteral("p/AB/availability"));
            QCOMPARE(o.value("device").toObject().value("identifiers").toArray().first().toString(),
                     QStringLiteral("pelgrin_AB"));
            keys << o.value("value_template").toString();
        }
        QCOMPARE(keys, QStringList({"{{ value_json.voltage }}", "{{ value_json.current }}",
                                    "{{ value_json.temperature }}", "{{ value_json.charge }}",
                                    "{{ value_json.phase }}"}));
        QCOMPARE(parsed(configs.at(0).payload).value("unit_of_measurement").toString(), "V");
        QCOMPARE(parsed(configs.at(2).payload).value("unit_of_measurement").toString(), "°C");
        // By default nothing expires.
        QVERIFY(!parsed(configs.at(0).payload).contains("expire_after"));
    }

    void discoveryNamesTheDeviceTheOriginAndThePhases()
    {
        MqttMessages::DiscoveryInfo info;
        info.prefix = QStringLiteral("ha/lab");
        info.expireAfterSeconds = 180;
        info.version = QStringLiteral("1.2");
        const QList<MqttMessages::Message> configs = MqttMessages::discovery("p", "AB", info);
        QCOMPARE(configs.size(), 5);
        for (const MqttMessages::Message &m : configs) {
            QVERIFY2(m.topic.startsWith(QStringLiteral("ha/lab/sensor/pelgrin_AB_")),
                     qPrintable(m.topic));
            const QJsonObject o = parsed(m.payload);
            QCOMPARE(o.value("expire_after").toInt(), 180);
            const QJsonObject device = o.value("device").toObject();
            QCOMPARE(device.value("manufacturer").toString(), QStringLiteral("Pelgrin"));
            QCOMPARE(device.value("model").toString(), QStringLiteral("KR-7400"));
            QCOMPARE(device.value("sw_version").toString(), QStringLiteral("1.2"));
            QCOMPARE(o.value("origin").toObject().value("name").toString(),
                     QStringLiteral("pelgrin-record"));
            QCOMPARE(o.value("origin").toObject().value("sw_version").toString(),
                     QStringLiteral("1.2"));
        }
        const QJsonObject phase = parsed(configs.last().payload);
        QCOMPARE(phase.value("device_class").toString(), QStringLiteral("enum"));
        QCOMPARE(phase.value("options").toArray(),
                 QJsonArray({QStringLiteral("charge"), QStringLiteral("discharge"),
                             QStringLiteral("rest")}));
        QVERIFY(!phase.contains("unit_of_measurement"));
    }
};

QTEST_GUILESS_MAIN(tst_MqttMessages)
#include "tst_mqttmessages.moc"
