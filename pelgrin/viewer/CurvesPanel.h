#pragma once

#include "BatteryAnalysis.h"
#include "CurveAnalysis.h"
#include "CurveCsv.h"
#include "RecordedLog.h"

#include <QWidget>

class CurveCharts;
class Prompts;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "曲線": the chosen cycles' charge or discharge as voltage against capacity, dQ/dV and
// dV/dQ, from the phases and charge the cycle analysis found, with the dQ/dV peaks of each
// cycle in a table, followed from cycle to cycle. The curves and the table are written out as
// CSV; the charts save themselves as pictures.
class CurvesPanel : public QWidget
{
    Q_OBJECT

public:
    // Shown when the cycles are left to the panel: the first and last and those between.
    static constexpr std::size_t DefaultCycleCount = 10;

    explicit CurvesPanel(Prompts &prompts, QWidget *parent = nullptr);

    // The recording and the cycle analysis of it (copied); the recording must outlive the
    // panel or be replaced first; nullptr clears. `restThresholdMa` the analysis's threshold.
    void setAnalysis(const RecordedLog *log, const BatteryAnalysis::Result &analysis,
                     double restThresholdMa, const QString &csvFolder = {},
                     const QString &baseName = {});

    // The cycles in the box, as text ("1,3,5-8"; empty for the default).
    void setCycles(const QString &cycles);
    void setPhase(CurvePhase phase);
    void setBinMillivolts(double millivolts);
    void setFwhmMillivolts(double millivolts);

    const CurveAnalysis::Result &result() const { return m_result; }
    CurveSettings settings() const;
    CurveCharts *charts() const { return m_charts; }
    QTreeWidget *peakTable() const { return m_peakTable; }
    QLabel *notes() const { return m_lblNotes; }

    void cmdExportCurves_Click();
    void cmdExportPeaks_Click();

private:
    void buildUi();
    void refresh();
    void showPeaks();
    bool exportCsv(const QString &title, const QString &suffix, const QStringList &header,
                   const std::vector<QStringList> &rows);

    Prompts &m_prompts;
    const RecordedLog *m_log = nullptr;
    BatteryAnalysis::Result m_analysis;
    double m_restThresholdMa = 5.0;
    double m_voltageStep = CurveSettings::BoardVoltageStep;
    QString m_csvFolder;
    QString m_baseName;
    CurveAnalysis::Result m_result;

    QComboBox *m_cboPhase = nullptr;
    QLineEdit *m_txtCycles = nullptr;
    QCheckBox *m_chkContinued = nullptr;
    QDoubleSpinBox *m_txtBin = nullptr;
    QDoubleSpinBox *m_txtFwhm = nullptr;
    QComboBox *m_cboExportKind = nullptr;
    QPushButton *m_cmdExportCurves = nullptr;
    QPushButton *m_cmdExportPeaks = nullptr;
    QLabel *m_lblNotes = nullptr;
    CurveCharts *m_charts = nullptr;
    QTreeWidget *m_peakTable = nullptr;
};
