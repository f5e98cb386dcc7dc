/*
 * Checks SpanStatistics::between against synthetic recordings built with RecordingBuilder. A
 * data-driven table compares sample and gap counts, recorded time, counter, integral and energy
 * totals, voltage figures and step resistances for spans whose markers fall on, between or outside
 * samples. Separate cases cover markers beyond the recording and markers given in reverse order.
 * The last case covers a rewritten charge counter, whose jump is skipped only when the bridged
 * samples that BatteryAnalysis::analyse found are passed in.
 */
#include "BatteryAnalysis.h"
#include "RecordingBuilder.h"
#include "SpanStatistics.h"

#include <QtTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(RecordingBuilder)

namespace {

// NaN marks an expected figure as absent: near accepts only NaN for it, and figures() skips NaN
// voltage columns altogether.
constexpr double None = std::numeric_limits<double>::quiet_NaN();

bool near(double a, double b)
{
    if (std::isnan(b))
        return std::isnan(a);
    // The tolerance is relative to the expected value with a floor of one, so an expected 500
    // allows 5e-7 of error and an expected 0 allows 1e-9.
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

double milliohm(const std::optional<SpanStatistics::CurrentStep> &step)
{
    // An absent step becomes NaN so that it matches a None expectation through near.
    return step ? step->milliohm : None;
}

// Takes the builder by value and moves every timestamp, leaving the currents, voltages and counter
// as they were.
RecordingBuilder shifted(RecordingBuilder r, double seconds)
{
    for (double &t : r.seconds)
        t += seconds;
    return r;
}

RecordingBuilder ramp()
{
    RecordingBuilder r;
    r.hold(101, 1, 0, 1.0);
    for (std::size_t i = 0; i < r.voltage.size(); ++i)
        r.voltage[i] = 1.0 + r.seconds[i] / 100.0;
    return r;
}

} // namespace

class tst_SpanStatistics : public QObject
{
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void markersOutsideTheRecording();
    void reversedMarkersAreSwapped();
    void counterJumpBridgedAsTheAnalysisFoundIt();
};

// Currents are in mA, so a hold of 7201 samples 0.5 s apart at -1000 mA spans one hour at 1 A.
// Over 100.25..1900.25 that gives 3600 samples inside (100.5..1900.0), 1800 recorded seconds, 500
// mAh out and 550 mWh at 1.1 V.
void tst_SpanStatistics::figures_data()
{
    QTest::addColumn<RecordingBuilder>("recording");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("gaps");
    QTest::addColumn<double>("recordedSeconds");
    // counter in, counter out, integral in, integral out, energy in, energy out
    QTest::addColumn<QList<double>>("charges");
    // voltage at from, at to, mean, min, max, standard deviation
    QTest::addColumn<QList<double>>("volts");
    QTest::addColumn<double>("stepAtFrom");
    QTest::addColumn<double>("stepAtTo");

    RecordingBuilder constant;
    constant.hold(7201, 0.5, -1000, 1.1);
    QTest::newRow("constant current, markers between samples")
        << constant << 100.25 << 1900.25 << 3600 << 0 << 1800.0
        << QList<double>{0, 500, 0, 500, 0, 550} << QList<double>{1.1, 1.1, 1.1, 1.1, 1.1, 0}
        << None << None;

    // The pulse runs at -1000 mA from t=100 to 199 and the rest resumes at 200, so the marker at
    // 199.5 sees 1.15 V and, by interpolation, -500 mA. The counter takes samples 101..199 (99 s,
    // 27.5 mAh), and the integral adds the half-step trapezoid 0.5*(1000+500)/2 = 375 mAs to get
    // 99375 mAs. The step of 0.1 V at 1 A gives the 100 mΩ expected at both markers.
    RecordingBuilder pulse;
    pulse.hold(100, 1, 0, 1.2).hold(100, 1, -1000, 1.1).hold(100, 1, 0, 1.2);
    // The counter adds each sample's current over the step before it; the integral takes
    // trapezoids, so the step out of the pulse counts half in the integral only.
    QTest::newRow("square pulse") << pulse << 100.0 << 199.5 << 100 << 0 << 99.5
                                  << QList<double>{0, 27.5, 0, 99375.0 / 3600, 0, 30.25}
                                  << QList<double>{1.1, 1.15, (1.1 * 99 + 0.5 * 1.125) / 99.5,
                                                   1.1, 1.15, None}
                                  << 100.0 << 100.0;

    RecordingBuilder gap;
    gap.hold(100, 1, -360, 1.0).stop(1000, true).hold(100, 1, -360, 1.0);
    // Each hold records 100 s at 360 mA, so 100 recorded seconds make 10 mAh. With the marker
    // inside the gap, 51 of them remain, making 5.1 mAh.
    QTest::newRow("gap inside") << gap << 50.0 << 1150.0 << 102 << 1 << 100.0
                                << QList<double>{0, 10, 0, 10, 0, 10}
                                << QList<double>{1.0, 1.0, 1.0, 1.0, 1.0, 0} << None << None;
    QTest::newRow("marker inside the gap")
        << gap << 500.0 << 1150.0 << 52 << 1 << 51.0 << QList<double>{0, 5.1, 0, 5.1, 0, 5.1}
        << QList<double>{1.0, 1.0, 1.0, 1.0, 1.0, 0} << None << None;

    RecordingBuilder night;
    night.hold(2001, 1, 500, 1.3);
    // Shifting by 85400 s puts the span 86000..86800 across the 86400 s of a day. 800 s at 500 mA
    // is 1000/9 mAh, and times 1.3 V it gives the energy.
    QTest::newRow("across midnight")
        << shifted(night, 85400) << 86000.0 << 86800.0 << 801 << 0 << 800.0
        << QList<double>{1000.0 / 9, 0, 1000.0 / 9, 0, 1300.0 / 9, 0}
        << QList<double>{1.3, 1.3, 1.3, 1.3, 1.3, 0} << None << None;

    // 1/sqrt(12) is the deviation of a continuous linear ramp spanning 1 V, so the test expects
    // the spread of the ramp between samples rather than a per-sample figure.
    QTest::newRow("voltage ramp") << ramp() << 0.0 << 100.0 << 101 << 0 << 100.0
                                  << QList<double>{0, 0, 0, 0, 0, 0}
                                  << QList<double>{1.0, 2.0, 1.5, 1.0, 2.0, 1 / std::sqrt(12.0)}
                                  << None << None;
}

void tst_SpanStatistics::figures()
{
    QFETCH(RecordingBuilder, recording);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, samples);
    QFETCH(int, gaps);
    QFETCH(double, recordedSeconds);
    QFETCH(QList<double>, charges);
    QFETCH(QList<double>, volts);
    QFETCH(double, stepAtFrom);
    QFETCH(double, stepAtTo);

