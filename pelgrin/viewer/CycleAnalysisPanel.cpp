/*
 * Runs the cycle analysis of one recording in the background and shows it as a table of cycles
 * with their phases, plus a chart page of capacity and efficiencies per cycle. Setting a recording
 * or editing either rule box starts BatteryAnalysis::analyse on a QThread, working from sample
 * columns and rules read on the GUI thread into a shared Job. When the thread finishes,
 * finishAnalysis throws the result away if it went stale or another run is due; otherwise it keeps
 * it, builds the report rows once and redraws. Each table item stores its index into m_rows, which
 * chooseRow, rowMenu and the CSV export all read.
 */
#include "CycleAnalysisPanel.h"

#include "CycleRulesSettings.h"
#include "PluralCount.h"
#include "Prompts.h"
#include "ValueAxisTicks.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

// Minimum chart height, counted in heights of the chart's title font.
constexpr double kChartLines = 15.0;

// A chosen cycle or phase is shown with a little room on either side.
constexpr double kZoomMargin = 0.02;
// Smallest margin, in seconds, put on each side of a chosen range, so a short phase is not shown
// edge to edge.
constexpr double kShortestZoom = 1.0;

} // namespace

CycleAnalysisPanel::CycleAnalysisPanel(Prompts &prompts, QWidget *parent)
    : QWidget(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("fraCycleAnalysis"));
    buildUi();
    // Puts the panel in its empty state: no rows, export disabled, a blank summary, and an
    // analysed() signal.
    setLog(nullptr);
}

CycleAnalysisPanel::~CycleAnalysisPanel()
{
    // Marking the job stale keeps its result from being used; waiting keeps the worker from
    // running on after the panel's members are gone.
    if (m_thread != nullptr) {
        m_job->stale = true;
        m_thread->wait();
    }
}

