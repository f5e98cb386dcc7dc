#include "BatteryAnalysis.h"
#include "CycleTable.h"
#include "RecordingBuilder.h"

#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(RecordingBuilder)

namespace {

QString statesOf(const std::vector<Phase> &phases)
{
    QString text;
    for (const Phase &p : phases) {
        switch (p.state) {
        case PhaseState::Rest:
            text += QLatin1Char('R');
            break;
        case PhaseState::Charge:
            text += QLatin1Char('C');
            break;
        case PhaseState::Discharge:
            text += QLatin1Char('D');
            break;
        case PhaseState::Gap:
            text += QLatin1Char('G');
            break;
        }
    }
    return text;
}

// Each phase's charge (signed), rounded to micro-ampere-hours.
QList<double> chargesOf(const std::vector<Phase> &phases)
{
    QList<double> charges;
    for (const Phase &p : phases)
        charges.append(std::round(p.chargeMah() * 1e6) / 1e6 + 0.0);
    return charges;
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

} // namespace

class tst_BatteryAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void phases_data();
    void phases();
    void constantStepsGiveExactFigures();
    void counterJumpFallsBackToTheIntegral_data();
    void counterJumpFallsBackToTheIntegral();
    void currentStepsGiveResistance();
    void cyclesBeginWithAChargeAfterADischarge_data();
    void cyclesBeginWithAChargeAfterADischarge();
    void fadeAndEfficiencyPerCycle();
    void totalsOfASpan();
    void usualIntervalIgnoresBreaks();
    void trapsOfALongTest_data();
    void trapsOfALongTest();
    void partialCyclesAreNoReference();
};

void tst_BatteryAnalysis::phases_data()
{
    QTest::addColumn<RecordingBuilder>("recording");
    QTest::addColumn<QString>("states");
    QTest::addColumn<QList<double>>("charges");

    RecordingBuilder steps;
    steps.hold(61, 1, 0, 1.2)
        .hold(3600, 1, 100, 1.3)
        .hold(600, 1, 0, 1.25)
        .hold(1800, 1, -200, 1.1);
    QTest::newRow("constant steps") << steps << "RCRD" << QList<double>{0, 100, 0, -100};

    // Noise of a few mA around zero and a 10 s pulse of 36 mA every two minutes.
    RecordingBuilder noise;
    for (int i = 0; i < 30; ++i)
        noise.hold(55, 2, i % 2 == 0 ? 3.0 : -3.0, 1.2).hold(5, 2, 36, 1.2);
    QTest::newRow("noise around zero current does not split a rest")
        << noise << "R" << QList<double>{2.998333}; // the first sample adds nothing

    // A 20 s pause inside a discharge, and a lone sample at rest.
    RecordingBuilder pulse;
    pulse.hold(600, 1, -360, 1.1).hold(20, 1, 0, 1.2).hold(600, 1, -360, 1.1).hold(1, 1, 0, 1.2);
    pulse.hold(600, 1, -360, 1.1);
    QTest::newRow("short runs belong to the phase around them")
        << pulse << "D" << QList<double>{-179.9};

    // The first run is too short to be a phase; the minimum counts samples too.
    RecordingBuilder start;
    start.hold(2, 10, 360, 1.3).hold(3, 20, 0, 1.2).hold(60, 10, -360, 1.1);
    QTest::newRow("a short start joins the first phase; three samples at least")
        << start << "RD" << QList<double>{1, -60};

    // A stop that the counter does not account for (it stood still) is a gap.
    RecordingBuilder stop;
    stop.hold(1801, 1, 200, 1.3).stop(3600, false, false).hold(1801, 1, 200, 1.3);
    QTest::newRow("a gap is not integrated") << stop << "CGC" << QList<double>{100, 0, 100};

    // One the counter accounts for is a slow step: the charge did flow meanwhile.
    RecordingBuilder counted;
    counted.hold(1801, 1, 200, 1.3).stop(3600, false).hold(1801, 1, 200, 1.3);
    QTest::newRow("a long step the counter accounts for is integrated")
        << counted << "C" << QList<double>{400};

    RecordingBuilder marked;
    marked.hold(1801, 1, 200, 1.3).stop(5, true).hold(1801, 1, 200, 1.3);
    QTest::newRow("nor a marked segment start") << marked << "CGC" << QList<double>{100, 0, 100};
}

