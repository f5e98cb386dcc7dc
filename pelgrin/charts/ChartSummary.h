#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A summary of one long series, made once when it is loaded: for blocks of 64 samples, and
// for blocks of two, four, eight... of those, where the smallest and the largest value lie,
// and the sum of every block of 64. The extremes and the mean of any run of samples then
// cost a few dozen steps instead of one per sample, so a zoomed-out chart of 25 million
// samples redraws as fast as one of 25 thousand. The extremes' values are kept beside their
// places, so a lookup never reaches into the far corners of a long series (each a cache
// miss). About one byte per sample.
class ChartSummary
{
public:
    static constexpr std::size_t BlockSamples = 64;

    ChartSummary() = default;
    // Summarises `values`, which must then stay unchanged while the summary is used with it.
    explicit ChartSummary(const std::vector<double> &values);

    // True when made from a series of this length.
    bool describes(const std::vector<double> &values) const
    {
        return m_samples == values.size() && m_samples > 0;
    }

    struct Extremes
    {
        std::size_t lowest; // index of the smallest value (the first of equal ones)
        std::size_t highest;
    };
    // Over the samples [begin, end) of the series summarised; begin < end <= size.
    // Throws std::out_of_range otherwise.
    Extremes extremes(const std::vector<double> &values, std::size_t begin, std::size_t end) const;
    double sum(const std::vector<double> &values, std::size_t begin, std::size_t end) const;

private:
    // A block's smallest or largest value and where it lies.
    struct Extreme
    {
        double value;
        std::size_t index; // as wide as the value beside it: no room is saved by less
    };
    // The extremes found so far over a run.
    struct Search
    {
        Extreme lowest{0.0, 0};
        Extreme highest{0.0, 0};
        bool any = false;
        void take(const Extreme &low, const Extreme &high);
    };

    void check(const std::vector<double> &values, std::size_t begin, std::size_t end) const;
    static void scan(const std::vector<double> &values, std::size_t begin, std::size_t end,
                     Search &search);

    std::size_t m_samples = 0;
    // Level k holds blocks of 64 * 2^k samples; only whole blocks.
    std::vector<std::vector<Extreme>> m_lowest;
    std::vector<std::vector<Extreme>> m_highest;
    // The sums of the blocks of 64 before each block: m_before[b] covers blocks [0, b).
    std::vector<double> m_before;
};