    const SpanStatistics s = SpanStatistics::between(recording.columns(), from, to);
    QVERIFY(s.covered);
    // The span length is exact marker arithmetic, unlike the recorded time, which excludes gaps
    // and time outside the data.
    QCOMPARE(s.seconds, to - from);
    QCOMPARE(s.samples, std::size_t(samples));
    QCOMPARE(s.gaps.size(), std::size_t(gaps));
    QVERIFY2(near(s.recordedSeconds, recordedSeconds),
             qPrintable(QString::number(s.recordedSeconds)));
    const QList<double> gotCharges{s.counterInMah,   s.counterOutMah, s.integralInMah,
                                   s.integralOutMah, s.energyInMwh,   s.energyOutMwh};
    // The index order follows the column comment in figures_data: counter, then integral, then
    // energy, each in and out.
    for (qsizetype i = 0; i < charges.size(); ++i)
        QVERIFY2(near(gotCharges[i], charges[i]),
                 qPrintable(QStringLiteral("charge %1: %2").arg(i).arg(gotCharges[i], 0, 'g', 17)));
    const auto &v = s.voltage;
    const QList<double> gotVolts{v.atFrom, v.atTo, v.mean, v.min, v.max, v.standardDeviation};
    for (qsizetype i = 0; i < volts.size(); ++i)
        if (!std::isnan(volts[i]))
            QVERIFY2(
                near(gotVolts[i], volts[i]),
                qPrintable(QStringLiteral("volts %1: %2").arg(i).arg(gotVolts[i], 0, 'g', 17)));
    // peakToPeak and difference are only checked for consistency with the other voltage figures,
    // in every row.
    QVERIFY(near(v.peakToPeak, v.max - v.min));
    QVERIFY(near(v.difference, v.atTo - v.atFrom));
    QVERIFY(near(milliohm(s.stepAtFrom), stepAtFrom));
    QVERIFY(near(milliohm(s.stepAtTo), stepAtTo));
}

