/*
 * Checks NiceAxis::fit, which widens a data range to round tick ends. It uses a step of 1, 2 or 5
 * times a power of ten, allows at most a given number of ticks, and labels each tick with as many
 * decimals as the step needs. The table tests fixed cases, including flat ranges, NaN ends, ranges
 * across zero and ranges too wide for round steps. A sweep tests the same rules over thousands of
 * ranges. mostTicksFor turns an axis length and a label height into that tick limit.
 */
#include "NiceAxis.h"

#include <QtTest>

#include <cmath>

// Round ticks for the value axes: the range they span, how many there are and their labels.
class tst_niceaxis : public QObject
{
    Q_OBJECT

private:
    // Joins the labels of all ticks with single spaces, the form the table rows are written in.
    static QString labels(const NiceAxis::Ticks &ticks)
    {
        QStringList texts;
        for (int i = 0; i < ticks.count; ++i)
            texts << QString::fromStdString(ticks.label(i));
        return texts.join(QLatin1Char(' '));
    }

private slots:
    void fit_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("most");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("labels");

        // Ends already on a step of 0.05 are kept, not widened.
        QTest::newRow("ends on ticks") << 1.1 << 1.2 << 3 << 1.1 << 1.2 << "1.10 1.15 1.20";
        // Step 0.05 gives five ticks from 1.05 to 1.25; with room for nine, the finer step 0.02
        // fits, giving 1.08 to 1.24.
        QTest::newRow("a cell's voltage")
            << 1.083 << 1.235 << 5 << 1.05 << 1.25 << "1.05 1.10 1.15 1.20 1.25";
        QTest::newRow("a taller chart takes finer steps")
            << 1.083 << 1.235 << 9 << 1.08 << 1.24
            << "1.08 1.10 1.12 1.14 1.16 1.18 1.20 1.22 1.24";
        // Step 100 needs 7 ticks from −300 to 300, within the limit of 8; with only 3 allowed the
        // step grows to 500.
        QTest::newRow("current across zero")
            << -222.0 << 275.8 << 8 << -300.0 << 300.0 << "-300 -200 -100 0 100 200 300";
        QTest::newRow("current on a short chart")
            << -222.0 << 275.8 << 3 << -500.0 << 500.0 << "-500 0 500";
        // The zero tick prints as 0.0, without a minus sign, using the decimals of the step.
        QTest::newRow("zero tick with decimals")
            << -0.3 << 0.3 << 7 << -0.3 << 0.3 << "-0.3 -0.2 -0.1 0.0 0.1 0.2 0.3";
        QTest::newRow("a step of five") << 0.0 << 23.0 << 6 << 0.0 << 25.0 << "0 5 10 15 20 25";
        // Widening the ends to ticks makes four ticks of step 2: one more than allowed.
        QTest::newRow("the next step when the ends do not fit")
            << 0.5 << 4.5 << 3 << 0.0 << 5.0 << "0 5";
        // A flat range at 5 is opened to 4.5..5.5, and a NaN low end gives the range 0..1.
        QTest::newRow("a flat line is widened") << 5.0 << 5.0 << 5 << 4.5 << 5.5 << "4.5 5.0 5.5";
        QTest::newRow("not a number") << qQNaN() << 1.0 << 5 << 0.0 << 1.0 << "0.0 0.5 1.0";
        // Large and small values print in fixed notation with just the decimals the step needs.
        QTest::newRow("large values")
            << 1e6 << 3e6 << 5 << 1e6 << 3e6 << "1000000 1500000 2000000 2500000 3000000";
        QTest::newRow("small values")
            << 0.00012 << 0.00018 << 4 << 0.00012 << 0.00018 << "0.00012 0.00014 0.00016 0.00018";
        // A limit below three is treated as three.
        QTest::newRow("fewer than three asked for")
            << -0.1 << 0.1 << 0 << -0.1 << 0.1 << "-0.1 0.0 0.1";
        // When round ticks cannot cover the range, only its two ends are returned, printed in
        // exponent form.
        QTest::newRow("too wide for round ticks")
            << -1e308 << 1e308 << 5 << -1e308 << 1e308 << "-1e+308 1e+308";
    }
    void fit()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, most);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, labels);
        const NiceAxis::Ticks ticks = NiceAxis::fit(low, high, most);
        QCOMPARE(ticks.min, min);
        // The top end may sit a few units in the last place high (see below).
        QVERIFY2(std::abs(ticks.max - max) <= 1e-12 * std::max(1.0, std::abs(max)),
                 qPrintable(QString::number(ticks.max, 'g', 17)));
        QCOMPARE(this->labels(ticks), labels);
    }

    // Over many ranges and heights: the data is inside, the count is kept, every step is 1, 2
    // or 5 times a power of ten, and the chart axis's own tick arithmetic prints each tick as
    // its label (no "-0.0" at a zero tick).
    void everyFitHoldsItsPromises()
    {
        int checked = 0;
        for (const int exponent : {-6, -3, -1, 0, 2, 5}) {
            for (int a = -40; a <= 40; a += 4) {
                for (int width = 1; width <= 60; width += 9) {
                    const double unit = std::pow(10.0, exponent);
                    // The factors 0.37 and 0.53 keep the ends off round values; with a running
                    // from −40 to 40, the ranges lie below, across and above zero at each of the
                    // six powers of ten.
                    const double low = a * unit * 0.37;
                    const double high = low + width * unit * 0.53;
                    for (int most = 3; most <= 20; ++most) {
                        const NiceAxis::Ticks t = NiceAxis::fit(low, high, most);
                        // At least two ticks, and never more than most.
                        QVERIFY(t.count >= 2 && t.count <= most);
                        // An end a billionth of a step beyond a tick counts as on it.
                        const double onTick = 1e-9 * t.step;
                        QVERIFY(t.min <= low + onTick && t.max >= high - onTick);
                        // The step divided by its own power of ten must be 1, 2 or 5.
                        const double mantissa =
                            t.step / std::pow(10.0, std::floor(std::log10(t.step)));
                        QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                                     std::abs(mantissa - 5) < 1e-9,
                                 qPrintable(QString::number(t.step)));
                        for (int i = 0; i < t.count; ++i) {
                            // Ticks are recomputed as the chart axis does, by splitting min..max
                            // into count − 1 equal gaps, so rounding in that division must not
                            // change any label.
                            const double axisValue = t.min + i * (t.max - t.min) / (t.count - 1);
                            const QByteArray printed =
                                QString::asprintf(t.labelFormat().c_str(), axisValue).toLatin1();
                            QCOMPARE(printed, QByteArray::fromStdString(t.label(i)));
                        }
                        ++checked;
                    }
                }
            }
        }
        // 6 powers × 21 starts × 7 widths × 18 limits give 15876 fits; this floor only proves the
        // loops ran.
        QVERIFY(checked > 10000);
    }

    void mostTicksFor_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("labelHeight");
        QTest::addColumn<int>("most");
        // A zero length or zero label height, as before layout, gives the default of 5.
        QTest::newRow("not laid out yet") << 0.0 << 15.0 << 5;
        // The rows fit one tick per two label heights, plus one. So 300 / 30 gives 10 gaps and 11
        // ticks, while 299 gives only 9 gaps and 10 ticks; results stay between 3 and 50.
        QTest::newRow("a line of space between labels") << 300.0 << 15.0 << 11;
        QTest::newRow("just short of the next") << 299.0 << 15.0 << 10;
        QTest::newRow("at least three") << 20.0 << 15.0 << 3;
        QTest::newRow("at most fifty") << 10000.0 << 10.0 << 50;
        QTest::newRow("no font height") << 300.0 << 0.0 << 5;
    }
    void mostTicksFor()
    {
        QFETCH(double, length);
        QFETCH(double, labelHeight);
        QFETCH(int, most);
        QCOMPARE(NiceAxis::mostTicksFor(length, labelHeight), most);
    }
};

QTEST_APPLESS_MAIN(tst_niceaxis)
#include "tst_niceaxis.moc"
