/*
 * Feeds PhaseTracker one sample at a time through add, taking each sample from a RecordingBuilder
 * by index, then reads back the running phase, whether it is confirmed, and the list of finished
 * phases. The data-driven case builds current patterns of 10 s samples and compares the running
 * phase's sample count, state, confirmation and charge. The other two cases show what the tracker
 * records when the recording stops for a while, and what finish does with the running phase,
 * including when it is called twice.
 */
#include "PhaseTracker.h"
#include "RecordingBuilder.h"

#include <QtTest>

#include <cmath>

class tst_PhaseTracker : public QObject
{
    Q_OBJECT

private slots:
    void runningPhaseFollowsTheSamples_data();
    void runningPhaseFollowsTheSamples();
    void aGapEndsTheRunningPhase();
    void finishClosesTheRunningPhase();
};

void tst_PhaseTracker::runningPhaseFollowsTheSamples_data()
{
    // Samples 10 s apart; 360 mA for 10 s is 1 mAh. A sample is placed when the next arrives.
    QTest::addColumn<QList<double>>("currents");
    // Stored as an int of PhaseState, and only compared when at least one sample has been placed.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("finished");
    QTest::addColumn<double>("charge");
    QTest::addColumn<int>("samples");

    const int rest = int(PhaseState::Rest);
    const int charge = int(PhaseState::Charge);
    // With a single sample nothing is placed yet, so the state is not checked.
    QTest::newRow("nothing placed yet") << QList<double>{0} << rest << false << 0 << 0.0 << 0;
    QTest::newRow("too short to tell") << QList<double>{0, 0, 0} << rest << false << 0 << 0.0 << 2;
    // Four placed samples 10 s apart span 30 s, enough to confirm the rest; the three in the row
    // before span only 20 s.
    QTest::newRow("rest of 30 s") << QList<double>{0, 0, 0, 0, 0} << rest << true << 0 << 0.0 << 4;
    QTest::newRow("a charge is a phase after 30 s and 3 samples")
        << QList<double>{0, 0, 0, 0, 0, 360, 360, 360, 360} << charge << true << 1 << 3.0 << 3;
    QTest::newRow("a pulse is pending")
        << QList<double>{0, 0, 0, 0, 0, 360, 360, 0} << rest << true << 0 << 2.0 << 7;
    QTest::newRow("then absorbed")
        << QList<double>{0, 0, 0, 0, 0, 360, 360, 0, 0} << rest << true << 0 << 2.0 << 8;
    // The two discharge samples at the start form no phase of their own; they stay in the running
    // charge, six samples in all and none finished.
    QTest::newRow("a short start joins the first phase")
        << QList<double>{-360, -360, 360, 360, 360, 360, 360} << charge << true << 0 << 3.0 << 6;
}

void tst_PhaseTracker::runningPhaseFollowsTheSamples()
{
    QFETCH(QList<double>, currents);
    QFETCH(int, state);
    QFETCH(bool, confirmed);
    QFETCH(int, finished);
    QFETCH(double, charge);
    QFETCH(int, samples);

    RecordingBuilder r;
    for (double current : currents)
        r.hold(1, 10, current, 1.2);
    PhaseTracker tracker;
    for (std::size_t i = 0; i < r.seconds.size(); ++i)
        tracker.add(r.at(i));
    const Phase running = tracker.running();
    QCOMPARE(int(running.samples()), samples);
    if (samples > 0)
        QCOMPARE(int(running.state), state);
    QCOMPARE(tracker.runningConfirmed(), confirmed);
    QCOMPARE(int(tracker.phases().size()), finished);
    // Rounding to 1e-9 mAh removes floating error from the summed charge before the exact
    // comparison.
    QCOMPARE(std::round(running.chargeMah() * 1e9) / 1e9, charge);
}

void tst_PhaseTracker::aGapEndsTheRunningPhase()
{
    PhaseRules rules;
    // With the usual interval set to 1 s, the 11 s step in the recording is treated as a gap.
    rules.usualIntervalSeconds = 1.0;
    PhaseTracker tracker(rules);
    RecordingBuilder r;
    // The counter stood still meanwhile, so it does not account for the stop.
    r.hold(100, 1, 360, 1.3).stop(11, false, false).hold(3, 1, 360, 1.3);
    for (std::size_t i = 0; i < r.seconds.size(); ++i)
        tracker.add(r.at(i));
    QCOMPARE(tracker.phases().size(), std::size_t(2));
    QCOMPARE(tracker.phases()[0].state, PhaseState::Charge);
    // The 100 samples at 1 s run from 0 to 99 s; the gap then spans the 11 s to the next sample at
    // 110 s.
    QCOMPARE(tracker.phases()[0].end(), 99.0);
    QCOMPARE(tracker.phases()[1].state, PhaseState::Gap);
    QCOMPARE(tracker.phases()[1].start(), 99.0);
    QCOMPARE(tracker.phases()[1].end(), 110.0);
    // After the gap the phase starts again from its first sample, unconfirmed.
    QCOMPARE(tracker.running().start(), 110.0);
    // Of the three samples after the gap, the last is not placed yet.
    QCOMPARE(tracker.running().samples(), std::size_t(2));
    QVERIFY(!tracker.runningConfirmed());
}

void tst_PhaseTracker::finishClosesTheRunningPhase()
{
    PhaseTracker tracker;
    RecordingBuilder r;
    // 50 discharge samples, then 10 rest samples, each 1 s apart.
    r.hold(50, 1, -360, 1.1).hold(10, 1, 0, 1.2);
    for (std::size_t i = 0; i < r.seconds.size(); ++i)
        tracker.add(r.at(i));
    tracker.finish();
    // The last, short rest belongs to the discharge.
    QCOMPARE(tracker.phases().size(), std::size_t(1));
    QCOMPARE(tracker.phases()[0].state, PhaseState::Discharge);
    // All 60 samples, indices 0 to 59, end up in the one phase.
    QCOMPARE(tracker.phases()[0].samples(), std::size_t(60));
    QCOMPARE(tracker.phases()[0].lastIndex(), std::size_t(59));
    QVERIFY(tracker.running().empty());
    // A second finish, with nothing running, adds no phase.
    tracker.finish();
    QCOMPARE(tracker.phases().size(), std::size_t(1));
}

QTEST_GUILESS_MAIN(tst_PhaseTracker)
#include "tst_phasetracker.moc"
