#pragma once

#include "CellMatcher.h"
#include "CellSummary.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The comparison as text: one row per cell in the columns the window shows, pelgrin-data
// prints and the CSV file holds, and the groups of a matching. Plain text work on Qt Core.
class ComparisonTable
{
public:
    enum Column
    {
        Name,
        FirstCapacity,
        FirstEnergy,
        LastCapacity,
        LastEnergy,
        Retention,
        Coulombic,
        EnergyEfficiency,
        Resistance,
        FullCycles,
        Cycles,
        Span,
        ColumnCount
    };

    static QStringList headers();
    static QStringList cells(const CellSummary &row);
    // The number behind a cell, for sorting; none for the name and for an empty cell.
    static std::optional<double> value(const CellSummary &row, int column);

    // What a matching judges a cell by: its last full cycle's capacity (what it holds now)
    // and its resistance.
    static CellMatcher::Cell matchFigures(const CellSummary &row);
    // The group of each cell, "1", "2", ..., or "残り" for a cell left over.
    static QStringList groupLabels(const CellMatcher::Result &result, std::size_t cells);
    // (largest − smallest) / smallest of the group's capacities and resistances, in percent.
    static QString spread(const std::vector<CellSummary> &rows,
                          const std::vector<std::size_t> &group);

    // UTF-8 with a byte order mark and CR LF, like the cycle table; written whole or not at
    // all. With `groups` (one per row), a first column holds each row's group.
    static bool writeCsv(const std::vector<CellSummary> &rows, const QStringList &groups,
                         const QString &path, QString *reason);
};
