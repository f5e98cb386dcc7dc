/*
 * Holds the curve controls above the CurveCharts and a peak table, and rebuilds the whole view
 * from the current log whenever a control is committed. setAnalysis stores the log, its battery
 * analysis, the rest threshold and the export folder and name. refresh then picks the cycles,
 * builds CurveSettings from the controls through settings() and runs CurveAnalysis. It hands the
 * result to the charts, the peak table and the notes label. The result stays in m_result, so both
 * export buttons write exactly what is shown; m_log is not owned and must stay valid until
 * setAnalysis replaces it.
 */
#include "CurvesPanel.h"

#include "CurveBuilder.h"
#include "CurveCharts.h"
#include "CurveNotes.h"
#include "CycleList.h"
#include "LogColumns.h"
#include "Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The spin boxes show millivolts; settings() divides by this to get volts.
constexpr double kMillivoltsPerVolt = 1000.0;
// Minimum width of the peak table, in widths of the digit '0'.
constexpr int kPeakTableCharacters = 48;

} // namespace

CurvesPanel::CurvesPanel(Prompts &prompts, QWidget *parent) : QWidget(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("fraCurves"));
    buildUi();
    // With no log yet, refresh shows empty charts and leaves both export buttons disabled.
    refresh();
}

void CurvesPanel::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    m_cboPhase = new QComboBox(this);
    m_cboPhase->setObjectName(QStringLiteral("cboCurvePhase"));
    m_cboPhase->addItems({tr("放電"), tr("充電")});
    m_txtCycles = new QLineEdit(this);
    m_txtCycles->setObjectName(QStringLiteral("txtCurveCycles"));
    m_txtCycles->setPlaceholderText(tr("例 1,3,5-8"));
    m_txtCycles->setToolTip(tr("表示するサイクルの番号。空のときは最初から最後まで %1 個を"
                               "選びます。")
                                .arg(DefaultCycleCount));
    m_chkContinued = new QCheckBox(tr("サイクルの始めから数える"), this);
    m_chkContinued->setObjectName(QStringLiteral("chkCurveContinued"));
    m_chkContinued->setToolTip(tr("容量を相の始めの 0 からではなく、サイクルの始めからの"
                                  "正味の充電量で表します。"));
    m_txtBin = new QDoubleSpinBox(this);
    m_txtBin->setObjectName(QStringLiteral("txtCurveBin"));
    m_txtBin->setRange(0.1, 200.0);
    m_txtBin->setDecimals(1);
    // The spin boxes start from the CurveSettings defaults, converted to mV.
    m_txtBin->setValue(CurveSettings().binVolts * kMillivoltsPerVolt);
    m_txtBin->setSuffix(QStringLiteral(" mV"));
    m_txtBin->setToolTip(tr("dQ/dV の電圧のビン幅。電圧の読みの刻みの 2 倍より狭くはしません。"));
    m_txtFwhm = new QDoubleSpinBox(this);
    m_txtFwhm->setObjectName(QStringLiteral("txtCurveFwhm"));
    m_txtFwhm->setRange(0.0, 500.0);
    m_txtFwhm->setDecimals(1);
    m_txtFwhm->setValue(CurveSettings().fwhmVolts * kMillivoltsPerVolt);
    m_txtFwhm->setSuffix(QStringLiteral(" mV"));
    m_txtFwhm->setToolTip(tr("平滑化のガウス関数の半値全幅。0 で平滑化しません。"));
    m_cboExportKind = new QComboBox(this);
    m_cboExportKind->setObjectName(QStringLiteral("cboCurveExportKind"));
    m_cboExportKind->addItems({tr("電圧-容量"), tr("dQ/dV"), tr("dV/dQ")});
    // The index is cast to CurveCsv::Kind on export, so the items must stay in that enum's order;
    // dQ/dV is chosen to begin with.
    m_cboExportKind->setCurrentIndex(int(CurveCsv::Kind::IncrementalCapacity));
    m_cmdExportCurves = new QPushButton(tr("曲線を CSV として書き出す..."), this);
    m_cmdExportCurves->setObjectName(QStringLiteral("cmdExportCurves"));
    m_cmdExportPeaks = new QPushButton(tr("ピークの表を CSV として書き出す..."), this);
    m_cmdExportPeaks->setObjectName(QStringLiteral("cmdExportPeaks"));
    tools->addWidget(m_cboPhase);
    tools->addWidget(new QLabel(tr("サイクル"), this));
    tools->addWidget(m_txtCycles, 1);
    tools->addWidget(m_chkContinued);
    tools->addWidget(new QLabel(tr("ビン幅"), this));
    tools->addWidget(m_txtBin);
    tools->addWidget(new QLabel(tr("平滑化 (半値全幅)"), this));
    tools->addWidget(m_txtFwhm);
    tools->addWidget(m_cboExportKind);
    tools->addWidget(m_cmdExportCurves);
    tools->addWidget(m_cmdExportPeaks);
    layout->addLayout(tools);
    m_lblNotes = new QLabel(this);
    m_lblNotes->setObjectName(QStringLiteral("lblCurveNotes"));
    m_lblNotes->setWordWrap(true);
    m_lblNotes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_lblNotes);

    auto *split = new QSplitter(Qt::Horizontal, this);
    m_charts = new CurveCharts(m_prompts, split);
    m_peakTable = new QTreeWidget(split);
    m_peakTable->setObjectName(QStringLiteral("tvwPeaks"));
    m_peakTable->setHeaderLabels({tr("サイクル"), tr("ピーク"), tr("中心 (V)"), tr("高さ (mAh/V)"),
                                  tr("面積 (mAh)"), tr("幅 (mV)")});
    m_peakTable->setRootIsDecorated(false);
    m_peakTable->setAlternatingRowColors(true);
    m_peakTable->setUniformRowHeights(true);
    m_peakTable->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Wide enough for its six columns beside the three charts.
    m_peakTable->setMinimumWidth(m_peakTable->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                 kPeakTableCharacters);
    split->addWidget(m_charts);
    split->addWidget(m_peakTable);
    // The charts take three parts of the width to the table's one, and neither side can be
    // collapsed.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    // Text and spin boxes refresh on editingFinished rather than on each keystroke, since every
    // refresh reruns the whole analysis.
    connect(m_cboPhase, &QComboBox::currentIndexChanged, this, &CurvesPanel::refresh);
    connect(m_txtCycles, &QLineEdit::editingFinished, this, &CurvesPanel::refresh);
    connect(m_chkContinued, &QCheckBox::toggled, this, &CurvesPanel::refresh);
    connect(m_txtBin, &QDoubleSpinBox::editingFinished, this, &CurvesPanel::refresh);
    connect(m_txtFwhm, &QDoubleSpinBox::editingFinished, this, &CurvesPanel::refresh);
    connect(m_cmdExportCurves, &QPushButton::clicked, this, &CurvesPanel::cmdExportCurves_Click);
    connect(m_cmdExportPeaks, &QPushButton::clicked, this, &CurvesPanel::cmdExportPeaks_Click);
}

