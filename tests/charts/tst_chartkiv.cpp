/*
 * Checks the ChartKIV trend histories with no widget involved. Each update pushes the DeviceState
 * readings into 500-slot buffers, one per series. Buffers are read back by chart and 1-based
 * series number, and slots by 1-based index, with the newest sample always at slot 500. Each
 * series past the first is the main value shifted by a fixed offset: +1 for voltage, +5 for
 * temperature, +0.2 for charge, and +10 and −10 for current, which goes in as amperes and is
 * stored in milliamperes. A clear fills every slot with integer-kind values that later updates
 * shift left like any sample.
 */
#include "ChartKIV.h"
#include "DeviceState.h"

#include <QtTest>

#include <stdexcept>

using Chart = ChartKIV::Chart;
using Kind = TrendBuffer::Slot::Kind;

// Registers the enum with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(ChartKIV::Chart)

// The trend history on its own: shifting, the empty slots of a young history, the offset
// companions of each series, and the clear button's integers.
class tst_chartkiv : public QObject
{
    Q_OBJECT

private slots:
    void youngHistoryFillsFromTheRight()
    {
        DeviceState state;
        ChartKIV charts(state);
        // Three samples in an empty history take the last three slots, with the oldest at 498.
        for (double volts : {1.0, 1.1, 1.2}) {
            state.MeasuredVoltage = volts;
            charts.UpdateTrendCharts();
        }
        const TrendBuffer &main = charts.buffer(Chart::Voltage, 1);
        const TrendBuffer &offset = charts.buffer(Chart::Voltage, 2);
        QCOMPARE(main.filledCount(), 3);
        // Slot 497 stays empty in both series: a young history is not padded with copies or zeros.
        QVERIFY(main.slot(497).isEmpty());
        QVERIFY(offset.slot(497).isEmpty());
        QCOMPARE(main.slot(498).value, 1.0);
        QCOMPARE(main.slot(500).value, 1.2);
        QCOMPARE(main.slot(500).kind, Kind::Floating);
        // The offset series lies one volt above, so 1.0 gives 2.0 and 1.2 gives 2.2.
        QCOMPARE(offset.slot(498).value, 2.0);
        QCOMPARE(offset.slot(500).value, 2.2);
        // Every chart moved, each by exactly one sample per update.
        for (Chart chart : {Chart::Current, Chart::Temperature, Chart::Charge})
            QCOMPARE(charts.buffer(chart, 1).filledCount(), 3);
    }

    void oldestSampleLeavesAtRowOne()
    {
        DeviceState state;
        ChartKIV charts(state);
        // Slots + 2 samples (502) push the first two out, so slot 1 now holds sample 3 and slot
        // 500 holds sample 502.
        for (int sample = 1; sample <= TrendBuffer::Slots + 2; ++sample) {
            state.MeasuredTemperature = sample;
            charts.UpdateTemperatureChart();
        }
        const TrendBuffer &main = charts.buffer(Chart::Temperature, 1);
        QCOMPARE(main.filledCount(), TrendBuffer::Slots);
        QCOMPARE(main.slot(1).value, 3.0);
        QCOMPARE(main.slot(250).value, 252.0);
        QCOMPARE(main.slot(500).value, 502.0);
        // Temperature's offset series is 5 above, so sample 3 gives 8.
        QCOMPARE(charts.buffer(Chart::Temperature, 2).slot(1).value, 8.0);
        // Only the temperature chart was updated.
        QCOMPARE(charts.buffer(Chart::Voltage, 1).filledCount(), 0);
    }

    // One row per chart or current direction; expected lists series 1, 2 and, for current, 3 in
    // order. Current goes in as amperes and comes out as milliamperes, so 0.125 A gives 125, with
    // series 2 ten above and series 3 ten below, also when the current is negative.
    void seriesTakeTheirSamples_data()
    {
        QTest::addColumn<Chart>("chart");
        QTest::addColumn<double>("measured");
        QTest::addColumn<QList<double>>("expected");

        QTest::newRow("voltage") << Chart::Voltage << 1.25 << QList<double>{1.25, 2.25};
        QTest::newRow("charging current")
            << Chart::Current << 0.125 << QList<double>{125.0, 135.0, 115.0};
        QTest::newRow("discharging current")
            << Chart::Current << -0.05 << QList<double>{-50.0, -40.0, -60.0};
        QTest::newRow("temperature") << Chart::Temperature << -0.5 << QList<double>{-0.5, 4.5};
        // Seven significant digits of the single-precision charge, not its binary tail.
        QTest::newRow("charge") << Chart::Charge << 512.3
                                << QList<double>{512.3, double(512.3f) + 0.2};
    }

