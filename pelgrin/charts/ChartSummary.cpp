/*
 * Builds and queries a block tree over one series. The constructor scans each whole block of 64
 * samples for its first lowest and highest sample and keeps running sums of the blocks. It then
 * merges pairs of blocks level by level until a level would be empty. extremes scans the ragged
 * edges of a range sample by sample and covers the whole blocks between them by climbing the
 * levels, taking only the blocks at each level's edges. sum uses one difference of the running
 * sums plus the edges. Samples past the last whole block are in no block and are always scanned.
 */
#include "ChartSummary.h"

#include <limits>
#include <stdexcept>

ChartSummary::ChartSummary(const std::vector<double> &values) : m_samples(values.size())
{
    // Samples after the last multiple of 64 get no block. Example: 200 samples give 3 blocks
    // covering samples 0..191.
    const std::size_t blocks = values.size() / BlockSamples;
    std::vector<Extreme> lowest(blocks);
    std::vector<Extreme> highest(blocks);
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
        lowest[b] = {values[low], low};
        highest[b] = {values[high], high};
        m_before[b + 1] = m_before[b] + sum;
    }
    // Each level halves the count and drops an odd last block; the empty level that ends the loop
    // is not stored. Example: 3 blocks give levels of 3 and 1.
    while (!lowest.empty()) {
        std::vector<Extreme> nextLowest(lowest.size() / 2);
        std::vector<Extreme> nextHighest(lowest.size() / 2);
        for (std::size_t b = 0; b < nextLowest.size(); ++b) {
            const Extreme &l0 = lowest[2 * b], &l1 = lowest[2 * b + 1];
            const Extreme &h0 = highest[2 * b], &h1 = highest[2 * b + 1];
            // Ties keep the left block's extreme, which is the earlier one.
            nextLowest[b] = l1.value < l0.value ? l1 : l0;
            nextHighest[b] = h1.value > h0.value ? h1 : h0;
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
    // Rejects a series of another length and an empty or overlong range.
    if (values.size() != m_samples || begin >= end || end > m_samples)
        throw std::out_of_range("ChartSummary: range outside the summarised series");
}

void ChartSummary::Search::take(const Extreme &low, const Extreme &high)
{
    if (!any) {
        lowest = low;
        highest = high;
        any = true;
        return;
    }
    // Of equal values the first one counts.
    if (low.value < lowest.value || (low.value == lowest.value && low.index < lowest.index))
        lowest = low;
    if (high.value > highest.value || (high.value == highest.value && high.index < highest.index))
        highest = high;
}

void ChartSummary::scan(const std::vector<double> &values, std::size_t begin, std::size_t end,
                        Search &search)
{
    for (std::size_t i = begin; i < end; ++i) {
        const Extreme sample{values[i], i};
        search.take(sample, sample);
    }
}

ChartSummary::Extremes ChartSummary::extremes(const std::vector<double> &values, std::size_t begin,
                                              std::size_t end) const
{
    check(values, begin, end);
    Search search;
    // firstBlock rounds begin up to a block boundary, and endBlock rounds end down, never past the
    // last whole block. Example: begin 10, end 200, 3 blocks gives blocks [1, 3), samples 64..191.
    const std::size_t blocks = m_lowest.empty() ? 0 : m_lowest.front().size();
    std::size_t firstBlock = (begin + BlockSamples - 1) / BlockSamples;
    std::size_t endBlock = std::min(end / BlockSamples, blocks);
    // No whole block lies inside the range, so every sample is scanned.
    if (firstBlock >= endBlock) {
        scan(values, begin, end, search);
        return {search.lowest.index, search.highest.index};
    }
    scan(values, begin, firstBlock * BlockSamples, search);
    // Bottom-up over the levels: the blocks at the edges of the range are taken as they are,
    // the rest halves in count at each level up.
    for (std::size_t level = 0; firstBlock < endBlock; ++level) {
        const auto &lowest = m_lowest.at(level);
        const auto &highest = m_highest.at(level);
        // An odd first block has no partner to its left at the next level, so it is taken here,
        // and likewise an odd end gives up its last block. Example: blocks [1, 5) take blocks 1
        // and 4 at level 0, then level 1's block 1, which covers blocks 2 and 3.
        if (firstBlock % 2 == 1) {
            search.take(lowest.at(firstBlock), highest.at(firstBlock));
            ++firstBlock;
        }
        if (endBlock % 2 == 1 && firstBlock < endBlock) {
            --endBlock;
            search.take(lowest.at(endBlock), highest.at(endBlock));
        }
        firstBlock /= 2;
        endBlock /= 2;
    }
    // The tail after the last block used: end rounded down to a block boundary, or to the end of
    // the last whole block, and kept within [begin, end].
    scan(values,
         std::min(end, std::max(begin, std::min(end / BlockSamples, blocks) * BlockSamples)), end,
         search);
    return {search.lowest.index, search.highest.index};
}

double ChartSummary::sum(const std::vector<double> &values, std::size_t begin,
                         std::size_t end) const
{
    check(values, begin, end);
    // m_before holds one more entry than there are blocks.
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
    // The running sums give the whole blocks [firstBlock, endBlock) in one subtraction.
    total += m_before[endBlock] - m_before[firstBlock];
    for (std::size_t i = endBlock * BlockSamples; i < end; ++i)
        total += values[i];
    return total;
}
