#pragma once

#include "BatteryAnalysis.h"
#include "CycleReport.h"
#include "RecordedLog.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class Prompts;
class QChartView;
class QDoubleSpinBox;
class QLabel;
class QLineSeries;
class QMenu;
class QPushButton;
class QSpinBox;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QValueAxis;

// "サイクル解析": the cycles and phases of the recording shown in the viewer, with the
// rules that split them, a small chart of each cycle's discharge capacity and efficiencies,
// and the table written out as CSV. The analysis runs on a worker thread; clicking a row
// asks the viewer to show that cycle or phase.
class CycleAnalysisPanel : public QWidget
{
    Q_OBJECT

public:
    CycleAnalysisPanel(Prompts &prompts, QWidget *parent = nullptr);
    ~CycleAnalysisPanel() override;

    // The recording must outlive the panel or be replaced first; nullptr clears it (and
    // waits for an analysis in progress). Starts the analysis.
    void setLog(const RecordedLog *log, const QString &csvFolder = {},
                const QString &baseName = {});
    bool analysing() const { return m_thread != nullptr; }
    // Blocks until an analysis in progress has ended and shows its result.
    void waitForAnalysis();

    void setRules(double thresholdMa, double minimumSeconds);
    // The threshold and minimum duration in the boxes.
    PhaseRules rules() const;
    const BatteryAnalysis::Result &result() const { return m_result; }
    const std::vector<CycleReport::Row> &rows() const { return m_rows; }
    // Charge and energy over a time range; none while no analysis is at hand.
    std::optional<BatteryAnalysis::Totals> totals(double from, double to) const;

    void cmdExportTable_Click();
    // The row'th row of the table as rows() lists them: cycles and their phases.
    void chooseRow(std::size_t row);

    // The menu of a row of the table: the markers to the start or end of its cycle or phase.
    QMenu *rowMenu(std::size_t row, QWidget *parent);

    QTreeWidget *table() const { return m_table; }
    QChartView *cycleChart() const { return m_chart; }
    QLineSeries *capacitySeries() const { return m_capacity; }

signals:
    void rangeChosen(double from, double to);
    // Marker 0 (A) or 1 (B) to a time, from the table's menu.
    void markerChosen(int which, double seconds);
    // A new analysis is shown (or cleared).
    void analysed();
    // The user changed the threshold or the minimum duration.
    void rulesEdited();

private:
    struct Job
    {
        std::atomic<bool> stale{false};
        BatteryAnalysis::Result result;
    };

    void buildUi();
    void startAnalysis();
    void finishAnalysis();
    void showResult();
    void showChart();
    SampleColumns columns() const;

    Prompts &m_prompts;
    const RecordedLog *m_log = nullptr;
    QString m_csvFolder;
    QString m_baseName;
    BatteryAnalysis::Result m_result;
    bool m_haveResult = false;
    std::vector<CycleReport::Row> m_rows;
    QThread *m_thread = nullptr;
    std::shared_ptr<Job> m_job;
    bool m_again = false;

    QDoubleSpinBox *m_txtThreshold = nullptr;
    QSpinBox *m_txtMinimum = nullptr;
    QPushButton *m_cmdExportTable = nullptr;
    QLabel *m_lblSummary = nullptr;
    QTreeWidget *m_table = nullptr;
    QChartView *m_chart = nullptr;
    QLineSeries *m_capacity = nullptr;
    QLineSeries *m_coulombic = nullptr;
    QLineSeries *m_energy = nullptr;
    QValueAxis *m_cycleAxis = nullptr;
    QValueAxis *m_capacityAxis = nullptr;
    QValueAxis *m_percentAxis = nullptr;
};
