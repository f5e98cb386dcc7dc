/*
 * Loads each named file as one cell, then prints the cells' summaries as an aligned table or
 * writes them as CSV, optionally followed by text grouping the cells for series packs. loadCells
 * fills m_cells, and run builds every row from it. matching produces both the group text and one
 * label per row, and the labels are passed to the CSV writer. Problems go to the error stream
 * through fail and results go to the output stream through print.
 */
#include "CompareCommand.h"

#include "CellLoader.h"
#include "CellMatcher.h"
#include "ColumnMapping.h"
#include "ComparisonTable.h"
#include "ToolOutput.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// A free tr under the "CompareCommand" context, since the class is not a QObject.
QString tr(const char *text)
{
    return QCoreApplication::translate("CompareCommand", text);
}

} // namespace

void CompareCommand::print(const QString &text)
{
    ToolOutput::print(m_out, text);
}

void CompareCommand::fail(const QString &text)
{
    ToolOutput::fail(m_err, text);
}

bool CompareCommand::loadCells()
{
    std::optional<ColumnMapping> mapping;
    // One mapping file is read once and shared by every file. If it cannot be read, no file is
    // loaded, and run then exits with 1 because m_cells is empty.
    if (!m_line.mappingFile().isEmpty()) {
        mapping = ColumnMapping::fromFile(m_line.mappingFile());
        if (!mapping) {
            fail(tr("列の割り当て「%1」を読めません。").arg(m_line.mappingFile()));
            return false;
        }
    }
    PhaseRules rules;
    rules.thresholdMa = m_line.thresholdMa();
    rules.minimumSeconds = m_line.minimumSeconds();
    bool all = true;
    QStringList taken;
    for (const QString &path : m_line.files()) {
        // A numbered file given beside the first of its series is already in that cell.
        if (taken.contains(QFileInfo(path).absoluteFilePath())) {
            fail(tr("「%1」は前のファイルに続く記録として読み込み済みです。").arg(path));
            continue;
        }
        CellLoader::Loaded loaded = CellLoader::load(path, rules, mapping);
        // A problem can be reported even when a cell was loaded; only a missing cell counts as a
        // failed file.
        if (!loaded.problem.isEmpty())
            fail(loaded.problem);
        if (!loaded.cell) {
            all = false;
            continue;
        }
        for (const QString &file : loaded.cell->files)
            taken.append(QFileInfo(file).absoluteFilePath());
        m_cells.push_back(std::move(*loaded.cell));
    }
    return all;
}

QString CompareCommand::matching(const std::vector<CellSummary> &rows, QStringList *labels) const
{
    std::vector<CellMatcher::Cell> figures;
    for (const CellSummary &row : rows)
        figures.push_back(ComparisonTable::matchFigures(row));
    // The tolerances arrive as percentages and are passed as fractions: 2 % becomes 0.02.
    const CellMatcher::Result result = CellMatcher::match(
        figures, {m_line.matchSeries(), m_line.capacityTolerancePercent() / 100.0,
                  m_line.resistanceTolerancePercent() / 100.0});
    *labels = ComparisonTable::groupLabels(result, rows.size());
    QString text = tr("直列 %1 本の組 (容量の幅 %2 %、内部抵抗の幅 %3 % まで): %4 組")
                       .arg(m_line.matchSeries())
                       .arg(m_line.capacityTolerancePercent())
                       .arg(m_line.resistanceTolerancePercent())
                       .arg(result.groups.size()) +
                   QLatin1Char('\n');
    for (std::size_t g = 0; g < result.groups.size(); ++g) {
        QStringList names;
        for (std::size_t index : result.groups[g])
            names.append(QString::fromStdString(rows.at(index).name));
        // Groups are numbered from 1, each followed by its cells' names and the spread
        // ComparisonTable::spread gives for them.
        text += tr("組 %1: %2 (%3)")
                    .arg(g + 1)
                    .arg(names.join(QStringLiteral(", ")),
                         ComparisonTable::spread(rows, result.groups[g])) +
                QLatin1Char('\n');
    }
    QStringList left;
    for (std::size_t index : result.leftOver)
        left.append(QString::fromStdString(rows.at(index).name));
    // Cells in no group are listed last, or the "none" text when every cell was grouped.
    text += tr("残り: %1").arg(left.isEmpty() ? tr("なし") : left.join(QStringLiteral(", "))) +
            QLatin1Char('\n');
    return text;
}

int CompareCommand::run()
{
    const bool all = loadCells();
    // Exit 1 only when no file gave a cell; otherwise the cells that loaded are still shown and
    // the failure shows in the final status.
    if (m_cells.empty())
        return 1;
    std::vector<CellSummary> rows;
    for (const ComparedCell &cell : m_cells)
        rows.push_back(cell.summary);
    QStringList labels;
    // Grouping runs only when matchSeries is positive.
    const QString groups = m_line.matchSeries() > 0 ? matching(rows, &labels) : QString();
    if (!m_line.target().isEmpty()) {
        QString reason;
        if (!ComparisonTable::writeCsv(rows, labels, m_line.target(), &reason)) {
            fail(tr("「%1」に書き出せません。%2").arg(m_line.target(), reason));
            // A failed CSV write returns before the group text is printed.
            return 1;
        }
    } else {
        std::vector<QStringList> table{ComparisonTable::headers()};
        for (const CellSummary &row : rows)
            table.push_back(ComparisonTable::cells(row));
        print(ToolOutput::aligned(table));
    }
    if (!groups.isEmpty())
        print((m_line.target().isEmpty() ? QStringLiteral("\n") : QString()) + groups);
    return all ? 0 : 1;
}
