// Curves of 100 cycles from a recording of 2.6 million samples (a cell with two plateaus on
// a capacity tester, one sample a second, the board's 4.88 mV readings with a count of
// noise and its 0.25 mAh counter): the time of V-Q, dQ/dV, dV/dQ and the peaks of every
// cycle's discharge and of every charge, beside the cycle analysis they start from. Prints
// milliseconds; never passes or fails on timing.
//
//   build/dev/bin/bench_curves
#include "CurveAnalysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kCycles = 100;
constexpr int kPhaseSeconds = 12000;
constexpr int kRestSeconds = 1000;
constexpr double kCurrentMa = 1000.0;
constexpr double kVoltStep = 0.00488;
constexpr double kCounterStep = 0.25;
constexpr int kRounds = 3;

struct Recording
{
    std::vector<double> seconds, voltage, current, temperature, charge;
    SampleColumns columns() const { return {seconds, voltage, current, temperature, charge, {}}; }
};

// The open-circuit voltage at a state of charge, from a table of the two-plateau cell.
class Cell
{
public:
    Cell()
    {
        // The charge held below each voltage, then inverted onto an even grid of charge.
        constexpr int kSteps = 8000;
        std::vector<double> held(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i) {
            const double v = 3.0 + double(i) / kSteps;
            const auto cdf = [v](double centre) {
                return 0.5 * std::erfc(-(v - centre) / (0.012 * std::sqrt(2.0)));
            };
            held[std::size_t(i)] = 0.3 * (v - 3.0) + 0.4 * cdf(3.45) + 0.3 * cdf(3.75);
        }
        const double top = held.back();
        m_table.resize(4097);
        std::size_t at = 0;
        for (std::size_t k = 0; k < m_table.size(); ++k) {
            const double want = top * double(k) / double(m_table.size() - 1);
            while (at + 1 < held.size() && held[at + 1] < want)
                ++at;
            m_table[k] = 3.0 + double(at) / kSteps;
        }
    }
    double volts(double soc) const
    {
        const double x = std::clamp(soc, 0.0, 1.0) * double(m_table.size() - 1);
        return m_table[std::size_t(x)];
    }

private:
    std::vector<double> m_table;
};

Recording record()
{
    const Cell cell;
    Recording r;
    const std::size_t total = std::size_t(kCycles) * 2 * (kPhaseSeconds + kRestSeconds);
    for (auto *column : {&r.seconds, &r.voltage, &r.current, &r.temperature, &r.charge})
        column->reserve(total);
    std::uint32_t noise = 12345;
    double counted = 0.0;
    double soc = 0.0;
    double t = 0.0;
    const auto add = [&](double ma) {
        counted += ma / 3600.0;
        soc += ma / 3600.0 / (kCurrentMa * kPhaseSeconds / 3600.0);
        noise = noise * 1664525u + 1013904223u;
        const int count = int(noise >> 30) % 3 - 1;
        const double v = (std::round(cell.volts(soc) / kVoltStep) + count) * kVoltStep;
        r.seconds.push_back(t);
        r.voltage.push_back(v);
        r.current.push_back(ma);
        r.temperature.push_back(25.0);
        r.charge.push_back(std::floor(counted / kCounterStep) * kCounterStep);
        t += 1.0;
    };
    for (int c = 0; c < kCycles; ++c) {
        for (int i = 0; i < kPhaseSeconds; ++i)
            add(kCurrentMa);
        for (int i = 0; i < kRestSeconds; ++i)
            add(0.0);
        for (int i = 0; i < kPhaseSeconds; ++i)
            add(-kCurrentMa);
        for (int i = 0; i < kRestSeconds; ++i)
            add(0.0);
    }
    return r;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main()
{
    const Recording r = record();
    const SampleColumns columns = r.columns();
    auto start = std::chrono::steady_clock::now();
    const BatteryAnalysis::Result analysis = BatteryAnalysis::analyse(columns);
    const double analysisMs = millisecondsSince(start);
    const std::vector<int> cycles = CurveAnalysis::allCycles(analysis);
    std::printf("%zu samples, %zu cycles; cycle analysis %.0f ms (done once, shared with the "
                "cycle table)\n",
                columns.size(), cycles.size(), analysisMs);
    for (const CurvePhase phase : {CurvePhase::Discharge, CurvePhase::Charge}) {
        CurveSettings settings;
        settings.phase = phase;
        double best = 1e9;
        CurveAnalysis::Result result;
        for (int round = 0; round < kRounds; ++round) {
            start = std::chrono::steady_clock::now();
            result = CurveAnalysis::run(columns, analysis, cycles, settings);
            best = std::min(best, millisecondsSince(start));
        }
        std::size_t peaks = 0;
        for (const auto &cycle : result.cycles)
            peaks += cycle.peaks.size();
        std::printf("%-9s curves of %zu cycles: %.0f ms (best of %d; goal under 500 ms), "
                    "%zu peaks on %d tracks, bin %.2f mV\n",
                    phase == CurvePhase::Charge ? "charge" : "discharge", result.cycles.size(),
                    best, kRounds, peaks, result.tracks, result.binVolts * 1000.0);
    }
    return 0;
}
