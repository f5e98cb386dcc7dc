/*
 * Matches cells into series groups. match sorts the judgeable cells by capacity, then resistance.
 * It repeatedly asks groupFor for the best group around the weakest free cell, removes that group
 * from the free list, or else sets the weakest cell aside as left over. groupFor tries each
 * resistance window starting at a fitting cell. It fills the window in capacity order and keeps
 * the window whose group has the smallest largest capacity, then the narrowest resistances, then
 * the lowest start.
 */
#include "CellMatcher.h"

#include <algorithm>
#include <cmath>
#include <tuple>

bool CellMatcher::within(double low, double high, double tolerance)
{
    // Ratios typed as percentages are rarely exact in binary: a group exactly at the
    // tolerance must not fall out of it by the last bit.
    constexpr double Slack = 1e-9;
    // For example, within(100, 102, 0.02) holds, since 2 ≤ 2 plus a slack of 1e-7.
    return high - low <= tolerance * low + Slack * std::max(std::abs(low), 1e-300);
}

std::vector<std::size_t> CellMatcher::groupFor(const std::vector<Entry> &free,
                                               const Options &options)
{
    // match calls this only with at least cellsInSeries free cells and cellsInSeries ≥ 1, so
    // front() exists.
    const std::size_t size = std::size_t(options.cellsInSeries);
    const Entry &weakest = free.front();
    // The cells whose capacity fits the weakest one's: a prefix, the list being ascending.
    std::size_t fitting = 1;
    while (fitting < free.size() &&
           within(weakest.capacity, free[fitting].capacity, options.capacityTolerance))
        ++fitting;
    std::vector<std::size_t> best;
    std::tuple<double, double, double> bestKey{};
    for (std::size_t low = 0; low < fitting; ++low) {
        // Windows of resistance [r, r + tolerance × r] that hold the weakest cell's.
        const double from = free[low].resistance;
        // A window must start at or below the weakest cell's resistance and still contain it.
        if (from > weakest.resistance ||
            !within(from, weakest.resistance, options.resistanceTolerance))
            continue;
        std::vector<std::size_t> group{0};
        double lowest = weakest.resistance;
        double highest = weakest.resistance;
        // The earliest fitting cells that lie in the window join, so the group's largest capacity
        // is as small as this window allows. Position 0 is always a member.
        for (std::size_t i = 1; i < fitting && group.size() < size; ++i) {
            const double r = free[i].resistance;
            if (r < from || !within(from, r, options.resistanceTolerance))
                continue;
            group.push_back(i);
            lowest = std::min(lowest, r);
            highest = std::max(highest, r);
        }
        if (group.size() < size)
            continue;
        // The last member has the largest capacity, since positions ascend. Tuples compare in
        // order, and a strict < keeps the earliest window on a tie.
        const std::tuple<double, double, double> key{free[group.back()].capacity, highest - lowest,
                                                     from};
        if (best.empty() || key < bestKey) {
            best = group;
            bestKey = key;
        }
    }
    return best;
}

CellMatcher::Result CellMatcher::match(const std::vector<Cell> &cells, const Options &options)
{
    Result result;
    std::vector<Entry> free;
    std::vector<std::size_t> unjudged;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell &cell = cells[i];
        // A cellsInSeries below 1 leaves every cell unjudged.
        if (cell.capacityMah && cell.resistanceMilliohm && options.cellsInSeries >= 1)
            free.push_back({i, *cell.capacityMah, *cell.resistanceMilliohm});
        else
            unjudged.push_back(i);
    }
    // A stable sort keeps the given order among equal cells, which makes ties deterministic.
    std::stable_sort(free.begin(), free.end(), [](const Entry &a, const Entry &b) {
        return std::tie(a.capacity, a.resistance) < std::tie(b.capacity, b.resistance);
    });
    while (!free.empty()) {
        // Fewer free cells than a group needs means no group, so the rest drain one by one into
        // leftOver.
        const std::vector<std::size_t> group = free.size() >= std::size_t(options.cellsInSeries)
                                                   ? groupFor(free, options)
                                                   : std::vector<std::size_t>{};
        if (group.empty()) {
            // The weakest cell goes to leftOver, which therefore grows in ascending capacity.
            result.leftOver.push_back(free.front().index);
            free.erase(free.begin());
            continue;
        }
        std::vector<std::size_t> members;
        for (std::size_t position : group)
            members.push_back(free.at(position).index);
        result.groups.push_back(members);
        // Positions ascend, so erasing from the back keeps the others in place.
        for (auto it = group.rbegin(); it != group.rend(); ++it)
            free.erase(free.begin() + std::ptrdiff_t(*it));
    }
    result.leftOver.insert(result.leftOver.end(), unjudged.begin(), unjudged.end());
    return result;
}