    void seriesTakeTheirSamples()
    {
        QFETCH(Chart, chart);
        QFETCH(double, measured);
        QFETCH(QList<double>, expected);

        DeviceState state;
        // Every reading not under test is 9, so a series that read the wrong DeviceState field
        // would not match.
        state.MeasuredVoltage = chart == Chart::Voltage ? measured : 9.0;
        state.MeasuredCurrent = chart == Chart::Current ? measured : 9.0;
        state.MeasuredTemperature = chart == Chart::Temperature ? measured : 9.0;
        state.AccumulatedCharge = chart == Chart::Charge ? float(measured) : 9.0f;
        ChartKIV charts(state);
        charts.UpdateTrendCharts();

        // Series counts are 2 for voltage, temperature and charge, and 3 for current.
        QCOMPARE(ChartKIV::seriesCount(chart), expected.size());
        for (int k = 1; k <= expected.size(); ++k) {
            const double value = charts.buffer(chart, k).slot(500).value;
            // The compare is fuzzy because offsets and the amperes-to-milliamperes step need not
            // be exact in binary; the message prints 17 digits to expose any tail.
            QVERIFY2(qFuzzyCompare(value, expected.at(k - 1)),
                     qPrintable(QStringLiteral("series %1: %2").arg(k).arg(value, 0, 'g', 17)));
        }
        // Beyond the fuzzy check, charge series 1 must be exactly the double 512.3, not the
        // widened float.
        if (chart == Chart::Charge)
            QCOMPARE(charts.buffer(chart, 1).slot(500).value, 512.3);
    }

    void clearWritesIntegersShownAfterTheNextShift()
    {
        DeviceState state;
        state.MeasuredVoltage = 1.2;
        state.MeasuredCurrent = -0.1;
        ChartKIV charts(state);
        charts.UpdateTrendCharts();
        // Two updates first, so the clear has real samples to overwrite.
        charts.UpdateTrendCharts();

        charts.cmdClearCharts_Click();
        for (Chart chart : {Chart::Voltage, Chart::Current, Chart::Temperature, Chart::Charge}) {
            for (int k = 1; k <= ChartKIV::seriesCount(chart); ++k) {
                // After a clear every series reads 0, except the voltage offset series, which
                // reads 3.
                const double flat = chart == Chart::Voltage && k == 2 ? 3.0 : 0.0;
                const TrendBuffer &b = charts.buffer(chart, k);
                QCOMPARE(b.filledCount(), TrendBuffer::Slots);
                for (int row : {1, 250, 500}) {
                    QCOMPARE(b.slot(row).kind, Kind::Integer);
                    QCOMPARE(b.slot(row).value, flat);
                }
            }
        }

        // The next update shifts the cleared values one slot left and puts the first new, floating
        // sample at 500. So 1.2 V plus one gives 2.2, and −0.1 A gives −100 mA and −110 on series
        // 3.
        charts.UpdateTrendCharts();
        const TrendBuffer &offset = charts.buffer(Chart::Voltage, 2);
        QCOMPARE(offset.slot(499).kind, Kind::Integer);
        QCOMPARE(offset.slot(499).value, 3.0);
        QCOMPARE(offset.slot(500).kind, Kind::Floating);
        QCOMPARE(offset.slot(500).value, 2.2);
        QCOMPARE(charts.buffer(Chart::Current, 3).slot(1).value, 0.0);
        QVERIFY(qFuzzyCompare(charts.buffer(Chart::Current, 3).slot(500).value, -110.0));
    }

    void indexesOutsideTheHistoryAreRefused()
    {
        DeviceState state;
        ChartKIV charts(state);
        const TrendBuffer &b = charts.buffer(Chart::Current, 3);
        // Slots run from 1 to 500 and series from 1 to seriesCount, and both ends are checked:
        // voltage has no series 3, and no chart has a series 0.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, b.slot(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, b.slot(501));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, charts.buffer(Chart::Voltage, 3));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, charts.buffer(Chart::Charge, 0));
    }
};

QTEST_GUILESS_MAIN(tst_chartkiv)
#include "tst_chartkiv.moc"
