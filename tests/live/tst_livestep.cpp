/*
 * Tests LiveStep, which takes one sample at a time together with the wall clock's time of day and
 * a monotonic time, numbers each sample, and sorts any change between the two clocks into a
 * ClockMove. The table-driven test checks that sorting. The loop tests check two things: a clock
 * set back mid-discharge ends no phase, and a rest ends a discharge. The remaining tests cover the
 * unit conversion in LiveValues::of, the words and time formats of PhaseText, and when
 * FastestAddressing skips the ROM.
 */
#include "DeviceState.h"
#include "FastestAddressing.h"
#include "LiveStep.h"
#include "PhaseText.h"

#include <QtTest>

#include <cmath>

// Lets ClockMove be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ClockMove)

namespace {

// Negative currentMa is the discharge used throughout; voltage and temperature are fixed so only
// current and charge vary between samples.
LiveValues discharging(double currentMa, double chargeMah)
{
    LiveValues values;
    values.voltage = 1.2;
    values.currentMa = currentMa;
    values.temperatureC = 25.0;
    values.chargeMah = float(chargeMah);
    return values;
}

// A filled record for the fastestAddressing rows, as opposed to the default-constructed empty
// ones.
RomRecord monitor()
{
    return {0x51, 1, 2, 3, 4, 5, 6, 0x42};
}

} // namespace

// The live path's step: how it judges the computer's clock against the time that passed, and
// that neither midnight nor a clock set by hand is a gap or ends a phase.
class tst_livestep : public QObject
{
    Q_OBJECT

private slots:
    void clockMoves_data()
    {
        QTest::addColumn<double>("fromTimeOfDay");
        QTest::addColumn<double>("toTimeOfDay");
        QTest::addColumn<double>("passed");
        QTest::addColumn<ClockMove>("move");
        QTest::addColumn<double>("movedBy");

        // Expected movedBy is the wall clock's change taken across a day, minus the time that
        // passed. For a minute's correction: 49941 - 50000 = -59, then -59 - 1 = -60.
        QTest::newRow("one second") << 43200.0 << 43201.0 << 1.0 << ClockMove::Steady << 0.0;
        QTest::newRow("a late timer") << 43200.0 << 43201.8 << 1.8 << ClockMove::Steady << 0.0;
        // The wall clock moved 1 s while 2.5 s passed, and this still counts as steady: small
        // disagreement between two reads is tolerated.
        QTest::newRow("the clocks read a moment apart")
            << 43200.0 << 43201.0 << 2.5 << ClockMove::Steady << 0.0;
        QTest::newRow("midnight") << 86399.5 << 0.5 << 1.0 << ClockMove::Midnight << 0.0;
        QTest::newRow("set back an hour")
            << 7200.0 << 3601.0 << 1.0 << ClockMove::SetBack << -3600.0;
        // 84601 - 86400 - 1800 = -3599 across midnight, minus the 1 s passed gives -3600.
        QTest::newRow("set back across midnight")
            << 1800.0 << 84601.0 << 1.0 << ClockMove::SetBack << -3600.0;
        QTest::newRow("set forward an hour")
            << 3600.0 << 7201.0 << 1.0 << ClockMove::SetForward << 3600.0;
        QTest::newRow("a minute's correction")
            << 50000.0 << 49941.0 << 1.0 << ClockMove::SetBack << -60.0;
        // The monotonic clock counts a suspended computer too: the sleep is time that passed.
        QTest::newRow("the computer slept an hour")
            << 3600.0 << 7201.0 << 3601.0 << ClockMove::Steady << 0.0;
    }
    void clockMoves()
    {
        QFETCH(double, fromTimeOfDay);
        QFETCH(double, toTimeOfDay);
        QFETCH(double, passed);
        QFETCH(ClockMove, move);
        QFETCH(double, movedBy);

        LiveStep step;
        // The first take sets the baseline; its seconds are the time of day as given, with
        // monotonic time 1000.
        step.take(discharging(-500.0, 100.0), fromTimeOfDay, 1000.0, false);
        QCOMPARE(step.last().seconds, fromTimeOfDay);
        const LiveSample &sample =
            step.take(discharging(-500.0, 100.0), toTimeOfDay, 1000.0 + passed, false);
        QCOMPARE(sample.clockMove, move);
        QCOMPARE(sample.clockMoveSeconds, movedBy);
        // The live seconds always run on by the time that passed.
        QCOMPARE(sample.seconds, fromTimeOfDay + passed);
        // Samples are numbered from 1, so the second take is number 2.
        QCOMPARE(sample.number, 2);
    }

