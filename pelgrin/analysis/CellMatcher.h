#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// Groups cells for packs of N cells in series, so that the cells of a group are alike: a
// series string is only as good as its weakest cell, and a cell of higher resistance heats
// and sags more than the others.
//
// A group is within a tolerance when (largest − smallest) ≤ tolerance × smallest, for the
// capacities and for the resistances alike (inclusive: a group exactly at the tolerance
// matches). Cells without a capacity or a resistance cannot be judged and are left over.
//
// The cells are taken in ascending capacity. The weakest cell still free is grouped with the
// weakest others that fit it, or is left over when no group of the cells still free can hold
// it (none of the later groups could either: they only have fewer cells to choose from). With
// capacity alone this greedy choice makes as many groups as any grouping can (a group that
// holds the weakest cell may always be exchanged for one of the weakest cells that fit it
// without spoiling another group); with resistance as well, the window of resistances that
// keeps the group's largest capacity smallest is chosen, then the narrowest resistances.
// Deterministic: the same cells give the same groups, ties decided by the order given.
class CellMatcher
{
public:
    struct Cell
    {
        std::optional<double> capacityMah;
        std::optional<double> resistanceMilliohm;
    };
    struct Options
    {
        int cellsInSeries = 2;
        double capacityTolerance = 0.02; // fractions: 0.02 is 2 %
        double resistanceTolerance = 0.10;
    };
    struct Result
    {
        // Indices into the cells given; each group in ascending capacity, the groups in the
        // order they were made (ascending capacity of their weakest cell).
        std::vector<std::vector<std::size_t>> groups;
        // In ascending capacity; the cells that cannot be judged last, in the order given.
        std::vector<std::size_t> leftOver;
    };

    static Result match(const std::vector<Cell> &cells, const Options &options);
    // (high − low) ≤ tolerance × low, up to the rounding of the numbers themselves.
    static bool within(double low, double high, double tolerance);

private:
    struct Entry
    {
        std::size_t index;
        double capacity;
        double resistance;
    };
    // The best group for the first of `free` (its weakest cell), as positions in `free`;
    // empty when none fits.
    static std::vector<std::size_t> groupFor(const std::vector<Entry> &free,
                                             const Options &options);
};