void CycleAnalysisPanel::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tools = new QHBoxLayout;
    auto *title = new QLabel(tr("<b>サイクル解析</b>"), this);
    m_txtThreshold = new QDoubleSpinBox(this);
    m_txtThreshold->setObjectName(QStringLiteral("txtThreshold"));
    m_txtThreshold->setRange(CycleRulesSettings::LowestThresholdMa,
                             CycleRulesSettings::HighestThresholdMa);
    m_txtThreshold->setDecimals(1);
    // The boxes start at the default PhaseRules, so rules() matches the defaults until the user
    // edits them.
    m_txtThreshold->setValue(PhaseRules().thresholdMa);
    m_txtThreshold->setSuffix(QStringLiteral(" mA"));
    m_txtThreshold->setToolTip(tr("電流がこの値を超えると充電、-この値を下回ると放電、"
                                  "その間は休止とみなします。"));
    m_txtMinimum = new QSpinBox(this);
    m_txtMinimum->setObjectName(QStringLiteral("txtMinimum"));
    m_txtMinimum->setRange(0, CycleRulesSettings::LongestMinimumSeconds);
    m_txtMinimum->setValue(int(PhaseRules().minimumSeconds));
    m_txtMinimum->setSuffix(tr(" 秒"));
    m_txtMinimum->setToolTip(tr("これより短い (または 3 サンプル未満の) 充電・放電・休止は、"
                                "前後の相に含めます。"));
    m_cmdExportTable = new QPushButton(tr("表を CSV として書き出す..."), this);
    m_cmdExportTable->setObjectName(QStringLiteral("cmdExportTable"));
    m_lblSummary = new QLabel(this);
    m_lblSummary->setObjectName(QStringLiteral("lblCycleSummary"));
    tools->addWidget(title);
    tools->addSpacing(12);
    tools->addWidget(new QLabel(tr("しきい値"), this));
    tools->addWidget(m_txtThreshold);
    tools->addWidget(new QLabel(tr("最短の長さ"), this));
    tools->addWidget(m_txtMinimum);
    tools->addWidget(m_cmdExportTable);
    tools->addWidget(m_lblSummary, 1);
    layout->addLayout(tools);

    m_table = new QTreeWidget(this);
    m_table->setObjectName(QStringLiteral("tvwCycles"));
    m_table->setHeaderLabels(CycleReport::headers());
    m_table->setAlternatingRowColors(true);
    m_table->setUniformRowHeights(true);
    // Cycle rows can be expanded to show their phase rows as children.
    m_table->setRootIsDecorated(true);
    // Every column as wide as its text, the notes too, so nothing is cut off; the table
    // scrolls sideways instead.
    m_table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->header()->setStretchLastSection(false);

    auto *chart = new QChart;
    chart->setTitle(tr("サイクルごとの放電容量と効率"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    m_capacity = new QLineSeries(chart);
    m_capacity->setName(tr("放電容量 (mAh)"));
    m_coulombic = new QLineSeries(chart);
    m_coulombic->setName(tr("クーロン効率 (%)"));
    m_energy = new QLineSeries(chart);
    m_energy->setName(tr("エネルギー効率 (%)"));
    m_cycleAxis = new QValueAxis(chart);
    m_cycleAxis->setTitleText(tr("サイクル"));
    m_cycleAxis->setLabelFormat(QStringLiteral("%d"));
    m_capacityAxis = new QValueAxis(chart);
    m_capacityAxis->setTitleText(QStringLiteral("mAh"));
    m_percentAxis = new QValueAxis(chart);
    m_percentAxis->setTitleText(QStringLiteral("%"));
    chart->addAxis(m_cycleAxis, Qt::AlignBottom);
    chart->addAxis(m_capacityAxis, Qt::AlignLeft);
    chart->addAxis(m_percentAxis, Qt::AlignRight);
    // All three series share the cycle axis; capacity uses the left mAh axis and both efficiencies
    // use the right percent axis.
    for (QLineSeries *series : {m_capacity, m_coulombic, m_energy}) {
        series->setPointsVisible(true);
        chart->addSeries(series);
        series->attachAxis(m_cycleAxis);
        series->attachAxis(series == m_capacity ? m_capacityAxis : m_percentAxis);
    }
    m_chart = new QChartView(chart, this);
    m_chart->setObjectName(QStringLiteral("chtCycles"));
    m_chart->setRenderHint(QPainter::Antialiasing);
    // Room for the title, both axes' titles and labels, a plot and the legend's line.
    m_chart->setMinimumHeight(int(QFontMetricsF(chart->titleFont()).height() * kChartLines));

    // The chart has a page of its own: beside the wide table its axes and legend were too
    // small to read.
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("tabCycles"));
    pages->setDocumentMode(true);
    pages->addTab(m_table, tr("表"));
    pages->addTab(m_chart, tr("サイクルごとのグラフ"));
    layout->addWidget(pages, 1);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    // The clicked item's UserRole holds its index into m_rows; the menu deletes itself once
    // closed.
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QTreeWidgetItem *item = m_table->itemAt(at);
        if (item == nullptr)
            return;
        QMenu *menu = rowMenu(item->data(0, Qt::UserRole).value<qulonglong>(), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_table->viewport()->mapToGlobal(at));
    });

    // Each edit of either box starts a new analysis and reports the edit; setRules blocks these
    // signals, so changes made in code never emit rulesEdited.
    const auto edited = [this] {
        startAnalysis();
        emit rulesEdited();
    };
    connect(m_txtThreshold, &QDoubleSpinBox::valueChanged, this, edited);
    connect(m_txtMinimum, &QSpinBox::valueChanged, this, edited);
    connect(m_cmdExportTable, &QPushButton::clicked, this,
            &CycleAnalysisPanel::cmdExportTable_Click);
    const auto chosen = [this](QTreeWidgetItem *item) {
        if (item != nullptr)
            chooseRow(item->data(0, Qt::UserRole).value<qulonglong>());
    };
    // A click and an activation (Enter or a double-click) both ask the viewer to show the row's
    // range.
    connect(m_table, &QTreeWidget::itemClicked, this, chosen);
    connect(m_table, &QTreeWidget::itemActivated, this, chosen);
}

