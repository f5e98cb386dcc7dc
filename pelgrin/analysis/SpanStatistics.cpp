#include "SpanStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double MilliohmPerVoltPerMa = 1e6;

bool startsSegment(const SampleColumns &c, std::size_t index)
{
    return std::binary_search(c.segmentStarts.begin(), c.segmentStarts.end(), index);
}

// The time-weighted sums of one quantity along the line through its samples. The squares are
// taken about the first value, so a small spread on a large value keeps its digits.
class Accumulator
{
public:
    explicit Accumulator(double reference) : m_reference(reference) {}

    // The straight piece from `a` to `b` lasting `seconds`.
    void addPiece(double a, double b, double seconds)
    {
        const double x = a - m_reference;
        const double y = b - m_reference;
        m_sum += 0.5 * (x + y) * seconds;
        m_squares += (x * x + x * y + y * y) / 3.0 * seconds;
        m_seconds += seconds;
    }
    void addValue(double value)
    {
        m_min = std::min(m_min, value);
        m_max = std::max(m_max, value);
    }
    SpanStatistics::Quantity result(double atFrom, double atTo) const
    {
        SpanStatistics::Quantity q;
        q.atFrom = atFrom;
        q.atTo = atTo;
        q.difference = atTo - atFrom;
        q.min = m_min;
        q.max = m_max;
        q.peakToPeak = m_max - m_min;
        if (m_seconds > 0.0) {
            const double mean = m_sum / m_seconds;
            q.mean = m_reference + mean;
            q.standardDeviation = std::sqrt(std::max(0.0, m_squares / m_seconds - mean * mean));
        } else {
            q.mean = 0.5 * (atFrom + atTo);
        }
        return q;
    }

private:
    double m_reference;
    double m_sum = 0.0;
    double m_squares = 0.0;
    double m_seconds = 0.0;
    double m_min = std::numeric_limits<double>::infinity();
    double m_max = -std::numeric_limits<double>::infinity();
};

double lerp(double a, double b, double share)
{
    return a + (b - a) * share;
}

// The value of `column` at `time` within the recording's span; `after`: a time inside a gap
// takes the sample after it, else the one before.
double valueAt(const SampleColumns &c, std::span<const double> column, double time, bool after)
{
    const auto &t = c.seconds;
    const std::size_t i = std::size_t(std::lower_bound(t.begin(), t.end(), time) - t.begin());
    if (i >= t.size())
        return column[t.size() - 1];
    if (t[i] == time || i == 0)
        return column[i];
    if (startsSegment(c, i))
        return after ? column[i] : column[i - 1];
    return lerp(column[i - 1], column[i], (time - t[i - 1]) / (t[i] - t[i - 1]));
}

// The largest current step at `time`: the step the marker lies in, or the one ending on it.
std::optional<SpanStatistics::CurrentStep> stepAt(const SampleColumns &c, double time,
                                                  const PhaseRules &rules)
{
    const auto &t = c.seconds;
    const std::size_t i = std::size_t(std::upper_bound(t.begin(), t.end(), time) - t.begin());
    std::optional<SpanStatistics::CurrentStep> best;
    auto consider = [&](std::size_t later) {
        if (later == 0 || later >= t.size() || startsSegment(c, later))
            return;
        const double deltaMa = c.currentMa[later] - c.currentMa[later - 1];
        if (std::fabs(deltaMa) < rules.resistanceStepMa ||
            t[later] - t[later - 1] > rules.resistanceWithinSeconds)
            return;
        if (best && std::fabs(best->deltaMa) >= std::fabs(deltaMa))
            return;
        const double deltaVolts = c.voltage[later] - c.voltage[later - 1];
        best = SpanStatistics::CurrentStep{t[later - 1], deltaVolts, deltaMa,
                                           deltaVolts / deltaMa * MilliohmPerVoltPerMa};
    };
    consider(i);
    if (i >= 1 && t[i - 1] == time)
        consider(i - 1);
    return best;
}

// Walks the steps of the recording that lie between the markers.
class SpanWalk
{
public:
    SpanWalk(const SampleColumns &c, SpanStatistics &s, const std::vector<std::size_t> &bridged)
        : m_c(c), m_s(s), m_bridged(bridged), m_voltage(valueAt(c, c.voltage, s.from, true)),
          m_current(valueAt(c, c.currentMa, s.from, true)),
          m_temperature(valueAt(c, c.temperatureC, s.from, true))
    {
    }

    void run(double lo, double hi)
    {
        const auto &t = m_c.seconds;
        const auto first = std::lower_bound(t.begin(), t.end(), lo);
        const auto last = std::upper_bound(t.begin(), t.end(), hi);
        m_s.samples = std::size_t(last - first);
        for (auto it = first; it != last; ++it)
            addValues(std::size_t(it - t.begin()));
        const std::size_t begin = std::max<std::size_t>(1, std::size_t(first - t.begin()));
        const std::size_t end = std::min(t.size() - 1, std::size_t(last - t.begin()));
        for (std::size_t i = begin; i <= end; ++i)
            step(i, lo, hi);
    }