void tst_BatteryAnalysis::phases()
{
    QFETCH(RecordingBuilder, recording);
    QFETCH(QString, states);
    QFETCH(QList<double>, charges);

    const auto result = BatteryAnalysis::analyse(recording.columns());
    QCOMPARE(statesOf(result.phases), states);
    QCOMPARE(chargesOf(result.phases), charges);
    // The phases of a segment follow each other without a hole.
    for (std::size_t i = 1; i < result.phases.size(); ++i)
        QCOMPARE(result.phases[i].start(), result.phases[i - 1].end());
    QCOMPARE(result.phases.front().start(), recording.seconds.front());
    QCOMPARE(result.phases.back().end(), recording.seconds.back());
}

void tst_BatteryAnalysis::constantStepsGiveExactFigures()
{
    // 1 h at +100 mA and 1.3 V, 30 min at -200 mA and 1.1 V, 25 °C while charging.
    RecordingBuilder r;
    // The rest at the end makes it a whole cycle: the recording cuts off no phase.
    r.hold(61, 1, 0, 1.2).hold(3600, 1, 100, 1.3, 25).hold(1800, 1, -200, 1.1);
    r.hold(60, 1, 0, 1.2);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(statesOf(result.phases), QStringLiteral("RCDR"));
    const Phase &charge = result.phases.at(1);
    const Phase &discharge = result.phases.at(2);

    QCOMPARE(charge.start(), 60.0);
    QCOMPARE(charge.end(), 3660.0);
    QVERIFY(near(charge.chargeMah(), 100));
    QVERIFY(near(charge.integralMah(), 100 - 0.5 * 100 / 3600.0)); // the first step's trapezoid
    // Every step at 1.3 V except the first, from the resting 1.2 V.
    QVERIFY(near(charge.energyMwh(), 1.3 * 100 - 0.05 * 100 / 3600.0));
    QCOMPARE(charge.startVoltage(), 1.3);
    QCOMPARE(charge.minVoltage(), 1.3);
    QCOMPARE(charge.maxTemperatureC(), 25.0);
    QVERIFY(near(charge.meanVoltage(), (1.3 * 3599 + 1.25) / 3600));
    QVERIFY(near(charge.meanCurrentMa(), 100 - 50 / 3600.0));

    QVERIFY(near(discharge.chargeMah(), -100));
    QVERIFY(near(discharge.energyMwh(), -(1.1 * 100 + 0.1 * 200 / 3600.0)));
    QCOMPARE(discharge.duration(), 1800.0);
    QCOMPARE(discharge.minTemperatureC(), 24.0);
    QCOMPARE(discharge.bridgedSteps(), 0);

    QCOMPARE(result.cycles.size(), std::size_t(1));
    const Cycle &cycle = result.cycles.front();
    QVERIFY(near(cycle.chargeMah, 100));
    QVERIFY(near(cycle.dischargeMah, 100));
    QVERIFY(near(*cycle.coulombicEfficiency, 1.0));
    QVERIFY(near(*cycle.energyEfficiency, discharge.energyMwh() / -charge.energyMwh()));
    QVERIFY(near(*cycle.capacityPercent, 100));
    QCOMPARE(cycle.minVoltage, 1.1);
    QCOMPARE(cycle.maxVoltage, 1.3);
    QVERIFY(cycle.complete);
    QVERIFY(!cycle.partial());
}

void tst_BatteryAnalysis::counterJumpFallsBackToTheIntegral_data()
{
    QTest::addColumn<double>("jump");
    QTest::addColumn<double>("counterSpeed");
    QTest::addColumn<int>("bridged");
    QTest::addColumn<double>("charge");

    // Set by the user in the charge dialog, wrapped at the register's limit, and the display
    // rule's 2000 replacing 6490.
    QTest::newRow("set by hand") << 1000.0 << 1.0 << 1 << 100.0;
    QTest::newRow("wrapped") << -8191.75 << 1.0 << 1 << 100.0;
    QTest::newRow("display rule") << -4490.0 << 1.0 << 1 << 100.0;
    // A board running 600 times faster: the counter is right, the stamps are wall time.
    QTest::newRow("steady difference is no jump") << 0.0 << 600.0 << 0 << 60000.0;
    QTest::newRow("one count is no jump") << 0.25 << 1.0 << 0 << 100.25;
}

