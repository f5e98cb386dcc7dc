#include "DataLog.h"
#include "DeviceState.h"
#include "IntervalTable.h"
#include "LogFilePage.h"
#include "LogFormat.h"
#include "ManualClock.h"
#include "ScriptedPrompts.h"

#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// What the program promises about recorded data: while recording, the files hold every line
// up to the last write and only the lines since then are at risk (at most 51: the first line
// and 50 more before the first write, 50 after it); a stop with the record button or closing
// the program leaves every line in the files, once, in order, each file one complete quoted
// item, across roll-overs too.
class tst_recordingpromise : public QObject
{
    Q_OBJECT

private:
    struct World
    {
        World()
        {
            combo.setEditable(true);
            combo.addItems(IntervalTable::texts());
            clock.now = 9 * 3600;
            page.setLogFileBase(base());
        }

        QString base() const { return dir.path() + QStringLiteral("/記録 1"); }
        void tick()
        {
            clock.advance(0.25);
            // Values that differ from line to line, so a lost or repeated line shows.
            state.MeasuredVoltage = 1.0 + 0.001 * ++ticks;
            state.AccumulatedCharge = static_cast<float>(ticks) / 4;
            log.LogTimer_Timer();
        }

        QTemporaryDir dir;
        DeviceState state;
        ManualClock clock;
        ScriptedPrompts prompts;
        LogFilePage page;
        QComboBox combo;
        int interval = 1000;
        int ticks = 0;
        DataLog log{state, clock, prompts, page,
                    DataLog::Links{{[this] { return interval; }, [this](int ms) { interval = ms; }},
                                   {[] { return 1000; }, [](int) {}},
                                   combo,
                                   {}}};
    };

    // The files base.txt, base1.txt, ... without their quotes, joined; a file that is not
    // one complete quoted item fails the test.
    static QByteArray filesOf(const QString &base, int *files)
    {
        QByteArray joined;
        *files = 0;
        for (int n = 0;; ++n) {
            QFile file(base + (n == 0 ? QString() : QString::number(n)) + QStringLiteral(".txt"));
            if (!file.open(QIODevice::ReadOnly))
                return joined;
            const QByteArray bytes = file.readAll();
            ++*files;
            if (!bytes.startsWith('"') || !bytes.endsWith("\"\r\n") || bytes.count('"') != 2) {
                QTest::qFail(
                    qPrintable(file.fileName() + QStringLiteral(" is not one quoted item")),
                    __FILE__, __LINE__);
                return {};
            }
            joined += bytes.mid(1, bytes.size() - 4);
        }
    }

    static QByteArray encoded(const QStringList &pieces)
    {
        bool ok = false;
        return LogFormat::Encode(pieces.join(QString()), &ok);
    }

private slots:
    void filesNeverLagMoreThanTheLinesSinceTheLastWrite_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("rollOver");
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("files");

        const QString second = QStringLiteral("1 秒");
        const QString fastest = QStringLiteral("最高速");
        QTest::newRow("start line only, stop") << second << 0 << 0 << false << 1;
        QTest::newRow("one short of a write, stop") << second << 49 << 0 << false << 1;
        QTest::newRow("exactly a write, close") << second << 50 << 0 << true << 1;
        QTest::newRow("one past a write, close") << second << 51 << 0 << true << 1;
        QTest::newRow("several writes, fastest, stop") << fastest << 160 << 0 << false << 1;
        QTest::newRow("roll-overs, stop") << second << 400 << 3000 << false << 4;
        QTest::newRow("roll-overs, fastest, close") << fastest << 400 << 3000 << true << 4;
    }

    void filesNeverLagMoreThanTheLinesSinceTheLastWrite()
    {
        QFETCH(QString, interval);
        QFETCH(int, ticks);
        QFETCH(int, rollOver);
        QFETCH(bool, close);
        QFETCH(int, files);

        World w;
        w.combo.setCurrentText(interval);
        if (rollOver > 0)
            w.log.setRollOverLimit(rollOver);
        QStringList recorded{LogFormat::Header()};
        connect(&w.log, &DataLog::lineRecorded, this,
                [&recorded](const QString &line) { recorded.append(line); });
        w.log.cmdStartLogging_Click();
        for (int i = 0; i < ticks; ++i) {
            w.tick();
            int count = 0;
            const QByteArray written = filesOf(w.base(), &count);
            const QByteArray all = encoded(recorded);
            QVERIFY2(all.startsWith(written), qPrintable(QStringLiteral("tick %1").arg(i)));
            // Sample lines only: before the first write the header is missing too.
            const qsizetype atRisk =
                all.sliced(written.size()).count("\r\n") - (written.isEmpty() ? 1 : 0);
            QVERIFY2(
                atRisk <= DataLog::FlushLines,
                qPrintable(QStringLiteral("%1 lines unwritten at tick %2").arg(atRisk).arg(i)));
        }
        if (close)
            w.log.FinishOnClose();
        else
            w.log.cmdStartLogging_Click();

        QVERIFY(!w.log.recording());
        // The header, the start line and one line per tick, each announced once.
        QCOMPARE(recorded.size(), 2 + ticks);
        int count = 0;
        QCOMPARE(filesOf(w.base(), &count), encoded(recorded));
        QCOMPARE(count, files);
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void closingAfterAStopWritesNothingTwice()
    {
        World w;
        QStringList recorded{LogFormat::Header()};
        connect(&w.log, &DataLog::lineRecorded, this,
                [&recorded](const QString &line) { recorded.append(line); });
        w.log.cmdStartLogging_Click();
        for (int i = 0; i < 60; ++i)
            w.tick();
        w.log.cmdStartLogging_Click();
        // Ticks while stopped record nothing; closing then changes nothing.
        for (int i = 0; i < 60; ++i)
            w.tick();
        w.log.FinishOnClose();
        int count = 0;
        QCOMPARE(filesOf(w.base(), &count), encoded(recorded));
        QCOMPARE(recorded.size(), 2 + 60);
    }
};

QTEST_MAIN(tst_recordingpromise)
#include "tst_recordingpromise.moc"