    void finish(double lo, double hi)
    {
        addMarker(lo, true);
        addMarker(hi, false);
        m_s.voltage = m_voltage.result(m_atFrom[0], m_atTo[0]);
        m_s.current = m_current.result(m_atFrom[1], m_atTo[1]);
        m_s.temperature = m_temperature.result(m_atFrom[2], m_atTo[2]);
    }

private:
    void addValues(std::size_t i)
    {
        m_voltage.addValue(m_c.voltage[i]);
        m_current.addValue(m_c.currentMa[i]);
        m_temperature.addValue(m_c.temperatureC[i]);
    }

    void addMarker(double time, bool after)
    {
        double *values = after ? m_atFrom : m_atTo;
        values[0] = valueAt(m_c, m_c.voltage, time, after);
        values[1] = valueAt(m_c, m_c.currentMa, time, after);
        values[2] = valueAt(m_c, m_c.temperatureC, time, after);
        m_voltage.addValue(values[0]);
        m_current.addValue(values[1]);
        m_temperature.addValue(values[2]);
    }

    // The step from sample i - 1 to i, in the part of it between lo and hi.
    void step(std::size_t i, double lo, double hi)
    {
        const auto &t = m_c.seconds;
        const double a = std::max(t[i - 1], lo);
        const double b = std::min(t[i], hi);
        if (b < a || (b == a && t[i] != t[i - 1]))
            return;
        if (startsSegment(m_c, i)) {
            m_s.gaps.push_back({t[i - 1], t[i]});
            return;
        }
        const double length = t[i] - t[i - 1];
        const double fa = length > 0.0 ? (a - t[i - 1]) / length : 0.0;
        const double fb = length > 0.0 ? (b - t[i - 1]) / length : 1.0;
        const double seconds = b - a;
        m_s.recordedSeconds += seconds;
        const double va = lerp(m_c.voltage[i - 1], m_c.voltage[i], fa);
        const double vb = lerp(m_c.voltage[i - 1], m_c.voltage[i], fb);
        const double ia = lerp(m_c.currentMa[i - 1], m_c.currentMa[i], fa);
        const double ib = lerp(m_c.currentMa[i - 1], m_c.currentMa[i], fb);
        m_voltage.addPiece(va, vb, seconds);
        m_current.addPiece(ia, ib, seconds);
        m_temperature.addPiece(lerp(m_c.temperatureC[i - 1], m_c.temperatureC[i], fa),
                               lerp(m_c.temperatureC[i - 1], m_c.temperatureC[i], fb), seconds);
        const double integralMah = 0.5 * (ia + ib) * seconds / SecondsPerHour;
        // Where the counter jumped (a reset, a rewrite) its step says nothing of the charge.
        const bool jumped = std::binary_search(m_bridged.begin(), m_bridged.end(), i);
        addCharge(jumped ? integralMah : (m_c.chargeMah[i] - m_c.chargeMah[i - 1]) * (fb - fa),
                  integralMah, 0.5 * (va + vb));
    }

    void addCharge(double counterMah, double integralMah, double meanVolts)
    {
        (counterMah >= 0.0 ? m_s.counterInMah : m_s.counterOutMah) += std::fabs(counterMah);
        (integralMah >= 0.0 ? m_s.integralInMah : m_s.integralOutMah) += std::fabs(integralMah);
        (counterMah >= 0.0 ? m_s.energyInMwh : m_s.energyOutMwh) +=
            std::fabs(counterMah * meanVolts);
    }

    const SampleColumns &m_c;
    SpanStatistics &m_s;
    const std::vector<std::size_t> &m_bridged;
    Accumulator m_voltage;
    Accumulator m_current;
    Accumulator m_temperature;
    double m_atFrom[3] = {};
    double m_atTo[3] = {};
};

void checkColumns(const SampleColumns &c)
{
    const std::size_t n = c.seconds.size();
    if (c.voltage.size() != n || c.currentMa.size() != n || c.temperatureC.size() != n ||
        c.chargeMah.size() != n)
        throw std::invalid_argument("SpanStatistics: columns of different lengths");
}

} // namespace

SpanStatistics SpanStatistics::between(const SampleColumns &columns, double from, double to,
                                       const PhaseRules &rules,
                                       const std::vector<std::size_t> &bridgedSamples)
{
    checkColumns(columns);
    if (to < from)
        std::swap(from, to);
    SpanStatistics s;
    s.from = from;
    s.to = to;
    s.seconds = to - from;
    if (columns.size() == 0 || to < columns.seconds.front() || from > columns.seconds.back())
        return s;
    s.covered = true;
    const double lo = std::max(from, columns.seconds.front());
    const double hi = std::min(to, columns.seconds.back());
    SpanWalk walk(columns, s, bridgedSamples);
    walk.run(lo, hi);
    walk.finish(lo, hi);
    s.stepAtFrom = stepAt(columns, from, rules);
    s.stepAtTo = stepAt(columns, to, rules);
    return s;
}