    // An hour-long discharge at 500 mA with the computer's clock set back an hour in the
    // middle (the end of daylight saving time): one discharge of 500 mAh, no phase ended.
    void aClockSetBackEndsNoPhase()
    {
        LiveStep step;
        // Starts at 5400 s (1:30). At second 1800 it reaches 7200 and is set back to 3600.
        double timeOfDay = 2 * 3600.0 - 1800.0;
        int phasesEnded = 0;
        for (int second = 0; second <= 3600; ++second) {
            if (second == 1800)
                timeOfDay -= 3600.0;
            // Charge falls linearly from 1000 to 500 mAh across the 3600 s.
            const double charge = 1000.0 - 500.0 * second / 3600.0;
            const LiveSample &sample =
                step.take(discharging(-500.0, charge), timeOfDay, second, false);
            phasesEnded += int(sample.endedPhases.size());
            QVERIFY(!sample.chargeOrDischargeEnded);
            if (second == 1800)
                QCOMPARE(sample.clockMove, ClockMove::SetBack);
            timeOfDay += 1.0;
        }
        QCOMPARE(phasesEnded, 0);
        const std::optional<Phase> &running = step.last().phase;
        QVERIFY(running.has_value());
        QCOMPARE(running->state, PhaseState::Discharge);
        // Placed up to the sample before the last; 3599 s of 500 mA.
        QVERIFY2(std::fabs(running->chargeMah() + 500.0 * 3599 / 3600) < 0.01,
                 qPrintable(QString::number(running->chargeMah())));
        QVERIFY(std::fabs(running->duration() - 3599.0) < 1e-9);
    }

    // The rest after a discharge ends the discharge once it has lasted the minimum.
    void aRestEndsTheDischarge()
    {
        LiveStep step;
        bool ended = false;
        double endedAt = -1.0;
        for (int second = 0; second <= 400 && !ended; ++second) {
            // Current drops to zero from second 301, while charge stays at its value for second
            // 300.
            const bool resting = second > 300;
            const double charge = 1000.0 - 500.0 * std::min(second, 300) / 3600.0;
            const LiveSample &sample = step.take(discharging(resting ? 0.0 : -500.0, charge),
                                                 36000.0 + second, second, false);
            ended = sample.chargeOrDischargeEnded;
            if (ended) {
                QCOMPARE(sample.endedPhases.size(), std::size_t(1));
                QCOMPARE(sample.endedPhases.front().state, PhaseState::Discharge);
                endedAt = second;
            }
        }
        QVERIFY(ended);
        // The rest starts at 301, so the discharge ends after roughly 30 to 38 s of rest.
        QVERIFY2(endedAt > 330 && endedAt < 340, qPrintable(QString::number(endedAt)));
        // Once ended, the discharge is reached through previous() of the current phase.
        QCOMPARE(step.phase().previous()->state, PhaseState::Discharge);
    }

    void theUnitsOfOneSample()
    {
        DeviceState state;
        state.MeasuredVoltage = 1.2345;
        state.MeasuredCurrent = -0.4567;
        state.MeasuredTemperature = 23.5;
        state.AccumulatedCharge = 1234.56f;
        const LiveValues values = LiveValues::of(state);
        QCOMPARE(values.voltage, 1.2345);
        // Current is multiplied by 1000: -0.4567 becomes -456.7 mA.
        QCOMPARE(values.currentMa, -456.7);
        QCOMPARE(values.temperatureC, 23.5);
        QCOMPARE(values.chargeMah, 1234.56f);
        QVERIFY(!values.nothingMeasured());
        // A default DeviceState counts as nothing measured.
        QVERIFY(LiveValues::of(DeviceState{}).nothingMeasured());
    }

    void phaseWords()
    {
        QCOMPARE(PhaseText::name(PhaseState::Charge), QStringLiteral("充電"));
        QCOMPARE(PhaseText::name(PhaseState::Gap), QStringLiteral("記録の中断"));
        QCOMPARE(PhaseText::key(PhaseState::Discharge), QStringLiteral("discharge"));
        // The Gap state's key is "rest", not a key of its own.
        QCOMPARE(PhaseText::key(PhaseState::Gap), QStringLiteral("rest"));
        QCOMPARE(PhaseText::durationWithDays(2 * 86400.0 + 3 * 3600 + 4 * 60 + 5),
                 QStringLiteral("2日 3:04:05"));
        // 86405.9 s is one day and 5.9 s. The fraction is dropped here, giving 0:00:05, whereas
        // PhaseText::duration rounds.
        QCOMPARE(PhaseText::timeOfDayWithDays(86405.9), QStringLiteral("1日後 0:00:05"));
    }

    void fastestAddressing_data()
    {
        QTest::addColumn<int>("devices");
        QTest::addColumn<bool>("skip");
        QTest::newRow("nothing found") << 0 << false;
        QTest::newRow("one device") << 1 << true;
        QTest::newRow("two devices") << 2 << false;
    }
    void fastestAddressing()
    {
        QFETCH(int, devices);
        QFETCH(bool, skip);
        // The list always starts with two empty records. The first device fills slot 1 and any
        // further ones are appended, so only the one-device row has exactly one filled record.
        RomList found{RomRecord{}, RomRecord{}};
        for (int i = 0; i < devices; ++i) {
            if (i == 0)
                found[1] = monitor();
            else
                found.push_back(monitor());
        }
        QCOMPARE(FastestAddressing::skipRom(found), skip);
    }
};

QTEST_GUILESS_MAIN(tst_livestep)
#include "tst_livestep.moc"
