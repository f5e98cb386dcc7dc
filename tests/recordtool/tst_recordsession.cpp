#include "AlarmCondition.h"
#include "DataLog.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LogFilePage.h"
#include "ManualClock.h"
#include "MemoryBus.h"
#include "RecordCommandLine.h"
#include "RecordSession.h"
#include "SamplePrinter.h"
#include "ScriptedPrompts.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The recorder without a window against the window's data log: the same sample stream gives
// the same files byte for byte, after every tick, through flushes and roll-overs. Then what
// happens to lines the log file refuses, and the --print formats.
class tst_recordsession : public QObject
{
    Q_OBJECT

private:
    // One device state and one clock, read by both recorders.
    struct Twins
    {
        explicit Twins(const QString &windowInterval, const QString &recorderInterval)
        {
            combo.setEditable(true);
            combo.addItems(IntervalTable::texts());
            combo.setCurrentText(windowInterval);
            page.setLogFileBase(windowBase());
            clock.now = 9 * 3600 + 5 * 60 + 7;
            settings.fileBase = dir.filePath(QStringLiteral("recorder"));
            settings.interval = &IntervalTable::rows().at(
                RecordCommandLine::intervalNames().indexOf(recorderInterval));
        }

        QString windowBase() const { return dir.filePath(QStringLiteral("window")); }
        // The registers move at every tick, so each line differs from the last.
        void moveRegisters(int step)
        {
            bus.setWord(DeviceMap::VoltageAddress, static_cast<std::uint8_t>(step % 7),
                        static_cast<std::uint8_t>(step * 32));
            bus.setWord(DeviceMap::CurrentAddress, static_cast<std::uint8_t>(0x80 + step % 5),
                        static_cast<std::uint8_t>(step * 8));
            bus.setWord(DeviceMap::TemperatureAddress, 0x17, static_cast<std::uint8_t>(step * 32));
            bus.setWord(DeviceMap::AccumulatedAddress, 0, static_cast<std::uint8_t>(step));
        }

        QTemporaryDir dir;
        DeviceState state;
        ManualClock clock;
        ScriptedPrompts prompts;
        LogFilePage page;
        QComboBox combo;
        MemoryBus bus;
        int logInterval = 1000;
        int readInterval = 1000;
        DataLog log{state, clock, prompts, page,
                    DataLog::Links{timer(logInterval), timer(readInterval), combo, {}}};
        RecordSession::Settings settings;

        static DataLog::TimerLink timer(int &interval)
        {
            return {[&interval] { return interval; }, [&interval](int ms) { interval = ms; }};
        }
    };