void tst_SpanStatistics::markersOutsideTheRecording()
{
    RecordingBuilder r;
    r.hold(11, 1, 360, 1.0);
    // A span entirely before the first sample is not covered and holds no samples.
    const SpanStatistics before = SpanStatistics::between(r.columns(), -100, -50);
    QVERIFY(!before.covered);
    QCOMPARE(before.samples, std::size_t(0));
    // The span reaches past both ends, so its 25 s length differs from the 10 s actually recorded.
    // 360 mA over 10 s is the 1.0 mAh integral, and the current at a marker before the data takes
    // the first sample's value.
    const SpanStatistics around = SpanStatistics::between(r.columns(), -5, 20);
    QVERIFY(around.covered);
    QCOMPARE(around.seconds, 25.0);
    QCOMPARE(around.recordedSeconds, 10.0);
    QCOMPARE(around.samples, std::size_t(11));
    QVERIFY(near(around.integralInMah, 1.0));
    QCOMPARE(around.current.atFrom, 360.0);
}

void tst_SpanStatistics::reversedMarkersAreSwapped()
{
    RecordingBuilder r;
    r.hold(11, 1, 360, 1.0);
    // Swapped markers still give a 6 s span, and 6 s at 360 mA is 0.6 mAh on the counter.
    const SpanStatistics s = SpanStatistics::between(r.columns(), 8, 2);
    QCOMPARE(s.from, 2.0);
    QCOMPARE(s.to, 8.0);
    QVERIFY(near(s.counterInMah, 0.6));
}

void tst_SpanStatistics::counterJumpBridgedAsTheAnalysisFoundIt()
{
    // An hour's discharge at 1 A whose counter is rewritten by +5000 mAh half-way.
    RecordingBuilder r;
    r.hold(7201, 0.5, -1000, 1.1);
    constexpr std::size_t jump = 3600;
    // From sample 3600 (t=1800 s) on, every counter reading is raised by 5000 mAh.
    for (std::size_t i = jump; i < r.charge.size(); ++i)
        r.charge[i] += 5000.0;
    const SampleColumns columns = r.columns();

    const SpanStatistics plain = SpanStatistics::between(columns, 0.0, 3600.0);
    // Without bridging, the jump counts as charge taken in.
    QVERIFY(plain.counterInMah > 4000.0);

    const BatteryAnalysis::Result analysis = BatteryAnalysis::analyse(columns);
    // binary_search needs bridgedSamples in ascending order, and the jump must be among them.
    QVERIFY(
        std::binary_search(analysis.bridgedSamples.begin(), analysis.bridgedSamples.end(), jump));
    const SpanStatistics bridged =
        SpanStatistics::between(columns, 0.0, 3600.0, {}, analysis.bridgedSamples);
    // With the jump bridged, the span holds only the real discharge: 1 A for 3600 s is 1000 mAh,
    // and at 1.1 V that is 1100 mWh.
    QVERIFY2(near(bridged.counterOutMah, 1000.0),
             qPrintable(QString::number(bridged.counterOutMah)));
    QCOMPARE(bridged.counterInMah, 0.0);
    QVERIFY(near(bridged.energyOutMwh, 1100.0));
    // The cycle table's own totals over the same span agree.
    const BatteryAnalysis::Totals totals = BatteryAnalysis::totals(columns, analysis, 0.0, 3600.0);
    QVERIFY(near(bridged.counterOutMah, totals.dischargedMah));
}

// Runs without a GUI application object, since no widgets are used.
QTEST_GUILESS_MAIN(tst_SpanStatistics)
#include "tst_spanstatistics.moc"
