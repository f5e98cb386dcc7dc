/*
 * Checks the TrendChart widgets that ChartKIV creates for each chart: their object names, axis
 * titles and series, and how they redraw from the trend buffers. Each update replaces a series'
 * points in one go with its filled slots, x being the slot number and y the stored value. A view
 * that is not visible draws only once it is shown. The value axis gets round ticks, room around
 * the data and a tick count that follows the chart's height. The time axis shows slots 1..500
 * unless zoomed, or clock times once ChartKIV has a clock.
 */
#include "ChartKIV.h"
#include "DeviceState.h"
#include "ScriptedPrompts.h"
#include "TrendChart.h"
#include "ValueAxisTicks.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QValueAxis>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <stdexcept>

using Chart = ChartKIV::Chart;

// Registered so that Chart can be a QTest data column.
Q_DECLARE_METATYPE(ChartKIV::Chart)

// What the chart widgets show: names and titles, only the filled slots, one replace per
// series, a value axis that holds the data, and a clear that waits for the next update.
class tst_trendchart : public QObject
{
    Q_OBJECT

private:
    ScriptedPrompts m_prompts;

    // Series are numbered from 1, as the buffers are.
    static QList<QPointF> points(TrendChart *view, int series)
    {
        return view->series(series)->points();
    }

private slots:
    void viewsCarryNamesAndTitles_data()
    {
        QTest::addColumn<Chart>("chart");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("valueTitle");
        QTest::addColumn<int>("series");

        // Each view gets an object name that findChild finds on its parent page; the value title
        // and series count differ per chart.
        QTest::newRow("voltage") << Chart::Voltage << "chtVoltageChart"
                                 << "V" << 2;
        QTest::newRow("current") << Chart::Current << "chtCurrentChart"
                                 << "ｍA" << 3;
        QTest::newRow("temperature") << Chart::Temperature << "chtTempChart"
                                     << "℃" << 2;
        QTest::newRow("charge") << Chart::Charge << "chtCapacityChart"
                                << "mAhr" << 2;
    }

    void viewsCarryNamesAndTitles()
    {
        QFETCH(Chart, chart);
        QFETCH(QString, name);
        QFETCH(QString, valueTitle);
        QFETCH(int, series);

        DeviceState state;
        ChartKIV charts(state);
        QWidget page;
        // createView parents the view on page and keeps it, so charts.view returns the same
        // pointer.
        TrendChart *view = charts.createView(chart, m_prompts, &page);
        QCOMPARE(page.findChild<TrendChart *>(name), view);
        QCOMPARE(charts.view(chart), view);
        QCOMPARE(view->seriesCount(), series);
        QCOMPARE(view->timeAxis()->titleText(), QStringLiteral("Time"));
        QCOMPARE(view->valueAxis()->titleText(), valueTitle);
        QCOMPARE(view->chart()->animationOptions(), QChart::NoAnimation);
        for (int k = 1; k <= series; ++k)
            QCOMPARE(view->series(k)->pen().style(), Qt::SolidLine);
    }

    void onlyFilledSlotsAreDrawnWithOneReplacePerSeries()
    {
        DeviceState state;
        ChartKIV charts(state);
        QWidget page;
        TrendChart *view = charts.createView(Chart::Current, m_prompts, &page);
        // The page is shown first, since a hidden chart does not draw.
        page.show();
        QList<QSignalSpy *> replaces;
        QList<QSignalSpy *> additions;
        for (int k = 1; k <= 3; ++k) {
            // One pair of spies per series: pointsReplaced counts whole redraws, while pointAdded
            // would count points appended one by one.
            replaces << new QSignalSpy(view->series(k), &QXYSeries::pointsReplaced);
            additions << new QSignalSpy(view->series(k), &QXYSeries::pointAdded);
        }

        for (double amps : {0.010, 0.020, -0.030}) {
            state.MeasuredCurrent = amps;
            charts.UpdateCurrentChart();
        }

        const QList<QPointF> main = points(view, 1);
        QCOMPARE(main.size(), 3);
        // Only the three filled slots, 498 to 500, become points; empty slots are left out rather
        // than drawn as zero.
        QCOMPARE(main.first().x(), 498.0);
        QCOMPARE(main.last().x(), 500.0);
        // −0.030 A is drawn as −30 mA, and series 3 sits ten lower at −40.
        QVERIFY(qFuzzyCompare(main.last().y(), -30.0));
        QVERIFY(qFuzzyCompare(points(view, 3).last().y(), -40.0));
        for (int k = 0; k < 3; ++k) {
            // One pointsReplaced per update and series, and no points added.
            QCOMPARE(replaces.at(k)->count(), 3);
            QCOMPARE(additions.at(k)->count(), 0);
        }
        qDeleteAll(replaces);
        qDeleteAll(additions);
    }

