#include "DataLog.h"
#include "DeviceState.h"
#include "DiskLogFileAccess.h"
#include "IntervalTable.h"
#include "LogFilePage.h"
#include "LogFormat.h"
#include "ManualClock.h"
#include "PeriodicTimer.h"
#include "ScriptedPrompts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

// Sampling and the log file: the interval table, the fastest mode, the exact file bytes,
// the flush every 51 lines, the roll-over, files that cannot be written, and closing while
// recording.
class tst_datalog : public QObject
{
    Q_OBJECT

private:
    struct World
    {
        World()
        {
            combo.setEditable(true);
            combo.addItems(IntervalTable::texts());
            combo.setCurrentText(QStringLiteral("1 秒"));
            state.SelectedDevice = 3;
            state.MeasuredVoltage = 1.2345;
            state.MeasuredCurrent = 0.0123456;
            state.MeasuredTemperature = 25.0;
            state.AccumulatedCharge = 5.5f;
            clock.now = 9 * 3600 + 5 * 60 + 7; // 9:05:07
            page.setLogFileBase(base());
        }

        QString base() const { return dir.path() + QStringLiteral("/battery data"); }
        QByteArray file(const QString &name) const
        {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        QString fileText(const QString &name) const
        {
            return QStringDecoder("Shift_JIS").decode(file(name));
        }
        void ticks(int count, double secondsEach = 1.0)
        {
            for (int i = 0; i < count; ++i) {
                clock.advance(secondsEach);
                log.LogTimer_Timer();
            }
        }
        void selectInterval(const QString &text) { combo.setCurrentText(text); }

        QTemporaryDir dir;
        DeviceState state;
        ManualClock clock;
        ScriptedPrompts prompts;
        LogFilePage page;
        QComboBox combo;
        // The two main-window timers: interval and how often it was set.
        int logInterval = 1000;
        int readInterval = 1000;
        int logSets = 0;
        int readSets = 0;
        int chartUpdates = 0;
        DataLog log{state, clock, prompts, page,
                    DataLog::Links{timer(logInterval, logSets), timer(readInterval, readSets),
                                   combo, [this] { ++chartUpdates; }}};

        static DataLog::TimerLink timer(int &interval, int &sets)
        {
            return {[&interval] { return interval; },
                    [&interval, &sets](int ms) {
                        interval = ms;
                        ++sets;
                    }};
        }
    };

    static QByteArray shiftJis(const QString &text) { return QStringEncoder("Shift_JIS")(text); }

    static const QString &header()
    {
        static const QString text = QStringLiteral("\r\n時間            \t電圧\t電流\t温度\t積算");
        return text;
    }

private slots:
    void intervalTextSetsTheTimers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("logInterval");
        QTest::addColumn<int>("ticksNeeded");
        QTest::addColumn<QString>("shown");

        const QList<int> needed = {0, 0, 0, 0, 0, 0, 4, 9, 14, 29, 59, 119, 0};
        const QList<int> intervals = {1000,  5000,  10000, 15000, 30000, 60000, 60000,
                                      60000, 60000, 60000, 60000, 60000, 1};
        const QStringList texts = IntervalTable::texts();
        QCOMPARE(texts.size(), 13);
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s", qPrintable(texts.at(i)))
                << texts.at(i) << intervals.at(i) << needed.at(i) << texts.at(i);
        QTest::newRow("unlisted") << "7 秒" << 15000 << 0 << "15 秒";
        QTest::newRow("empty") << "" << 15000 << 0 << "15 秒";
    }

    void intervalTextSetsTheTimers()
    {
        QFETCH(QString, text);
        QFETCH(int, logInterval);
        QFETCH(int, ticksNeeded);
        QFETCH(QString, shown);

        World w;
        w.selectInterval(text);
        w.log.LogTimer_Timer();
        QCOMPARE(w.logInterval, logInterval);
        QCOMPARE(w.log.IntervalTicksNeeded(), ticksNeeded);
        QCOMPARE(w.combo.currentText(), shown);
        const bool fastest = text == QStringLiteral("最高速");
        QCOMPARE(w.readInterval, fastest ? 1 : 1000);
        // The selection stays: how the fastest mode addresses the device is the refresh's
        // choice (FastestAddressing), made at each read.
        QCOMPARE(w.state.SelectedDevice, qint16(3));
    }

