#include "PeriodicTimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Runs events until the condition holds or a generous limit passes; the limit only keeps a
// broken timer from hanging the test, no result depends on it.
bool runUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer limit(10000);
    while (!condition() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

} // namespace

class tst_PeriodicTimer : public QObject
{
    Q_OBJECT

private slots:
    void startStopAndInterval_data();
    void startStopAndInterval();
    void shortIntervalsKeepToTheKernelSchedule_data();
    void shortIntervalsKeepToTheKernelSchedule();
    void ticksArrive_data();
    void ticksArrive();
    void stoppedTimerStaysQuiet();
    void stopFromItsOwnTick();
    void aTickIsNeverHandledInsideTheLastOne();
};

void tst_PeriodicTimer::startStopAndInterval_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("active");

    QTest::newRow("new") << "" << 0 << false;
    QTest::newRow("interval alone does not start") << "i1000" << 1000 << false;
    QTest::newRow("start") << "i1000 start" << 1000 << true;
    QTest::newRow("interval while running keeps running") << "i1000 start i1" << 1 << true;
    QTest::newRow("stop") << "i1 start stop" << 1 << false;
    QTest::newRow("interval while stopped stays stopped") << "i1 start stop i1000" << 1000 << false;
    QTest::newRow("start twice") << "i5 start start" << 5 << true;
    QTest::newRow("stop twice") << "i5 start stop stop" << 5 << false;
    QTest::newRow("start with an interval") << "i1000 s20" << 20 << true;
}

void tst_PeriodicTimer::startStopAndInterval()
{
    QFETCH(QString, steps);
    QFETCH(int, interval);
    QFETCH(bool, active);

    PeriodicTimer timer;
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == QStringLiteral("start"))
            timer.start();
        else if (step == QStringLiteral("stop"))
            timer.stop();
        else if (step.startsWith(u's'))
            timer.start(step.mid(1).toInt());
        else
            timer.setInterval(step.mid(1).toInt());
    }
    QCOMPARE(timer.interval(), interval);
    QCOMPARE(timer.isActive(), active);
}

void tst_PeriodicTimer::shortIntervalsKeepToTheKernelSchedule_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("scheduled");

    QTest::newRow("0 ms: when idle, as a QTimer") << 0 << false;
    QTest::newRow("1 ms") << 1 << true;
    QTest::newRow("19 ms") << 19 << true;
    QTest::newRow("20 ms") << 20 << false;
    QTest::newRow("1000 ms") << 1000 << false;
}

void tst_PeriodicTimer::shortIntervalsKeepToTheKernelSchedule()
{
#ifndef Q_OS_LINUX
    QSKIP("the kernel interval timer is Linux's");
#endif
    QFETCH(int, interval);
    QFETCH(bool, scheduled);

    PeriodicTimer timer;
    timer.setInterval(interval);
    QVERIFY(!timer.isScheduled());
    timer.start();
    QCOMPARE(timer.isScheduled(), scheduled);
    timer.stop();
    QVERIFY(!timer.isScheduled());
}

void tst_PeriodicTimer::ticksArrive_data()
{
    QTest::addColumn<int>("interval");
    QTest::newRow("scheduled, 1 ms") << 1;
    QTest::newRow("QTimer, 20 ms") << 20;
}

void tst_PeriodicTimer::ticksArrive()
{
    QFETCH(int, interval);
    PeriodicTimer timer;
    QSignalSpy ticks(&timer, &PeriodicTimer::timeout);
    timer.setInterval(interval);
    timer.start();
    QVERIFY(runUntil([&] { return ticks.count() >= 3; }));
}

void tst_PeriodicTimer::stoppedTimerStaysQuiet()
{
    PeriodicTimer stopped;
    QSignalSpy stoppedTicks(&stopped, &PeriodicTimer::timeout);
    stopped.setInterval(1);
    stopped.start();
    QVERIFY(runUntil([&] { return stoppedTicks.count() >= 1; }));
    stopped.stop();
    const qsizetype before = stoppedTicks.count();

    // Another 1 ms timer measures out some twenty periods of the stopped one.
    PeriodicTimer witness;
    QSignalSpy witnessTicks(&witness, &PeriodicTimer::timeout);
    witness.setInterval(1);
    witness.start();
    QVERIFY(runUntil([&] { return witnessTicks.count() >= 20; }));
    QCOMPARE(stoppedTicks.count(), before);
}

void tst_PeriodicTimer::stopFromItsOwnTick()
{
    PeriodicTimer timer;
    int ticks = 0;
    connect(&timer, &PeriodicTimer::timeout, [&] {
        ++ticks;
        timer.stop();
    });
    timer.setInterval(1);
    timer.start();
    QVERIFY(runUntil([&] { return ticks >= 1; }));
    QVERIFY(!timer.isActive());

    PeriodicTimer witness;
    int witnessTicks = 0;
    connect(&witness, &PeriodicTimer::timeout, [&] { ++witnessTicks; });
    witness.setInterval(1);
    witness.start();
    QVERIFY(runUntil([&] { return witnessTicks >= 20; }));
    QCOMPARE(ticks, 1);
}

// A tick handler that opens a message box runs an event loop of its own; the timer must not
// call the handler again from inside it, and must go on ticking once it returns.
void tst_PeriodicTimer::aTickIsNeverHandledInsideTheLastOne()
{
    PeriodicTimer witness;
    int witnessTicks = 0;
    connect(&witness, &PeriodicTimer::timeout, [&] { ++witnessTicks; });
    witness.setInterval(1);
    witness.start();

    PeriodicTimer timer;
    int depth = 0;
    int deepest = 0;
    int ticks = 0;
    connect(&timer, &PeriodicTimer::timeout, [&] {
        ++depth;
        ++ticks;
        deepest = std::max(deepest, depth);
        if (ticks == 1) {
            const int until = witnessTicks + 20;
            runUntil([&] { return witnessTicks >= until; });
        }
        --depth;
    });
    timer.setInterval(1);
    timer.start();
    QVERIFY(runUntil([&] { return ticks >= 5; }));
    QCOMPARE(deepest, 1);
}

QTEST_GUILESS_MAIN(tst_PeriodicTimer)
#include "tst_periodictimer.moc"
