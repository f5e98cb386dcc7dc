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

    // The counter counts on during a stop; none of that is charge of the recording.
    RecordingBuilder stop;
    stop.hold(1801, 1, 200, 1.3).stop(3600, false).hold(1801, 1, 200, 1.3);
    QTest::newRow("a gap is not integrated") << stop << "CGC" << QList<double>{100, 0, 100};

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
    r.hold(61, 1, 0, 1.2).hold(3600, 1, 100, 1.3, 25).hold(1800, 1, -200, 1.1);
    const auto result = BatteryAnalysis::analyse(r.columns());
    QCOMPARE(statesOf(result.phases), QStringLiteral("RCD"));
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

QTEST_GUILESS_MAIN(tst_BatteryAnalysis)
#include "tst_batteryanalysis.moc"
