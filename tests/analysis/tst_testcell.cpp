// The simulated test cell recorded through the adapter library on the manual clock and
// analysed: the figures the scenario sets come back out of the cycle table.

#include "BatteryAnalysis.h"
#include "CurveAnalysis.h"
#include "SimBus.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace simbus;

Q_DECLARE_METATYPE(CurvePhase)

namespace {

constexpr double VoltsPerCount = 0.00488;
constexpr double MilliampsPerCount = 0.625; // 15.625 uV across the board's 25 mOhm
constexpr double MahPerAccumulatedCount = 0.25;
constexpr double DegreesPerCount = 0.125;

struct Recording
{
    std::vector<double> seconds, voltage, current, temperature, charge;
    SampleColumns columns() const { return {seconds, voltage, current, temperature, charge, {}}; }
};

// One sample a second for `hours`, as the program's log would take them.
Recording record(double hours)
{
    const Adapter adapter;
    Recording r;
    const int samples = int(hours * 3600);
    for (int i = 0; i < samples; ++i) {
        r.seconds.push_back(i);
        r.voltage.push_back(adapter.readWord(0x0C) / 32 * VoltsPerCount);
        r.current.push_back(currentCount(adapter.readWord(0x0E)) * MilliampsPerCount);
        r.charge.push_back(adapter.readWord(0x10) * MahPerAccumulatedCount);
        r.temperature.push_back(adapter.readWord(0x18) / 32 * DegreesPerCount);
        advanceSeconds(1);
    }
    return r;
}

} // namespace

class tst_TestCell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { usePrivateDataFolder(m_folder); }
    void init() { freshWorld(); }
    void cleanupTestCase() { loadScenario(nullptr); }
    void cycleTableShowsTheScenario_data();
    void cycleTableShowsTheScenario();
    void curvesHoldEachPhasesCharge_data();
    void curvesHoldEachPhasesCharge();

private:
    QTemporaryDir m_folder;
};

void tst_TestCell::cycleTableShowsTheScenario_data()
{
    QTest::addColumn<double>("capacity");
    QTest::addColumn<double>("chargeCurrent");
    QTest::addColumn<double>("dischargeCurrent");
    QTest::addColumn<double>("fade");
    QTest::addColumn<double>("resistance");
    QTest::addColumn<double>("cutoff");
    QTest::addColumn<bool>("noise");
    QTest::addColumn<int>("offset"); // raw counts of 0.625 mA the offset register leaves

    QTest::newRow("500 mAh at 1 A, 5 % fade, 100 mΩ")
        << 500.0 << 1000.0 << 1000.0 << 5.0 << 100.0 << 1.0 << false << 0;
    // The voltage reads in steps of 4.88 mV and its noise is a count either way.
    QTest::newRow("with noise: 600 mAh, 1.2 A in, 1.5 A out, 3 % fade, 150 mΩ")
        << 600.0 << 1200.0 << 1500.0 << 3.0 << 150.0 << 0.9 << true << 0;
    // An uncalibrated offset of 4.4 mA: one reading in five at rest lies above the 5 mA
    // threshold, yet the rests stay rests.
    QTest::newRow("offset 7: the rests read 5.6 mA now and then")
        << 500.0 << 1000.0 << 1000.0 << 2.0 << 80.0 << 1.0 << true << 7;
}