PhaseRules CycleAnalysisPanel::rules() const
{
    PhaseRules rules;
    rules.thresholdMa = m_txtThreshold->value();
    rules.minimumSeconds = m_txtMinimum->value();
    return rules;
}

void CycleAnalysisPanel::setRules(double thresholdMa, double minimumSeconds)
{
    // With the boxes' signals blocked, the two setValue calls do not each start an analysis or
    // emit rulesEdited; one analysis is started explicitly below.
    const QSignalBlocker blockThreshold(m_txtThreshold);
    const QSignalBlocker blockMinimum(m_txtMinimum);
    m_txtThreshold->setValue(thresholdMa);
    // The box holds whole seconds, so a fraction is dropped: 2.7 s becomes 2 s.
    m_txtMinimum->setValue(int(minimumSeconds));
    startAnalysis();
}

SampleColumns CycleAnalysisPanel::columns() const
{
    using Q = RecordedLog::Quantity;
    // Needs a non-null m_log; every caller checks for one first.
    return {m_log->times(),
            m_log->values(Q::Voltage),
            m_log->values(Q::Current),
            m_log->values(Q::Temperature),
            m_log->values(Q::Charge),
            m_log->breaks()};
}

void CycleAnalysisPanel::setLog(const RecordedLog *log, const QString &csvFolder,
                                const QString &baseName)
{
    // An analysis of the previous recording is marked stale and waited for before the recording
    // changes, so its result is not shown for the new one.
    if (m_thread != nullptr) {
        m_job->stale = true;
        m_thread->wait();
        finishAnalysis();
    }
    m_log = log;
    m_csvFolder = csvFolder;
    m_baseName = baseName;
    // The old result is cleared and the empty or in-progress state is shown before the new
    // analysis starts.
    m_result = {};
    m_haveResult = false;
    m_rows.clear();
    showResult();
    if (m_log != nullptr && !m_log->empty())
        startAnalysis();
}

void CycleAnalysisPanel::startAnalysis()
{
    if (m_log == nullptr || m_log->empty())
        return;
    // Only one worker runs at a time. A change during a run marks that run stale and asks for
    // another, so any number of edits during one run lead to a single new run with the rules
    // current when it starts.
    if (m_thread != nullptr) {
        // The rules changed meanwhile: analyse again once this one ends.
        m_job->stale = true;
        m_again = true;
        return;
    }
    // The job is shared between the worker lambda and the panel, so it stays alive for whichever
    // of them lets go last; the worker writes the result and the panel reads it only after the
    // thread has finished.
    auto job = std::make_shared<Job>();
    m_job = job;
    // The samples and rules are taken here on the GUI thread, so the worker never reads the
    // widgets or the panel.
    const SampleColumns samples = columns();
    const PhaseRules phaseRules = rules();
    m_thread = QThread::create([job, samples, phaseRules] {
        job->result = BatteryAnalysis::analyse(samples, phaseRules);
    });
    // finished is emitted from the worker thread, so the call to finishAnalysis is queued and runs
    // on the panel's own thread.
    connect(m_thread, &QThread::finished, this, &CycleAnalysisPanel::finishAnalysis);
    m_lblSummary->setText(tr("解析中..."));
    // Export stays off until the new rows are in place.
    m_cmdExportTable->setEnabled(false);
    m_thread->start();
}

void CycleAnalysisPanel::waitForAnalysis()
{
    // A loop, because finishing one run can start another when the rules changed meanwhile.
    while (m_thread != nullptr) {
        m_thread->wait();
        finishAnalysis();
    }
}