void CurvesPanel::setAnalysis(const RecordedLog *log, const BatteryAnalysis::Result &analysis,
                              double restThresholdMa, const QString &csvFolder,
                              const QString &baseName)
{
    // Compared before m_log is replaced: the voltage reading step is worked out again only for a
    // different log.
    const bool another = log != m_log;
    m_log = log;
    // Without a log the analysis is reset too, so allCycles finds no cycles.
    m_analysis = log != nullptr ? analysis : BatteryAnalysis::Result{};
    m_restThresholdMa = restThresholdMa;
    m_csvFolder = csvFolder;
    m_baseName = baseName;
    if (another)
        m_voltageStep = log != nullptr ? CurveBuilder::readingStep(LogColumns::of(*log))
                                       : CurveSettings::BoardVoltageStep;
    refresh();
}

void CurvesPanel::setCycles(const QString &cycles)
{
    m_txtCycles->setText(cycles);
    refresh();
}

void CurvesPanel::setPhase(CurvePhase phase)
{
    // No refresh here: a changed index emits currentIndexChanged, which refreshes, and setting the
    // index already shown does nothing.
    m_cboPhase->setCurrentIndex(phase == CurvePhase::Charge ? 1 : 0);
}

void CurvesPanel::setBinMillivolts(double millivolts)
{
    // setValue does not emit editingFinished, so refresh is called directly.
    m_txtBin->setValue(millivolts);
    refresh();
}

void CurvesPanel::setFwhmMillivolts(double millivolts)
{
    m_txtFwhm->setValue(millivolts);
    refresh();
}

CurveSettings CurvesPanel::settings() const
{
    CurveSettings settings;
    // Index 1 of the phase combo is charge, anything else discharge.
    settings.phase = m_cboPhase->currentIndex() == 1 ? CurvePhase::Charge : CurvePhase::Discharge;
    settings.continuedAcrossCycle = m_chkContinued->isChecked();
    settings.binVolts = m_txtBin->value() / kMillivoltsPerVolt;
    settings.fwhmVolts = m_txtFwhm->value() / kMillivoltsPerVolt;
    // The voltage step and rest threshold come from setAnalysis, not from the controls.
    settings.voltageStepVolts = m_voltageStep;
    settings.restThresholdMa = m_restThresholdMa;
    return settings;
}

