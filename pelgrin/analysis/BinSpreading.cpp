/*
 * Builds a grid of equal bins aligned to multiples of the width, padded on both sides. Amounts
 * spread over an interval are shared out by how much of it each bin covers, with an optional
 * value-weighted sum beside. binOf clamps any position to the end bins.
 */
#include "BinSpreading.h"

#include <algorithm>
#include <cmath>

BinSpreading::BinSpreading(double from, double to, double width, int pad)
    : m_width(width > 0.0 ? width : 1.0)
{
    // For example, from 2.3, to 4.1, width 1 and pad 1 give first 1, last 5, origin 1.0 and five
    // bins. A width that is not positive becomes 1.
    const double first = std::floor(from / m_width) - std::max(pad, 0);
    const double last = std::floor(to / m_width) + std::max(pad, 0);
    m_origin = first * m_width;
    // There is at least one bin, even when to lies below from.
    const double count = std::max(1.0, last - first + 1.0);
    m_values.assign(std::size_t(count), 0.0);
    m_weighted.assign(m_values.size(), 0.0);
}

std::size_t BinSpreading::binOf(double position) const
{
    const double index = std::floor((position - m_origin) / m_width);
    const double last = double(m_values.size() - 1);
    // A negative index, zero or NaN all go to bin 0.
    if (!(index > 0.0))
        return 0;
    // Compared as a double first: a position far off the grid must not overflow the cast.
    return index >= last ? m_values.size() - 1 : std::size_t(index);
}

std::vector<double> BinSpreading::centres() const
{
    std::vector<double> centres(m_values.size());
    for (std::size_t i = 0; i < centres.size(); ++i)
        centres[i] = m_origin + (double(i) + 0.5) * m_width;
    return centres;
}

void BinSpreading::add(double from, double to, double amount, double value, bool weighted)
{
    const std::size_t first = binOf(from);
    const std::size_t last = binOf(to);
    if (first == last) {
        m_values[first] += amount;
        if (weighted)
            m_weighted[first] += amount * value;
        return;
    }
    const double span = to - from;
    for (std::size_t i = first; i <= last; ++i) {
        double share = 1.0;
        if (first != last && span > 0.0) {
            const double lower = std::max(from, m_origin + double(i) * m_width);
            const double upper = std::min(to, m_origin + double(i + 1) * m_width);
            // The first bin takes from `from` to its upper edge, the last from its lower edge to
            // `to`, and middle bins a full width. For example, [0.5, 2.5] at width 1 gives 0.25,
            // 0.5 and 0.25. Parts beyond the grid stay in the end bins' shares.
            share = i == first  ? (upper - from) / span
                    : i == last ? (to - lower) / span
                                : m_width / span;
        }
        m_values[i] += share * amount;
        if (weighted)
            m_weighted[i] += share * amount * value;
    }
}

void BinSpreading::spread(double from, double to, double amount)
{
    add(from, to, amount, 0.0, false);
}

void BinSpreading::spreadWeighted(double from, double to, double amount, double value)
{
    add(from, to, amount, value, true);
}