    void valueAxisHoldsTheDataWithRoom_data()
    {
        QTest::addColumn<QList<double>>("volts");

        // Rising, flat, negative and single-zero histories; with series 2 a volt above, the data
        // always spans at least one volt.
        QTest::newRow("rising") << QList<double>{1.1, 1.2, 1.3};
        QTest::newRow("flat") << QList<double>{1.2, 1.2};
        QTest::newRow("reversed cell") << QList<double>{-0.5, -0.4};
        QTest::newRow("zero") << QList<double>{0.0};
    }

    void valueAxisHoldsTheDataWithRoom()
    {
        QFETCH(QList<double>, volts);

        DeviceState state;
        ChartKIV charts(state);
        QWidget page;
        TrendChart *view = charts.createView(Chart::Voltage, m_prompts, &page);
        page.show();
        for (double v : volts) {
            state.MeasuredVoltage = v;
            charts.UpdateVoltageChart();
        }
        // Series 2 lies a volt above series 1.
        const double low = *std::min_element(volts.begin(), volts.end());
        const double high = *std::max_element(volts.begin(), volts.end()) + 1.0;
        QVERIFY2(view->valueAxis()->min() < low && view->valueAxis()->max() > high,
                 qPrintable(QStringLiteral("%1..%2")
                                .arg(view->valueAxis()->min())
                                .arg(view->valueAxis()->max())));
        // Room, not a range so wide that the line flattens out.
        QVERIFY(view->valueAxis()->max() - view->valueAxis()->min() < 4 * (high - low) + 2);
        // Unzoomed, the time axis covers all 500 slots even when few are filled.
        QCOMPARE(view->timeAxis()->min(), 1.0);
        QCOMPARE(view->timeAxis()->max(), 500.0);
    }

    // Round ticks, as many as the chart's height has room for, labelled with the decimals
    // the step needs; a taller chart gets more of them.
    void valueAxisTicksAreRoundAndFollowTheHeight()
    {
        // A view made directly, with value title V and one series, outside ChartKIV.
        TrendChart view(QStringLiteral("V"), 1, m_prompts);
        view.resize(600, 260);
        view.show();
        // Waits for the window to be exposed, so the chart has a laid-out height to count ticks
        // for.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        TrendBuffer volts;
        for (int i = 0; i <= 100; ++i)
            volts.shiftIn(1.083 + 0.152 * i / 100);
        // draw takes one buffer per series.
        view.draw({&volts});
        QValueAxis *axis = view.valueAxis();
        const auto checkRound = [&] {
            const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
            // The 1e-9 stops a power-of-ten step computed a hair low from being floored one decade
            // down and read as mantissa 10.
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            QVERIFY2(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                         std::abs(mantissa - 5) < 1e-6,
                     qPrintable(QString::number(step)));
            // The bottom tick is a whole multiple of the step.
            QVERIFY(std::abs(axis->min() / step - std::round(axis->min() / step)) < 1e-6);
            QVERIFY(axis->min() < 1.083 && axis->max() > 1.235);
            // The data range 1.083..1.235 needs two decimals at either height.
            QCOMPARE(axis->labelFormat(), QStringLiteral("%.2f"));
            // No more ticks than ValueAxisTicks allows for the chart's current size.
            QVERIFY(axis->tickCount() <= ValueAxisTicks::mostTicks(*view.chart(), *axis));
        };
        checkRound();
        const int shortTicks = axis->tickCount();
        QVERIFY(shortTicks >= 3);

        view.resize(600, 700);
        // The resize reaches the ticks through the event loop, so the test waits for the count to
        // grow.
        QTRY_VERIFY(axis->tickCount() > shortTicks);
        checkRound();
    }

