#include "ChartDecimation.h"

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
        else
            v = double(i / 5000);
        s.times.push_back(t);
        s.values.push_back(v);
        // Fastest-mode bursts between one-second samples, and one long gap.
        t += shape == QLatin1String("uneven")
                 ? (i % 100 < 50 ? 0.01 : 1.0) + (i == samples / 2 ? 3600 : 0)
                 : 1.0;
    }
    return s;
}

} // namespace

class tst_ChartDecimation : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnKeepsItsMinimumAndMaximum_data();
    void everyColumnKeepsItsMinimumAndMaximum();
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
    const auto points = ChartDecimation::minMaxPerColumn(s.times, s.values, from, to, columns);

    QVERIFY(points.size() <= 2 * std::size_t(columns) + 2);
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
}

void tst_ChartDecimation::fewSamplesAreKeptWhole()
{
    const std::vector<double> times{0, 1, 2, 3, 4, 5, 6};
    const std::vector<double> values{5, 4, 3, 2, 1, 0, -1};
    const auto points = ChartDecimation::minMaxPerColumn(times, values, 2, 4, 10);
    QCOMPARE(points, (std::vector<Point>{{1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}));
    QVERIFY(ChartDecimation::minMaxPerColumn({}, {}, 0, 1, 10).empty());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ChartDecimation::minMaxPerColumn(times, {1.0}, 0, 1, 10));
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
