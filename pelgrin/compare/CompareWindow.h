#pragma once

#include "ComparedCell.h"
#include "CurveSettings.h"
#include "CycleAlignment.h"

#include <QWidget>

#include <optional>
#include <vector>

class MatchingPanel;
class OverlayChart;
class Prompts;
class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QLayout;

// "記録を比較": several recordings side by side, one cell each (a file, or the series its
// first file begins), added by the file dialog or dropped on the window. A sortable table of
// one row per cell (CSV), charts laying the cells over each other in a colour per cell, the
// cycles aligned by number, time or throughput, and the cells matched into groups for packs.
class CompareWindow : public QWidget
{
    Q_OBJECT

public:
    CompareWindow(Prompts &prompts, const QString &folder, QWidget *parent = nullptr);

    // Reads every file as a cell of its own; what could not be read is told in one message.
    void addFiles(const QStringList &paths);
    void removeCell(std::size_t index);
    void renameCell(std::size_t index, const QString &name);

    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdExportTable_Click();
    void cmdSaveChart_Click();
    // A report of the chosen cell's recording (the first cell's when none is chosen) with this
    // comparison's table in it.
    void cmdReport_Click();

    std::size_t cellCount() const { return m_cells.size(); }
    const ComparedCell &cell(std::size_t index) const { return m_cells.at(index); }
    CycleAlignment::Axis alignment() const;
    // Which cycle the curves show of every cell.
    enum class CycleChoice
    {
        FirstFull,
        LastFull,
        Number
    };
    // The cycle of `cell` the curves show; none when it has no such cycle.
    std::optional<int> chosenCycle(const ComparedCell &cell) const;

    QTableWidget *table() const { return m_table; }
    QComboBox *alignmentBox() const { return m_alignment; }
    QTabWidget *charts() const { return m_charts; }
    OverlayChart *capacityChart() const { return m_capacityChart; }
    OverlayChart *voltageChart() const { return m_voltageChart; }
    OverlayChart *dqdvChart() const { return m_dqdvChart; }
    QComboBox *cycleBox() const { return m_cycleChoice; }
    QSpinBox *cycleNumberBox() const { return m_cycleNumber; }
    QComboBox *phaseBox() const { return m_phase; }
    QLabel *curveNote() const { return m_curveNote; }
    MatchingPanel *matching() const { return m_matching; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildUi();
    QWidget *buildChartArea();
    QLayout *buildCurveControls(QWidget *area);
    void cellsChanged();
    void fillTable();
    void drawCapacity();
    void drawCurves();
    void tableItemChanged(QTableWidgetItem *item);
    std::vector<CellSummary> rows() const;
    // The cell of the table's selected row.
    std::optional<std::size_t> selectedCell() const;

    Prompts &m_prompts;
    QString m_folder;
    std::vector<ComparedCell> m_cells;
    QTableWidget *m_table = nullptr;
    QComboBox *m_alignment = nullptr;
    QTabWidget *m_charts = nullptr;
    OverlayChart *m_capacityChart = nullptr;
    OverlayChart *m_voltageChart = nullptr;
    OverlayChart *m_dqdvChart = nullptr;
    QComboBox *m_cycleChoice = nullptr;
    QSpinBox *m_cycleNumber = nullptr;
    QComboBox *m_phase = nullptr;
    QLabel *m_curveNote = nullptr;
    MatchingPanel *m_matching = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QPushButton *m_cmdRemove = nullptr;
    QPushButton *m_cmdExportTable = nullptr;
    QPushButton *m_cmdSaveChart = nullptr;
    QPushButton *m_cmdReport = nullptr;
    bool m_filling = false;
};
