#pragma once

#include "ColumnMapping.h"
#include "ComparedCell.h"
#include "PhaseRules.h"

#include <QString>
#include <QStringList>

#include <optional>

// Reads one cell for a comparison: the file, every numbered file that continues it when it
// begins a roll-over series, analysed by the same cycle analysis as the viewer's table.
// Plain file work on Qt Core, so the window and pelgrin-data load cells alike.
class CellLoader
{
public:
    struct Loaded
    {
        std::optional<ComparedCell> cell; // none when nothing could be read
        QString problem; // why it could not be read, or what the user should know of the read
    };

    // `mapping` reads a table no layout knows, as the user mapped it.
    static Loaded load(const QString &path, const PhaseRules &rules = {},
                       const std::optional<ColumnMapping> &mapping = {});
    // The file and the files of its series, in order.
    static QStringList seriesOf(const QString &path);
    // "cellA" for cellA.txt, cellA.bdf.csv and cellA.bdf.gz alike: the same cell in another
    // format keeps its name.
    static QString nameOf(const QString &path);
};
