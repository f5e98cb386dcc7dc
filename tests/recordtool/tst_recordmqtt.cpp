#include "DeviceMap.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "ManualClock.h"
#include "MemoryBus.h"
#include "MosquittoBroker.h"
#include "MqttPublisher.h"
#include "NoticeLog.h"
#include "RecordCommandLine.h"
#include "RecordSession.h"
#include "SilentListener.h"
#include "Subscriber.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The recorder publishing to a real mosquitto broker on the loopback interface. In the
// process: the same sample stream recorded with and without a broker that goes away and
// comes back gives the same file, and every sample that could not go out is counted. Then
// pelgrin-record itself as a user runs it: what a subscriber sees, the rate limit in the
// fastest mode, a refused login, and the last will after kill -9.
class tst_recordmqtt : public QObject
{
    Q_OBJECT

    // Generous: a passing wait ends as soon as its condition holds.
    static constexpr int Wait = 30000;
    const QString Rom = QStringLiteral("26000001A2B3C4D5");

    // One sample stream, recorded twice: once with a publisher, once without.
    struct Twins
    {
        Twins()
        {
            clock.now = 9 * 3600.0;
            withBroker.fileBase = dir.filePath(QStringLiteral("published"));
            withoutBroker.fileBase = dir.filePath(QStringLiteral("plain"));
            withBroker.interval = withoutBroker.interval = &IntervalTable::rows().constFirst();
            bus.setWord(DeviceMap::VoltageAddress, 0x3F, 0xE0); // 2.49 V
        }
        void setCurrent(std::uint8_t msb) { bus.setWord(DeviceMap::CurrentAddress, msb, 0x00); }
        void tick(RecordSession &a, RecordSession &b)
        {
            clock.advance(1.0);
            for (RecordSession *session : {&a, &b}) {
                session->refreshTick();
                session->samplingTick();
            }
        }

        QTemporaryDir dir;
        ManualClock clock;
        MemoryBus bus;
        DeviceState publishedState;
        DeviceState plainState;
        RecordSession::Settings withBroker;
        RecordSession::Settings withoutBroker;
    };

