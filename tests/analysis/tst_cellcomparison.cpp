// Several cells side by side: the row of each from its cycle table, the cycles placed on a
// common axis, and cells matched into groups for packs.

#include "BatteryAnalysis.h"
#include "CellMatcher.h"
#include "CellSummary.h"
#include "CycleAlignment.h"
#include "RecordingBuilder.h"

#include <QtTest>

#include <cmath>

namespace {

// Because 1000 mA over 3.6 s is exactly 1 mAh, every sample count passed to hold below equals that
// many mAh, and 1000 samples take one hour.
constexpr double Interval = 3.6; // s: one sample moves 1 mAh at 1 A
constexpr double CurrentMa = 1000.0;
constexpr double RestVolts = 1.2;

// A synthetic cell: a rest, then per cycle a charge 20 mAh larger than the discharge after
// it, each followed by a rest. The voltage is the rest voltage plus the current times
// `milliohm`, so every change of the current shows exactly that resistance.
struct SyntheticCell
{
    // One entry per cycle, in mAh; each also sets the number of discharge samples in that cycle.
    std::vector<int> dischargeMah;
    double milliohm = 50.0;
    RecordingBuilder recording;

    // For {1000, 980, 960} the recording is 10 rest samples, then cycles of 1020/10/1000/10,
    // 1000/10/980/10 and 980/10/960/10 samples.
    SyntheticCell(std::vector<int> discharges, double resistance)
        : dischargeMah(std::move(discharges)), milliohm(resistance)
    {
        // Milliamps times milliohms gives microvolts, hence the 1e6: 1000 mA at 50 mΩ is a 0.05 V
        // drop, so the charge reads 1.25 V and the discharge 1.15 V.
        const double drop = CurrentMa * milliohm / 1e6;
        recording.hold(10, Interval, 0.0, RestVolts);
        for (int mah : dischargeMah) {
            // The extra 20 mAh makes each cycle's coulombic efficiency mah / (mah + 20), e.g. 1000
            // / 1020.
            recording.hold(mah + 20, Interval, CurrentMa, RestVolts + drop);
            recording.hold(10, Interval, 0.0, RestVolts);
            recording.hold(mah, Interval, -CurrentMa, RestVolts - drop);
            recording.hold(10, Interval, 0.0, RestVolts);
        }
    }
    BatteryAnalysis::Result analyse() const
    {
        return BatteryAnalysis::analyse(recording.columns());
    }
    // The step into the discharge is half at the rest voltage: the mean of its two ends.
    double energyMwh(int mah) const
    {
        const double loaded = RestVolts - CurrentMa * milliohm / 1e6;
        // At 50 mΩ and 1000 mAh, loaded is 1.15 V, giving 999 × 1.15 + 1.175 = 1150.025 mWh.
        return (mah - 1) * loaded + (RestVolts + loaded) / 2.0;
    }
};

// An absent value always fails. The tolerance is relative once |expected| exceeds 1 and absolute
// below that: with the default 1e-6, 1000 mAh may be off by 0.001, a retention of 0.96 by 1e-6.
bool near(std::optional<double> value, double expected, double tolerance = 1e-6)
{
    return value && std::fabs(*value - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

// Builds the failure message from every figure of a row, so a failed check shows the whole row
// rather than one number.
QString describe(const CellSummary &row)
{
    const auto text = [](std::optional<double> v) {
        // Absent figures print as "-", present ones with ten significant digits.
        return v ? QString::number(*v, 'g', 10) : QStringLiteral("-");
    };
    // The first arg call fills %1 to %8 at once; the two further calls then replace the lowest
    // placeholders left, %9 and %10.
    return QStringLiteral("first %1 mAh %2 mWh, last %3 mAh %4 mWh, retention %5, CE %6, EE %7, "
                          "%8 mΩ, %9 of %10 cycles")
        .arg(text(row.firstCapacityMah), text(row.firstEnergyMwh), text(row.lastCapacityMah),
             text(row.lastEnergyMwh), text(row.retention), text(row.meanCoulombicEfficiency),
             text(row.meanEnergyEfficiency), text(row.resistanceMilliohm))
        .arg(row.fullCycles)
        .arg(row.cycles);
}

} // namespace

class tst_CellComparison : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfThreeCells_data();
    void rowsOfThreeCells();
    void recordingWithoutFullCycleHasNoFigures();
    void alignmentAxes_data();
    void alignmentAxes();
    void threeCellsMakeOnePackOfTwo();
    void matching_data();
    void matching();
};

// The same three cells are matched in threeCellsMakeOnePackOfTwo, where A and B form the pack and
// C is left over.
void tst_CellComparison::rowsOfThreeCells_data()
{
    QTest::addColumn<QList<int>>("discharges");
    QTest::addColumn<double>("milliohm");
    QTest::newRow("A: 1000 mAh, 2 % fade, 50 mΩ") << QList<int>{1000, 980, 960} << 50.0;
    QTest::newRow("B: 1000 mAh, 1.25 % fade, 52 mΩ") << QList<int>{1000, 985, 975} << 52.0;
    QTest::newRow("C: 900 mAh, 1 % fade, 80 mΩ") << QList<int>{900, 890, 880} << 80.0;
}

void tst_CellComparison::rowsOfThreeCells()
{
    QFETCH(QList<int>, discharges);
    QFETCH(double, milliohm);
    // Converted to std::vector through its iterator range, as SyntheticCell takes.
    const SyntheticCell cell({discharges.begin(), discharges.end()}, milliohm);
    const CellSummary row = CellSummary::of("cell", cell.analyse());
    const QString figures = describe(row);
    const int first = discharges.front();
    const int last = discharges.back();
    QCOMPARE(row.name, std::string("cell"));
    QVERIFY2(near(row.firstCapacityMah, first), qPrintable(figures));
    QVERIFY2(near(row.lastCapacityMah, last), qPrintable(figures));
    QVERIFY2(near(row.firstEnergyMwh, cell.energyMwh(first)), qPrintable(figures));
    QVERIFY2(near(row.lastEnergyMwh, cell.energyMwh(last)), qPrintable(figures));
    // Retention is last over first discharge, 960 / 1000 = 0.96 for cell A.
    QVERIFY2(near(row.retention, double(last) / first), qPrintable(figures));
    double coulombic = 0.0;
    for (int mah : discharges)
        coulombic += double(mah) / (mah + 20) / double(discharges.size());
    QVERIFY2(near(row.meanCoulombicEfficiency, coulombic), qPrintable(figures));
    // Only bounded above: every discharged mAh leaves at a voltage below the one it was charged
    // at, so energy efficiency must fall under the coulombic one.
    QVERIFY2(row.meanEnergyEfficiency && *row.meanEnergyEfficiency < coulombic,
             qPrintable(figures));
    // Resistance gets a looser 1e-3 relative tolerance, i.e. 0.05 mΩ at 50 mΩ.
    QVERIFY2(near(row.resistanceMilliohm, milliohm, 1e-3), qPrintable(figures));
    QCOMPARE(row.fullCycles, 3);
    QCOMPARE(row.cycles, 3);
    // The span runs from the first to the last sample, Interval apart, so it covers one interval
    // fewer than there are samples.
    QVERIFY(std::fabs(row.spanSeconds - Interval * double(cell.recording.seconds.size() - 1)) <
            1e-6);
}

void tst_CellComparison::recordingWithoutFullCycleHasNoFigures()
{
    // The recording begins discharging: a cut cycle, no charge, nothing to compare.
    RecordingBuilder r;
    // 300 samples at −1000 mA is a 300 mAh discharge, then 20 rest samples; the voltage jumps from
    // 1.1 to 1.2 V when the current stops.
    r.hold(300, Interval, -CurrentMa, 1.1).hold(20, Interval, 0.0, 1.2);
    const CellSummary row = CellSummary::of("cut", BatteryAnalysis::analyse(r.columns()));
    // The cut discharge still counts as a cycle, just not as a full one.
    QCOMPARE(row.cycles, 1);
    QCOMPARE(row.fullCycles, 0);
    QVERIFY(!row.firstCapacityMah && !row.lastCapacityMah && !row.retention);
    QVERIFY(!row.meanCoulombicEfficiency && !row.meanEnergyEfficiency);
    QVERIFY(row.resistanceMilliohm); // the step to the rest still shows it
}

void tst_CellComparison::alignmentAxes_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<QList<double>>("xs");
    // Elapsed hours are taken at each cycle's end, measured from the first sample, hence the −1:
    // 3.6 × 2049 / 3600 = 2.049 h for the first cycle.
    const double cycle1 = Interval * (10 + 1020 + 10 + 1000 + 10 - 1) / 3600.0;
    // The second cycle adds 1000 + 10 + 980 + 10 = 2000 samples, 2.0 h, reaching 4.049 h; the
    // third adds 1960 samples, 1.96 h, reaching 6.009 h.
    const double cycle2 = cycle1 + Interval * (1000 + 10 + 980 + 10) / 3600.0;
    QTest::newRow("cycle number") << int(CycleAlignment::Axis::CycleNumber)
                                  << QList<double>{1, 2, 3};
    QTest::newRow("elapsed hours")
        << int(CycleAlignment::Axis::ElapsedHours)
        << QList<double>{cycle1, cycle2, cycle2 + Interval * (980 + 10 + 960 + 10) / 3600.0};
    // These equal the discharged charge summed up to each cycle: 1.0, 1.0 + 0.98, 1.98 + 0.96 Ah;
    // summing the charges would give 1.02, 2.02 and 3.0 instead.
    QTest::newRow("throughput") << int(CycleAlignment::Axis::ThroughputAh)
                                << QList<double>{1.0, 1.98, 2.94};
}