    void minuteIntervalsCountTicks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("samples");

        QTest::newRow("1 秒") << "1 秒" << 7 << 7;
        QTest::newRow("5 分") << "5 分" << 14 << 2;
        QTest::newRow("2 時間") << "2 時間" << 241 << 2;
    }

    void minuteIntervalsCountTicks()
    {
        QFETCH(QString, text);
        QFETCH(int, ticks);
        QFETCH(int, samples);

        World w;
        w.selectInterval(text);
        w.log.cmdStartLogging_Click();
        w.chartUpdates = 0;
        w.ticks(ticks);
        QCOMPARE(w.chartUpdates, samples);
        // The start line plus one line per sample.
        QCOMPARE(w.log.LogData().count(QStringLiteral("\r\n")), 2 + samples);
    }

    void tickCountSurvivesAChangeOfInterval()
    {
        World w;
        w.selectInterval(QStringLiteral("5 分"));
        w.ticks(3);
        QCOMPARE(w.chartUpdates, 0);
        w.selectInterval(QStringLiteral("1 秒"));
        w.ticks(1);
        QCOMPARE(w.chartUpdates, 1);
        QCOMPARE(w.log.IntervalTicks(), 0);
    }

    void fastestModeStampsSecondsAndHoldsTheCharts()
    {
        World w;
        w.clock.now = 52345.67;
        w.selectInterval(QStringLiteral("最高速"));
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.chartUpdates, 1);
        // The start line carries the time of day even now.
        QVERIFY(
            w.log.LogData().endsWith(QStringLiteral("\r\n14:32:25\t1.235\t12.346\t25.000\t5.50")));

        w.log.LogTimer_Timer();
        QVERIFY(
            w.log.LogData().endsWith(QStringLiteral("\r\n52345.67\t1.235\t12.346\t25.000\t5.50")));
        QCOMPARE(w.chartUpdates, 1);
        QCOMPARE(w.readInterval, 1);
        QCOMPARE(w.logInterval, 1);
        QCOMPARE(w.state.SelectedDevice, qint16(3));

        w.selectInterval(QStringLiteral("1 秒"));
        w.log.LogTimer_Timer();
        QCOMPARE(w.readInterval, 1000);
        QCOMPARE(w.chartUpdates, 2);
        QVERIFY(
            w.log.LogData().endsWith(QStringLiteral("\r\n14:32:25\t1.235\t12.346\t25.000\t5.50")));
        // Leaving the fastest mode finds the selection as it was.
        QCOMPARE(w.state.SelectedDevice, qint16(3));
    }

    // A thousand lines a second cannot be read one by one: the box is redrawn ten times a
    // second, and always when recording stops.
    void fastestModeRedrawsTheBoxTenTimesASecond()
    {
        World w;
        w.selectInterval(QStringLiteral("最高速"));
        w.log.cmdStartLogging_Click();
        const auto shownLines = [&w] {
            return int(w.page.shownLogData().count(QLatin1Char('\n')));
        };
        const auto showsAllUnwritten = [&w] {
            return w.page.shownLogData() ==
                   QString(w.log.LogData()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        };
        QCOMPARE(shownLines(), 2); // header and the line of the start
        w.ticks(1, 0.001);
        QCOMPARE(shownLines(), 3);
        // 0.099 s later the box still shows that line, though 51 lines went to the file.
        w.ticks(99, 0.001);
        QCOMPARE(shownLines(), 3);
        QCOMPARE(w.log.LogFlushCount(), 49);
        w.ticks(1, 0.002);
        QVERIFY(showsAllUnwritten());
        QCOMPARE(shownLines(), 50);
        // A slow bus gives fewer lines a second; each redraw still waits its tenth of a second.
        w.ticks(1, 0.06);
        QCOMPARE(shownLines(), 50);
        QCOMPARE(w.log.LogFlushCount(), 0); // the 102nd line was written with the 51 before it
        w.ticks(1, 0.06);
        QVERIFY(showsAllUnwritten());
        QCOMPARE(shownLines(), 1);
        w.ticks(7, 0.001);
        // Stopping shows every line recorded since the last write.
        w.log.cmdStartLogging_Click();
        QVERIFY(showsAllUnwritten());
        QCOMPARE(shownLines(), 8);
    }

    // At midnight the time of day starts again from 0; the box must not stand still for a day.
    void fastestModeRedrawsAcrossMidnight()
    {
        World w;
        w.selectInterval(QStringLiteral("最高速"));
        w.clock.now = 86399.95;
        w.log.cmdStartLogging_Click();
        w.ticks(1, 0.001);
        const QString before = w.page.shownLogData();
        w.clock.now = 0.0;
        w.ticks(1, 0.001);
        QVERIFY(w.page.shownLogData() != before);
        QVERIFY(
            w.page.shownLogData().endsWith(QStringLiteral("\n0.001\t1.235\t12.346\t25.000\t5.50")));
    }

    void fastestStampKeepsSevenDigits_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("stamp");

        QTest::newRow("afternoon") << 52345.67 << "52345.67";
        QTest::newRow("last second") << 86399.999 << "86400";
        QTest::newRow("whole") << 3600.0 << "3600";
        QTest::newRow("just after midnight") << 0.25 << "0.25";
    }

    void fastestStampKeepsSevenDigits()
    {
        QFETCH(double, seconds);
        QFETCH(QString, stamp);
        QCOMPARE(LogFormat::FastestStamp(seconds), stamp);
    }

    void timersAreSetOnlyWhenTheirIntervalChanges()
    {
        // Setting a running timer restarts it: done at every tick, the refresh would never
        // come round.
        World w;
        w.ticks(3);
        QCOMPARE(w.logSets, 0);
        QCOMPARE(w.readSets, 0);
        w.selectInterval(QStringLiteral("最高速"));
        w.ticks(3);
        w.selectInterval(QStringLiteral("1 秒"));
        w.ticks(3);
        QCOMPARE(w.logSets, 2);
        QCOMPARE(w.readSets, 2);

        PeriodicTimer timer;
        timer.setInterval(1000);
        const DataLog::TimerLink link = DataLog::TimerLink::to(timer);
        link.setInterval(60000);
        QCOMPARE(timer.interval(), 60000);
        QCOMPARE(link.interval(), 60000);
    }

    void startThenStopWritesTheExactFile()
    {
        World w;
        w.log.cmdStartLogging_Click();
        QVERIFY(w.log.recording());
        QCOMPARE(w.page.startLoggingCaption(), QStringLiteral("記録停止"));
        QCOMPARE(w.chartUpdates, 1);
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.page.startLoggingCaption(), QStringLiteral("記録の開始"));

        const QByteArray bytes = w.file(w.base() + QStringLiteral(".txt"));
        const QString expected = QStringLiteral("\"") + header() +
                                 QStringLiteral("\r\n9:05:07\t1.235\t12.346\t25.000\t5.50\"\r\n");
        QCOMPARE(bytes, shiftJis(expected));
        // 時間 in Shift_JIS, then twelve blanks.
        QVERIFY(
            bytes.startsWith(QByteArray("\"\r\n\x8e\x9e\x8a\xd4") + QByteArray(12, ' ') + "\t"));
        // The box keeps what was recorded after a stop.
        QCOMPARE(w.page.shownLogData(),
                 QString(header() + QStringLiteral("\r\n9:05:07\t1.235\t12.346\t25."
                                                   "000\t5.50"))
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(w.prompts.messages.isEmpty());

        // A second recording replaces the file with its own lines only.
        w.clock.now = 10 * 3600;
        w.log.cmdStartLogging_Click();
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.file(w.base() + QStringLiteral(".txt")),
                 shiftJis(QStringLiteral("\"") + header() +
                          QStringLiteral("\r\n10:00:00\t1.235\t12.346\t25.000\t5.50\"\r\n")));
    }

    void sampleValuesUseTheLogPatterns_data()
    {
        QTest::addColumn<double>("amps");
        QTest::addColumn<float>("charge");
        QTest::addColumn<QString>("line");

        QTest::newRow("small current") << 0.0123456 << 5.5f << "12.346\t25.000\t5.50";
        QTest::newRow("discharging") << -0.125 << -3.125f << "-125.000\t25.000\t-3.13";
        QTest::newRow("nothing") << 0.0 << 0.0f << "0.000\t25.000\t0.00";
    }

    void sampleValuesUseTheLogPatterns()
    {
        QFETCH(double, amps);
        QFETCH(float, charge);
        QFETCH(QString, line);

        World w;
        w.state.MeasuredCurrent = amps;
        w.state.AccumulatedCharge = charge;
        w.log.AppendSampleLine(QStringLiteral("10:00:00"));
        QCOMPARE(w.log.LogData(), QStringLiteral("\r\n10:00:00\t1.235\t") + line);
    }

    void fileIsWrittenEvery51Lines()
    {
        World w;
        const QString name = w.base() + QStringLiteral(".txt");
        w.log.cmdStartLogging_Click();
        w.ticks(50);
        QVERIFY(!QFile::exists(name));
        QCOMPARE(w.log.LogFlushCount(), 50);

        w.ticks(1);
        const QString text = w.fileText(name);
        QVERIFY(text.startsWith(QStringLiteral("\"") + header() + QStringLiteral("\r\n9:05:07\t")));
        QVERIFY(text.endsWith(QStringLiteral("\t5.50\"\r\n")));
        // The opening quote's line, the header, the start line and 51 timer lines.
        QCOMPARE(text.count(QStringLiteral("\r\n")), 1 + 1 + 52);
        QVERIFY(w.log.LogData().isEmpty());
        QVERIFY(w.page.shownLogData().isEmpty());
        QCOMPARE(w.log.LogFlushCount(), 0);

        w.ticks(1);
        QVERIFY(w.log.LogData().startsWith(QStringLiteral("\r\n9:05:59\t")));
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.fileText(name).count(QStringLiteral("\r\n")), 1 + 1 + 53);
        QCOMPARE(w.fileText(name),
                 QStringLiteral("\"") + w.log.LogBuffer() + QStringLiteral("\"\r\n"));
    }

    void everyFlushLeavesTheBytesOfAWholeRewrite()
    {
        World w;
        w.log.setRollOverLimit(8000);
        w.selectInterval(QStringLiteral("最高速"));
        w.log.cmdStartLogging_Click();
        QString expectedFirst;
        for (int flush = 0; flush < 8; ++flush) {
            const QString name = w.log.LogFileName();
            const int counter = w.log.LogFileCounter();
            w.ticks(51);
            // After a roll-over the finished file holds the buffer the roll-over emptied.
            if (w.log.LogFileCounter() == counter)
                QCOMPARE(w.fileText(name),
                         QStringLiteral("\"") + w.log.LogBuffer() + QStringLiteral("\"\r\n"));
            else
                expectedFirst = w.fileText(name);
        }
        QCOMPARE(w.log.LogFileCounter(), 1);
        QVERIFY(expectedFirst.startsWith(QStringLiteral("\"") + header()));
        QVERIFY(expectedFirst.endsWith(QStringLiteral("\"\r\n")));
        QCOMPARE(expectedFirst.count(QLatin1Char('"')), 2);
        // The opening quote's line, the header, the start line and whole flushes.
        QCOMPARE((expectedFirst.count(QStringLiteral("\r\n")) - 3) % 51, 0);
        QVERIFY(w.log.LogBuffer().size() > 51 * 20);
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.fileText(w.log.LogFileName()),
                 QStringLiteral("\"") + w.log.LogBuffer() + QStringLiteral("\"\r\n"));
    }

    void finishedFileIsSyncedWhole()
    {
        // The disk, counting how the writes reach it.
        struct CountingAccess : DiskLogFileAccess
        {
            int replaces = 0;
            int syncs = 0;
            bool replace(const QString &path, const QByteArray &bytes, QString *reason) override
            {
                ++replaces;
                return DiskLogFileAccess::replace(path, bytes, reason);
            }
            bool sync(QString *reason) override
            {
                ++syncs;
                return DiskLogFileAccess::sync(reason);
            }
        };

        World w;
        CountingAccess disk;
        w.log.setFileAccess(disk);
        w.log.cmdStartLogging_Click();
        w.ticks(51);
        QCOMPARE(disk.replaces, 1);
        w.ticks(51 * 3);
        // Grown in place, two syncs each: the closing byte is on the disk before the write
        // returns, so a power cut loses no line of a completed write.
        QCOMPARE(disk.replaces, 1);
        QCOMPARE(disk.syncs, 6);
        w.ticks(7);
        w.log.cmdStartLogging_Click();
        QCOMPARE(disk.syncs, 8);
        QCOMPARE(w.fileText(w.base() + QStringLiteral(".txt")),
                 QStringLiteral("\"") + w.log.LogBuffer() + QStringLiteral("\"\r\n"));
    }

    void rollOverGoesToANumberedFileOfTheCurrentBase()
    {
        World w;
        w.log.setRollOverLimit(1000);
        const QString first = w.base() + QStringLiteral(".txt");
        const QString renamed = w.dir.path() + QStringLiteral("/renamed");
        w.log.cmdStartLogging_Click();
        w.ticks(10);
        // Only the next roll-over file takes a name typed while recording.
        w.page.setLogFileBase(renamed);
        w.ticks(41);
        QCOMPARE(w.log.LogFileCounter(), 1);
        QCOMPARE(w.log.LogFileName(), renamed + QStringLiteral("1.txt"));
        QVERIFY(w.log.LogBuffer().isEmpty());
        const QByteArray firstFile = w.file(first);
        QVERIFY(firstFile.size() > 1000);
        QVERIFY(!QFile::exists(renamed + QStringLiteral(".txt")));

        w.ticks(51);
        const QString second = w.fileText(renamed + QStringLiteral("1.txt"));
        QVERIFY2(second.startsWith(QStringLiteral("\"\r\n9:05:59\t1.235")),
                 qPrintable(second.left(40)));
        QVERIFY(!second.contains(QStringLiteral("時間")));
        QCOMPARE(second.count(QStringLiteral("\r\n")), 1 + 51);
        QCOMPARE(w.file(first), firstFile);
        QCOMPARE(w.log.LogFileName(), renamed + QStringLiteral("2.txt"));

        // A new recording starts again at the unnumbered name.
        w.log.cmdStartLogging_Click();
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.log.LogFileCounter(), 0);
        QCOMPARE(w.log.LogFileName(), renamed + QStringLiteral(".txt"));
    }

    void stopRightAfterARollOverWritesNoEmptyFile_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("記録停止") << false;
        QTest::newRow("closing the program") << true;
    }

    // The roll-over write has just emptied the buffer: the numbered file would hold nothing
    // but its quotes, so it is not made.
    void stopRightAfterARollOverWritesNoEmptyFile()
    {
        QFETCH(bool, byClosing);
        World w;
        w.log.setRollOverLimit(1000);
        w.log.cmdStartLogging_Click();
        w.ticks(51);
        QCOMPARE(w.log.LogFileCounter(), 1);
        QVERIFY(w.log.LogData().isEmpty());
        if (byClosing)
            w.log.FinishOnClose();
        else
            w.log.cmdStartLogging_Click();
        QVERIFY(!w.log.recording());
        QVERIFY(!QFile::exists(w.base() + QStringLiteral("1.txt")));
        QVERIFY(w.fileText(w.base() + QStringLiteral(".txt")).endsWith(QStringLiteral("\"\r\n")));
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void missingFolderIsCreated()
    {
        World w;
        const QString base = w.dir.path() + QStringLiteral("/Pelgrin/logs/battery data");
        w.page.setLogFileBase(base);
        w.log.cmdStartLogging_Click();
        w.log.cmdStartLogging_Click();
        QVERIFY(w.fileText(base + QStringLiteral(".txt")).contains(QStringLiteral("9:05:07")));
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void unwritableFileStopsRecordingAndKeepsTheLines()
    {
        World w;
        // A folder where the file should be: no file can be written there.
        const QString blocked = w.base() + QStringLiteral(".txt");
        QVERIFY(QDir().mkpath(blocked));
        w.log.cmdStartLogging_Click();
        w.ticks(51);

        QCOMPARE(w.prompts.messages.size(), 1);
        const QString message = w.prompts.messages.first().text;
        QVERIFY(message.contains(QDir::toNativeSeparators(blocked)));
        QVERIFY(message.contains(QStringLiteral("書き込めませんでした")));
        QVERIFY(message.contains(QStringLiteral("理由: ")));
        QVERIFY(message.contains(QStringLiteral("記録を停止しました")));
        QVERIFY(!w.log.recording());
        QCOMPARE(w.page.startLoggingCaption(), QStringLiteral("記録の開始"));
        // Header, start line and 51 lines are still there, in memory and on screen.
        QVERIFY(w.log.LogData().startsWith(header()));
        QCOMPARE(w.log.LogData().count(QStringLiteral("\r\n")), 1 + 52);
        QCOMPARE(w.page.shownLogData().count(QLatin1Char('\n')), 1 + 52);
        QVERIFY(w.log.LogBuffer().isEmpty());

        // No more lines and no more messages while stopped.
        w.ticks(60);
        QCOMPARE(w.log.LogData().count(QStringLiteral("\r\n")), 1 + 52);
        QCOMPARE(w.prompts.messages.size(), 1);
    }

    void closingWhileRecordingWritesTheLastLines()
    {
        World w;
        const QString name = w.base() + QStringLiteral(".txt");
        w.log.FinishOnClose();
        QVERIFY(!QFile::exists(name));

        w.log.cmdStartLogging_Click();
        w.ticks(60);
        w.log.FinishOnClose();
        QVERIFY(!w.log.recording());
        QCOMPARE(w.fileText(name).count(QStringLiteral("\r\n")), 1 + 1 + 61);
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void closingWithAnUnwritableFileAsksForAnotherPlace()
    {
        World w;
        const QString blocked = w.base() + QStringLiteral(".txt");
        QVERIFY(QDir().mkpath(blocked));
        const QString elsewhere = w.dir.path() + QStringLiteral("/rescued.txt");
        w.prompts.fileAnswers = {blocked, elsewhere};
        w.log.cmdStartLogging_Click();
        w.ticks(5);
        w.log.FinishOnClose();
        // The first place chosen is the same blocked one; the second takes the lines.
        QCOMPARE(w.prompts.messages.size(), 2);
        QVERIFY(w.prompts.messages.first().text.contains(QStringLiteral("別の場所")));
        const QString text = w.fileText(elsewhere);
        QVERIFY(text.startsWith(QStringLiteral("\"") + header()));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 1 + 1 + 6);
    }

    void linesOfAFailedWriteAreSavedLater_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<double>("secondsPerTick");
        QTest::newRow("closing the program") << true << QStringLiteral("1 秒") << 1.0;
        QTest::newRow("starting a new recording") << false << QStringLiteral("1 秒") << 1.0;
        // The fastest mode redraws the box only now and then; the failure must show it all.
        QTest::newRow("closing, fastest mode") << true << QStringLiteral("最高速") << 0.001;
    }

    // A failed write stops the recording with its lines only in the box; neither closing
    // nor the next recording may drop them without asking for another place.
    void linesOfAFailedWriteAreSavedLater()
    {
        QFETCH(bool, byClosing);
        QFETCH(QString, interval);
        QFETCH(double, secondsPerTick);
        World w;
        w.selectInterval(interval);
        const QString blocked = w.base() + QStringLiteral(".txt");
        QVERIFY(QDir().mkpath(blocked));
        w.log.cmdStartLogging_Click();
        w.ticks(60, secondsPerTick);
        QVERIFY(!w.log.recording());
        QCOMPARE(w.prompts.messages.size(), 1);
        const qsizetype unwritten = w.page.shownLogData().count(QLatin1Char('\n'));
        QVERIFY(unwritten >= 51);

        const QString elsewhere = w.dir.path() + QStringLiteral("/rescued.txt");
        w.prompts.fileAnswers = {elsewhere};
        if (byClosing)
            w.log.FinishOnClose();
        else
            w.log.cmdStartLogging_Click();
        QCOMPARE(w.prompts.messages.size(), 2);
        QVERIFY(w.prompts.messages.last().text.contains(QStringLiteral("別の場所")));
        const QString text = w.fileText(elsewhere);
        QVERIFY(text.startsWith(QStringLiteral("\"") + header()));
        QVERIFY(text.endsWith(QStringLiteral("\"\r\n")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), unwritten + 1);
    }

    // After a failed write the next start saves the kept lines into the old file; a new
    // recording under the same name would replace it, so it asks first, and asks again at
    // every start until the user lets it or records under another name.
    void linesSavedAtTheStartAreNotReplacedUnasked()
    {
        World w;
        const QString name = w.base() + QStringLiteral(".txt");
        QVERIFY(QDir().mkpath(name)); // a folder in the way: the write fails
        w.log.cmdStartLogging_Click();
        w.ticks(51);
        QVERIFY(!w.log.recording());
        QVERIFY(QDir(name).removeRecursively());

        w.log.cmdStartLogging_Click(); // the lines go into the old file; the user cancels
        QVERIFY(!w.log.recording());
        QCOMPARE(w.prompts.messages.size(), 2);
        QVERIFY(w.prompts.messages.last().text.contains(QDir::toNativeSeparators(name)));
        QVERIFY(w.prompts.messages.last().text.contains(QStringLiteral("置き換え")));
        const QByteArray saved = w.file(name);
        QCOMPARE(w.fileText(name).count(QStringLiteral("\r\n")), 1 + 1 + 52);
        w.log.cmdStartLogging_Click(); // asked again
        QVERIFY(!w.log.recording());
        QCOMPARE(w.prompts.messages.size(), 3);
        QCOMPARE(w.file(name), saved);

        // Under another name nothing is asked and the saved lines stay.
        const QString other = w.dir.path() + QStringLiteral("/second run");
        w.page.setLogFileBase(other);
        w.log.cmdStartLogging_Click();
        QVERIFY(w.log.recording());
        w.ticks(60);
        w.log.cmdStartLogging_Click();
        QCOMPARE(w.prompts.messages.size(), 3);
        QCOMPARE(w.file(name), saved);

        // Back under the old name, the user lets the new recording replace the file.
        w.page.setLogFileBase(w.base());
        w.prompts.confirmAnswers.push_back(true);
        w.log.cmdStartLogging_Click();
        QVERIFY(w.log.recording());
        QCOMPARE(w.prompts.messages.size(), 4);
        w.ticks(51);
        QVERIFY(w.file(name) != saved);
        // Asked once: the next recording under that name goes as usual.
        w.log.cmdStartLogging_Click();
        w.log.cmdStartLogging_Click();
        QVERIFY(w.log.recording());
        QCOMPARE(w.prompts.messages.size(), 4);
    }

    void browseButtonPicksTheBase()
    {
        World w;
        const QString before = w.page.logFileBase();
        w.prompts.fileAnswers = {QString(), w.dir.path() + QStringLiteral("/picked.TXT")};
        auto *browse = w.page.findChild<QToolButton *>(QStringLiteral("cmdBrowseLogFile"));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(w.page.logFileBase(), before);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(w.page.logFileBase(),
                 QDir::toNativeSeparators(w.dir.path() + QStringLiteral("/picked")));
    }

    static bool newestLineInView(const QPlainTextEdit *box)
    {
        QTextCursor newest(box->document()->lastBlock());
        const QRect first = box->cursorRect(newest);
        newest.movePosition(QTextCursor::EndOfBlock);
        const QRect last = box->cursorRect(newest);
        const QRect view = box->viewport()->rect();
        return view.contains(first) && last.bottom() <= view.bottom();
    }

    void recordButtonAndTabStops()
    {
        World w;
        auto *start = w.page.findChild<QPushButton *>(QStringLiteral("cmdStartLogging"));
        auto *file = w.page.findChild<QLineEdit *>(QStringLiteral("txtLogFile"));
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(w.log.recording());

        // The newest line stays in view from its time stamp on. Judged by where the line is
        // drawn, not by scroll bar values, which depend on the installed fonts' metrics.
        w.page.resize(400, 200);
        w.page.show();
        w.ticks(40);
        auto *box = w.page.findChild<QPlainTextEdit *>(QStringLiteral("txtLogData"));
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        QVERIFY(newestLineInView(box));
        QCOMPARE(box->horizontalScrollBar()->value(), 0);

        for (int page = 0; page <= LogFilePage::PageIndex; ++page) {
            w.page.DataLogTab_Click(page);
            const bool stops = page == LogFilePage::PageIndex;
            QCOMPARE(bool(start->focusPolicy() & Qt::TabFocus), stops);
            QCOMPARE(bool(file->focusPolicy() & Qt::TabFocus), stops);
        }
        QWidget *next = start->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, file);
    }

    void defaultBaseLiesInTheHomeFolder()
    {
        LogFilePage page;
#ifdef Q_OS_WIN
        QCOMPARE(page.logFileBase(), QStringLiteral("c:\\Pelgrin\\battery data"));
#else
        QCOMPARE(page.logFileBase(), QDir::homePath() + QStringLiteral("/Pelgrin/battery data"));
#endif
        QCOMPARE(page.startLoggingCaption(), QStringLiteral("記録の開始"));
    }
};

QTEST_MAIN(tst_datalog)
#include "tst_datalog.moc"
