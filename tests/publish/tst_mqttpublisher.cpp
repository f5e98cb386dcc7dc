#include "MosquittoBroker.h"
#include "MqttPublisher.h"
#include "NoticeLog.h"
#include "PublishedSample.h"
#include "SilentListener.h"
#include "Subscriber.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <memory>

// The publisher against a real mosquitto broker on the loopback interface. Waits are on
// network events, with generous limits for a loaded machine.
class tst_MqttPublisher : public QObject
{
    Q_OBJECT

    // Generous: on a loaded machine a child process and its first connection can take long;
    // a passing wait ends as soon as its condition holds.
    static constexpr int Wait = 30000;
    const QString Rom = QStringLiteral("51000001A2B3C4D5");

    static PublishedSample sample(double voltage)
    {
        PublishedSample s;
        s.stamp = QStringLiteral("10:00:00");
        s.time = QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC);
        s.voltage = voltage;
        s.current = -100.0;
        s.temperature = 25.0;
        s.charge = 500.0;
        s.phase = QStringLiteral("discharge");
        s.phaseCharge = 12.5;
        return s;
    }
    static MqttSettings settingsFor(const MosquittoBroker &broker)
    {
        MqttSettings settings = broker.clientSettings();
        settings.topicPrefix = QStringLiteral("test");
        return settings;
    }