void CycleAnalysisPanel::finishAnalysis()
{
    // Called both through the finished signal and directly; the null check makes a later call
    // harmless, and the wait makes sure the thread has ended when called directly.
    if (m_thread == nullptr)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // Taking the job out leaves m_job empty whenever no thread is running.
    const std::shared_ptr<Job> job = std::move(m_job);
    // A rerun takes precedence: the run that just ended was marked stale when the rerun was asked
    // for, so its result is dropped.
    if (m_again) {
        m_again = false;
        startAnalysis();
        return;
    }
    if (job->stale)
        return;
    m_result = std::move(job->result);
    m_haveResult = true;
    // The rows are built once per result; the table, chooseRow, rowMenu and the CSV export all
    // index into them.
    m_rows = CycleReport::rows(m_result);
    showResult();
}

void CycleAnalysisPanel::showResult()
{
    m_table->clear();
    m_cmdExportTable->setEnabled(m_haveResult && !m_rows.empty());
    if (!m_haveResult) {
        // With no result, the summary is blank when there is no recording and shows "解析中..."
        // otherwise; analysed() is still emitted, so listeners also see a clearing.
        m_lblSummary->setText(m_log == nullptr ? QString() : tr("解析中..."));
        showChart();
        emit analysed();
        return;
    }
    QTreeWidgetItem *cycleItem = nullptr;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const CycleReport::Row &row = m_rows[r];
        // Phase rows go under the most recent cycle row; a phase row met before any cycle row is
        // placed at top level.
        auto *item = row.isCycle || cycleItem == nullptr ? new QTreeWidgetItem(m_table)
                                                         : new QTreeWidgetItem(cycleItem);
        item->setText(0, row.cells.value(0));
        for (int c = 1; c < row.cells.size(); ++c) {
            item->setText(c, row.cells[c]);
            // Columns other than the first (the name) and the last (the notes) are right-aligned.
            if (c < row.cells.size() - 1)
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // The row's index is stored so that clicks and the context menu can find the row again in
        // m_rows.
        item->setData(0, Qt::UserRole, qulonglong(r));
        if (row.isCycle)
            cycleItem = item;
    }
    std::size_t phases = 0;
    std::size_t gaps = 0;
    for (const Phase &p : m_result.phases)
        (p.state == PhaseState::Gap ? gaps : phases) += 1;
    QString summary = tr("サイクル %n", nullptr, pluralCount(m_result.cycles.size())) +
                      tr("、相 %n", nullptr, pluralCount(phases));
    const auto partial = std::count_if(m_result.cycles.begin(), m_result.cycles.end(),
                                       [](const Cycle &c) { return c.partial(); });
    if (partial > 0)
        summary += tr("、うち部分サイクル %n", nullptr, pluralCount(partial));
    if (gaps > 0)
        summary += tr("、記録の中断 %n 回", nullptr, pluralCount(gaps));
    m_lblSummary->setText(summary);
    showChart();
    emit analysed();
}

void CycleAnalysisPanel::showChart()
{
    QList<QPointF> capacity;
    QList<QPointF> coulombic;
    QList<QPointF> energy;
    double highest = 0.0;
    double lowestPercent = 100.0;
    double highestPercent = 0.0;
    // A cycle the recording cut off is no point of the cell's history.
    for (const Cycle &c : m_result.cycles) {
        // Only cycles that are complete and not partial are plotted.
        if (!c.complete || c.partial())
            continue;
        capacity.append(QPointF(c.number, c.dischargeMah));
        highest = std::max(highest, c.dischargeMah);
        for (const auto &[value, list] : {std::pair{c.coulombicEfficiency, &coulombic},
                                          std::pair{c.energyEfficiency, &energy}}) {
            // A missing efficiency leaves a hole, so the efficiency lines can have fewer points
            // than the capacity line.
            if (!value)
                continue;
            list->append(QPointF(c.number, *value * 100.0));
            lowestPercent = std::min(lowestPercent, *value * 100.0);
            highestPercent = std::max(highestPercent, *value * 100.0);
        }
    }
    m_capacity->replace(capacity);
    m_coulombic->replace(coulombic);
    m_energy->replace(energy);
    const int cycles = int(m_result.cycles.size());
    // Half a cycle of room on each side keeps the points at 1..N off the plot's edges; with no
    // cycles the range is 0.5 to 1.5.
    m_cycleAxis->setRange(0.5, std::max(cycles, 1) + 0.5);
    // Ticks on whole cycle numbers, at most about ten of them.
    m_cycleAxis->setTickType(QValueAxis::TicksDynamic);
    m_cycleAxis->setTickAnchor(1.0);
    // The tick interval is ceil(cycles / 10), at least 1: for 25 cycles it is (25 + 9) / 10 = 3,
    // giving ticks at 1, 4, 7 and so on.
    m_cycleAxis->setTickInterval(std::max(1, (cycles + 9) / 10));
    // Round ticks, as many as the chart's height takes, as on the recording's charts.
    ValueAxisTicks::fit(*m_chart->chart(), *m_capacityAxis, 0.0,
                        highest > 0.0 ? highest * 1.05 : 1.0);
    // Lower bound is floor(lowest − 5) when the lowest value is above 10, else 0; upper bound is
    // max(highest, 100) + 5. For efficiencies of 92.3 to 99.1 that gives 87 to 105; with no points
    // it gives 95 to 105.
    ValueAxisTicks::fit(*m_chart->chart(), *m_percentAxis,
                        std::min(lowestPercent, 100.0) > 10.0 ? std::floor(lowestPercent - 5.0)
                                                              : 0.0,
                        std::max(highestPercent, 100.0) + 5.0);
}