void tst_BatteryAnalysis::counterJumpFallsBackToTheIntegral()
{
    QFETCH(double, jump);
    QFETCH(double, counterSpeed);
    QFETCH(int, bridged);
    QFETCH(double, charge);

    RecordingBuilder r;
    r.counterSpeed = counterSpeed;
    r.hold(1801, 1, 100, 1.3).addToCounter(jump).hold(1800, 1, 100, 1.3);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(statesOf(result.phases), QStringLiteral("C"));
    QCOMPARE(result.phases.front().bridgedSteps(), bridged);
    QVERIFY2(near(result.phases.front().chargeMah(), charge),
             qPrintable(QString::number(result.phases.front().chargeMah(), 'f', 6)));
    QCOMPARE(result.bridgedSamples.size(), std::size_t(bridged));
    if (bridged != 0) {
        QCOMPARE(result.bridgedSamples.front(), std::size_t(1800));
        QCOMPARE(result.cycles.front().bridgedSteps, 1);
    }
}

void tst_BatteryAnalysis::currentStepsGiveResistance()
{
    // Steps of 100 mA with 6 mV, 300 mA with 24 mV and 200 mA with 16 mV: 60, 80 and 80 mΩ.
    // A step over more than 5 s gives none.
    RecordingBuilder r;
    r.hold(60, 1, 0, 1.200).hold(60, 1, -100, 1.194).hold(60, 1, 200, 1.218);
    r.hold(60, 1, 0, 1.202).hold(1, 10, -200, 1.180).hold(59, 1, -200, 1.180);
    r.hold(1, 10, 100, 1.3).hold(59, 1, 100, 1.3);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(result.resistance.size(), std::size_t(3));
    QCOMPARE(result.resistance[0].index, std::size_t(60));
    QVERIFY(near(result.resistance[0].milliohm, 60));
    QVERIFY(near(result.resistance[1].milliohm, 80));
    QVERIFY(near(result.resistance[2].milliohm, 80));
    // Cycles R D, C R D and C: the last has no step of its own.
    QCOMPARE(result.cycles.size(), std::size_t(3));
    QVERIFY(near(*result.cycles[0].resistanceMilliohm, 60));
    QCOMPARE(result.cycles[1].resistanceSteps, std::size_t(2));
    QVERIFY(near(*result.cycles[1].resistanceMilliohm, 80));
    QVERIFY(!result.cycles[2].resistanceMilliohm);
    QCOMPARE(CycleTable::median({60, 80}).value(), 70.0);
}

void tst_BatteryAnalysis::cyclesBeginWithAChargeAfterADischarge_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<QStringList>("cycles");

    QTest::newRow("starts charging") << "RCRDRCRDR" << QStringList{"RCRDR", "CRDR"};
    QTest::newRow("starts discharging") << "DRCRD" << QStringList{"DR", "CRD"};
    QTest::newRow("charges twice") << "CRCDCD" << QStringList{"CRCD", "CD"};
    QTest::newRow("rest only") << "R" << QStringList{"R"};
}

void tst_BatteryAnalysis::cyclesBeginWithAChargeAfterADischarge()
{
    QFETCH(QString, states);
    QFETCH(QStringList, cycles);

    RecordingBuilder r;
    for (QChar state : states)
        r.hold(60, 1, state == 'C' ? 100 : state == 'D' ? -100 : 0, 1.2);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(statesOf(result.phases), states);
    QStringList found;
    for (const Cycle &c : result.cycles) {
        found.append(statesOf({result.phases.begin() + std::ptrdiff_t(c.firstPhase),
                               result.phases.begin() + std::ptrdiff_t(c.endPhase)}));
        QCOMPARE(c.number, int(found.size()));
    }
    QCOMPARE(found, cycles);
}