void tst_TestCell::cycleTableShowsTheScenario()
{
    QFETCH(double, capacity);
    QFETCH(double, chargeCurrent);
    QFETCH(double, dischargeCurrent);
    QFETCH(double, fade);
    QFETCH(double, resistance);
    QFETCH(double, cutoff);
    QFETCH(bool, noise);
    QFETCH(int, offset);

    const QByteArray scenario =
        QStringLiteral("port serial 1\nmonitor offset=%8 noise=%1 cell=test capacity=%2 "
                       "charge-current=%3 discharge-current=%4 cutoff=%5 rest=300 fade=%6 "
                       "resistance=%7\n")
            .arg(noise ? "on" : "off")
            .arg(capacity)
            .arg(chargeCurrent)
            .arg(dischargeCurrent)
            .arg(cutoff)
            .arg(fade)
            .arg(resistance)
            .arg(offset)
            .toUtf8();
    QCOMPARE(loadScenario(scenario.constData()), QString());
    // From half charged: a short first cycle, then three whole ones and the start of a fifth.
    const double cycleHours = capacity / chargeCurrent + capacity / dischargeCurrent + 600 / 3600.0;
    const Recording r = record(0.5 * capacity / chargeCurrent + 4.2 * cycleHours);
    const auto result = BatteryAnalysis::analyse(r.columns());

    QVERIFY2(result.cycles.size() >= 4, qPrintable(QString::number(result.cycles.size())));
    for (std::size_t c = 0; c < 4; ++c) {
        const Cycle &cycle = result.cycles[c];
        // Each cycle discharges what the capacity of its charge was.
        const double expected = capacity * std::pow(1.0 - fade / 100.0, double(c));
        const QString figures = QStringLiteral("cycle %1: %2 mAh out, expected %3, %4 mΩ")
                                    .arg(cycle.number)
                                    .arg(cycle.dischargeMah)
                                    .arg(expected)
                                    .arg(cycle.resistanceMilliohm.value_or(-1));
        QVERIFY2(std::fabs(cycle.dischargeMah - expected) <= 0.02 * expected, qPrintable(figures));
        QVERIFY2(cycle.resistanceMilliohm, qPrintable(figures));
        QVERIFY2(std::fabs(*cycle.resistanceMilliohm - resistance) <= 0.1 * resistance,
                 qPrintable(figures));
        QVERIFY(cycle.complete);
        QCOMPARE(cycle.bridgedSteps, 0);
        if (c > 0) {
            // A whole cycle: charge, rest, discharge, rest.
            QCOMPARE(cycle.endPhase - cycle.firstPhase, std::size_t(4));
            const PhaseState states[] = {PhaseState::Charge, PhaseState::Rest,
                                         PhaseState::Discharge, PhaseState::Rest};
            for (std::size_t p = 0; p < 4; ++p)
                QCOMPARE(result.phases.at(cycle.firstPhase + p).state, states[p]);
            QVERIFY(!cycle.partial());
            // Fade shows from cycle to cycle; a whole charge is as large as the discharge.
            QVERIFY2(*cycle.capacityPercent <
                         result.cycles[c - 1].capacityPercent.value() - fade / 2,
                     qPrintable(figures));
            QVERIFY(std::fabs(*cycle.coulombicEfficiency - 1.0) < 0.02);
            QVERIFY(*cycle.energyEfficiency < 1.0 && *cycle.energyEfficiency > 0.7);
        }
    }
}

void tst_TestCell::curvesHoldEachPhasesCharge_data()
{
    QTest::addColumn<CurvePhase>("phase");
    QTest::addColumn<double>("binVolts");
    QTest::newRow("charge") << CurvePhase::Charge << 0.005;
    QTest::newRow("discharge") << CurvePhase::Discharge << 0.005;
    QTest::newRow("discharge, 20 mV bins") << CurvePhase::Discharge << 0.020;
}

void tst_TestCell::curvesHoldEachPhasesCharge()
{
    QFETCH(CurvePhase, phase);
    QFETCH(double, binVolts);
    QCOMPARE(loadScenario("port serial 1\nmonitor noise=on cell=test capacity=500 "
                          "charge-current=1000 discharge-current=1000 cutoff=1.0 rest=300 "
                          "fade=3 resistance=100\n"),
             QString());
    const Recording r = record(0.25 + 3.2 * (1.0 + 300 / 3600.0));
    const auto analysis = BatteryAnalysis::analyse(r.columns());
    QVERIFY(analysis.cycles.size() >= 3);
    CurveSettings settings;
    settings.phase = phase;
    settings.binVolts = binVolts;
    const auto result =
        CurveAnalysis::run(r.columns(), analysis, CurveAnalysis::allCycles(analysis), settings);
    QVERIFY(result.cycles.size() >= 3);
    const PhaseState state =
        phase == CurvePhase::Charge ? PhaseState::Charge : PhaseState::Discharge;
    for (const auto &curves : result.cycles) {
        const Cycle &cycle = analysis.cycles.at(std::size_t(curves.curve.cycle - 1));
        double charge = 0.0;
        for (std::size_t p = cycle.firstPhase; p < cycle.endPhase; ++p) {
            if (analysis.phases[p].state == state)
                charge += std::fabs(analysis.phases[p].chargeMah());
        }
        // The tester charges at constant current only: nothing is left out.
        QCOMPARE(curves.curve.cvTailMah, 0.0);
        const QString figures = QStringLiteral("cycle %1: area %2 mAh, phase %3 mAh")
                                    .arg(curves.curve.cycle)
                                    .arg(curves.dqdv.area())
                                    .arg(charge);
        QVERIFY2(std::fabs(curves.dqdv.area() - charge) <= 0.005 * charge, qPrintable(figures));
        QVERIFY(!curves.dvdq.empty());
    }
}

QTEST_GUILESS_MAIN(tst_TestCell)
#include "tst_testcell.moc"