private slots:
    void initTestCase()
    {
        if (!MosquittoBroker::available())
            QSKIP("mosquitto is not installed (Debian package mosquitto)");
    }

    void publishesStateEventsAvailabilityAndDiscovery()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber all;
        QVERIFY(all.connectTo(broker.port(), QStringLiteral("#")));
        MqttPublisher publisher(settingsFor(broker), Rom);
        QString reason;
        QVERIFY2(publisher.start(&reason), qPrintable(reason));
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), Wait);
        publisher.publishSample(sample(1.234), 0.0);
        publisher.publishEvent(QStringLiteral("alarm"), QStringLiteral("10:00:01"),
                               QStringLiteral("電圧 < 1.0 V"));
        const QString base = QStringLiteral("test/%1/").arg(Rom);
        QTRY_COMPARE_WITH_TIMEOUT(all.messagesOn(base + "state").size(), 1, Wait);
        QTRY_COMPARE_WITH_TIMEOUT(all.messagesOn(base + "events").size(), 1, Wait);
        const QJsonObject state =
            QJsonDocument::fromJson(all.messagesOn(base + "state").at(0).payload).object();
        QCOMPARE(state.value("voltage").toDouble(), 1.234);
        QCOMPARE(all.messagesOn(base + "availability").at(0).payload, QByteArray("online"));
        int configs = 0;
        for (const Subscriber::Received &m : all.messages())
            if (m.topic.startsWith("homeassistant/sensor/") &&
                !QJsonDocument::fromJson(m.payload).isNull())
                ++configs;
        QCOMPARE(configs, 5);

        // A late subscriber sees the retained state and availability.
        Subscriber late;
        QVERIFY(late.connectTo(broker.port(), base + "#"));
        QTRY_COMPARE_WITH_TIMEOUT(late.messagesOn(base + "state").size(), 1, Wait);
        QVERIFY(late.messagesOn(base + "state").at(0).retained);
        QTRY_COMPARE_WITH_TIMEOUT(late.messagesOn(base + "availability").size(), 1, Wait);
    }

    void rateLimitsTheSamplesNotTheFile_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("jitter");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // A thousand samples a second for two seconds, as in the fastest mode: in any span T
        // at most rate × T + 1 go out (the first at once, then one per period).
        QTest::newRow("1 Hz, fastest") << 1.0 << 0.001 << 0.0 << 2000 << 3;
        QTest::newRow("5 Hz, fastest") << 5.0 << 0.001 << 0.0 << 2000 << 11;
        QTest::newRow("0.5 Hz, fastest") << 0.5 << 0.001 << 0.0 << 2000 << 2;
        // Samples at the rate itself, each a little early or late as timers are: all go out.
        QTest::newRow("1 Hz, 1 s samples") << 1.0 << 1.0 << 0.03 << 30 << 30;
        QTest::newRow("1 Hz, 5 s samples") << 1.0 << 5.0 << 0.03 << 10 << 10;
        QTest::newRow("0.2 Hz, 1 s samples") << 0.2 << 1.0 << 0.03 << 30 << 6;
    }
    void rateLimitsTheSamplesNotTheFile()
    {
        QFETCH(double, rate);
        QFETCH(double, step);
        QFETCH(double, jitter);
        QFETCH(int, count);
        QFETCH(int, expected);
        MosquittoBroker broker;
        QVERIFY(broker.start());
        MqttSettings settings = settingsFor(broker);
        settings.rateHz = rate;
        MqttPublisher publisher(settings, Rom);
        QString reason;
        QVERIFY(publisher.start(&reason));
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), Wait);
        const qint64 before = publisher.published();
        for (int i = 0; i < count; ++i)
            publisher.publishSample(sample(1.0), i * step + (i % 2 == 0 ? jitter : -jitter));
        QCOMPARE(publisher.published() - before, expected);
        QCOMPARE(publisher.dropped(), 0);
    }

    void survivesTheBrokerGoingAwayAndComingBack()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        MqttPublisher publisher(settingsFor(broker), Rom);
        NoticeLog notices(publisher);
        QString reason;
        QVERIFY(publisher.start(&reason));
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), Wait);

        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!publisher.connected(), Wait);
        for (int i = 0; i < 5; ++i)
            publisher.publishSample(sample(1.0), i * 10.0);
        QCOMPARE(publisher.dropped(), 5);
        QVERIFY(broker.restart());
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), 3 * Wait);
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 2, Wait);
        const QStringList texts = notices.texts();
        QVERIFY(texts.at(0).contains(QStringLiteral("切れました")));
        QVERIFY(texts.at(1).contains(QStringLiteral("接続しました")));
        const qint64 before = publisher.published();
        publisher.publishSample(sample(1.0), 100.0);
        QCOMPARE(publisher.published(), before + 1);
    }

    // TLS with a lab's own certificate authority: trusted when named, refused with the
    // system's certificates alone (the broker's certificate is not theirs).
    void tlsTrustsTheNamedAuthorityOnly()
    {
        if (!MosquittoBroker::opensslAvailable())
            QSKIP("openssl is not installed (Debian package openssl)");
        MosquittoBroker broker;
        QVERIFY(broker.startTls());
        Subscriber states;
        const QString topic = QStringLiteral("test/%1/state").arg(Rom);
        QVERIFY(states.connectTo(broker.port(), topic));
        MqttSettings settings;
        QString reason;
        QVERIFY(MqttSettings::parseUrl(broker.tlsUrl(), settings, &reason));
        settings.topicPrefix = QStringLiteral("test");
        QVERIFY(settings.tls);

        MqttPublisher untrusting(settings, Rom);
        NoticeLog refused(untrusting);
        QVERIFY(untrusting.start(&reason));

        settings.caFile = broker.caFile();
        MqttPublisher publisher(settings, Rom);
        QVERIFY(publisher.start(&reason));
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), Wait);
        publisher.publishSample(sample(1.25), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(states.messagesOn(topic).size(), 1, Wait);
        QCOMPARE(QJsonDocument::fromJson(states.messagesOn(topic).first().payload)
                     .object()
                     .value(QStringLiteral("voltage"))
                     .toDouble(),
                 1.25);

        // Said as a TLS failure when the library tells it, else after the wait for an answer;
        // never connected.
        untrusting.setAnswerTimeout(2000);
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), Wait);
        for (const QString &text : refused.texts())
            QVERIFY2(!text.contains(QStringLiteral("接続しました")), qPrintable(text));
        QVERIFY(!untrusting.connected());
    }

    void aRefusedLoginIsSaidOnce()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start(QStringLiteral("lab"), QStringLiteral("right")));
        MqttSettings settings = settingsFor(broker);
        settings.user = QStringLiteral("lab");
        settings.password = QStringLiteral("wrong");
        MqttPublisher publisher(settings, Rom);
        NoticeLog notices(publisher);
        QString reason;
        QVERIFY(publisher.start(&reason));
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, Wait);
        QVERIFY(notices.texts().at(0).contains(QStringLiteral("拒否")));
        QVERIFY(!notices.texts().at(0).contains(QStringLiteral("wrong")));
        QVERIFY(!publisher.connected());
        publisher.publishSample(sample(1.0), 0.0);
        QCOMPARE(publisher.dropped(), 1);

        settings.password = QStringLiteral("right");
        MqttPublisher allowed(settings, Rom);
        QVERIFY(allowed.start(&reason));
        QTRY_VERIFY_WITH_TIMEOUT(allowed.connected(), Wait);
    }

    void aBrokerThatNeverAnswersIsSaid_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("mqtt") << false;
        // Over TLS the handshake itself hangs, and nothing can be sent to end it.
        QTest::newRow("mqtts") << true;
    }
    void aBrokerThatNeverAnswersIsSaid()
    {
        QFETCH(bool, tls);
        const SilentListener silent;
        QVERIFY(silent.port() != 0);
        MqttSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = silent.port();
        settings.tls = tls;
        auto publisher = std::make_unique<MqttPublisher>(settings, Rom);
        publisher->setAnswerTimeout(300);
        NoticeLog notices(*publisher);
        QString reason;
        QVERIFY(publisher->start(&reason));
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, Wait);
        QVERIFY(notices.texts().at(0).contains(QStringLiteral("応答がありません")));

        // Ending the recording does not wait out the half-minute the connection attempt
        // would otherwise keep the network thread in.
        QElapsedTimer stopping;
        stopping.start();
        publisher.reset();
        QVERIFY2(stopping.elapsed() < 10000, qPrintable(QString::number(stopping.elapsed())));
    }

    void aBrokerThatIsDownIsSaidAndTheRecordingGoesOn()
    {
        MqttSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = freeLoopbackPort();
        MqttPublisher publisher(settings, Rom);
        NoticeLog notices(publisher);
        QString reason;
        QVERIFY(publisher.start(&reason));
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, Wait);
        publisher.publishSample(sample(1.0), 0.0);
        QCOMPARE(publisher.dropped(), 1);
    }

    void theLastWillMarksAKilledRecorderOffline()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber availability;
        const QString topic = QStringLiteral("pelgrin/%1/availability").arg(Rom);
        QVERIFY(availability.connectTo(broker.port(), topic));
        QProcess child;
        child.start(QStringLiteral(PELGRIN_WILL_CHILD), {broker.url(), Rom});
        QVERIFY(child.waitForStarted(Wait));
        QTRY_VERIFY_WITH_TIMEOUT(!availability.messagesOn(topic).isEmpty(), Wait);
        QCOMPARE(availability.messagesOn(topic).last().payload, QByteArray("online"));
        child.kill();
        QVERIFY(child.waitForFinished(Wait));
        QTRY_COMPARE_WITH_TIMEOUT(availability.messagesOn(topic).last().payload,
                                  QByteArray("offline"), Wait);
    }

    void aCleanEndSaysOffline()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber availability;
        const QString topic = QStringLiteral("test/%1/availability").arg(Rom);
        QVERIFY(availability.connectTo(broker.port(), topic));
        {
            MqttPublisher publisher(settingsFor(broker), Rom);
            QString reason;
            QVERIFY(publisher.start(&reason));
            QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), Wait);
            QTRY_VERIFY_WITH_TIMEOUT(!availability.messagesOn(topic).isEmpty(), Wait);
            QCOMPARE(availability.messagesOn(topic).last().payload, QByteArray("online"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(availability.messagesOn(topic).last().payload,
                                  QByteArray("offline"), Wait);
    }
};

QTEST_GUILESS_MAIN(tst_MqttPublisher)
#include "tst_mqttpublisher.moc"