void tst_BatteryAnalysis::fadeAndEfficiencyPerCycle()
{
    // 100 mAh in each time; 90, 85.5 and 81 mAh out at 1.2 V; charged at 1.4 V.
    RecordingBuilder r;
    r.hold(1, 1, -300, 1.2).hold(1080, 1, -300, 1.2); // an incomplete first cycle
    for (int seconds : {1080, 1026, 972})
        r.hold(1200, 1, 300, 1.4).hold(60, 1, 0, 1.3).hold(seconds, 1, -300, 1.2);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(result.cycles.size(), std::size_t(4));
    QVERIFY(!result.cycles[0].complete);
    QVERIFY(!result.cycles[0].capacityPercent);
    QVERIFY(!result.cycles[0].coulombicEfficiency);
    const QList<double> percent{100, 95, 90};
    for (int c = 1; c < 4; ++c) {
        const Cycle &cycle = result.cycles[std::size_t(c)];
        QVERIFY(near(cycle.chargeMah, 100));
        QVERIFY(near(*cycle.capacityPercent, percent[c - 1]));
        QVERIFY(near(*cycle.coulombicEfficiency, cycle.dischargeMah / 100));
        QVERIFY(near(cycle.dischargeMah, 90 * percent[c - 1] / 100));
        // The first charge step starts from the discharge's 1.2 V, the rest step from 1.4 V.
        const double in = 1.4 * 100 - 0.1 * 300 / 3600.0;
        const double out = 1.2 * cycle.dischargeMah + 0.05 * 300 / 3600.0;
        QVERIFY(near(*cycle.energyEfficiency, out / in));
    }
}

void tst_BatteryAnalysis::totalsOfASpan()
{
    RecordingBuilder r;
    r.hold(3601, 1, 100, 1.2).hold(3600, 1, -100, 1.0).stop(7200, false).hold(3600, 1, 100, 1.2);
    r.addToCounter(500).hold(10, 1, 100, 1.2);
    const auto columns = r.columns();
    const auto result = BatteryAnalysis::analyse(columns);
    const auto all = BatteryAnalysis::totals(columns, result, 0, 1e9);
    // 3600 steps charging, then 3599 after the gap (left out) and 10 more; the jump bridged.
    QVERIFY(near(all.chargedMah, (3600 + 3599 + 10) * 100 / 3600.0));
    QVERIFY(near(all.dischargedMah, 100));
    QVERIFY(near(all.dischargedMwh, 100 * 1.0 + 0.1 * 100 / 3600.0));
    const auto half = BatteryAnalysis::totals(columns, result, 1800, 5400);
    QVERIFY(near(half.chargedMah, 50));
    QVERIFY(near(half.dischargedMah, 50));
    const auto none = BatteryAnalysis::totals(columns, result, 1e8, 1e9);
    QCOMPARE(none.chargedMah, 0.0);
}

void tst_BatteryAnalysis::usualIntervalIgnoresBreaks()
{
    RecordingBuilder r;
    r.hold(100, 2, 0, 1.2).stop(86400, true).hold(100, 2, 0, 1.2).hold(50, 60, 0, 1.2);
    QCOMPARE(BatteryAnalysis::usualInterval(r.columns()), 2.0);
    RecordingBuilder one;
    one.hold(1, 1, 0, 1.2);
    QCOMPARE(BatteryAnalysis::usualInterval(one.columns()), 0.0);
    QCOMPARE(BatteryAnalysis::analyse(one.columns()).phases.size(), std::size_t(1));
    QVERIFY(BatteryAnalysis::analyse(RecordingBuilder().columns()).phases.empty());
}

