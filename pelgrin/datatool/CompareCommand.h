#pragma once

#include "ComparedCell.h"
#include "DataCommandLine.h"

#include <cstdio>
#include <vector>

// pelgrin-data compare: every file one cell (a roll-over series given by its first file),
// one row per cell printed as a table or written as CSV, and with --match the cells grouped
// for packs in series. A file that cannot be read is reported and the others compared; exit
// status 1 when any could not be read or the CSV file could not be written.
class CompareCommand
{
public:
    CompareCommand(const DataCommandLine &line, std::FILE *out, std::FILE *err)
        : m_line(line), m_out(out), m_err(err)
    {
    }

    int run();

private:
    bool loadCells();
    QString matching(const std::vector<CellSummary> &rows, QStringList *labels) const;
    void print(const QString &text);
    void fail(const QString &text);

    const DataCommandLine &m_line;
    std::FILE *m_out;
    std::FILE *m_err;
    std::vector<ComparedCell> m_cells;
};
