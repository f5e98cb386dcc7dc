/*
 * Checks TimeTicks::fit, which picks round clock-time ticks for a span of seconds on an axis of a
 * given pixel length. It measures each label with a width function the caller supplies. Each tick
 * carries its seconds, its time text, its day number and whether that day is shown. The table
 * checks the step and the first, second and last labels, and a sweep checks that labels never
 * overlap.
 */
#include "TimeTicks.h"

#include <QtTest>

namespace {

// A label seven pixels a character, and a day prefix thirty more: no font involved.
double width(const TimeTicks::Tick &tick)
{
    // Seven pixels per byte of time text, plus 30 when the day is shown; fit receives this
    // function.
    return 7.0 * double(tick.time.size()) + (tick.showDay ? 30.0 : 0.0);
}

QString shown(const TimeTicks::Tick &tick)
{
    const QString time = QString::fromStdString(tick.time);
    // Writes a shown day as "d" and its number before the time, the form used in the table.
    return tick.showDay ? QStringLiteral("d%1 %2").arg(tick.day).arg(time) : time;
}

} // namespace

class tst_TimeTicks : public QObject
{
    Q_OBJECT

private slots:
    void roundTicksThatFit_data();
    void roundTicksThatFit();
    void labelsNeverTouch();
};

void tst_TimeTicks::roundTicksThatFit_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("step");
    QTest::addColumn<QStringList>("labels"); // the first two and the last

    // 36000 s is 10:00; over one second the step is 0.2 s and the labels carry tenths.
    QTest::newRow("one second") << 36000.0 << 36001.0 << 800.0 << 0.2
                                << QStringList{"10:00:00.0", "10:00:00.2", "10:00:01.0"};
    // Ticks start at the first multiple of the step inside the span, so from 36000.3 with step 2
    // the first tick is 36002.
    QTest::newRow("ten seconds") << 36000.3 << 36010.0 << 800.0 << 2.0
                                 << QStringList{"10:00:02", "10:00:04", "10:00:10"};
    QTest::newRow("a minute") << 36000.0 << 36060.0 << 800.0 << 10.0
                              << QStringList{"10:00:00", "10:00:10", "10:01:00"};
    // Once steps reach minutes, the seconds drop out of the labels.
    QTest::newRow("an hour") << 36000.0 << 39600.0 << 800.0 << 300.0
                             << QStringList{"10:00", "10:05", "11:00"};
    QTest::newRow("odd hours") << 3600.0 << 3600.0 + 8399.0 << 300.0 << 1800.0
                               << QStringList{"1:00", "1:30", "3:00"};
    // In these rows the first tick carries its day, and so do ticks at 0:00, while 3:00 and the
    // 0:10 after midnight do not.
    QTest::newRow("a day") << 0.0 << 86400.0 << 800.0 << 10800.0
                           << QStringList{"d0 0:00", "3:00", "d1 0:00"};
    QTest::newRow("across midnight")
        << 85800.0 << 87000.0 << 800.0 << 300.0 << QStringList{"d0 23:50", "23:55", "0:10"};
    QTest::newRow("a later day") << 2 * 86400.0 + 3600 << 2 * 86400.0 + 7200 << 400.0 << 900.0
                                 << QStringList{"d2 1:00", "1:15", "2:00"};
    // Over thirty days the step is a week, 604800 s.
    QTest::newRow("a month") << 0.0 << 30 * 86400.0 << 800.0 << 604800.0
                             << QStringList{"d0 0:00", "d7 0:00", "d28 0:00"};
    // At 120 pixels the hour takes 30-minute steps instead of 5-minute ones.
    QTest::newRow("a short axis: fewer ticks")
        << 36000.0 << 39600.0 << 120.0 << 1800.0 << QStringList{"10:00", "10:30", "11:00"};
    // At 30 pixels no label fits and fit returns nothing; the step column is not used here.
    QTest::newRow("too short for one label") << 36000.0 << 39600.0 << 30.0 << 0.0 << QStringList{};
}

void tst_TimeTicks::roundTicksThatFit()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, length);
    QFETCH(double, step);
    QFETCH(QStringList, labels);

    const auto ticks = TimeTicks::fit(from, to, length, width);
    if (labels.isEmpty()) {
        QVERIFY(ticks.empty());
        return;
    }
    QVERIFY(ticks.size() >= 2);
    QVERIFY(std::fabs(ticks[1].seconds - ticks[0].seconds - step) < 1e-6);
    QCOMPARE(QStringList({shown(ticks[0]), shown(ticks[1]), shown(ticks.back())}), labels);
    // Every tick lies within from..to.
    QVERIFY(ticks.front().seconds >= from && ticks.back().seconds <= to);
    // Every tick is a whole multiple of the step.
    for (const auto &tick : ticks)
        QVERIFY(std::fabs(std::remainder(tick.seconds, step)) < 1e-6);
}

void tst_TimeTicks::labelsNeverTouch()
{
    // Any span and length: neighbouring labels keep their distance.
    for (double span : {1.0, 7.0, 100.0, 4000.0, 90000.0, 3e6}) {
        for (double length : {60.0, 200.0, 500.0, 1900.0}) {
            // Starting at 1000 s, not a round time, so ticks must still land on round multiples.
            const auto ticks = TimeTicks::fit(1000.0, 1000.0 + span, length, width);
            for (std::size_t i = 1; i < ticks.size(); ++i) {
                // Converts the gap in seconds to pixels on the axis; it must cover the wider of
                // the two labels, measured with the same width function fit was given.
                const double pitch = (ticks[i].seconds - ticks[i - 1].seconds) / span * length;
                QVERIFY2(pitch >= std::max(width(ticks[i]), width(ticks[i - 1])),
                         qPrintable(QStringLiteral("span %1 length %2").arg(span).arg(length)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_TimeTicks)
#include "tst_timeticks.moc"