void tst_BatteryAnalysis::trapsOfALongTest_data()
{
    QTest::addColumn<RecordingBuilder>("recording");
    QTest::addColumn<QString>("states");
    QTest::addColumn<QList<double>>("charges");
    // Per cycle: "S" cut off by the recording's start, "E" by its end, "-" whole.
    QTest::addColumn<QString>("cycles");
    QTest::addColumn<int>("bridged");

    // An hour at "1 秒", then five at "1 分": the longer steps are the recording's new
    // interval, not 300 gaps.
    RecordingBuilder interval;
    interval.hold(61, 1, 0, 1.2).hold(3600, 1, -400, 1.1).hold(300, 60, -400, 1.1);
    interval.hold(60, 1, 0, 1.2);
    QTest::newRow("interval changed mid-recording")
        << interval << "RDR" << QList<double>{0, -2400, 0} << "-" << 0;

    // A cycler logging every 2 s while current flows and every 30 s at rest.
    RecordingBuilder alternating;
    alternating.hold(20, 30, 0, 1.3);
    for (int c = 0; c < 2; ++c)
        alternating.hold(1800, 2, 330, 1.4)
            .hold(20, 30, 0, 1.3)
            .hold(1800, 2, -330, 1.2)
            .hold(20, 30, 0, 1.3);
    QTest::newRow("2 s and 30 s steps alternating by phase")
        << alternating << "RCRDRCRDR" << QList<double>{0, 330, 0, -330, 0, 330, 0, -330, 0} << "--"
        << 0;

    // Two hours at 500 mA logged every 30 s, the constant-voltage tail every 110 s, and rests
    // logged every 10 min.
    RecordingBuilder constantVoltage;
    constantVoltage.hold(7, 600, 0, 1.3).hold(240, 30, 500, 1.45);
    for (double current : {400, 300, 200, 100, 50})
        constantVoltage.hold(1, 110, current, 1.45);
    constantVoltage.hold(6, 600, 0, 1.4);
    QTest::newRow("constant-voltage logging every 110 s")
        << constantVoltage << "RCR" << QList<double>{0, 1000 + 1050 * 110 / 3600.0, 0} << "-" << 0;

    // From 5000 mAh, 4 Ah in and out: the log shows 2000 from 6490 mAh on. The steps into and
    // out of the rest are integrated while the counter stands at 2000 (trapezoids), and the
    // charge's last step belongs to the charge.
    RecordingBuilder fullScale;
    fullScale.hold(1, 1, 0, 1.2).addToCounter(5000.1).hold(59, 1, 0, 1.2);
    fullScale.hold(14400, 1, 1000, 1.4).hold(600, 1, 0, 1.3).hold(14400, 1, -1000, 1.1);
    fullScale.hold(60, 1, 0, 1.2).displayed();
    const double halfStep = 0.5 * 1000 / 3600.0;
    // Every step into, at and out of 2000 is integrated.
    int atFullScale = 0;
    for (std::size_t i = 1; i < fullScale.charge.size(); ++i)
        atFullScale += fullScale.charge[i] == 2000 || fullScale.charge[i - 1] == 2000 ? 1 : 0;
    QTest::newRow("counter at 2000")
        << fullScale << "RCRDR" << QList<double>{0, 4000 + halfStep, 0, -4000 + halfStep, 0} << "-"
        << atFullScale;

    // A 30-minute rest after a discharge with one reading of +6 mA every 20 s.
    RecordingBuilder noisy;
    noisy.hold(60, 1, 0, 1.2).hold(1800, 1, -360, 1.1);
    for (int i = 0; i < 90; ++i)
        noisy.hold(10, 1, 0, 1.2).hold(1, 1, 6, 1.2).hold(9, 1, 0, 1.2);
    noisy.hold(30, 1, 0, 1.2).hold(1800, 1, 360, 1.4).hold(60, 1, 0, 1.3);
    QTest::newRow("noisy rest after a discharge")
        << noisy << "RDRCR" << QList<double>{0, -180, 0.15, 180, 0} << "--" << 0;

    // 10 min at rest at 1500 mAh, the counter set to 0 in the charge dialog, then a charge.
    RecordingBuilder set;
    set.hold(1, 1, 0, 1.2).addToCounter(1500).hold(299, 1, 0, 1.2);
    set.hold(1, 1, 0, 1.2).addToCounter(-1500).hold(299, 1, 0, 1.2);
    set.hold(3600, 1, 100, 1.4).hold(60, 1, 0, 1.3);
    QTest::newRow("counter set during a steady rest")
        << set << "RCR" << QList<double>{0, 100, 0} << "-" << 1;

    // The clock set back an hour (the end of daylight saving time) in the middle of a discharge.
    RecordingBuilder clock;
    clock.hold(60, 1, 0, 1.2).hold(3600, 1, -400, 1.1).clockBack(3600, 1);
    clock.hold(3600, 1, -400, 1.1).hold(60, 1, 0, 1.2);
    QTest::newRow("clock set back an hour")
        << clock << "RDR" << QList<double>{0, -800, 0} << "-" << 0;

    // Starts in the middle of a charge, stops in the middle of a discharge.
    RecordingBuilder partial;
    partial.hold(1800, 1, 360, 1.4).hold(600, 1, 0, 1.3);
    for (int seconds : {3600, 3240})
        partial.hold(seconds, 1, -360, 1.1)
            .hold(600, 1, 0, 1.2)
            .hold(3600, 1, 360, 1.4)
            .hold(600, 1, 0, 1.3);
    partial.hold(1800, 1, -360, 1.1);
    QTest::newRow("partial first and last cycles")
        << partial << "CRDRCRDRCRD"
        << QList<double>{179.9, 0, -360, 0, 360, 0, -324, 0, 360, 0, -180} << "S-E" << 0;

    // Sampled every 10 s; the charger stops 5 s into a step and the load 5 s into another.
    RecordingBuilder boundary;
    boundary.hold(6, 10, 0, 1.2).hold(180, 10, 360, 1.45);
    boundary.hold(1, 10, 0, 1.4).addToCounter(0.5).hold(59, 10, 0, 1.4);
    boundary.hold(180, 10, -360, 1.1);
    boundary.hold(1, 10, 0, 1.2).addToCounter(-0.5).hold(59, 10, 0, 1.2);
    QTest::newRow("boundary steps at 10 s")
        << boundary << "RCRDR" << QList<double>{0, 180.5, 0, -180.5, 0} << "-" << 0;
}