void tst_CellComparison::alignmentAxes()
{
    // The axis travels through the data table as an int and is cast back to CycleAlignment::Axis
    // below.
    QFETCH(int, axis);
    QFETCH(QList<double>, xs);
    const SyntheticCell cell({1000, 980, 960}, 50.0);
    const auto points = CycleAlignment::capacity(cell.analyse(), CycleAlignment::Axis(axis));
    QCOMPARE(points.size(), std::size_t(xs.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].cycle, int(i) + 1);
        QVERIFY2(std::fabs(points[i].x - xs.at(qsizetype(i))) < 1e-6,
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(points[i].x)));
        // Whatever the axis, each point carries that cycle's discharge: 1000, 980, 960 mAh.
        QVERIFY(std::fabs(points[i].dischargeMah - (1000 - 20 * double(i))) < 1e-6);
    }
}

void tst_CellComparison::threeCellsMakeOnePackOfTwo()
{
    const SyntheticCell a({1000, 980, 960}, 50.0);
    const SyntheticCell b({1000, 985, 975}, 52.0);
    const SyntheticCell c({900, 890, 880}, 80.0);
    std::vector<CellMatcher::Cell> cells;
    // The order c, a, b makes index 0 the 880 mAh cell, 1 cell A and 2 cell B, so the expected
    // indices below refer to these positions.
    for (const SyntheticCell *cell : {&c, &a, &b}) {
        const CellSummary row = CellSummary::of("", cell->analyse());
        // Matching uses each cell's last discharge capacity and its resistance from the summary.
        cells.push_back({row.lastCapacityMah, row.resistanceMilliohm});
    }
    // 975 mAh is 1.6 % above 960 and 52 mΩ 4 % above 50; the 880 mAh cell fits neither.
    const CellMatcher::Result result = CellMatcher::match(cells, {});
    QCOMPARE(result.groups.size(), std::size_t(1));
    // A group lists cell indices, here A (960 mAh) before B (975 mAh).
    QCOMPARE(result.groups[0], (std::vector<std::size_t>{1, 2}));
    QCOMPARE(result.leftOver, (std::vector<std::size_t>{0}));
}