    static QByteArray contents(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    static QJsonObject json(const QByteArray &payload)
    {
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(payload, &error).object();
        return error.error == QJsonParseError::NoError ? object : QJsonObject();
    }
    static QList<QJsonObject> eventsOfKind(Subscriber &subscriber, const QString &topic,
                                           const QString &kind)
    {
        QList<QJsonObject> found;
        for (const Subscriber::Received &message : subscriber.messagesOn(topic))
            if (json(message.payload).value(QStringLiteral("kind")).toString() == kind)
                found << json(message.payload);
        return found;
    }

    static QString program()
    {
        return qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/pelgrin-record");
    }
    // The simulated board's first monitor, as the recorder finds it.
    static QString boardTopic(Subscriber &subscriber)
    {
        for (const Subscriber::Received &message : subscriber.messages())
            if (message.topic.endsWith(QStringLiteral("/availability")))
                return message.topic.chopped(int(qstrlen("availability")));
        return {};
    }
    static qsizetype fileLines(const QString &name) { return contents(name).count("\r\n"); }

private slots:
    void initTestCase()
    {
        if (!MosquittoBroker::available())
            QSKIP("mosquitto is not installed (Debian package mosquitto)");
    }

    void theFileStaysTheSameWhileTheBrokerComesAndGoes()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.connectTo(broker.port(), QStringLiteral("pelgrin/#")));
        MqttPublisher publisher(broker.clientSettings(), Rom);
        NoticeLog notices(publisher);
        QString reason;
        QVERIFY(publisher.start(&reason));
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), Wait);

        Twins t;
        RecordSession published(t.publishedState, t.bus, t.clock, t.withBroker);
        RecordSession plain(t.plainState, t.bus, t.clock, t.withoutBroker);
        connect(&published, &RecordSession::sampled, &publisher, &MqttPublisher::publishSample);
        connect(&published, &RecordSession::happened, &publisher, &MqttPublisher::publishEvent);
        t.setCurrent(0x0A); // 200 mA: charging
        published.start();
        plain.start();
        for (int i = 0; i < 30; ++i)
            t.tick(published, plain);
        const QString base = QStringLiteral("pelgrin/%1/").arg(Rom);
        QTRY_VERIFY_WITH_TIMEOUT(subscriber.messagesOn(base + "state").size() >= 30, Wait);
        QCOMPARE(publisher.dropped(), 0);

        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!publisher.connected(), Wait);
        for (int i = 0; i < 30; ++i)
            t.tick(published, plain);
        // Each second's sample was due and could not go out.
        QCOMPARE(publisher.dropped(), 30);

        // Cleared while the broker is down: whatever comes now, comes after the restart.
        subscriber.clear();
        QVERIFY(broker.restart());
        QTRY_VERIFY_WITH_TIMEOUT(publisher.connected(), 3 * Wait);
        QTRY_VERIFY_WITH_TIMEOUT(!subscriber.messagesOn(base + "availability").isEmpty(), Wait);
        t.setCurrent(0x00); // rest: the charge ends once the rest has lasted its minimum
        for (int i = 0; i < 60; ++i)
            t.tick(published, plain);
        published.stop();
        plain.stop();

        QCOMPARE(contents(published.recorder().LogFileName()),
                 contents(plain.recorder().LogFileName()));
        // The first line, a line each second, and the last one at the stop.
        QCOMPARE(published.linesRecorded(), 1 + 120 + 1);
        QCOMPARE(publisher.dropped(), 30);
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 2, Wait);

        QTRY_VERIFY_WITH_TIMEOUT(
            !eventsOfKind(subscriber, base + "events", QStringLiteral("recording-ended")).isEmpty(),
            Wait);
        const QList<QJsonObject> ended =
            eventsOfKind(subscriber, base + "events", QStringLiteral("phase-ended"));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().value(QStringLiteral("phase")).toString(), QStringLiteral("charge"));
        QCOMPARE(ended.first().value(QStringLiteral("duration_s")).toDouble(), 60.0);
        const QJsonObject last = json(subscriber.messagesOn(base + "state").last().payload);
        QCOMPARE(last.value(QStringLiteral("stamp")).toString(), QStringLiteral("9:02:00"));
        QCOMPARE(last.value(QStringLiteral("phase")).toString(), QStringLiteral("rest"));
        QCOMPARE(last.value(QStringLiteral("current")).toDouble(), 0.0);
        QCOMPARE(last.value(QStringLiteral("voltage")).toDouble(), 2.494);
        const QJsonObject recorded =
            eventsOfKind(subscriber, base + "events", QStringLiteral("recording-ended")).first();
        QCOMPARE(recorded.value(QStringLiteral("lines")).toInt(), 1 + 120 + 1);
        QCOMPARE(recorded.value(QStringLiteral("failed")).toBool(), false);
    }

    void aBrokerThatNeverAnswersLeavesTheRecordingAlone()
    {
        const SilentListener silent;
        QVERIFY(silent.port() != 0);
        MqttSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = silent.port();
        MqttPublisher publisher(settings, Rom);
        publisher.setAnswerTimeout(300);
        NoticeLog notices(publisher);
        QString reason;
        QVERIFY(publisher.start(&reason));

        Twins t;
        RecordSession published(t.publishedState, t.bus, t.clock, t.withBroker);
        RecordSession plain(t.plainState, t.bus, t.clock, t.withoutBroker);
        connect(&published, &RecordSession::sampled, &publisher, &MqttPublisher::publishSample);
        published.start();
        plain.start();
        for (int i = 0; i < 20; ++i)
            t.tick(published, plain);
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, Wait);
        for (int i = 0; i < 20; ++i)
            t.tick(published, plain);
        published.stop();
        plain.stop();
        QCOMPARE(contents(published.recorder().LogFileName()),
                 contents(plain.recorder().LogFileName()));
        QCOMPARE(publisher.dropped(), 41); // the first line and forty samples
    }

    void theRecorderPublishesItsBoardAtTheRate()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.connectTo(broker.port(), QStringLiteral("#")));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("cell"));
        QProcess recorder;
        recorder.start(program(), {QStringLiteral("--interval"), QStringLiteral("fastest"),
                                   QStringLiteral("--mqtt"), broker.url(),
                                   QStringLiteral("--mqtt-topic"), QStringLiteral("lab/bench2"),
                                   QStringLiteral("--mqtt-rate"), QStringLiteral("5"), file});
        QVERIFY(recorder.waitForStarted(Wait));
        QTRY_VERIFY_WITH_TIMEOUT(!boardTopic(subscriber).isEmpty(), Wait);
        const QString base = boardTopic(subscriber);
        QVERIFY2(base.startsWith(QStringLiteral("lab/bench2/")), qPrintable(base));
        QTRY_VERIFY_WITH_TIMEOUT(subscriber.messagesOn(base + "state").size() >= 15, Wait);
        QCOMPARE(::kill(static_cast<pid_t>(recorder.processId()), SIGTERM), 0);
        QVERIFY(recorder.waitForFinished(Wait));
        QCOMPARE(recorder.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(subscriber.messagesOn(base + "availability").last().payload,
                                  QByteArray("offline"), Wait);

        // Every quantity and the phase announced for Home Assistant, retained.
        const QString rom = base.section(QLatin1Char('/'), 2, 2);
        QStringList announced;
        for (const Subscriber::Received &message : subscriber.messages())
            if (message.topic.startsWith(
                    QStringLiteral("homeassistant/sensor/pelgrin_%1_").arg(rom)))
                announced << json(message.payload).value(QStringLiteral("state_topic")).toString();
        QCOMPARE(announced.size(), 5);
        QCOMPARE(announced.count(base + "state"), 5);

        // At most five a second: between the first and the last state, no more than rate × time
        // and the first one, with one more for the tenth of a period a state may come early and
        // the stamps being taken a moment after the schedule's clock.
        const QList<Subscriber::Received> states = subscriber.messagesOn(base + "state");
        QList<QDateTime> times;
        for (const Subscriber::Received &message : states) {
            const QJsonObject state = json(message.payload);
            for (const char *key : {"stamp", "time", "voltage", "current", "temperature", "charge",
                                    "phase", "phase_charge"})
                QVERIFY2(state.contains(QLatin1String(key)), message.payload.constData());
            times << QDateTime::fromString(state.value(QStringLiteral("time")).toString(),
                                           Qt::ISODateWithMs);
            QVERIFY(times.last().isValid());
        }
        const double span = double(times.first().msecsTo(times.last())) / 1000.0;
        QVERIFY2(states.size() <= 5.0 * span + 2.0,
                 qPrintable(QStringLiteral("%1 states in %2 s").arg(states.size()).arg(span)));
        // The file has every sample, far more than went out.
        QVERIFY(fileLines(file + QStringLiteral(".txt")) > 10 * states.size());
        QVERIFY(!eventsOfKind(subscriber, base + "events", QStringLiteral("recording-ended"))
                     .isEmpty());
        QCOMPARE(eventsOfKind(subscriber, base + "events", QStringLiteral("recording-ended"))
                     .first()
                     .value(QStringLiteral("lines"))
                     .toInt(),
                 fileLines(file + QStringLiteral(".txt")) - 2);
    }

    void aRefusedLoginIsSaidAndTheRecordingGoesOn()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start(QStringLiteral("lab"), QStringLiteral("right")));
        QTemporaryDir dir;
        QFile password(dir.filePath(QStringLiteral("password")));
        QVERIFY(password.open(QIODevice::WriteOnly));
        password.write("wrong\n");
        password.close();
        const QString file = dir.filePath(QStringLiteral("cell"));
        QProcess recorder;
        recorder.start(program(),
                       {QStringLiteral("--duration"), QStringLiteral("3s"),
                        QStringLiteral("--mqtt"), broker.url(), QStringLiteral("--mqtt-user"),
                        QStringLiteral("lab"), QStringLiteral("--mqtt-password-file"),
                        password.fileName(), file});
        QVERIFY(recorder.waitForStarted(Wait));
        QVERIFY(recorder.waitForFinished(Wait));
        QCOMPARE(recorder.exitCode(), 0);
        const QString said = QString::fromLocal8Bit(recorder.readAllStandardError());
        const QString brokerName = QStringLiteral("127.0.0.1:%1").arg(broker.port());
        QCOMPARE(said.count(brokerName), 1);
        QVERIFY2(!said.contains(QStringLiteral("wrong")), qPrintable(said));
        // The samples that could not go out are counted at the end, in either language.
        const QRegularExpressionMatch dropped =
            QRegularExpression(QStringLiteral("(\\d+) (dropped|件を破棄)")).match(said);
        QVERIFY2(dropped.hasMatch() && dropped.captured(1).toInt() >= 4, qPrintable(said));
        // Three seconds at one a second: the first line and three samples, whole.
        QVERIFY(fileLines(file + QStringLiteral(".txt")) >= 1 + 1 + 3 + 1);
        QVERIFY(contents(file + QStringLiteral(".txt")).endsWith("\"\r\n"));
    }

    void aBrokerStartedAfterTheRecorderIsReached()
    {
        // A service started at boot before its broker: the first connection fails at once
        // and is retried until the broker is there.
        MosquittoBroker broker;
        broker.reservePort();
        QTemporaryDir dir;
        QProcess recorder;
        recorder.start(program(),
                       {QStringLiteral("--mqtt"), broker.url(), dir.filePath(QStringLiteral("c"))});
        QVERIFY(recorder.waitForStarted(Wait));
        const QString brokerName = QStringLiteral("127.0.0.1:%1").arg(broker.port());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += recorder.readAllStandardError()).contains(brokerName.toUtf8()), Wait);
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.connectTo(broker.port(), QStringLiteral("pelgrin/#")));
        QTRY_VERIFY_WITH_TIMEOUT(!boardTopic(subscriber).isEmpty(), 2 * Wait);
        const QString base = boardTopic(subscriber);
        QTRY_VERIFY_WITH_TIMEOUT(subscriber.messagesOn(base + "state").size() >= 2, Wait);
        QCOMPARE(subscriber.messagesOn(base + "availability").last().payload, QByteArray("online"));
        QCOMPARE(::kill(static_cast<pid_t>(recorder.processId()), SIGTERM), 0);
        QVERIFY(recorder.waitForFinished(Wait));
        QCOMPARE(recorder.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(subscriber.messagesOn(base + "availability").last().payload,
                                  QByteArray("offline"), Wait);
    }

    void aBoardAwayIsMarkedUnavailableAndSendsNoState()
    {
        // The board leaves the bus for three seconds (after the recorder is under way): its last
        // values are no live data.
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.connectTo(broker.port(), QStringLiteral("pelgrin/#")));
        QTemporaryDir dir;
        QFile scenario(dir.filePath(QStringLiteral("away.txt")));
        QVERIFY(scenario.open(QIODevice::WriteOnly));
        scenario.write("speed 10\nport serial 1 ready\nmonitor\naway 100 130\n");
        scenario.close();
        QProcess recorder;
        recorder.start(program(),
                       {QStringLiteral("--scenario"), scenario.fileName(), QStringLiteral("--mqtt"),
                        broker.url(), dir.filePath(QStringLiteral("c"))});
        QVERIFY(recorder.waitForStarted(Wait));
        QTRY_VERIFY_WITH_TIMEOUT(!boardTopic(subscriber).isEmpty(), Wait);
        const QString base = boardTopic(subscriber);
        QTRY_VERIFY_WITH_TIMEOUT(
            !eventsOfKind(subscriber, base + "events", QStringLiteral("device-back")).isEmpty(),
            Wait);
        const qsizetype statesBack = subscriber.messagesOn(base + "state").size();
        QTRY_VERIFY_WITH_TIMEOUT(subscriber.messagesOn(base + "state").size() >= statesBack + 2,
                                 Wait);
        QCOMPARE(::kill(static_cast<pid_t>(recorder.processId()), SIGTERM), 0);
        QVERIFY(recorder.waitForFinished(Wait));
        QCOMPARE(recorder.exitCode(), 0);

        // In the order the broker passed them on: offline after the board went missing, no
        // state until it is back online.
        QStringList sequence;
        for (const Subscriber::Received &message : subscriber.messages()) {
            if (message.topic == base + "availability")
                sequence << QString::fromUtf8(message.payload);
            else if (message.topic == base + "state")
                sequence << QStringLiteral("state");
            else if (message.topic == base + "events")
                sequence << json(message.payload).value(QStringLiteral("kind")).toString();
        }
        const qsizetype missing = sequence.indexOf(QStringLiteral("device-missing"));
        const qsizetype offline = sequence.indexOf(QStringLiteral("offline"), missing);
        const qsizetype back = sequence.indexOf(QStringLiteral("device-back"), offline);
        const qsizetype online = sequence.indexOf(QStringLiteral("online"), offline);
        QVERIFY2(missing > 0 && offline > missing && back > offline && online > offline,
                 qPrintable(sequence.join(QLatin1Char(' '))));
        QVERIFY2(!sequence.mid(offline, online - offline).contains(QStringLiteral("state")),
                 qPrintable(sequence.join(QLatin1Char(' '))));
        QVERIFY2(sequence.mid(online).contains(QStringLiteral("state")),
                 qPrintable(sequence.join(QLatin1Char(' '))));
        // A healthy broker: nothing was dropped, the first sample neither (it went out once
        // the connection was made), nor the samples of the board that was away.
        const QString said = QString::fromLocal8Bit(recorder.readAllStandardError());
        const QRegularExpressionMatch dropped =
            QRegularExpression(QStringLiteral("(\\d+) (dropped|件を破棄)")).match(said);
        QVERIFY2(dropped.hasMatch() && dropped.captured(1) == QStringLiteral("0"),
                 qPrintable(said));
    }

    void theLastWillSaysOfflineWhenTheRecorderIsKilled()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.connectTo(broker.port(), QStringLiteral("pelgrin/+/availability")));
        QTemporaryDir dir;
        QProcess recorder;
        recorder.start(program(),
                       {QStringLiteral("--mqtt"), broker.url(), dir.filePath(QStringLiteral("c"))});
        QVERIFY(recorder.waitForStarted(Wait));
        QTRY_VERIFY_WITH_TIMEOUT(!subscriber.messages().isEmpty(), Wait);
        QCOMPARE(subscriber.messages().last().payload, QByteArray("online"));
        recorder.kill();
        QVERIFY(recorder.waitForFinished(Wait));
        QTRY_COMPARE_WITH_TIMEOUT(subscriber.messages().last().payload, QByteArray("offline"),
                                  Wait);
    }
};

QTEST_GUILESS_MAIN(tst_recordmqtt)
#include "tst_recordmqtt.moc"
