#pragma once

#include <cstdint>
#include <vector>

// Samples of one memory figure over a run and the straight line through them: the growth per
// hour, which a single sample at the start and one at the end would leave to chance (the
// figure moves up and down with every recording started and every roll-over).
class MemoryTrend
{
public:
    void add(double seconds, std::int64_t kb);

    bool empty() const { return m_samples.empty(); }
    std::size_t size() const { return m_samples.size(); }
    std::int64_t firstKb() const;
    std::int64_t lastKb() const;
    std::int64_t peakKb() const;
    double firstSeconds() const;
    double lastSeconds() const;
    // The least-squares slope in kB per hour; 0 with fewer than two samples at different times.
    double growthKbPerHour() const;

private:
    struct Sample
    {
        double seconds;
        std::int64_t kb;
    };
    std::vector<Sample> m_samples;
};