void CurvesPanel::refresh()
{
    QStringList notes;
    std::vector<int> cycles;
    const std::vector<int> all = CurveAnalysis::allCycles(m_analysis);
    const QString typed = m_txtCycles->text().trimmed();
    if (typed.isEmpty()) {
        // An empty field takes DefaultCycleCount cycles spread from the first to the last, run
        // through the same parser as typed text; a failed parse leaves no cycles.
        cycles = CycleList::parse(CycleList::spread(all, DefaultCycleCount))
                     .value_or(std::vector<int>{});
    } else if (const auto parsed = CycleList::parse(typed)) {
        cycles = *parsed;
    } else {
        // Text that does not parse leaves cycles empty, so only this note is shown and the charts
        // are cleared.
        notes.append(tr("「%1」はサイクル番号の並び (例 1,3,5-8) ではありません。").arg(typed));
    }
    // Cleared first, so a failed or empty choice shows empty charts and disables the exports.
    m_result = {};
    if (m_log != nullptr && !cycles.empty()) {
        const CurveSettings chosen = settings();
        m_result = CurveAnalysis::run(LogColumns::of(*m_log), m_analysis, cycles, chosen);
        notes += CurveNotes::of(m_result, chosen);
        // The count note is given only for the automatic choice, and it goes before the analysis
        // notes.
        if (typed.isEmpty() && all.size() > cycles.size())
            notes.prepend(tr("全 %1 サイクルから %2 サイクルを表示しています。")
                              .arg(all.size())
                              .arg(cycles.size()));
    }
    m_lblNotes->setText(notes.join(QLatin1Char(' ')));
    m_charts->showCurves(m_result);
    showPeaks();
    m_cmdExportCurves->setEnabled(!m_result.cycles.empty());
    m_cmdExportPeaks->setEnabled(!m_result.cycles.empty());
}

void CurvesPanel::showPeaks()
{
    m_peakTable->clear();
    QList<QTreeWidgetItem *> items;
    for (const CurveAnalysis::CycleCurves &cycle : m_result.cycles)
        for (const CurvePeak &peak : cycle.peaks) {
            // The width is held in volts and shown in millivolts.
            auto *item = new QTreeWidgetItem(QStringList{
                QString::number(cycle.curve.cycle), QString::number(peak.track),
                QString::number(peak.centre, 'f', 4), QString::number(peak.height, 'f', 1),
                QString::number(peak.area, 'f', 2),
                QString::number(peak.width * kMillivoltsPerVolt, 'f', 1)});
            for (int column = 0; column < item->columnCount(); ++column)
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            // The cycle column takes the same ramp colour as the cycle's curves, from the cycle's
            // index in m_result.cycles.
            item->setForeground(0,
                                CurveCharts::rampColour(std::size_t(&cycle - &m_result.cycles[0]),
                                                        m_result.cycles.size()));
            items.append(item);
        }
    m_peakTable->addTopLevelItems(items);
}

bool CurvesPanel::exportCsv(const QString &title, const QString &suffix, const QStringList &header,
                            const std::vector<QStringList> &rows)
{
    const QString suggested =
        QDir(m_csvFolder).filePath((m_baseName.isEmpty() ? tr("曲線") : m_baseName) + suffix);
    const QString path = m_prompts.saveFileName(this, title, suggested, tr("CSV ファイル (*.csv)"));
    // An empty path means the dialog was cancelled; nothing is written or reported.
    if (path.isEmpty())
        return false;
    QString reason;
    if (CurveCsv::write(header, rows, path, &reason))
        return true;
    // A failed write is shown with the path and the reason, and the method returns false.
    m_prompts.message(this, tr("「%1」に書き出せません。\n%2").arg(path, reason), {},
                      Prompts::Icon::Critical);
    return false;
}

void CurvesPanel::cmdExportCurves_Click()
{
    // Guard for a direct call while there is nothing to export.
    if (m_result.cycles.empty())
        return;
    const QStringList suffixes{tr("_電圧容量.csv"), tr("_dQdV.csv"), tr("_dVdQ.csv")};
    // The clamp keeps an index outside the list, such as -1 for no selection, within the three
    // kinds.
    const int index = std::clamp(m_cboExportKind->currentIndex(), 0, int(suffixes.size()) - 1);
    const auto kind = CurveCsv::Kind(index);
    exportCsv(tr("曲線を CSV として書き出す"), suffixes.at(index), CurveCsv::curveHeader(kind),
              CurveCsv::curveRows(m_result, kind));
}

void CurvesPanel::cmdExportPeaks_Click()
{
    if (m_result.cycles.empty())
        return;
    exportCsv(tr("ピークの表を CSV として書き出す"), tr("_ピーク.csv"), CurveCsv::peakHeader(),
              CurveCsv::peakRows(m_result));
}