void tst_CellComparison::matching_data()
{
    QTest::addColumn<QList<double>>("capacities"); // negative: none
    QTest::addColumn<QList<double>>("resistances");
    QTest::addColumn<int>("series");
    QTest::addColumn<double>("capacityPercent");
    QTest::addColumn<double>("resistancePercent");
    QTest::addColumn<QString>("expected"); // groups, then "|" and the cells left over

    // The tolerance is measured against the smaller figure: (1020 − 1000) / 1000 is exactly 2 %,
    // which still fits, and members are listed by rising capacity, hence "1+0".
    QTest::newRow("capacities exactly 2 % apart")
        << QList<double>{1020, 1000} << QList<double>{50, 50} << 2 << 2.0 << 10.0 << "1+0 |";
    // Cells left over are also listed by rising capacity, hence "1 0".
    QTest::newRow("capacities just over 2 %")
        << QList<double>{1020.01, 1000} << QList<double>{50, 50} << 2 << 2.0 << 10.0 << "| 1 0";
    QTest::newRow("resistances exactly 10 % apart")
        << QList<double>{1000, 1000} << QList<double>{55, 50} << 2 << 2.0 << 10.0 << "1+0 |";
    // 55.01 is just over 10 % above 50, so neither cell finds a partner.
    QTest::newRow("resistances just over 10 %")
        << QList<double>{1000, 1000} << QList<double>{55.01, 50} << 2 << 2.0 << 10.0 << "| 1 0";
    QTest::newRow("tolerances of 0: only equal cells")
        << QList<double>{1000, 1000, 1001} << QList<double>{50, 50, 50} << 2 << 0.0 << 0.0
        << "0+1 | 2";
    // 1 mAh on 1000 is exactly 0.1 %, still inside the window.
    QTest::newRow("tolerance 0.1 % at its edge")
        << QList<double>{1000, 1001} << QList<double>{50, 50} << 2 << 0.1 << 10.0 << "0+1 |";
    // Pairing 1015 with 1030 would leave the other two without a partner.
    QTest::newRow("the weakest with the weakest that fit")
        << QList<double>{1030, 1000, 1045, 1015} << QList<double>{50, 50, 50, 50} << 2 << 2.0
        << 10.0 << "1+3 0+2 |";
    // 1005 mAh at 70 mΩ is 40 % above the 50 mΩ cell, so the 1010 mAh cell at 52 mΩ takes its
    // place.
    QTest::newRow("a resistance out of the window is skipped")
        << QList<double>{1000, 1005, 1010} << QList<double>{50, 70, 52} << 2 << 2.0 << 10.0
        << "0+2 | 1";
    // Against the weakest cell's 55 mΩ, 50 mΩ (9.1 % below) is accepted while 61 mΩ (10.9 % above)
    // is not.
    QTest::newRow("the window below the weakest cell's resistance")
        << QList<double>{1000, 1001, 1002} << QList<double>{55, 61, 50} << 2 << 2.0 << 10.0
        << "0+2 | 1";
    // The three lowest capacities form the pack, listed by rising capacity; the 1015 mAh cell
    // remains.
    QTest::newRow("three in series, one spare")
        << QList<double>{1000, 1010, 1005, 1015} << QList<double>{50, 51, 52, 53} << 3 << 2.0
        << 10.0 << "0+2+1 | 3";
    // Two cells cannot fill a string of three, so both are left over.
    QTest::newRow("more in series than cells")
        << QList<double>{1000, 1000} << QList<double>{50, 50} << 3 << 2.0 << 10.0 << "| 0 1";
    // With one in series, even 1100 mAh at 50 mΩ and 1000 mAh at 90 mΩ each form a group of their
    // own.
    QTest::newRow("one in series: every cell its own group")
        << QList<double>{1100, 1000} << QList<double>{50, 90} << 1 << 2.0 << 10.0 << "1 0 |";
    // Index 0 lacks a capacity and 2 a resistance; both end up left over, after the matched pair
    // 1+3.
    QTest::newRow("cells without a figure are left over last")
        << QList<double>{-1, 1000, 1000, 1000} << QList<double>{50, 50, -1, 50} << 2 << 2.0 << 10.0
        << "1+3 | 0 2";
}