std::optional<BatteryAnalysis::Totals> CycleAnalysisPanel::totals(double from, double to) const
{
    if (!m_haveResult || m_log == nullptr)
        return std::nullopt;
    return BatteryAnalysis::totals(columns(), m_result, from, to);
}

void CycleAnalysisPanel::chooseRow(std::size_t row)
{
    if (row >= m_rows.size())
        return;
    const double from = m_rows[row].from;
    const double to = m_rows[row].to;
    // A margin of 2% of the range, at least 1 s: a 30 s phase gets 1 s on each side, a 10000 s
    // cycle gets 200 s.
    const double margin = std::max(kShortestZoom, (to - from) * kZoomMargin);
    emit rangeChosen(from - margin, to + margin);
}

QMenu *CycleAnalysisPanel::rowMenu(std::size_t row, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // An index out of range gives an empty menu; the caller owns the menu in every case.
    if (row >= m_rows.size())
        return menu;
    const double from = m_rows[row].from;
    const double to = m_rows[row].to;
    QAction *both = menu->addAction(tr("マーカー A を始まりに、B を終わりに置く"));
    both->setObjectName(QStringLiteral("actMarkersOnRow"));
    // The times are captured by value, so the actions still work after m_rows is rebuilt.
    connect(both, &QAction::triggered, this, [this, from, to] {
        emit markerChosen(0, from);
        emit markerChosen(1, to);
    });
    QAction *start = menu->addAction(tr("マーカー A を始まりに置く"));
    start->setObjectName(QStringLiteral("actMarkerAToStart"));
    connect(start, &QAction::triggered, this, [this, from] { emit markerChosen(0, from); });
    QAction *end = menu->addAction(tr("マーカー B を終わりに置く"));
    end->setObjectName(QStringLiteral("actMarkerBToEnd"));
    connect(end, &QAction::triggered, this, [this, to] { emit markerChosen(1, to); });
    return menu;
}

void CycleAnalysisPanel::cmdExportTable_Click()
{
    if (!m_haveResult || m_rows.empty())
        return;
    // The file is suggested in the CSV folder, named after the recording's base name, or after
    // "サイクル" when there is none.
    const QString suggested =
        QDir(m_csvFolder)
            .filePath((m_baseName.isEmpty() ? tr("サイクル") : m_baseName) + tr("_サイクル.csv"));
    const QString path = m_prompts.saveFileName(this, tr("表を CSV として書き出す"), suggested,
                                                tr("CSV ファイル (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString reason;
    if (!CycleReport::writeCsv(m_rows, path, &reason))
        m_prompts.message(this, tr("「%1」に書き出せません。\n%2").arg(path, reason), {},
                          Prompts::Icon::Critical);
}
