/*
 * Tests the chart that shows one quantity of a recorded log. The first test fills a RecordedLog
 * with a sine wave between given bounds and shows a RecordedChart. It checks that the value axis
 * spans the data, puts its ticks at 1, 2 or 5 times a power of ten with a label format to match,
 * and gains ticks when the widget is made taller. The second test checks that the line item maps
 * values to the same positions as the chart's own series, and that the pixels there carry the line
 * pen's colour.
 */
#include "RecordedChart.h"
#include "SampleLineItem.h"
#include "ScriptedPrompts.h"

#include <QChart>
#include <QValueAxis>
#include <QtTest>

#include <cmath>

// The value axis of a recorded-log chart: round ticks, as many as its height takes.
class tst_RecordedChart : public QObject
{
    Q_OBJECT

private slots:
    void valueAxisHasRoundTicks_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QString>("format");
        QTest::newRow("a cell's voltage") << 1.083 << 1.235 << "%.2f";
        QTest::newRow("current across zero") << -222.0 << 275.8 << "%.0f";
        QTest::newRow("charge in tenths") << 12.31 << 13.47 << "%.1f";
    }
    void valueAxisHasRoundTicks()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QString, format);
        RecordedLog log;
        for (int i = 0; i <= 600; ++i) {
            // The sine term runs from 0 to 1 while i/50 covers 0 to 12 radians, so the data
            // reaches both low and high; at i ≈ 78.5 (π/2·50), the value equals high.
            const double value = low + (high - low) * (0.5 + 0.5 * std::sin(i / 50.0));
            log.append(i, "0:00:00", {value, value, value, value});
        }
        ScriptedPrompts prompts;
        RecordedChart chart(prompts, RecordedLog::Quantity::Current, QStringLiteral("電流"),
                            QStringLiteral("mA"));
        chart.resize(700, 260);
        chart.show();
        // The log is set only after the window is exposed, so the axis is worked out with the
        // chart at its shown size.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.setLog(&log);
        QValueAxis *axis = chart.valueAxis();
        const auto checkRound = [&] {
            // The tick step comes from span / (ticks − 1); for example, 1.05 to 1.25 with 5 ticks
            // gives 0.05, where log10 ≈ −1.30 floors to −2 and the mantissa is 5. The 1e-9 nudge
            // stops an exact power of ten from flooring one decade too low.
            const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            QVERIFY2(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                         std::abs(mantissa - 5) < 1e-6,
                     qPrintable(QString::number(step)));
            // The lower end must be a whole number of steps, e.g. −250 with a step of 50 is −5
            // steps.
            QVERIFY(std::abs(axis->min() / step - std::round(axis->min() / step)) < 1e-6);
            // The comparison is strict: the data must not touch either end of the axis.
            QVERIFY(axis->min() < low && axis->max() > high);
            QCOMPARE(axis->labelFormat(), format);
        };
        checkRound();
        const int shortTicks = axis->tickCount();
        QVERIFY(shortTicks >= 3);
        // A taller chart has room for more ticks.
        chart.resize(700, 800);
        // QTRY_VERIFY polls, because the taller layout and the new ticks are not in place the
        // moment resize returns.
        QTRY_VERIFY(axis->tickCount() > shortTicks);
        QVERIFY(axis->min() < low && axis->max() > high);
        // This bound keeps the tick count in proportion to the height; it is no more than twice
        // the short count plus ten.
        QVERIFY(axis->tickCount() <= 2 * shortTicks + 10);
        chart.setLog(nullptr);
    }

    // The lines are drawn where the chart's own axes put each point, in the line colour.
    void linesLieWhereTheAxesSay()
    {
        RecordedLog log;
        for (int i = 0; i <= 200; ++i)
            log.append(i, "0:00:00", {i < 100 ? 1.0 : 2.0, 0.0, 0.0, 0.0});
        ScriptedPrompts prompts;
        RecordedChart chart(prompts, RecordedLog::Quantity::Voltage, QStringLiteral("電圧"),
                            QStringLiteral("V"));
        chart.resize(700, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.setLog(&log);
        // There are 201 samples, one per i from 0 to 200.
        QCOMPARE(chart.pointCount(), std::size_t(201)); // fewer samples than columns: all of them
        const QImage image = chart.grab().toImage();
        const QColor line = chart.lineItem().pen().color();
        for (const QPointF value : {QPointF(20, 1.0), QPointF(150, 2.0), QPointF(99.5, 1.5)}) {
            const QPointF expected =
                chart.chart()->mapToPosition(value, chart.chart()->series().constFirst());
            QVERIFY(std::abs(chart.lineItem().position(value).x() - expected.x()) < 1e-6);
            QVERIFY(std::abs(chart.lineItem().position(value).y() - expected.y()) < 1e-6);
            const QPoint pixel = chart.mapFromScene(chart.chart()->mapToScene(expected));
            // The grabbed image is in device pixels, so the widget position is scaled by its ratio
            // before the lookup.
            QCOMPARE(image.pixelColor(pixel * image.devicePixelRatio()), line);
        }
        // Well away from the line, the plot is not the line's colour.
        const QPointF empty =
            chart.chart()->mapToPosition(QPointF(50, 1.8), chart.chart()->series().constFirst());
        QVERIFY(image.pixelColor(chart.mapFromScene(chart.chart()->mapToScene(empty))) != line);
    }
};

QTEST_MAIN(tst_RecordedChart)
#include "tst_recordedchart.moc"
