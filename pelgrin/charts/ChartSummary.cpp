#include "ChartSummary.h"

#include <limits>
#include <stdexcept>

ChartSummary::ChartSummary(const std::vector<double> &values) : m_samples(values.size())
{
    // Indices are kept in 32 bits to keep the summary small; a longer series is summarised
    // only as far as they reach, and scanned beyond.
    const std::size_t reach =
        std::min<std::size_t>(values.size(), std::numeric_limits<std::uint32_t>::max());
    const std::size_t blocks = reach / BlockSamples;
    std::vector<std::uint32_t> lowest(blocks);
    std::vector<std::uint32_t> highest(blocks);
    m_before.assign(blocks + 1, 0.0);
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t first = b * BlockSamples;
        std::size_t low = first;
        std::size_t high = first;
        double sum = 0.0;
        for (std::size_t i = first; i < first + BlockSamples; ++i) {
            const double v = values[i];
            if (v < values[low])
                low = i;
            if (v > values[high])
                high = i;
            sum += v;
        }
        lowest[b] = std::uint32_t(low);
        highest[b] = std::uint32_t(high);
        m_before[b + 1] = m_before[b] + sum;
    }
    while (!lowest.empty()) {
        std::vector<std::uint32_t> nextLowest(lowest.size() / 2);
        std::vector<std::uint32_t> nextHighest(lowest.size() / 2);
        for (std::size_t b = 0; b < nextLowest.size(); ++b) {
            const std::uint32_t l0 = lowest[2 * b], l1 = lowest[2 * b + 1];
            const std::uint32_t h0 = highest[2 * b], h1 = highest[2 * b + 1];
            nextLowest[b] = values[l1] < values[l0] ? l1 : l0;
            nextHighest[b] = values[h1] > values[h0] ? h1 : h0;
        }
        m_lowest.push_back(std::move(lowest));
        m_highest.push_back(std::move(highest));
        lowest = std::move(nextLowest);
        highest = std::move(nextHighest);
    }
}

void ChartSummary::check(const std::vector<double> &values, std::size_t begin,
                         std::size_t end) const
{
    if (values.size() != m_samples || begin >= end || end > m_samples)
        throw std::out_of_range("ChartSummary: range outside the summarised series");
}

void ChartSummary::scan(const std::vector<double> &values, std::size_t begin, std::size_t end,
                        Extremes &found, bool &any)
{
    for (std::size_t i = begin; i < end; ++i) {
        if (!any) {
            found = {i, i};
            any = true;
            continue;
        }
        if (values[i] < values[found.lowest] ||
            (values[i] == values[found.lowest] && i < found.lowest))
            found.lowest = i;
        if (values[i] > values[found.highest] ||
            (values[i] == values[found.highest] && i < found.highest))
            found.highest = i;
    }
}

void ChartSummary::take(const std::vector<double> &values, std::uint32_t lowest,
                        std::uint32_t highest, Extremes &found, bool &any)
{
    if (!any) {
        found = {lowest, highest};
        any = true;
        return;
    }
    if (values[lowest] < values[found.lowest] ||
        (values[lowest] == values[found.lowest] && lowest < found.lowest))
        found.lowest = lowest;
    if (values[highest] > values[found.highest] ||
        (values[highest] == values[found.highest] && highest < found.highest))
        found.highest = highest;
}

ChartSummary::Extremes ChartSummary::extremes(const std::vector<double> &values, std::size_t begin,
                                              std::size_t end) const
{
    check(values, begin, end);
    Extremes found{begin, begin};
    bool any = false;
    const std::size_t blocks = m_lowest.empty() ? 0 : m_lowest.front().size();
    std::size_t firstBlock = (begin + BlockSamples - 1) / BlockSamples;
    std::size_t endBlock = std::min(end / BlockSamples, blocks);
    if (firstBlock >= endBlock) {
        scan(values, begin, end, found, any);
        return found;
    }
    scan(values, begin, firstBlock * BlockSamples, found, any);
    // Bottom-up over the levels: the blocks at the edges of the range are taken as they are,
    // the rest halves in count at each level up.
    for (std::size_t level = 0; firstBlock < endBlock; ++level) {
        const auto &lowest = m_lowest.at(level);
        const auto &highest = m_highest.at(level);
        if (firstBlock % 2 == 1) {
            take(values, lowest.at(firstBlock), highest.at(firstBlock), found, any);
            ++firstBlock;
        }
        if (endBlock % 2 == 1 && firstBlock < endBlock) {
            --endBlock;
            take(values, lowest.at(endBlock), highest.at(endBlock), found, any);
        }
        firstBlock /= 2;
        endBlock /= 2;
    }
    scan(values,
         std::min(end, std::max(begin, std::min(end / BlockSamples, blocks) * BlockSamples)), end,
         found, any);
    return found;
}

double ChartSummary::sum(const std::vector<double> &values, std::size_t begin,
                         std::size_t end) const
{
    check(values, begin, end);
    const std::size_t blocks = m_before.empty() ? 0 : m_before.size() - 1;
    const std::size_t firstBlock = (begin + BlockSamples - 1) / BlockSamples;
    const std::size_t endBlock = std::min(end / BlockSamples, blocks);
    double total = 0.0;
    if (firstBlock >= endBlock) {
        for (std::size_t i = begin; i < end; ++i)
            total += values[i];
        return total;
    }
    for (std::size_t i = begin; i < firstBlock * BlockSamples; ++i)
        total += values[i];
    total += m_before[endBlock] - m_before[firstBlock];
    for (std::size_t i = endBlock * BlockSamples; i < end; ++i)
        total += values[i];
    return total;
}
