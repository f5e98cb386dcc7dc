#include "AlarmMonitor.h"
#include "AlarmNoticeBar.h"
#include "AlarmSettings.h"
#include "DataLog.h"
#include "DesktopNotifier.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "EventsFile.h"
#include "IntervalTable.h"
#include "LiveFeed.h"
#include "LogFilePage.h"
#include "ManualClock.h"
#include "MemoryBus.h"
#include "RecordCommandLine.h"
#include "RecordSession.h"
#include "RunningPhasePanel.h"
#include "ScriptedPrompts.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class SilentDesktop : public DesktopNotifier
{
public:
    void notify(const QString &, const QString &) override {}
};

// 2.49 V and 0.62 V in the voltage register.
constexpr std::uint8_t kHighVolts = 0x3F;
constexpr std::uint8_t kLowVolts = 0x0F;

// One board, one clock and both fronts over them: the window's refresh (its live feed, its
// alarms, its data log) and pelgrin-record's session. The recorder reads the device at each
// refresh, as the window's refresh would; both then take what was read.
struct Fronts
{
    Fronts(const QString &windowInterval, const QString &recorderInterval)
    {
        combo.setEditable(true);
        combo.addItems(IntervalTable::texts());
        combo.setCurrentText(windowInterval);
        page.setLogFileBase(dir.filePath(QStringLiteral("window")));
        clock.now = 9 * 3600.0;
        settings.fileBase = dir.filePath(QStringLiteral("recorder"));
        settings.interval =
            &IntervalTable::rows().at(RecordCommandLine::intervalNames().indexOf(recorderInterval));
        // The window's sampling timer runs at the chosen interval already.
        logInterval = IntervalTable::find(windowInterval)->logTimerInterval;
        setVolts(kHighVolts);
        setCurrentMa(0);
    }

    void setVolts(std::uint8_t msb) { bus.setWord(DeviceMap::VoltageAddress, msb, 0xE0); }
    // The current register in units of 1/256 of 0x0A00 = 200 mA.
    void setCurrentMa(int milliamps)
    {
        const int counts = milliamps * 0x0A00 / 200;
        const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(counts));
        bus.setWord(DeviceMap::CurrentAddress, std::uint8_t(word >> 8), std::uint8_t(word & 0xFF));
    }
    void setCounter(int counts)
    {
        const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(counts));
        bus.setWord(DeviceMap::AccumulatedAddress, std::uint8_t(word >> 8),
                    std::uint8_t(word & 0xFF));
    }

    // One second: the refresh of both fronts, then each front's sampling tick when its timer
    // is due.
    void second(RecordSession &session)
    {
        clock.advance(1.0);
        session.refreshTick();
        windowLive.take(state, clock, false);
        recorderWaited += 1000;
        if (recorderWaited >= settings.interval->logTimerInterval) {
            recorderWaited = 0;
            session.samplingTick();
        }
        windowWaited += 1000;
        if (windowWaited >= logInterval) {
            windowWaited = 0;
            log.LogTimer_Timer();
        }
    }

    static AlarmCondition condition(const char *text, double hold)
    {
        AlarmCondition parsed = *AlarmCondition::parse(QString::fromLatin1(text));
        parsed.holdSeconds = hold;
        return parsed;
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
    int logInterval = 1000;
    int readInterval = 1000;
    int windowWaited = 0;
    int recorderWaited = 0;
    DataLog log{
        state, clock, prompts, page,
        DataLog::Links{{[this] { return logInterval; }, [this](int ms) { logInterval = ms; }},
                       {[this] { return readInterval; }, [this](int ms) { readInterval = ms; }},
                       combo,
                       {}}};
    LiveFeed windowLive;
    AlarmMonitor alarms{windowLive, clock, log, panel, notice, {desktop, {}}};
    RecordSession::Settings settings;
};

