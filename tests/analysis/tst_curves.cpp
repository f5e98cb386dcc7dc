// Curves of synthetic cells with known answers: the dQ/dV peaks at the plateaus, the area
// under dQ/dV equal to the phase's charge, the constant-voltage tail left out and said, no
// spikes from repeated or backward readings, gaps never bridged, and peaks that stay put
// when the bins change width.

#include "CurveAnalysis.h"
#include "CurveBuilder.h"
#include "IncrementalCapacity.h"
#include "PeakFinder.h"
#include "PeakTracker.h"
#include "PlateauCell.h"

#include <QtTest>

#include <cmath>

namespace {

struct Script
{
    PlateauCell cell;
    double cvVolts = 0.0;   // charge at constant voltage from here on; 0: none
    bool backwards = false; // every 37th reading lies 3 mV back
    bool gap = false;       // the discharge stops for ten minutes, the cell disconnected
};

// One cycle from empty: rest, charge, rest, discharge, rest; a sample a second.
RecordingBuilder record(const Script &script)
{
    const PlateauCell &cell = script.cell;
    RecordingBuilder r;
    double held = 0.0;
    const double perSecond = cell.currentMa / 3600.0 / cell.capacityMah;
    const auto reading = [&](double direction, int n) {
        const double v = cell.voltage(held);
        return script.backwards && n % 37 == 36 ? v - direction * 0.003 : v;
    };
    r.hold(120, 1.0, 0.0, cell.voltage(held));
    int n = 0;
    while (held + perSecond <= 1.0) {
        held += perSecond;
        if (script.cvVolts > 0.0 && cell.voltage(held) >= script.cvVolts)
            break;
        r.hold(1, 1.0, cell.currentMa, reading(1.0, n++));
    }
    if (script.cvVolts > 0.0) {
        // The current decays while the charger holds the voltage.
        for (int i = 0; i < 900; ++i)
            r.hold(1, 1.0, cell.currentMa * std::exp(-i / 200.0), script.cvVolts);
        held = cell.fraction(script.cvVolts);
    }
    r.hold(300, 1.0, 0.0, cell.voltage(held));
    n = 0;
    const double start = held;
    while (held - perSecond >= 0.0) {
        held -= perSecond;
        if (script.gap && held < 0.5 * start && held + perSecond >= 0.5 * start)
            r.stop(600.0, false, false);
        r.hold(1, 1.0, -cell.currentMa, reading(-1.0, n++));
    }
    r.hold(300, 1.0, 0.0, cell.voltage(held));
    return r;
}

// The charge of the cycle's phases of that state, as the analysis counts it (a magnitude).
double phaseCharge(const BatteryAnalysis::Result &analysis, CurvePhase phase)
{
    const PhaseState state =
        phase == CurvePhase::Charge ? PhaseState::Charge : PhaseState::Discharge;
    double sum = 0.0;
    for (const Phase &p : analysis.phases) {
        if (p.state == state)
            sum += std::fabs(p.chargeMah());
    }
    return sum;
}

} // namespace

Q_DECLARE_METATYPE(CurvePhase)

class tst_Curves : public QObject
{
    Q_OBJECT

private slots:
    void knownCells_data();
    void knownCells();
    void peaksStayWhenTheBinsWiden_data();
    void peaksStayWhenTheBinsWiden();
    void narrowBinIsWidenedAndSaid();
    void continuedCapacityRunsOnFromTheCharge();
    void peaksAreFollowedAcrossCycles_data();
    void peaksAreFollowedAcrossCycles();
    void missingCyclesAreListed();
    void readingStepIsFoundInTheRecording_data();
    void readingStepIsFoundInTheRecording();
};