    static QByteArray contents(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

private slots:
    void sameStreamSameFiles_data()
    {
        QTest::addColumn<QString>("windowInterval");
        QTest::addColumn<QString>("recorderInterval");
        QTest::addColumn<double>("secondsPerTick");
        QTest::addColumn<int>("ticks");
        QTest::newRow("1 s") << "1 秒"
                             << "1s" << 1.0 << 130;
        QTest::newRow("5 min") << "5 分"
                               << "5m" << 60.0 << 400;
        QTest::newRow("fastest") << "最高速"
                                 << "fastest" << 0.001 << 400;
    }
    void sameStreamSameFiles()
    {
        QFETCH(QString, windowInterval);
        QFETCH(QString, recorderInterval);
        QFETCH(double, secondsPerTick);
        QFETCH(int, ticks);
        Twins t(windowInterval, recorderInterval);
        RecordSession session(t.state, t.bus, t.clock, t.settings);
        // Small files, so both roll over several times.
        t.log.setRollOverLimit(2000);
        session.recorder().setRollOverLimit(2000);
        QSignalSpy finished(&session, &RecordSession::finished);

        t.moveRegisters(0);
        session.start();
        t.log.cmdStartLogging_Click();
        for (int step = 1; step <= ticks; ++step) {
            t.clock.advance(secondsPerTick);
            t.moveRegisters(step);
            // The recorder reads the device, then both take a sample of what it read.
            session.refreshTick();
            session.samplingTick();
            t.log.LogTimer_Timer();
            QCOMPARE(contents(session.recorder().LogFileName()), contents(t.log.LogFileName()));
        }
        t.log.cmdStartLogging_Click();
        session.stop();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QVERIFY(session.recorder().LogFileCounter() == 0);

        QStringList windowFiles = QDir(t.dir.path()).entryList({QStringLiteral("window*.txt")});
        QVERIFY2(windowFiles.size() > 1, "no roll-over happened");
        for (const QString &name : windowFiles) {
            const QString twin =
                QString(name).replace(QStringLiteral("window"), QStringLiteral("recorder"));
            QCOMPARE(contents(t.dir.filePath(twin)), contents(t.dir.filePath(name)));
        }
        QCOMPARE(QDir(t.dir.path()).entryList({QStringLiteral("recorder*.txt")}).size(),
                 windowFiles.size());
    }

    void stopConditionEndsTheRunWithTheFileComplete()
    {
        Twins t(QStringLiteral("1 秒"), QStringLiteral("1s"));
        t.settings.stopWhen = {*AlarmCondition::parse(QStringLiteral("voltage<1.0"))};
        RecordSession session(t.state, t.bus, t.clock, t.settings);
        QSignalSpy finished(&session, &RecordSession::finished);
        t.bus.setWord(DeviceMap::VoltageAddress, 0x3F, 0xE0); // 2.49 V
        session.start();
        int step = 0;
        // Above the threshold: nothing happens, however long.
        for (; step < 20; ++step) {
            t.clock.advance(1.0);
            session.refreshTick();
            session.samplingTick();
        }
        QVERIFY(finished.isEmpty());
        // Below it: the run ends once it has stayed there for the hold time.
        t.bus.setWord(DeviceMap::VoltageAddress, 0x0F, 0xE0); // 0.62 V
        for (; finished.isEmpty() && step < 40; ++step) {
            t.clock.advance(1.0);
            session.refreshTick();
            session.samplingTick();
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(step, 20 + 6); // the first low sample, then five seconds of them
        const QByteArray file = contents(session.recorder().LogFileName());
        QVERIFY(file.endsWith("\"\r\n"));
        QCOMPARE(file.count("\r\n"), 1 + 1 + 26 + 1); // header, first line, samples, end
        QVERIFY(!session.recorder().recording());
    }

    void refusedLinesAreRescuedAndTheRunFails()
    {
        Twins t(QStringLiteral("1 秒"), QStringLiteral("1s"));
        t.settings.fileBase = QStringLiteral("/proc/pelgrin-no-such-folder/cell");
        t.settings.rescueFolder = t.dir.filePath(QStringLiteral("rescued"));
        RecordSession session(t.state, t.bus, t.clock, t.settings);
        QSignalSpy finished(&session, &RecordSession::finished);
        QSignalSpy said(&session, &RecordSession::said);
        session.start();
        for (int step = 1; step <= 60; ++step) {
            t.clock.advance(1.0);
            t.moveRegisters(step);
            session.refreshTick();
            session.samplingTick();
        }
        // The 51st line's write failed; the stop follows from the event loop.
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(RecordSession::RecordingFailed));
        const QStringList rescued = QDir(t.settings.rescueFolder).entryList(QDir::Files);
        QCOMPARE(rescued.size(), 1);
        const QByteArray saved =
            contents(t.settings.rescueFolder + QLatin1Char('/') + rescued.first());
        // Header, every line up to the failure and the closing quote: nothing recorded is lost.
        QCOMPARE(saved.count("\r\n"), 1 + 52 + 1);
        QVERIFY(saved.startsWith("\"\r\n"));
        QVERIFY(saved.endsWith("\"\r\n"));
        QStringList texts;
        for (const QList<QVariant> &arguments : said)
            texts << arguments.first().toString();
        QVERIFY2(texts.join(QLatin1Char('\n')).contains(rescued.first()),
                 qPrintable(texts.join(QLatin1Char('\n'))));
        // The file that refused the lines is named once, not again when they are saved.
        QCOMPARE(texts.filter(QStringLiteral("/proc/pelgrin-no-such-folder/cell.txt")).size(), 1);
        // None of the lines is in the log file; all are in the rescue file.
        QCOMPARE(session.linesRecorded(), 52);
        QCOMPARE(session.linesUnwritten(), 52);
        QCOMPARE(QFileInfo(session.rescueFile()).fileName(), rescued.first());
    }

    // In the fastest mode a timer is often late by tens of milliseconds: that is no gap, so
    // the charge goes on, no phase ends and a phase-ended condition does not stop the run.
    void aLateTimerEndsNoPhase()
    {
        Twins t(QStringLiteral("最高速"), QStringLiteral("fastest"));
        t.settings.stopWhen = {*AlarmCondition::parse(QStringLiteral("phase-ended"))};
        RecordSession session(t.state, t.bus, t.clock, t.settings);
        QSignalSpy finished(&session, &RecordSession::finished);
        QSignalSpy happened(&session, &RecordSession::happened);
        t.bus.setWord(DeviceMap::CurrentAddress, 0x0A, 0x00); // 200 mA: charging
        session.start();
        for (int step = 0; step < 60000; ++step) {
            // Now and then a late tick, as a busy machine gives.
            t.clock.advance(step % 5000 == 4999 ? 0.25 : 0.001);
            session.samplingTick();
        }
        QVERIFY(finished.isEmpty());
        for (const QList<QVariant> &args : happened)
            QVERIFY2(args.at(0).toString() != QStringLiteral("phase-ended"),
                     qPrintable(args.at(2).toString()));
        QVERIFY2(session.statusText().contains(QStringLiteral("充電 0:01:")),
                 qPrintable(session.statusText()));
        session.stop();
    }

    void printedLines_data()
    {
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("csv");
        QTest::newRow("time of day") << "\r\n9:05:07\t1.235\t-12.346\t25.000\t5.50"
                                     << "9:05:07,1.235,-12.346,25.000,5.50";
        QTest::newRow("fastest") << "\r\n52345.67\t0.000\t-0.000\t-55.000\t0.00"
                                 << "52345.67,0.000,-0.000,-55.000,0.00";
    }
    void printedLines()
    {
        QFETCH(QString, logLine);
        QFETCH(QString, csv);
        QCOMPARE(SamplePrinter::formatted(RecordOptions::Print::Csv, logLine), csv);
        const QString json = SamplePrinter::formatted(RecordOptions::Print::Jsonl, logLine);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(json));
        const QJsonObject object = document.object();
        const QStringList fields = csv.split(QLatin1Char(','));
        QCOMPARE(object.value(QStringLiteral("time")).toString(), fields.at(0));
        QCOMPARE(object.size(), 5);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(object.value(SamplePrinter::columnNames().at(i)).toDouble(),
                     fields.at(i).toDouble());
    }
};

QTEST_MAIN(tst_recordsession)
#include "tst_recordsession.moc"
