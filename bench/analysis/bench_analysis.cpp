// Analysing a month of a cell on a capacity tester at one sample a second (2.6 million
// samples, about 170 cycles, with noise, a stop and a counter set by hand): the time of the
// whole analysis, and the memory it takes beyond the samples, per sample.
#include "BatteryAnalysis.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <time.h>
#include <vector>

namespace {

std::atomic<std::size_t> g_allocated{0};
std::atomic<std::size_t> g_peak{0};

void noteAllocated(std::size_t bytes)
{
    const std::size_t now = g_allocated += bytes;
    std::size_t peak = g_peak;
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

// Every allocation of the process is counted, with its size kept in front of it.
void *operator new(std::size_t bytes)
{
    auto *block = static_cast<std::size_t *>(std::malloc(bytes + sizeof(std::max_align_t)));
    if (block == nullptr)
        throw std::bad_alloc();
    *block = bytes;
    noteAllocated(bytes);
    return reinterpret_cast<char *>(block) + sizeof(std::max_align_t);
}

void operator delete(void *pointer) noexcept
{
    if (pointer == nullptr)
        return;
    auto *block =
        reinterpret_cast<std::size_t *>(static_cast<char *>(pointer) - sizeof(std::max_align_t));
    g_allocated -= *block;
    std::free(block);
}

void operator delete(void *pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace {

constexpr std::size_t kSamples = 31 * 24 * 3600 - 78400; // 2.6 million

struct Recording
{
    std::vector<double> seconds, voltage, current, temperature, charge;
    std::vector<std::size_t> segmentStarts;
    SampleColumns columns() const
    {
        return {seconds, voltage, current, temperature, charge, segmentStarts};
    }
};

Recording generated()
{
    Recording r;
    for (auto *column : {&r.seconds, &r.voltage, &r.current, &r.temperature, &r.charge})
        column->reserve(kSamples);
    std::uint32_t state = 7;
    double counter = 0.0;
    double time = 0.0;
    // 2 h charge at 1 A, 10 min rest, 1 h 50 min discharge at 1 A, 10 min rest.
    constexpr int cycleSeconds = 7200 + 600 + 6600 + 600;
    for (std::size_t i = 0; i < kSamples; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = double(state >> 8) / double(1u << 24) - 0.5;
        const int position = int(i % cycleSeconds);
        double current = 0.0;
        if (position < 7200)
            current = 1000.0;
        else if (position >= 7800 && position < 14400)
            current = -1000.0;
        current += 2.0 * noise;
        if (i == kSamples / 2) {
            time += 3 * 3600.0; // stopped for three hours
            r.segmentStarts.push_back(i);
        } else if (i > 0) {
            time += 1.0;
            counter += current / 3600.0;
        }
        if (i == kSamples / 3)
            counter = 2000.0; // set by hand in the charge dialog
        r.seconds.push_back(time);
        r.current.push_back(current);
        r.voltage.push_back(1.25 + 0.1 * std::sin(position * 1e-3) + current * 5e-5 +
                            0.002 * noise);
        r.temperature.push_back(24.0 + noise);
        r.charge.push_back(counter);
    }
    return r;
}

// This thread's processor time: the figure that holds while other programs share the machine.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main()
{
    const Recording recording = generated();
    const SampleColumns columns = recording.columns();
    double best = 1e300;
    double bestCpu = 1e300;
    std::size_t extraPeak = 0;
    std::size_t kept = 0;
    std::size_t cycles = 0;
    for (int round = 0; round < 5; ++round) {
        const std::size_t before = g_allocated;
        g_peak = before;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        BatteryAnalysis::Result result = BatteryAnalysis::analyse(columns);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
        bestCpu = std::min(bestCpu, threadCpuSeconds() - cpuStart);
        extraPeak = std::max(extraPeak, g_peak - before);
        kept = g_allocated - before;
        cycles = result.cycles.size();
    }
    std::printf("samples %zu, cycles %zu\n", columns.size(), cycles);
    std::printf("analysis          best of 5: %7.1f ms wall, %7.1f ms cpu\n", best * 1e3,
                bestCpu * 1e3);
    std::printf("memory beyond the samples: peak %.2f bytes per sample (%.1f MB), "
                "result %.3f bytes per sample\n",
                double(extraPeak) / double(columns.size()), double(extraPeak) / 1e6,
                double(kept) / double(columns.size()));
    return 0;
}
