/*
 * Parses typed cycle lists and picks evenly spread samples from them. parse splits on commas and
 * then on one hyphen, expands each range, and returns the numbers sorted without duplicates.
 * spread picks indices spaced evenly from first to last.
 */
#include "CycleList.h"

#include <QStringList>

#include <algorithm>

std::optional<std::vector<int>> CycleList::parse(const QString &text)
{
    // A range longer than this is a typing error, not a test.
    constexpr int MaximumCycle = 10000000;
    std::vector<int> cycles;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        // More than one '-' rejects the part, as in "3-5-7". An empty part, such as the one in
        // "1,,2" or an empty text, fails toInt and rejects the whole list.
        bool ok = ends.size() <= 2;
        const int from = ok ? ends.first().trimmed().toInt(&ok) : 0;
        bool okTo = ok;
        const int to = ok && ends.size() == 2 ? ends.last().trimmed().toInt(&okTo) : from;
        // Cycles run from 1 to 10,000,000, and one range spans at most 1,000,000.
        if (!ok || !okTo || from < 1 || to < from || to > MaximumCycle ||
            to - from > MaximumCycle / 10)
            return std::nullopt;
        for (int c = from; c <= to; ++c)
            cycles.push_back(c);
    }
    std::sort(cycles.begin(), cycles.end());
    cycles.erase(std::unique(cycles.begin(), cycles.end()), cycles.end());
    return cycles;
}

QString CycleList::spread(const std::vector<int> &cycles, std::size_t count)
{
    QStringList numbers;
    if (cycles.empty() || count == 0)
        return {};
    const std::size_t shown = std::min(count, cycles.size());
    std::size_t last = cycles.size();
    for (std::size_t i = 0; i < shown; ++i) {
        // Index i·(n−1)/(shown−1): 5 cycles with count 3 gives indices 0, 2 and 4, and count 1
        // gives only the first.
        const std::size_t at = shown > 1 ? i * (cycles.size() - 1) / (shown - 1) : 0;
        if (at != last)
            numbers.append(QString::number(cycles[at]));
        last = at;
    }
    return numbers.join(QLatin1Char(','));
}
