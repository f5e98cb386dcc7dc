#include "ChartDecimation.h"
#include "ChartSummary.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <set>

using ChartDecimation::Point;

namespace {

struct Series
{
    std::vector<double> times;
    std::vector<double> values;
};

// Deterministic signals that stress different shapes: noise, lone spikes, flat runs, steps,
// and uneven spacing with gaps.
Series signal(const QString &shape, int samples)
{
    Series s;
    std::uint32_t state = 12345;
    double t = 0.0;
    for (int i = 0; i < samples; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(state >> 8) / double(1u << 24) - 0.5;
        double v = 0.0;
        if (shape == QLatin1String("noise"))
            v = std::sin(i * 0.001) + noise;
        else if (shape == QLatin1String("spikes"))
            v = i % 997 == 0 ? 100.0 : (i % 1499 == 0 ? -100.0 : 1.0);
        else if (shape == QLatin1String("flat"))
            v = 3.0;
        else if (shape == QLatin1String("interval change"))
            v = i < samples / 2 ? 1.010 + 0.001 * (i % 2) : 1.000;
        else
            v = double(i / 5000);
        s.times.push_back(t);
        s.values.push_back(v);
        // Fastest-mode bursts between one-second samples, and one long gap.
        if (shape == QLatin1String("uneven"))
            t += (i % 100 < 50 ? 0.01 : 1.0) + (i == samples / 2 ? 3600 : 0);
        else if (shape == QLatin1String("interval change"))
            t += i < samples / 2 ? 0.001 : 1.0; // fastest mode, then one a second
        else
            t += 1.0;
    }
    return s;
}

// What a line through `points` covers in each pixel column of the view: the lowest and
// highest value it passes through within the column, columns numbered as the thinning
// numbers them. Parts outside the view are cut off at its edges.
std::map<int, std::pair<double, double>> picture(const std::vector<Point> &points, double from,
                                                 double to, int columns)
{
    const double perSecond = columns / (to - from);
    std::map<int, std::pair<double, double>> covered;
    const auto cover = [&](int column, double y) {
        auto [it, fresh] = covered.try_emplace(column, y, y);
        it->second.first = std::min(it->second.first, y);
        it->second.second = std::max(it->second.second, y);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x0 = (points[i].x - from) * perSecond;
        if (x0 >= 0 && x0 <= columns)
            cover(std::min(columns - 1, int(x0)), points[i].y);
        if (i + 1 == points.size())
            continue;
        const double x1 = (points[i + 1].x - from) * perSecond;
        const double y0 = points[i].y;
        const double y1 = points[i + 1].y;
        const int first = std::max(0, int(std::floor(std::max(x0, 0.0))));
        const int last = std::min(columns - 1, int(std::floor(std::min(x1, double(columns)))));
        for (int c = first; c <= last && x1 > x0; ++c) {
            const double a = std::max(x0, double(c));
            const double b = std::min(x1, double(c + 1));
            if (a > b)
                continue;
            // The ends themselves exactly, not as computed along the line.
            cover(c, a == x0 ? y0 : y0 + (y1 - y0) * (a - x0) / (x1 - x0));
            cover(c, b == x1 ? y1 : y0 + (y1 - y0) * (b - x0) / (x1 - x0));
        }
    }
    return covered;
}

} // namespace

class tst_ChartDecimation : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnKeepsItsMinimumAndMaximum_data();
    void everyColumnKeepsItsMinimumAndMaximum();
    void drawsThePictureOfEverySample_data();
    void drawsThePictureOfEverySample();
    void summaryFindsTheExtremesAndSums_data();
    void summaryFindsTheExtremesAndSums();
    void fewSamplesAreKeptWhole();
    void statistics_data();
    void statistics();
};

void tst_ChartDecimation::everyColumnKeepsItsMinimumAndMaximum_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("fromPart"); // of the whole time span
    QTest::addColumn<double>("toPart");
    QTest::addColumn<int>("columns");

    QTest::newRow("noise, whole range") << "noise" << 50000 << 0.0 << 1.0 << 800;
    QTest::newRow("noise, zoomed in") << "noise" << 50000 << 0.4 << 0.41 << 500;
    QTest::newRow("spikes, whole range") << "spikes" << 100000 << 0.0 << 1.0 << 640;
    QTest::newRow("spikes, odd columns") << "spikes" << 100000 << 0.123 << 0.877 << 97;
    QTest::newRow("flat") << "flat" << 50000 << 0.0 << 1.0 << 300;
    QTest::newRow("steps") << "steps" << 60000 << 0.2 << 0.9 << 1;
    QTest::newRow("uneven with a gap") << "uneven" << 100000 << 0.0 << 1.0 << 1000;
    QTest::newRow("uneven, zoomed in") << "uneven" << 100000 << 0.5 << 0.52 << 400;
}