    void hiddenChartDrawsWhenShown()
    {
        DeviceState state;
        ChartKIV charts(state);
        QWidget page;
        TrendChart *view = charts.createView(Chart::Temperature, m_prompts, &page);
        QSignalSpy replaces(view->series(1), &QXYSeries::pointsReplaced);
        for (double degrees : {20.0, 21.0, 22.0}) {
            state.MeasuredTemperature = degrees;
            charts.UpdateTrendCharts();
        }
        // While the page is hidden, the updates fill the buffers but redraw nothing.
        QCOMPARE(replaces.count(), 0);

        page.show();
        // Showing the page draws once, with all three samples.
        QCOMPARE(replaces.count(), 1);
        QCOMPARE(points(view, 1), (QList<QPointF>{{498, 20}, {499, 21}, {500, 22}}));
        // A few samples carry marks so that they show before they make a line.
        QVERIFY(view->series(1)->pointsVisible());
        // The axis must take in series 2, five degrees above, so 22 gives 27.
        QVERIFY(view->valueAxis()->min() < 20 && view->valueAxis()->max() > 27);
        charts.UpdateTrendCharts();
        // Once shown, every update redraws.
        QCOMPARE(replaces.count(), 2);
    }

    void flatAndEmptyHistoriesKeepAUsableAxis()
    {
        TrendChart view(QStringLiteral("V"), 2, m_prompts);
        view.show();
        TrendBuffer empty;
        view.draw({&empty, &empty});
        // Empty buffers draw no points, yet the axis still keeps max above min.
        QCOMPARE(view.series(1)->count(), 0);
        QVERIFY(view.valueAxis()->max() > view.valueAxis()->min());

        TrendBuffer flat;
        // 512 in every slot, so the axis must open around the flat value.
        flat.fill(512);
        view.draw({&flat, &flat});
        QVERIFY(view.valueAxis()->min() < 512 && view.valueAxis()->max() > 512);
        // Passing one buffer to a two-series view is refused.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, view.draw({&flat}));
    }

    void clearShowsAtTheNextUpdate()
    {
        DeviceState state;
        state.MeasuredVoltage = 1.2;
        ChartKIV charts(state);
        charts.UpdateTrendCharts();
        QWidget page;
        // Made after the first update: shows the history it missed.
        TrendChart *view = charts.createView(Chart::Voltage, m_prompts, &page);
        page.show();
        // A view made after the first update draws the one sample already in the history.
        QCOMPARE(points(view, 1).size(), 1);

        charts.cmdClearCharts_Click();
        // The clear alone does not redraw; the old point stays until the next update.
        QCOMPARE(points(view, 1).size(), 1);

        charts.UpdateTrendCharts();
        const QList<QPointF> offset = points(view, 2);
        // After a clear all 500 slots are filled, so all become points and the point marks turn
        // off.
        QCOMPARE(offset.size(), 500);
        QVERIFY(!view->series(2)->pointsVisible());
        // Cleared slots 1..499 show the integer 3 of the voltage offset series, and the new sample
        // at 500 is 1.2 + 1 = 2.2.
        QCOMPARE(offset.first(), QPointF(1, 3));
        QCOMPARE(offset.at(498), QPointF(499, 3));
        QVERIFY(qFuzzyCompare(offset.last().y(), 2.2));
        // Series 1 shows the cleared 0 from slot 1.
        QCOMPARE(points(view, 1).first(), QPointF(1, 0));
    }

