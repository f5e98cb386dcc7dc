#pragma once

#include "CellMatcher.h"
#include "CellSummary.h"

#include <QWidget>

#include <vector>

class Prompts;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// "組み合わせ": the cells of a comparison grouped for packs of N cells in series, each group's
// capacities and resistances within the tolerances the user sets, the cells left over below
// them; written out as CSV. Matched again whenever a cell or a setting changes.
class MatchingPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MatchingPanel(Prompts &prompts, QWidget *parent = nullptr);

    void setCells(const std::vector<CellSummary> &rows);
    const CellMatcher::Result &result() const { return m_result; }
    CellMatcher::Options options() const;

    void cmdExportGroups_Click();

    QSpinBox *seriesBox() const { return m_series; }
    QDoubleSpinBox *capacityToleranceBox() const { return m_capacityTolerance; }
    QDoubleSpinBox *resistanceToleranceBox() const { return m_resistanceTolerance; }
    QTreeWidget *groups() const { return m_groups; }

private:
    void buildUi();
    void rematch();
    void addCellItem(QTreeWidgetItem *parent, std::size_t index);

    Prompts &m_prompts;
    std::vector<CellSummary> m_rows;
    CellMatcher::Result m_result;
    QSpinBox *m_series = nullptr;
    QDoubleSpinBox *m_capacityTolerance = nullptr;
    QDoubleSpinBox *m_resistanceTolerance = nullptr;
    QTreeWidget *m_groups = nullptr;
    QPushButton *m_cmdExportGroups = nullptr;
    QString m_lastFolder;
};