void tst_ChartDecimation::everyColumnKeepsItsMinimumAndMaximum()
{
    QFETCH(QString, shape);
    QFETCH(int, samples);
    QFETCH(double, fromPart);
    QFETCH(double, toPart);
    QFETCH(int, columns);

    const Series s = signal(shape, samples);
    const double span = s.times.back() - s.times.front();
    const double from = s.times.front() + fromPart * span;
    const double to = s.times.front() + toPart * span;
    const auto points = ChartDecimation::columnPoints(s.times, s.values, from, to, columns);

    QVERIFY(points.size() <= 4 * std::size_t(columns) + 2);
    QVERIFY(std::is_sorted(points.begin(), points.end(),
                           [](const Point &a, const Point &b) { return a.x < b.x; }));

    // The column of a time as the drawing computes it.
    const double perSecond = columns / (to - from);
    // Reference by brute force: every column's extremes, and the samples just outside.
    std::map<int, std::pair<double, double>> extremes;
    std::set<std::pair<double, double>> samplesSet;
    std::optional<Point> before, after;
    for (std::size_t i = 0; i < s.times.size(); ++i) {
        samplesSet.insert({s.times[i], s.values[i]});
        if (s.times[i] < from) {
            before = Point{s.times[i], s.values[i]};
            continue;
        }
        if (s.times[i] > to) {
            if (!after)
                after = Point{s.times[i], s.values[i]};
            continue;
        }
        const int column = std::min(columns - 1, int((s.times[i] - from) * perSecond));
        auto [it, fresh] = extremes.try_emplace(column, s.values[i], s.values[i]);
        it->second.first = std::min(it->second.first, s.values[i]);
        it->second.second = std::max(it->second.second, s.values[i]);
    }
    std::map<int, std::pair<double, double>> kept;
    for (const Point &p : points) {
        QVERIFY(samplesSet.count({p.x, p.y}) == 1); // only real samples are drawn
        if (p.x < from || p.x > to)
            continue;
        const int column = std::min(columns - 1, int((p.x - from) * perSecond));
        auto [it, fresh] = kept.try_emplace(column, p.y, p.y);
        it->second.first = std::min(it->second.first, p.y);
        it->second.second = std::max(it->second.second, p.y);
    }
    QCOMPARE(kept, extremes);
    if (before)
        QCOMPARE(points.front(), *before);
    if (after)
        QCOMPARE(points.back(), *after);

    // Every column's first and last sample are drawn too, so the lines join as they would
    // through every sample; and the summary changes nothing.
    std::map<int, std::pair<Point, Point>> ends;
    for (std::size_t i = 0; i < s.times.size(); ++i) {
        if (s.times[i] < from || s.times[i] > to)
            continue;
        const int column = std::min(columns - 1, int((s.times[i] - from) * perSecond));
        const Point p{s.times[i], s.values[i]};
        auto [it, fresh] = ends.try_emplace(column, p, p);
        it->second.second = p;
    }
    for (const auto &[column, firstAndLast] : ends) {
        QVERIFY2(std::count(points.begin(), points.end(), firstAndLast.first) == 1,
                 qPrintable(QStringLiteral("column %1 lacks its first sample").arg(column)));
        QVERIFY2(std::count(points.begin(), points.end(), firstAndLast.second) == 1,
                 qPrintable(QStringLiteral("column %1 lacks its last sample").arg(column)));
    }
    const ChartSummary summary(s.values);
    QVERIFY(ChartDecimation::columnPoints(s.times, s.values, from, to, columns, &summary) ==
            points);
}

void tst_ChartDecimation::drawsThePictureOfEverySample_data()
{
    everyColumnKeepsItsMinimumAndMaximum_data();
    // A second of fastest-mode samples, and the flat run after the change of interval.
    QTest::newRow("interval change, a second of fastest mode")
        << "interval change" << 40000 << 0.0001 << 0.0001 + 2.0 / 39999.0 << 200;
    QTest::newRow("interval change, whole range")
        << "interval change" << 40000 << 0.0 << 1.0 << 300;
}

void tst_ChartDecimation::drawsThePictureOfEverySample()
{
    QFETCH(QString, shape);
    QFETCH(int, samples);
    QFETCH(double, fromPart);
    QFETCH(double, toPart);
    QFETCH(int, columns);

    const Series s = signal(shape, samples);
    const double span = s.times.back() - s.times.front();
    const double from = s.times.front() + fromPart * span;
    const double to = s.times.front() + toPart * span;
    std::vector<Point> every;
    for (std::size_t i = 0; i < s.times.size(); ++i)
        every.push_back({s.times[i], s.values[i]});
    const auto expected = picture(every, from, to, columns);

    const ChartSummary summary(s.values);
    for (const ChartSummary *used : {static_cast<const ChartSummary *>(nullptr), &summary}) {
        const auto points =
            ChartDecimation::columnPoints(s.times, s.values, from, to, columns, used);
        QVERIFY(points.size() <= 4 * std::size_t(columns) + 2);
        QVERIFY(std::is_sorted(points.begin(), points.end(),
                               [](const Point &a, const Point &b) { return a.x < b.x; }));
        QCOMPARE(picture(points, from, to, columns), expected);
    }
}