    void zoomedChartKeepsShowingTheSamplesUntilReset()
    {
        DeviceState state;
        ChartKIV charts(state);
        QWidget page;
        TrendChart *view = charts.createView(Chart::Current, m_prompts, &page);
        page.show();
        // Twenty updates with the current left as the state holds it.
        for (int i = 0; i < 20; ++i)
            charts.UpdateTrendCharts();
        // Zoom to slots 300..400 before the current changes.
        view->zoomTo(300, 400);
        // 0.5 A arrives as 500 mA at slot 500.
        state.MeasuredCurrent = 0.5;
        charts.UpdateTrendCharts();
        charts.UpdateTrendCharts();
        // The samples went on arriving, and the view moved along with the ones it showed.
        QCOMPARE(points(view, 1).last(), QPointF(500, 500));
        // Two updates moved the zoomed view two slots left with its samples, from 300..400 to
        // 298..398.
        QCOMPARE(view->timeAxis()->min(), 298.0);
        QCOMPARE(view->timeAxis()->max(), 398.0);

        view->resetZoom();
        // After reset, the next update shows the whole 1..500.
        charts.UpdateTrendCharts();
        QCOMPARE(view->timeAxis()->min(), 1.0);
        QCOMPARE(view->timeAxis()->max(), 500.0);
    }

    // With the time of each update the axis shows round clock times, the day after
    // midnight, and labels that never touch; without it, sample numbers as before.
    void clockTicksAcrossMidnight()
    {
        DeviceState state;
        state.MeasuredVoltage = 1.2;
        ChartKIV charts(state);
        // Starts two minutes before midnight, counted in seconds of the day.
        double now = 86400.0 - 120.0;
        // The clock is read at each update; the lambda captures now by reference so the loop can
        // move it.
        charts.setClock([&now] { return now; });
        QWidget page;
        page.resize(800, 400);
        TrendChart *view = charts.createView(Chart::Voltage, m_prompts, &page);
        view->resize(800, 400);
        page.show();
        for (int i = 0; i < 300; ++i) {
            charts.UpdateTrendCharts();
            // One second per update, wrapping to 0 at midnight, so 300 updates run from 23:58 to
            // 0:03.
            now = now + 1.0 >= 86400.0 ? now + 1.0 - 86400.0 : now + 1.0;
        }
        // Lets pending layout and axis updates run before the labels are read.
        QCoreApplication::processEvents();
        QCategoryAxis *clock = view->clockAxis();
        // With a clock set, the clock axis replaces the slot-number time axis.
        QVERIFY(clock->isVisible());
        QVERIFY(!view->timeAxis()->isVisible());
        const QStringList labels = clock->categoriesLabels();
        QVERIFY2(labels.size() >= 3, qPrintable(labels.join(QLatin1Char(' '))));
        // The midnight label, with or without seconds, must be among the labels.
        QVERIFY2(labels.contains(QStringLiteral("1日後 0:00")) ||
                     labels.contains(QStringLiteral("1日後 0:00:00")),
                 qPrintable(labels.join(QLatin1Char(' '))));
        const QFontMetricsF metrics(clock->labelsFont());
        // Pixels per slot across the plot area, to turn category end values into distances.
        const double perSlot = view->chart()->plotArea().width() / (clock->max() - clock->min());
        // The pixel gap between neighbouring label ends must fit the wider label, as the real font
        // measures it.
        for (qsizetype i = 1; i < labels.size(); ++i)
            QVERIFY((clock->endValue(labels[i]) - clock->endValue(labels[i - 1])) * perSlot >=
                    std::max(metrics.horizontalAdvance(labels[i]),
                             metrics.horizontalAdvance(labels[i - 1])));
        // The newest sample is slot 500, at the last update's time.
        QVERIFY(clock->endValue(labels.last()) <= 500.0);
    }
};

QTEST_MAIN(tst_trendchart)
#include "tst_trendchart.moc"