QByteArray contents(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QStringList eventLines(const QString &base)
{
    QFile file(EventsFile::fileName(base));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll().mid(3))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// The one live path: the window and pelgrin-record take the same samples by the same rules,
// the alarms follow every refresh whatever the sampling interval, and a clock set by hand
// ends nothing.
class tst_livepath : public QObject
{
    Q_OBJECT

private slots:
    void init() { AlarmSettings::save(AlarmList{}); }

    // A discharge, a rest and a charge through both fronts: the same live samples, the same
    // log bytes, the same phase events.
    void bothFrontsTakeTheSameSamples()
    {
        Fronts f(QStringLiteral("1 秒"), QStringLiteral("1s"));
        RecordSession session(f.state, f.bus, f.clock, f.settings);
        QStringList windowEvents;
        QStringList recorderEvents;
        connect(&f.alarms, &AlarmMonitor::happened, this,
                [&windowEvents](const LiveEvent &event, const QString &stamp) {
                    windowEvents << event.kind + QLatin1Char('|') + stamp + QLatin1Char('|') +
                                        event.text;
                });
        connect(&session, &RecordSession::happened, this,
                [&recorderEvents](const QString &kind, const QString &stamp, const QString &text,
                                  const QJsonObject &) {
                    if (kind == QStringLiteral("phase-ended"))
                        recorderEvents << kind + QLatin1Char('|') + stamp + QLatin1Char('|') + text;
                });
        session.start();
        f.windowLive.take(f.state, f.clock, false);
        f.log.cmdStartLogging_Click();
        int counter = 4000;
        for (int step = 0; step < 360; ++step) {
            const int current = step < 120 ? -200 : step < 240 ? 0 : 200;
            f.setCurrentMa(current);
            counter += current / 25; // whatever the counter's scale: it moves with the current
            f.setCounter(counter);
            f.second(session);
            const LiveSample &window = f.windowLive.last();
            const LiveSample &recorder = session.lastSample();
            QVERIFY(!session.finishedRunning());
            QCOMPARE(recorder.number, window.number);
            QCOMPARE(recorder.seconds, window.seconds);
            QCOMPARE(recorder.values.voltage, window.values.voltage);
            QCOMPARE(recorder.values.currentMa, window.values.currentMa);
            QCOMPARE(recorder.values.chargeMah, window.values.chargeMah);
            QCOMPARE(recorder.phase.has_value(), window.phase.has_value());
            if (window.phase) {
                QCOMPARE(recorder.phase->state, window.phase->state);
                QCOMPARE(recorder.phase->chargeMah(), window.phase->chargeMah());
            }
        }
        f.log.cmdStartLogging_Click();
        session.stop();
        QCOMPARE(contents(session.recorder().LogFileName()), contents(f.log.LogFileName()));
        QCOMPARE(windowEvents.size(), 2);
        QCOMPARE(recorderEvents, windowEvents);
        QVERIFY2(windowEvents.first().startsWith(QStringLiteral("phase-ended|")),
                 qPrintable(windowEvents.join(QLatin1Char('\n'))));
        QVERIFY(windowEvents.first().contains(QStringLiteral("放電が終わりました")));
        QVERIFY(windowEvents.last().contains(QStringLiteral("休止が終わりました")));
    }

    // A 3 s hold at "1 分" fires 3 s after the voltage fell, not at the next minute's sample,
    // in the window and in the recorder; the sample that fired it closes both logs.
    void aHoldTimeIsSecondsOfMeasurement()
    {
        Fronts f(QStringLiteral("1 分"), QStringLiteral("1m"));
        AlarmList list;
        list.alarms.push_back({Fronts::condition("voltage<1.0", 3), StopRecordingAction});
        f.alarms.setList(list);
        f.settings.stopWhen = {Fronts::condition("voltage<1.0", 3)};
        RecordSession session(f.state, f.bus, f.clock, f.settings);
        QSignalSpy finished(&session, &RecordSession::finished);
        session.start();
        f.windowLive.take(f.state, f.clock, false);
        f.log.cmdStartLogging_Click();
        for (int step = 0; step < 75; ++step)
            f.second(session);
        // The 60 s sample was taken; the voltage falls at 75 s.
        f.setVolts(kLowVolts);
        int seconds = 0;
        while (f.log.recording() && seconds < 100) {
            f.second(session);
            ++seconds;
        }
        QCOMPARE(seconds, 4); // the first low refresh, then three seconds of them
        QCOMPARE(finished.size(), 1);
        QCOMPARE(f.clock.timeOfDayText(), QStringLiteral("9:01:19"));
        for (const QByteArray &file :
             {contents(f.log.LogFileName()), contents(session.recorder().LogFileName())}) {
            const QString text = QStringDecoder("Shift_JIS").decode(file);
            const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            // Quote, header, the start, the minute's sample, the one that stopped (with the
            // closing quote).
            QCOMPARE(lines.size(), 5);
            QVERIFY2(lines.at(4).startsWith(QStringLiteral("9:01:19\t0.")), qPrintable(text));
        }
        const QStringList events = eventLines(f.dir.filePath(QStringLiteral("window")));
        QCOMPARE(events.size(), 2);
        QVERIFY2(events.last().startsWith(QStringLiteral("9:01:19,")), qPrintable(events.last()));
    }

    // Two alarms fire at one refresh and the first stops the recording: both have their line.
    void everyAlarmOfAStoppingRefreshIsWritten()
    {
        Fronts f(QStringLiteral("1 秒"), QStringLiteral("1s"));
        AlarmList list;
        list.alarms.push_back({Fronts::condition("voltage<1.0", 0), StopRecordingAction});
        list.alarms.push_back({Fronts::condition("voltage<1.5", 0), NoticeAction});
        f.alarms.setList(list);
        RecordSession session(f.state, f.bus, f.clock, f.settings);
        f.windowLive.take(f.state, f.clock, false);
        f.log.cmdStartLogging_Click();
        f.second(session);
        f.setVolts(kLowVolts);
        f.second(session);
        QVERIFY(!f.log.recording());
        const QStringList events = eventLines(f.dir.filePath(QStringLiteral("window")));
        QCOMPARE(events.size(), 3);
        QVERIFY(events.at(1).contains(QStringLiteral("電圧 < 1.000 V")));
        QVERIFY(events.at(1).endsWith(QStringLiteral(",記録停止")));
        QVERIFY(events.at(2).contains(QStringLiteral("電圧 < 1.500 V")));
        QVERIFY(events.at(2).endsWith(QStringLiteral(",通知")));
        QCOMPARE(f.notice.notices().size(), 1);
        session.stop();
    }

    // The computer's clock set back an hour in the middle of a discharge: one discharge goes
    // on in both fronts, each says the clock was set, and the log's stamps follow the clock.
    void aClockSetBackEndsNoPhase()
    {
        Fronts f(QStringLiteral("1 秒"), QStringLiteral("1s"));
        AlarmList list;
        list.alarms.push_back({Fronts::condition("phase-ended", 0), StopRecordingAction});
        f.alarms.setList(list);
        f.settings.stopWhen = {Fronts::condition("phase-ended", 0)};
        RecordSession session(f.state, f.bus, f.clock, f.settings);
        QSignalSpy happened(&session, &RecordSession::happened);
        f.setCurrentMa(-200);
        session.start();
        f.windowLive.take(f.state, f.clock, false);
        f.log.cmdStartLogging_Click();
        int counter = 8000;
        for (int step = 0; step < 240; ++step) {
            if (step == 120)
                f.clock.setWallClock(f.clock.now - 3600.0);
            f.setCounter(counter -= 8);
            f.second(session);
        }
        QVERIFY(f.log.recording());
        QVERIFY(!session.finishedRunning());
        QStringList kinds;
        for (const QList<QVariant> &args : happened)
            kinds << args.at(0).toString();
        QCOMPARE(kinds, QStringList{QStringLiteral("clock-moved")});
        QCOMPARE(f.windowLive.last().phase->state, PhaseState::Discharge);
        QVERIFY(std::fabs(f.windowLive.last().phase->duration() - 239.0) < 1e-6);
        QCOMPARE(f.notice.notices().size(), 1);
        QVERIFY2(f.notice.notices().first().contains(QStringLiteral("1:00:00 戻されました")),
                 qPrintable(f.notice.notices().first()));
        f.log.cmdStartLogging_Click();
        session.stop();
        QCOMPARE(contents(session.recorder().LogFileName()), contents(f.log.LogFileName()));
    }
};

QTEST_MAIN(tst_livepath)
#include "tst_livepath.moc"