void tst_ChartDecimation::summaryFindsTheExtremesAndSums_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("levels"); // distinct values, few for many ties

    QTest::newRow("one block and a bit") << 100 << 1000;
    QTest::newRow("many levels") << 70001 << 1000000;
    QTest::newRow("ties everywhere") << 10000 << 3;
    QTest::newRow("shorter than a block") << 40 << 1000;
}

void tst_ChartDecimation::summaryFindsTheExtremesAndSums()
{
    QFETCH(int, samples);
    QFETCH(int, levels);
    std::vector<double> values;
    std::uint32_t state = 99;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < samples; ++i)
        values.push_back(double(next() % std::uint32_t(levels)) * 0.5);
    const ChartSummary summary(values);
    QVERIFY(summary.describes(values));
    for (int round = 0; round < 300; ++round) {
        std::size_t begin = next() % std::uint32_t(samples);
        std::size_t end = next() % std::uint32_t(samples) + 1;
        if (round == 0) {
            begin = 0;
            end = std::size_t(samples);
        }
        if (begin >= end)
            std::swap(begin, end);
        if (begin == end)
            ++end;
        const auto found = summary.extremes(values, begin, end);
        const auto low = std::min_element(values.begin() + std::ptrdiff_t(begin),
                                          values.begin() + std::ptrdiff_t(end));
        const auto high = std::max_element(values.begin() + std::ptrdiff_t(begin),
                                           values.begin() + std::ptrdiff_t(end));
        QCOMPARE(found.lowest, std::size_t(low - values.begin())); // the first of equal ones
        QCOMPARE(found.highest, std::size_t(high - values.begin()));
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i)
            sum += values[i];
        QVERIFY(std::fabs(summary.sum(values, begin, end) - sum) <= 1e-9 * std::max(1.0, sum));
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, summary.extremes(values, 5, 5));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range,
                             summary.extremes(values, 0, std::size_t(samples) + 1));
    QVERIFY(!ChartSummary().describes(values));

    // The statistics of a range agree with and without the summary.
    std::vector<double> times(values.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = double(i);
    const auto plain = ChartDecimation::statistics(times, values, 3, samples - 7);
    const auto quick = ChartDecimation::statistics(times, values, 3, samples - 7, &summary);
    QCOMPARE(quick.count, plain.count);
    QCOMPARE(quick.min, plain.min);
    QCOMPARE(quick.max, plain.max);
    QVERIFY(std::fabs(quick.mean - plain.mean) <= 1e-9 * std::max(1.0, std::fabs(plain.mean)));
}

void tst_ChartDecimation::fewSamplesAreKeptWhole()
{
    const std::vector<double> times{0, 1, 2, 3, 4, 5, 6};
    const std::vector<double> values{5, 4, 3, 2, 1, 0, -1};
    const auto points = ChartDecimation::columnPoints(times, values, 2, 4, 10);
    QCOMPARE(points, (std::vector<Point>{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}));
    QVERIFY(ChartDecimation::columnPoints({}, {}, 0, 1, 10).empty());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ChartDecimation::columnPoints(times, {1.0}, 0, 1, 10));
}

void tst_ChartDecimation::statistics_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("max");

    QTest::newRow("all") << 0.0 << 4.0 << 5 << -2.0 << 1.0 << 4.0;
    QTest::newRow("inner, ends included") << 1.0 << 3.0 << 3 << -2.0 << 1.0 << 4.0;
    QTest::newRow("between samples") << 1.5 << 1.7 << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("one sample") << 4.0 << 9.0 << 1 << 2.0 << 2.0 << 2.0;
}

void tst_ChartDecimation::statistics()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, count);
    QFETCH(double, min);
    QFETCH(double, mean);
    QFETCH(double, max);
    const auto s = ChartDecimation::statistics({0, 1, 2, 3, 4}, {0, 4, -2, 1, 2}, from, to);
    QCOMPARE(s.count, std::size_t(count));
    QCOMPARE(s.min, min);
    QCOMPARE(s.mean, mean);
    QCOMPARE(s.max, max);
}

QTEST_GUILESS_MAIN(tst_ChartDecimation)
#include "tst_chartdecimation.moc"