void tst_Curves::knownCells_data()
{
    QTest::addColumn<CurvePhase>("phase");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("cvVolts");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("gap");

    QTest::newRow("two plateaus, discharge")
        << CurvePhase::Discharge << 0.0001 << 0.0 << false << false;
    QTest::newRow("two plateaus, charge") << CurvePhase::Charge << 0.0001 << 0.0 << false << false;
    QTest::newRow("constant-voltage tail left out")
        << CurvePhase::Charge << 0.0001 << 3.85 << false << false;
    // The board's 4.88 mV steps: most readings repeat the one before.
    QTest::newRow("repeated readings, charge")
        << CurvePhase::Charge << 0.00488 << 0.0 << false << false;
    QTest::newRow("repeated readings, discharge")
        << CurvePhase::Discharge << 0.00488 << 0.0 << false << false;
    QTest::newRow("a reading runs back now and then")
        << CurvePhase::Discharge << 0.00488 << 0.0 << true << false;
    QTest::newRow("a gap in the discharge")
        << CurvePhase::Discharge << 0.0001 << 0.0 << false << true;
}

void tst_Curves::knownCells()
{
    QFETCH(CurvePhase, phase);
    QFETCH(double, step);
    QFETCH(double, cvVolts);
    QFETCH(bool, backwards);
    QFETCH(bool, gap);

    Script script;
    script.cell.step = step;
    script.cvVolts = cvVolts;
    script.backwards = backwards;
    script.gap = gap;
    const RecordingBuilder r = record(script);
    const SampleColumns columns = r.columns();
    const auto analysis = BatteryAnalysis::analyse(columns);
    QCOMPARE(analysis.cycles.size(), std::size_t(1));

    CurveSettings settings;
    settings.phase = phase;
    settings.voltageStepVolts = step;
    const auto result = CurveAnalysis::run(columns, analysis, {1}, settings);
    QCOMPARE(result.cycles.size(), std::size_t(1));
    const auto &cycle = result.cycles.front();

    // The curve holds the phase's charge less what it left out, and so does dQ/dV's area.
    const double expected = phaseCharge(analysis, phase) - cycle.curve.cvTailMah;
    const QString figures = QStringLiteral("area %1, curve %2, phase less tail %3, tail %4")
                                .arg(cycle.dqdv.area())
                                .arg(cycle.curve.chargeMah)
                                .arg(expected)
                                .arg(cycle.curve.cvTailMah);
    QVERIFY2(std::fabs(cycle.dqdv.area() - expected) <= 0.005 * expected, qPrintable(figures));
    QVERIFY2(std::fabs(cycle.curve.chargeMah - expected) <= 1e-9 * expected, qPrintable(figures));

    if (cvVolts > 0.0) {
        // A current falling from 500 mA with a time constant of 200 s, from where it has
        // fallen by 5 % (the 12th second) to the end of the 900 s.
        const double tail =
            500.0 * 200.0 * (std::exp(-11.0 / 200.0) - std::exp(-900.0 / 200.0)) / 3600.0;
        QVERIFY2(std::fabs(cycle.curve.cvTailMah - tail) < 0.05 * tail, qPrintable(figures));
        QVERIFY(cycle.curve.cvTailSeconds >= 850.0);
        for (const auto &segment : cycle.curve.segments)
            for (const CurvePoint &point : segment)
                QVERIFY(point.voltage <= cvVolts);
    } else {
        QCOMPARE(cycle.curve.cvTailMah, 0.0);
    }
    QCOMPARE(cycle.curve.gaps, gap ? 1 : 0);
    QCOMPARE(cycle.curve.segments.size(), std::size_t(gap ? 2 : 1));
    QVERIFY(cycle.curve.segments.front().front().capacityMah == 0.0);

    // Exactly the two plateaus, each within one bin: no spike from readings that repeat or
    // run back.
    QString found;
    for (const CurvePeak &peak : cycle.peaks)
        found += QStringLiteral(" %1 V (%2 mAh)").arg(peak.centre).arg(peak.area);
    QCOMPARE(cycle.peaks.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i) {
        QVERIFY2(std::fabs(cycle.peaks[i].centre - script.cell.plateaus[i]) <= result.binVolts,
                 qPrintable(found));
        QCOMPARE(cycle.peaks[i].track, int(i) + 1);
        // The peak holds its plateau's share and some of the even part around it.
        const double share = script.cell.shares[i] * script.cell.capacityMah;
        QVERIFY2(cycle.peaks[i].area > share && cycle.peaks[i].area < share + 0.3 * 500.0,
                 qPrintable(found));
        // A plateau of sigma 10 mV, smoothed by a Gaussian of 15 mV full width.
        const double width = 2.3548 * std::hypot(0.010, settings.fwhmVolts / 2.3548);
        QVERIFY2(std::fabs(cycle.peaks[i].width - width) < 0.25 * width, qPrintable(found));
    }
    // dV/dQ is lowest on the plateaus and positive for either phase.
    QVERIFY(!cycle.dvdq.empty());
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    QVERIFY(median(cycle.dvdq.y) > 0.0);
}