void tst_BatteryAnalysis::trapsOfALongTest()
{
    QFETCH(RecordingBuilder, recording);
    QFETCH(QString, states);
    QFETCH(QList<double>, charges);
    QFETCH(QString, cycles);
    QFETCH(int, bridged);

    const auto columns = recording.columns();
    const auto result = BatteryAnalysis::analyse(columns);
    QCOMPARE(statesOf(result.phases), states);
    QList<double> rounded;
    for (double charge : charges)
        rounded.append(std::round(charge * 1e6) / 1e6 + 0.0);
    QCOMPARE(chargesOf(result.phases), rounded);
    QString cut;
    for (const Cycle &c : result.cycles)
        cut += c.cutAtStart ? QLatin1Char('S') : c.cutAtEnd ? QLatin1Char('E') : QLatin1Char('-');
    QCOMPARE(cut, cycles);
    QCOMPARE(int(result.bridgedSamples.size()), bridged);

    // The phases last as long as the recording ran, and the totals keep to the phases.
    double lasted = 0.0;
    double net = 0.0;
    for (const Phase &p : result.phases) {
        lasted += p.duration();
        net += p.chargeMah();
    }
    QVERIFY2(near(lasted, recording.elapsed), qPrintable(QString::number(lasted)));
    const auto all = BatteryAnalysis::totals(columns, result, 0, 1e9);
    QVERIFY(std::fabs(all.chargedMah - all.dischargedMah - net) < 1e-6);
}

void tst_BatteryAnalysis::partialCyclesAreNoReference()
{
    // Half a charge (180 mAh), then three whole cycles of 360 mAh in and 324, 306 and 288 out,
    // and half a discharge.
    RecordingBuilder r;
    r.hold(1801, 1, 360, 1.4).hold(600, 1, 0, 1.3);
    for (int seconds : {3600, 3240, 3060, 2880})
        r.hold(seconds, 1, -360, 1.1)
            .hold(600, 1, 0, 1.2)
            .hold(3600, 1, 360, 1.4)
            .hold(600, 1, 0, 1.3);
    r.hold(1800, 1, -360, 1.1);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(result.cycles.size(), std::size_t(5));
    const Cycle &first = result.cycles.front();
    const Cycle &last = result.cycles.back();
    QVERIFY(first.partial() && first.cutAtStart && !first.cutAtEnd);
    QVERIFY(last.partial() && last.cutAtEnd && !last.cutAtStart);
    QVERIFY(near(*first.coulombicEfficiency, 2.0));
    // The second cycle, the first whole one, is the reference.
    const QList<double> percent{360 / 3.24, 100, 3060 / 32.4, 2880 / 32.4, 1800 / 32.4};
    for (std::size_t c = 0; c < result.cycles.size(); ++c) {
        QVERIFY(!result.cycles[c].partial() || c == 0 || c + 1 == result.cycles.size());
        QVERIFY2(near(*result.cycles[c].capacityPercent, percent[qsizetype(c)]),
                 qPrintable(QString::number(*result.cycles[c].capacityPercent)));
    }
}

QTEST_GUILESS_MAIN(tst_BatteryAnalysis)
#include "tst_batteryanalysis.moc"
