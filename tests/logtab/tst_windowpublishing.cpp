/*
 * Drives the window's publishing against a real mosquitto broker and checks what a subscriber to
 * every topic receives. Window ties one board, a hand-set clock, a live feed, alarms and a data
 * log together; each second() reads the board, feeds the live feed and ticks the log, whose
 * sampleTaken signal reaches WindowPublishing. The test checks the state payloads, availability
 * and discovery config first, then the order of events, then that a stopped broker becomes a
 * notice with samples dropped. Last, it checks that stopping publishing leaves "offline" on the
 * availability topic.
 */
#include "AlarmMonitor.h"
#include "AlarmNoticeBar.h"
#include "AlarmSettings.h"
#include "DataLog.h"
#include "DesktopNotifier.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LiveFeed.h"
#include "LogFilePage.h"
#include "ManualClock.h"
#include "MeasurementRead.h"
#include "MemoryBus.h"
#include "MosquittoBroker.h"
#include "MqttPublisher.h"
#include "RunningPhasePanel.h"
#include "ScriptedPrompts.h"
#include "Subscriber.h"
#include "WindowPublishing.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Discards every desktop notification, so alarms that reach the desktop leave nothing behind.
class SilentDesktop : public DesktopNotifier
{
public:
    void notify(const QString &, const QString &) override {}
};

// A payload that is not a JSON object yields an empty object, so later lookups give default values
// and the comparisons fail instead of crashing.
QJsonObject json(const QByteArray &payload)
{
    return QJsonDocument::fromJson(payload).object();
}

// The window's side of one board: its refresh, live feed, alarms and data log, publishing.
struct Window
{
    Window()
    {
        combo.setEditable(true);
        combo.addItems(IntervalTable::texts());
        combo.setCurrentText(QStringLiteral("1 秒"));
        page.setLogFileBase(dir.filePath(QStringLiteral("cell")));
        clock.now = 10 * 3600.0;
        bus.setWord(DeviceMap::VoltageAddress, 0x3F, 0xE0); // 2.49 V
        bus.setWord(DeviceMap::CurrentAddress, 0x0A, 0x00); // 200 mA: charging
        // Made before any second(), so every sample the log takes reaches publishing.
        connect(log, publishing);
    }
    // Qualified QObject::connect is needed inside this member, where plain connect would name the
    // member itself.
    static void connect(DataLog &log, WindowPublishing &publishing)
    {
        QObject::connect(&log, &DataLog::sampleTaken, &publishing, &WindowPublishing::sampleTaken);
    }
    // A read that is not Measured fails the test here. The live feed is fed before the log tick,
    // so publishing sees this second's sample.
    void second()
    {
        clock.advance(1.0);
        QCOMPARE(MeasurementRead::ReadAndConvert(state, bus, false),
                 MeasurementRead::Outcome::Measured);
        live.take(state, clock, false);
        log.LogTimer_Timer();
    }

    QTemporaryDir dir;
    DeviceState state;
    MemoryBus bus;
    ManualClock clock;
    ScriptedPrompts prompts;
    LogFilePage page;
    QComboBox combo;
    RunningPhasePanel panel;
    AlarmNoticeBar notice;
    SilentDesktop desktop;
    // Both Links share this one value, so setting either interval changes what both return.
    int interval = 1000;
    DataLog log{state, clock, prompts, page,
                DataLog::Links{{[this] { return interval; }, [this](int ms) { interval = ms; }},
                               {[this] { return interval; }, [this](int ms) { interval = ms; }},
                               combo,
                               {}}};
    LiveFeed live;
    AlarmMonitor alarms{live, clock, log, panel, notice, {desktop, {}}};
    WindowPublishing publishing{live, clock, notice};
};

} // namespace

// The window on a real mosquitto broker: the recorder's topics and payloads, the alarms and
// the device's absence as events, the broker's troubles as notices (never a dialog), and
// "offline" when publishing ends.
class tst_windowpublishing : public QObject
{
    Q_OBJECT

    static constexpr int Wait = 30000;
    // The topic prefix is built from this as pelgrin/<Rom>/.
    const QString Rom = QStringLiteral("51000001A2B3C4D5");

private slots:
    void initTestCase()
    {
        // Without the broker binary every test in the case is skipped, not failed.
        if (!MosquittoBroker::available())
            QSKIP("mosquitto is not installed (Debian package mosquitto)");
        // Starts from an empty saved alarm list; the test sets its own list below.
        AlarmSettings::save(AlarmList{});
    }

