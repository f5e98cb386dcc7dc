/*
 * Exercises ChartRange, the visible span of an axis inside a whole range with a narrowest allowed
 * width. It covers zoom about a point, zoom to a dragged span, pan, following new data, changing
 * the whole range, and mapping between values and shares of the view. Every change keeps the view
 * inside the whole range and no narrower than the minimum. A view covering the whole counts as not
 * zoomed, and then pan and follow leave it alone. The tests are plain arithmetic, so no
 * application object is made.
 */
#include "ChartRange.h"

#include <QtTest>

// The arithmetic of the chart tools on a 1..500 axis whose narrowest view is 5 wide.
class tst_chartrange : public QObject
{
    Q_OBJECT

private:
    // Whole range 1 to 500 with minimum width 5, matching a trend axis of 500 slots.
    static ChartRange slotAxis() { return ChartRange(1, 500, 5); }

    static void compareRange(const ChartRange &range, double min, double max, bool zoomed)
    {
        QCOMPARE(range.isZoomed(), zoomed);
        // Absolute tolerance of 1e-9 suits fractional ends such as 125.75; the message prints the
        // actual end.
        QVERIFY2(qAbs(range.min() - min) < 1e-9, qPrintable(QString::number(range.min())));
        QVERIFY2(qAbs(range.max() - max) < 1e-9, qPrintable(QString::number(range.max())));
    }

    static void addRangeColumns()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("zoomed");
    }

private slots:
    void zoomKeepsTheAnchor_data()
    {
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("factor");
        addRangeColumns();

        // The anchor keeps its share of the view. 250.5 is halfway along 1..500, and the width 499
        // halves to 249.5, so 124.75 goes on each side, giving 125.75 to 375.25.
        QTest::newRow("in about the middle") << 250.5 << 0.5 << 125.75 << 375.25 << true;
        QTest::newRow("in about the left end") << 1.0 << 0.5 << 1.0 << 250.5 << true;
        // At the right end the anchor has share 1, so a width of 0.8 × 499 = 399.2 ends at 500 and
        // starts at 100.8.
        QTest::newRow("in about the right end") << 500.0 << 0.8 << 100.8 << 500.0 << true;
        // The width would be near zero, so it is raised to 5 about the anchor, giving 248 to 253.
        QTest::newRow("not narrower than 5") << 250.5 << 1e-6 << 248.0 << 253.0 << true;
        // A factor reaching the whole range, a factor of 0 or a NaN anchor all leave the unzoomed
        // whole view.
        QTest::newRow("out past the whole") << 250.0 << 3.0 << 1.0 << 500.0 << false;
        QTest::newRow("factor 0 ignored") << 250.0 << 0.0 << 1.0 << 500.0 << false;
        QTest::newRow("anchor not a number") << qQNaN() << 0.5 << 1.0 << 500.0 << false;
    }

    void zoomKeepsTheAnchor()
    {
        QFETCH(double, anchor);
        QFETCH(double, factor);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, zoomed);

        ChartRange range = slotAxis();
        range.zoom(anchor, factor);
        compareRange(range, min, max, zoomed);
    }

    void zoomToTheDraggedSpan_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        addRangeColumns();

        QTest::newRow("left to right") << 100.0 << 400.0 << 100.0 << 400.0 << true;
        QTest::newRow("right to left") << 400.0 << 100.0 << 100.0 << 400.0 << true;
        // A span partly off the axis keeps its width of 70 and slides inside, giving 1 to 71
        // rather than a clipped 1 to 20.
        QTest::newRow("starts left of the axis") << -50.0 << 20.0 << 1.0 << 71.0 << true;
        // A span 2 wide is widened to the minimum of 5 about its middle, 11.
        QTest::newRow("too narrow widens about its middle") << 10.0 << 12.0 << 8.5 << 13.5 << true;
        QTest::newRow("wider than the whole") << 0.0 << 600.0 << 1.0 << 500.0 << false;
    }

    void zoomToTheDraggedSpan()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, zoomed);

        ChartRange range = slotAxis();
        range.zoomTo(from, to);
        compareRange(range, min, max, zoomed);
    }

    void panStopsAtTheEnds_data()
    {
        QTest::addColumn<double>("delta");
        addRangeColumns();

        QTest::newRow("right") << 50.0 << 150.0 << 250.0 << true;
        QTest::newRow("left") << -50.0 << 50.0 << 150.0 << true;
        QTest::newRow("past the right end") << 1000.0 << 400.0 << 500.0 << true;
        QTest::newRow("past the left end") << -1000.0 << 1.0 << 101.0 << true;
    }

    void panStopsAtTheEnds()
    {
        QFETCH(double, delta);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, zoomed);

        ChartRange range = slotAxis();
        // Each pan starts from a 100-wide view at 100..200; a pan past an end stops there with the
        // width kept.
        range.zoomTo(100, 200);
        range.pan(delta);
        compareRange(range, min, max, zoomed);
    }

    void wholeViewNeitherPansNorFollows()
    {
        ChartRange range = slotAxis();
        range.pan(-30);
        // follow is given the shift of the data; on the whole view it does nothing, just as pan
        // does.
        range.follow(-1);
        compareRange(range, 1, 500, false);
    }

    void zoomedViewFollowsTheData()
    {
        ChartRange range = slotAxis();
        range.zoomTo(100, 200);
        for (int i = 0; i < 3; ++i)
            range.follow(-1);
        compareRange(range, 97, 197, true);
        // The oldest samples leave at the left end: the view stops there.
        for (int i = 0; i < 200; ++i)
            range.follow(-1);
        compareRange(range, 1, 101, true);
        // reset returns to the whole range and clears the zoom.
        range.reset();
        compareRange(range, 1, 500, false);
    }

    void newWholeRangeKeepsTheView()
    {
        ChartRange range = slotAxis();
        range.zoomTo(100, 200);
        // Shrinking the whole to 1..150 slides the 100-wide view so it ends at the new end,
        // 50..150; an unzoomed view just takes the new whole.
        range.setFull(1, 150);
        compareRange(range, 50, 150, true);

        ChartRange whole = slotAxis();
        whole.setFull(1, 1000);
        compareRange(whole, 1, 1000, false);

        // A max below the min gives a range of the minimum width starting at the min: 10 to 11.
        ChartRange reversed(10, 5, 1);
        compareRange(reversed, 10, 11, false);
    }

    void sharesMapToValues()
    {
        ChartRange range = slotAxis();
        range.zoomTo(100, 200);
        // Shares are measured from the view's min over its width, so 0.25 of 100..200 is 125, and
        // 175 lies 0.75 of the way.
        QCOMPARE(range.valueAt(0.25), 125.0);
        QCOMPARE(range.shareOf(175.0), 0.75);
    }

    void niceSteps_data()
    {
        QTest::addColumn<double>("rough");
        QTest::addColumn<double>("step");

        // Each rough step rounds up to the next 1, 2 or 5 times a power of ten; a value already on
        // one, such as 1, stays.
        QTest::newRow("0.3") << 0.3 << 0.5;
        QTest::newRow("1") << 1.0 << 1.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("3") << 3.0 << 5.0;
        QTest::newRow("7") << 7.0 << 10.0;
        QTest::newRow("99.8") << 99.8 << 100.0;
    }

    void niceSteps()
    {
        QFETCH(double, rough);
        QFETCH(double, step);
        QCOMPARE(ChartRange::niceStep(rough), step);
    }
};

QTEST_APPLESS_MAIN(tst_chartrange)
#include "tst_chartrange.moc"