void tst_CellComparison::matching()
{
    QFETCH(QList<double>, capacities);
    QFETCH(QList<double>, resistances);
    QFETCH(int, series);
    QFETCH(double, capacityPercent);
    QFETCH(double, resistancePercent);
    QFETCH(QString, expected);

    std::vector<CellMatcher::Cell> cells;
    // A negative entry in the table leaves that optional field unset.
    for (qsizetype i = 0; i < capacities.size(); ++i) {
        CellMatcher::Cell cell;
        if (capacities.at(i) >= 0)
            cell.capacityMah = capacities.at(i);
        if (resistances.at(i) >= 0)
            cell.resistanceMilliohm = resistances.at(i);
        cells.push_back(cell);
    }
    // The table's percentages become fractions: 2.0 is passed as 0.02.
    const CellMatcher::Result result =
        CellMatcher::match(cells, {series, capacityPercent / 100.0, resistancePercent / 100.0});
    QStringList groups;
    for (const auto &group : result.groups) {
        QStringList members;
        for (std::size_t index : group)
            members.append(QString::number(index));
        groups.append(members.join(QLatin1Char('+')));
    }
    QStringList left;
    for (std::size_t index : result.leftOver)
        left.append(QString::number(index));
    // trimmed drops the space left when one side is empty: " | 1 0" becomes "| 1 0", and "1+0 | "
    // becomes "1+0 |".
    const QString got =
        (groups.join(QLatin1Char(' ')) + QStringLiteral(" | ") + left.join(QLatin1Char(' ')))
            .trimmed();
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(tst_CellComparison)
#include "tst_cellcomparison.moc"