    void theWindowPublishesAsTheRecorderDoes()
    {
        MosquittoBroker broker;
        QVERIFY(broker.start());
        Subscriber subscriber;
        QVERIFY(subscriber.connectTo(broker.port(), QStringLiteral("#")));
        Window w;
        QObject::connect(&w.alarms, &AlarmMonitor::happened, &w.publishing,
                         &WindowPublishing::happened);
        AlarmList list;
        AlarmCondition low = *AlarmCondition::parse(QStringLiteral("voltage<1.0"));
        low.holdSeconds = 0;
        list.alarms.push_back({low, NoticeAction});
        w.alarms.setList(list);

        QString problem;
        QVERIFY2(w.publishing.start(broker.clientSettings(), Rom, &problem), qPrintable(problem));
        // Sampling starts only once the publisher reports connected.
        QTRY_VERIFY_WITH_TIMEOUT(w.publishing.publisher()->connected(), Wait);
        for (int i = 0; i < 10; ++i)
            w.second();
        const QString base = QStringLiteral("pelgrin/%1/").arg(Rom);
        // Ten seconds give ten samples; nine state messages are awaited, leaving room for one not
        // to arrive.
        QTRY_VERIFY_WITH_TIMEOUT(subscriber.messagesOn(base + "state").size() >= 9, Wait);
        const QJsonObject state = json(subscriber.messagesOn(base + "state").last().payload);
        // Ten one-second advances from 10:00:00 give the stamp 10:00:10.
        QCOMPARE(state.value(QStringLiteral("stamp")).toString(), QStringLiteral("10:00:10"));
        QCOMPARE(state.value(QStringLiteral("voltage")).toDouble(), 2.494);
        // The +200 mA current set in Window's constructor makes the phase a charge.
        QCOMPARE(state.value(QStringLiteral("phase")).toString(), QStringLiteral("charge"));
        for (const char *key : {"time", "current", "temperature", "charge", "phase_charge"})
            QVERIFY2(state.contains(QLatin1String(key)), key);
        QTRY_VERIFY_WITH_TIMEOUT(!subscriber.messagesOn(base + "availability").isEmpty(), Wait);
        QCOMPARE(subscriber.messagesOn(base + "availability").last().payload, QByteArray("online"));
        // Passes if any received topic is a homeassistant/.../config discovery message.
        bool discovery = false;
        for (const Subscriber::Received &message : subscriber.messages())
            discovery = discovery || (message.topic.startsWith(QStringLiteral("homeassistant/")) &&
                                      message.topic.endsWith(QStringLiteral("/config")));
        QVERIFY(discovery);

        // An alarm and the device's absence are events, as the recorder's are.
        w.bus.setWord(DeviceMap::VoltageAddress, 0x0F, 0xE0); // 0.62 V
        // With a zero hold, this first second at 0.62 V fires the voltage<1.0 alarm, which becomes
        // the "condition" event.
        w.second();
        w.publishing.deviceMissing(true);
        w.publishing.deviceMissing(false);
        QTRY_VERIFY_WITH_TIMEOUT(subscriber.messagesOn(base + "events").size() >= 3, Wait);
        QStringList kinds;
        for (const Subscriber::Received &message : subscriber.messagesOn(base + "events"))
            kinds << json(message.payload).value(QStringLiteral("kind")).toString();
        // The alarm's event comes first, then missing and back in the order they were called.
        QCOMPARE(kinds, (QStringList{QStringLiteral("condition"), QStringLiteral("device-missing"),
                                     QStringLiteral("device-back")}));

        // The broker going away is a notice in the band; nothing waits for an answer.
        const qsizetype noticesBefore = w.notice.notices().size();
        broker.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!w.publishing.publisher()->connected(), Wait);
        QTRY_VERIFY_WITH_TIMEOUT(w.notice.notices().size() > noticesBefore, Wait);
        // Broker trouble must show only in the notice band; no prompt was asked.
        QVERIFY(w.prompts.messages.isEmpty());
        for (int i = 0; i < 3; ++i)
            w.second();
        // Each of the three seconds while disconnected counts as at least one dropped message.
        QVERIFY(w.publishing.publisher()->dropped() >= 3);

        QVERIFY(broker.restart());
        // Three times the usual wait, since the publisher reconnects by itself after the restart.
        QTRY_VERIFY_WITH_TIMEOUT(w.publishing.publisher()->connected(), 3 * Wait);
        // Stopping only after reconnecting lets the "offline" payload reach the broker.
        w.publishing.stop();
        // Retained: the subscriber, reconnecting by itself, is given it whenever it is back.
        QTRY_VERIFY_WITH_TIMEOUT(!subscriber.messagesOn(base + "availability").isEmpty() &&
                                     subscriber.messagesOn(base + "availability").last().payload ==
                                         "offline",
                                 3 * Wait);
    }
};

QTEST_MAIN(tst_windowpublishing)
#include "tst_windowpublishing.moc"