void tst_Curves::peaksStayWhenTheBinsWiden_data()
{
    QTest::addColumn<CurvePhase>("phase");
    QTest::newRow("charge") << CurvePhase::Charge;
    QTest::newRow("discharge") << CurvePhase::Discharge;
}

void tst_Curves::peaksStayWhenTheBinsWiden()
{
    QFETCH(CurvePhase, phase);
    Script script;
    script.cell.step = 0.0001;
    script.cell.plateaus = {3.4137, 3.7021}; // off the grid of either width
    const RecordingBuilder r = record(script);
    const auto analysis = BatteryAnalysis::analyse(r.columns());
    CurveSettings settings;
    settings.phase = phase;
    settings.voltageStepVolts = 0.0001;
    settings.binVolts = 0.005;
    const auto narrow = CurveAnalysis::run(r.columns(), analysis, {1}, settings);
    settings.binVolts = 0.010;
    const auto wide = CurveAnalysis::run(r.columns(), analysis, {1}, settings);
    const auto &a = narrow.cycles.at(0).peaks;
    const auto &b = wide.cycles.at(0).peaks;
    QCOMPARE(a.size(), std::size_t(2));
    QCOMPARE(b.size(), std::size_t(2));
    for (std::size_t i = 0; i < 2; ++i)
        QVERIFY2(std::fabs(a[i].centre - b[i].centre) < 0.0025,
                 qPrintable(QStringLiteral("%1 V against %2 V").arg(a[i].centre).arg(b[i].centre)));
}

void tst_Curves::narrowBinIsWidenedAndSaid()
{
    Script script;
    const RecordingBuilder r = record(script);
    const auto analysis = BatteryAnalysis::analyse(r.columns());
    CurveSettings settings; // 5 mV asked of the board's 4.88 mV readings
    const auto result = CurveAnalysis::run(r.columns(), analysis, {1}, settings);
    QVERIFY(result.binWidened);
    QCOMPARE(result.binVolts, 2 * CurveSettings::BoardVoltageStep);
    QCOMPARE(result.cycles.at(0).dqdv.binWidth, 2 * CurveSettings::BoardVoltageStep);
    settings.binVolts = 0.012;
    const auto wide = CurveAnalysis::run(r.columns(), analysis, {1}, settings);
    QVERIFY(!wide.binWidened);
    QCOMPARE(wide.binVolts, 0.012);
}

void tst_Curves::continuedCapacityRunsOnFromTheCharge()
{
    Script script;
    script.cell.step = 0.0001;
    const RecordingBuilder r = record(script);
    const auto analysis = BatteryAnalysis::analyse(r.columns());
    CurveSettings settings;
    settings.voltageStepVolts = 0.0001;
    settings.continuedAcrossCycle = true;
    settings.phase = CurvePhase::Discharge;
    const auto result = CurveAnalysis::run(r.columns(), analysis, {1}, settings);
    const PhaseCurve &curve = result.cycles.at(0).curve;
    // The discharge starts where the charge left the cell and runs back to empty.
    const double charged = phaseCharge(analysis, CurvePhase::Charge);
    QVERIFY(std::fabs(curve.segments.front().front().capacityMah - charged) < 1.0);
    QVERIFY(std::fabs(curve.segments.back().back().capacityMah) < 1.0);
    QCOMPARE(curve.direction, -1.0);
    // Positive all the same, and with the same area.
    QVERIFY(std::fabs(result.cycles.at(0).dqdv.area() - curve.chargeMah) < 0.005 * charged);
    QCOMPARE(result.cycles.at(0).peaks.size(), std::size_t(2));
}

void tst_Curves::peaksAreFollowedAcrossCycles_data()
{
    QTest::addColumn<QList<QList<double>>>("cycles");
    QTest::addColumn<QList<QList<int>>>("tracks");

    QTest::newRow("two peaks drifting down")
        << QList<QList<double>>{{3.40, 3.70}, {3.395, 3.69}, {3.39, 3.68}}
        << QList<QList<int>>{{1, 2}, {1, 2}, {1, 2}};
    QTest::newRow("a peak vanishes and a new one appears")
        << QList<QList<double>>{{3.40, 3.70}, {3.70}, {3.55, 3.71}}
        << QList<QList<int>>{{1, 2}, {2}, {3, 2}};
    QTest::newRow("the nearer peak wins the track")
        << QList<QList<double>>{{3.50}, {3.48, 3.505}} << QList<QList<int>>{{1}, {2, 1}};
    QTest::newRow("beyond the tolerance is a new track")
        << QList<QList<double>>{{3.40}, {3.45}} << QList<QList<int>>{{1}, {2}};
}

void tst_Curves::peaksAreFollowedAcrossCycles()
{
    QFETCH(QList<QList<double>>, cycles);
    QFETCH(QList<QList<int>>, tracks);
    PeakTracker tracker(0.03);
    for (qsizetype c = 0; c < cycles.size(); ++c) {
        std::vector<CurvePeak> peaks;
        for (const double centre : cycles[c])
            peaks.push_back(CurvePeak{centre, 1.0, 1.0, 0.01, 0});
        tracker.add(peaks);
        QList<int> got;
        for (const CurvePeak &peak : peaks)
            got.append(peak.track);
        QCOMPARE(got, tracks[c]);
    }
}

void tst_Curves::missingCyclesAreListed()
{
    Script script;
    const RecordingBuilder r = record(script);
    const auto analysis = BatteryAnalysis::analyse(r.columns());
    const auto result = CurveAnalysis::run(r.columns(), analysis, {0, 1, 7}, CurveSettings{});
    QCOMPARE(result.cycles.size(), std::size_t(1));
    QCOMPARE(result.missing, (std::vector<int>{0, 7}));
    QCOMPARE(CurveAnalysis::allCycles(analysis), std::vector<int>{1});
}

void tst_Curves::readingStepIsFoundInTheRecording_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("oddEvery"); // a reading off the steps every so many; 0: none
    QTest::addColumn<double>("expected");
    // The board's log writes millivolts: its steps of 4.88 mV read 4, 5 or 6 mV.
    QTest::newRow("the board's log") << 0.00488 << 0 << CurveSettings::BoardVoltageStep;
    QTest::newRow("the board's log with a few odd readings")
        << 0.00488 << 500 << CurveSettings::BoardVoltageStep;
    QTest::newRow("a cycler's 0.1 mV") << 0.0001 << 0 << 0.0001;
    QTest::newRow("a cycler's millivolts") << 0.001 << 0 << 0.001;
}

void tst_Curves::readingStepIsFoundInTheRecording()
{
    QFETCH(double, step);
    QFETCH(int, oddEvery);
    QFETCH(double, expected);
    RecordingBuilder r;
    for (int i = 0; i < 3000; ++i) {
        // A voltage that rises by a step every few samples, written to millivolts (0.1 mV
        // for the finer instrument).
        double v = 3.2 + std::round(i / 3.0) * step;
        if (oddEvery > 0 && i % oddEvery == oddEvery - 1)
            v += 0.0013;
        const double digits = step < 0.001 ? 1e4 : 1e3;
        r.hold(1, 1.0, 100.0, std::round(v * digits) / digits);
    }
    const double found = CurveBuilder::readingStep(r.columns());
    QVERIFY2(std::fabs(found - expected) < 0.05 * expected, qPrintable(QString::number(found)));
}

QTEST_GUILESS_MAIN(tst_Curves)
#include "tst_curves.moc"
