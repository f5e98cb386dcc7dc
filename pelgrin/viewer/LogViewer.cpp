/*
 * A top-level window that opens a recording, reads it on a worker thread and shows its voltage,
 * current, temperature and charge in linked charts. The same log is given to the cycle analysis,
 * curves and marker panels. Reading and CSV export each run in a QThread that shares a job object
 * with the window: the thread fills in the outcome and polls the job's cancel flag from its
 * progress callback. Progress is posted back to the window's thread as a queued call guarded by a
 * QPointer. When a thread finishes, its handler acts only if that job is still the current one.
 * Charts and panels hold raw pointers to the log, so each is given a null log before the shared
 * log is replaced.
 */
#include "LogViewer.h"

#include "ChartDecimation.h"
#include "ChartMarkers.h"
#include "ColumnMappingDialog.h"
#include "CsvExport.h"
#include "CurvesPanel.h"
#include "CycleAnalysisPanel.h"
#include "CycleRulesSettings.h"
#include "MarkerPanel.h"
#include "PhaseText.h"
#include "PluralCount.h"
#include "Prompts.h"
#include "RecentFiles.h"
#include "RecordedChart.h"
#include "ReportDialog.h"
#include "ReportSections.h"
#include "ViewerGeometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The progress bar runs from 0 to this value; done/total is scaled onto it.
constexpr int kProgressSteps = 1000;
// Up to this many file names are listed; a longer list is shown as its first and last names with a
// count.
constexpr int kListedFiles = 3;

struct QuantityText
{
    RecordedLog::Quantity quantity;
    const char *title;
    const char *unit;
    // Digits after the decimal point in the range statistics.
    int decimals;
};

// buildCharts stores the chart for entry i at m_charts[i], and chart() indexes m_charts by the
// quantity's value. Each entry's quantity must therefore equal its index. Titles and units are
// marked for translation here and translated where they are used.
const std::array<QuantityText, RecordedLog::QuantityCount> kQuantities{{
    {RecordedLog::Quantity::Voltage, QT_TRANSLATE_NOOP("LogViewer", "電圧"), "V", 3},
    {RecordedLog::Quantity::Current, QT_TRANSLATE_NOOP("LogViewer", "電流"), "mA", 3},
    {RecordedLog::Quantity::Temperature, QT_TRANSLATE_NOOP("LogViewer", "周囲温度"),
     QT_TRANSLATE_NOOP("LogViewer", "℃"), 3},
    {RecordedLog::Quantity::Charge, QT_TRANSLATE_NOOP("LogViewer", "積算容量"), "mAh", 2},
}};

// Time of day for a time that may lie days after the first midnight: "9:05:07", "1日後 0:00:05".
QString timeOfDay(double seconds)
{
    return PhaseText::timeOfDayWithDays(seconds);
}

QString duration(double seconds)
{
    return PhaseText::durationWithDays(seconds);
}

QString fileList(const QStringList &files)
{
    QStringList names;
    for (const QString &f : files)
        names.append(QFileInfo(f).fileName());
    if (names.size() <= kListedFiles)
        return names.join(QStringLiteral(", "));
    // For example, a.txt, a1.txt, a2.txt and a3.txt give "a.txt ～ a3.txt" with 4 filled into the
    // plural form.
    return QCoreApplication::translate("LogViewer", "%1 ～ %2 (%n 個)", nullptr, int(names.size()))
        .arg(names.first(), names.last());
}

// Every file by name, for a question that says exactly what will be read.
QString everyFile(const QStringList &files)
{
    QStringList names;
    for (const QString &f : files)
        names.append(QFileInfo(f).fileName());
    return names.join(QCoreApplication::translate("LogViewer", "、"));
}

} // namespace

LogViewer::LogViewer(Prompts &prompts, const QString &folder, QWidget *parent)
    : QWidget(parent, Qt::Window), m_prompts(prompts), m_folder(folder),
      m_log(std::make_shared<RecordedLog>())
{
    setObjectName(QStringLiteral("frmLogViewer"));
    setWindowTitle(tr("記録ファイルの表示"));
    setAcceptDrops(true);
    m_recent = RecentFiles::load();
    // finishReading calls this when a file needs a column mapping. The dialog shows the file's
    // first lines and starts from the given mapping; a cancelled dialog gives nullopt.
    m_chooseMapping = [this](const QString &path, const ColumnMapping &start) {
        ColumnMappingDialog dialog(RecordingReader::head(path), QFileInfo(path).fileName(), start,
                                   this);
        return dialog.exec() == QDialog::Accepted ? std::optional(dialog.mapping()) : std::nullopt;
    };
    buildUi();
    fillRecentMenu();
    updateButtons();
    updateStatus();
    ViewerGeometry::restore(*this, *m_split);
}

LogViewer::~LogViewer()
{
    ViewerGeometry::save(*this, *m_split);
    // The marker panel lets go of the log first, as the cycle panel does next, before the members
    // holding the log are destroyed.
    m_markerPanel->setLog(nullptr);
    // Its analysis reads the recording, which goes before the panel does.
    m_cycles->setLog(nullptr);
    // A running read is cancelled and joined so that its thread cannot outlive the window; its
    // result is dropped.
    if (m_thread != nullptr) {
        m_job->cancel = true;
        m_thread->wait();
    }
    // A cancelled export leaves no file behind.
    if (m_exportThread != nullptr) {
        m_exportJob->cancel = true;
        m_exportThread->wait();
    }
}

void LogViewer::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    m_cmdOpen = new QPushButton(tr("記録ファイルを開く..."), this);
    m_cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    m_cmdRecent = new QPushButton(tr("最近使ったファイル"), this);
    m_cmdRecent->setObjectName(QStringLiteral("cmdRecent"));
    m_mnuRecent = new QMenu(m_cmdRecent);
    m_mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    m_cmdRecent->setMenu(m_mnuRecent);
    m_cmdExportCsv = new QPushButton(tr("CSV として書き出す..."), this);
    m_cmdExportCsv->setObjectName(QStringLiteral("cmdExportCsv"));
    m_cmdReport = new QPushButton(tr("報告書を作成..."), this);
    m_cmdReport->setObjectName(QStringLiteral("cmdReport"));
    m_cmdZoomReset = new QPushButton(tr("全体を表示"), this);
    m_cmdZoomReset->setObjectName(QStringLiteral("cmdZoomReset"));
    m_prgRead = new QProgressBar(this);
    m_prgRead->setObjectName(QStringLiteral("prgRead"));
    m_prgRead->setRange(0, kProgressSteps);
    m_cmdCancelRead = new QPushButton(tr("中止"), this);
    m_cmdCancelRead->setObjectName(QStringLiteral("cmdCancelRead"));
    for (QWidget *w : {static_cast<QWidget *>(m_cmdOpen), static_cast<QWidget *>(m_cmdRecent),
                       static_cast<QWidget *>(m_cmdExportCsv), static_cast<QWidget *>(m_cmdReport),
                       static_cast<QWidget *>(m_cmdZoomReset)})
        tools->addWidget(w);
    tools->addStretch();
    tools->addWidget(m_prgRead);
    tools->addWidget(m_cmdCancelRead);
    layout->addLayout(tools);

    // The charts above; the cycle analysis, the curves drawn from it and the markers below;
    // the user moves the border.
    m_split = new QSplitter(Qt::Vertical, this);
    m_split->setObjectName(QStringLiteral("splViewer"));
    m_split->addWidget(buildCharts(m_split));
    // The markers are built after buildCharts, because they take the chart pointers it filled in.
    m_markers = new ChartMarkers({m_charts.begin(), m_charts.end()}, this);
    m_pages = new QTabWidget(m_split);
    m_pages->setObjectName(QStringLiteral("tabViewerPages"));
    m_cycles = new CycleAnalysisPanel(m_prompts, m_pages);
    m_curves = new CurvesPanel(m_prompts, m_pages);
    m_markerPanel = new MarkerPanel(m_prompts, *m_markers, m_pages);
    auto *markerScroll = new QScrollArea(m_pages);
    markerScroll->setWidgetResizable(true);
    markerScroll->setFrameShape(QFrame::NoFrame);
    markerScroll->setWidget(m_markerPanel);
    m_pages->addTab(m_cycles, tr("サイクル解析"));
    m_pages->addTab(m_curves, tr("曲線"));
    m_pages->addTab(markerScroll, tr("マーカー"));
    m_split->addWidget(m_pages);
    // The chart area gets three parts of any extra height for every two given to the pages.
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 2);
    m_split->setChildrenCollapsible(false);
    layout->addWidget(m_split, 1);
    connect(m_cycles, &CycleAnalysisPanel::markerChosen, m_markers, &ChartMarkers::setMarker);
    // The marker panel, the cycle panel and every chart send their time ranges to setTimeRange,
    // which brings all the charts to the same span.
    connect(m_markerPanel, &MarkerPanel::rangeChosen, this, &LogViewer::setTimeRange);
    connect(m_cycles, &CycleAnalysisPanel::rangeChosen, this, &LogViewer::setTimeRange);
    connect(m_cycles, &CycleAnalysisPanel::analysed, this, &LogViewer::updateStatus);
    // After each analysis, the marker panel learns which samples were bridged and the curves
    // receive the result. When no cycles were found, the curves get a null log. With nothing open,
    // m_files.value(0) gives an empty path.
    connect(m_cycles, &CycleAnalysisPanel::analysed, this, [this] {
        m_markerPanel->setBridgedSamples(m_cycles->result().bridgedSamples);
        const BatteryAnalysis::Result &result = m_cycles->result();
        const QFileInfo first(m_files.value(0));
        m_curves->setAnalysis(result.cycles.empty() ? nullptr : m_log.get(), result,
                              m_cycles->rules().thresholdMa, first.absolutePath(),
                              first.completeBaseName());
    });
    // The rules last chosen stay for the next recording and the next session.
    const PhaseRules rules = CycleRulesSettings::load();
    m_cycles->setRules(rules.thresholdMa, rules.minimumSeconds);
    // Every edit is written to the settings immediately.
    connect(m_cycles, &CycleAnalysisPanel::rulesEdited, this,
            [this] { CycleRulesSettings::save(m_cycles->rules()); });
    m_lblFiles = new QLabel(this);
    m_lblFiles->setObjectName(QStringLiteral("lblFiles"));
    m_lblRange = new QLabel(this);
    m_lblRange->setObjectName(QStringLiteral("lblRange"));
    for (QLabel *label : {m_lblFiles, m_lblRange}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
        layout->addWidget(label);
    }

    connect(m_cmdOpen, &QPushButton::clicked, this, &LogViewer::cmdOpen_Click);
    connect(m_cmdExportCsv, &QPushButton::clicked, this, &LogViewer::cmdExportCsv_Click);
    connect(m_cmdReport, &QPushButton::clicked, this, &LogViewer::cmdReport_Click);
    connect(m_cmdZoomReset, &QPushButton::clicked, this, &LogViewer::cmdZoomReset_Click);
    connect(m_cmdCancelRead, &QPushButton::clicked, this, &LogViewer::cmdCancelRead_Click);
}

QWidget *LogViewer::buildCharts(QWidget *parent)
{
    // Each chart keeps the height its labels need; a smaller window scrolls them.
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("scrCharts"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chartArea = new QWidget(scroll);
    auto *chartLayout = new QVBoxLayout(chartArea);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        const auto &q = kQuantities[i];
        // Title and unit are translated here, from the table's untranslated text.
        auto *chart = new RecordedChart(m_prompts, q.quantity, tr(q.title), tr(q.unit), chartArea);
        // The charts are named chtRecorded0 to chtRecorded3, in table order.
        chart->setObjectName(QStringLiteral("chtRecorded%1").arg(i));
        chart->setMinimumHeight(chart->minimumChartHeight());
        connect(chart, &RecordedChart::timeRangeChanged, this, &LogViewer::setTimeRange);
        m_charts[i] = chart;
        chartLayout->addWidget(chart, 1);
    }
    scroll->setWidget(chartArea);
    // Room for one chart at least before the border can be moved further up.
    scroll->setMinimumHeight(m_charts[0]->minimumHeight());
    return scroll;
}

RecordedChart *LogViewer::chart(RecordedLog::Quantity quantity) const
{
    // A quantity outside the array throws std::out_of_range instead of reading past its end.
    return m_charts.at(std::size_t(quantity));
}

void LogViewer::cmdOpen_Click()
{
    // Opening is refused while an export runs. A running read, by contrast, is given up in
    // openFiles.
    if (exporting()) {
        m_prompts.message(this,
                          tr("CSV ファイルを書き出しています。書き出しが終わるか、"
                             "「中止」を押してから開いてください。"),
                          {}, Prompts::Icon::Information);
        return;
    }
    // Every format is offered at once: the content decides which it is, whatever the name.
    const QString path = m_prompts.openFileName(
        this, tr("記録ファイルを開く"), m_folder,
        tr("記録と測定器のデータ (*.txt *.csv *.bdf *.gz *.mpt *.tsv *.dat);;"
           "Pelgrin の記録ファイル (*.txt);;Battery Data Format (*.bdf.csv *.bdf *.bdf.gz);;"
           "測定器の書き出し (*.csv *.mpt *.txt);;すべてのファイル (*)"));
    // An empty path is taken to mean that no file was chosen.
    if (path.isEmpty())
        return;
    openPath(path);
}

void LogViewer::openPath(const QString &path)
{
    if (exporting())
        return;
    // The folder is remembered for the next dialog even if the read later fails.
    m_folder = QFileInfo(path).absolutePath();
    QStringList files{path};
    // Followers are looked for only when the file starts as a recording. If there are none, or the
    // user declines the question, the chosen file is opened alone.
    const QStringList following =
        LogReader::startsRecording(path) ? LogReader::followingFiles(path) : QStringList();
    if (!following.isEmpty() &&
        m_prompts.confirm(this, tr("「%1」に続く記録ファイルが %2 個あります:\n%3\n\n"
                                   "一つの記録として続けて読み込みますか?")
                                    .arg(QFileInfo(path).fileName())
                                    .arg(following.size())
                                    .arg(everyFile(following))))
        files += following;
    openFiles(files);
}

void LogViewer::openFiles(const QStringList &paths, const std::optional<ColumnMapping> &mapping)
{
    if (exporting())
        return;
    // A running read is cancelled and joined before the new one starts, so only one read thread
    // exists at any time.
    if (reading())
        abandonReading();
    // The job can outlive m_job: the thread keeps its own reference, writes result into it and
    // reads cancel from it.
    auto job = std::make_shared<ReadJob>();
    m_job = job;
    m_readPaths = paths;
    QPointer<LogViewer> self(this);
    // The thread captures paths and mapping by value and the window only as a QPointer, never as
    // this.
    m_thread = QThread::create([job, paths, mapping, self] {
        // Each report is posted to the window's thread, and the QPointer check skips it if the
        // window is gone. Returning false tells the reader to stop.
        job->result = RecordingReader::read(paths, mapping, [job, self](qint64 done, qint64 total) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, done, total] {
                    if (self)
                        self->showProgress(done, total);
                },
                Qt::QueuedConnection);
            return !job->cancel;
        });
    });
    // A read given up for another one may still have its finish on the way.
    connect(m_thread, &QThread::finished, this, [this, weak = std::weak_ptr<ReadJob>(job)] {
        // After abandonReading has reset m_job, or another read has replaced it, a finish that
        // arrives late does nothing.
        if (!weak.expired() && weak.lock() == m_job)
            finishReading();
    });
    updateButtons();
    // Resets the bar to zero for this read. showProgress acts only now that m_thread is set,
    // because it checks reading().
    showProgress(0, 1);
    m_lblFiles->setText(tr("読み込み中: %1").arg(fileList(paths)));
    m_thread->start();
}

void LogViewer::waitForReading()
{
    // Blocks until the read ends and then installs its result at once. The queued finished signal
    // that follows finds m_thread null or m_job changed, and does nothing.
    if (m_thread == nullptr)
        return;
    m_thread->wait();
    finishReading();
}

void LogViewer::abandonReading()
{
    // m_job and m_thread are dereferenced without checks, so this may be called only while a read
    // runs; the abandoned result is dropped with the job.
    m_job->cancel = true;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_job.reset();
}

void LogViewer::cmdCancelRead_Click()
{
    // Only the flags are set here. Each thread stops at its next progress report and then finishes
    // as usual.
    if (m_job)
        m_job->cancel = true;
    if (m_exportJob)
        m_exportJob->cancel = true;
}

void LogViewer::showProgress(qint64 done, qint64 total)
{
    if ((reading() || exporting()) && total > 0)
        m_prgRead->setValue(int(std::min(done, total) * kProgressSteps / total));
}

void LogViewer::finishReading()
{
    // On a cancel or an empty log, the recording already shown stays as it was. A needed column
    // mapping is asked for, and the read is started again with it.
    if (m_thread == nullptr)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // The result is moved out before the job is released.
    RecordingReader::Result result = std::move(m_job->result);
    m_job.reset();
    updateButtons();

    if (result.cancelled) {
        updateStatus();
        m_lblRange->setText(tr("読み込みを中止しました。"));
        return;
    }
    // Only the first path is read again with the chosen mapping, so a mapped read covers a single
    // file. Declining the dialog leaves the viewer unchanged.
    if (result.needsMapping && m_chooseMapping) {
        updateStatus();
        const QString path = m_readPaths.value(0);
        if (const auto mapping = m_chooseMapping(path, RecordingReader::detect(path).mapping))
            openFiles({path}, mapping);
        return;
    }
    if (result.log.empty()) {
        updateStatus();
        // With no error text, the empty result is reported as a file without a recording, naming
        // the first file listed, or no name if none was listed.
        const QString reason =
            result.error.isEmpty()
                ? tr("「%1」には記録が含まれていません。").arg(result.files.value(0))
                : result.error;
        m_prompts.message(this, reason, {}, Prompts::Icon::Warning);
        return;
    }
    rememberRecent(result.files.value(0));
    // Every panel and chart is given a null log before m_log is replaced. They hold raw pointers
    // to the old log, which the reset frees unless an export still holds it.
    m_markerPanel->setLog(nullptr);
    m_cycles->setLog(nullptr);
    for (RecordedChart *chart : m_charts)
        chart->setLog(nullptr);
    // The new log is const and shared, so an export can keep its own reference to it.
    m_log = std::make_shared<const RecordedLog>(std::move(result.log));
    m_files = result.files;
    m_format = result.format;
    setWindowTitle(tr("記録ファイルの表示 - %1").arg(fileList(m_files)));
    for (RecordedChart *chart : m_charts)
        chart->setLog(m_log.get());
    // A file without temperatures holds zeros there: no chart of them.
    chart(RecordedLog::Quantity::Temperature)->setVisible(m_log->hasTemperature());
    const QFileInfo firstFile(m_files.value(0));
    m_cycles->setLog(m_log.get(), firstFile.absolutePath(), firstFile.completeBaseName());
    m_markerPanel->setLog(m_log.get(), firstFile.absoluteFilePath());
    updateButtons();
    updateStatus();
    const QString report =
        QStringList{result.error, result.report}.join(QStringLiteral("\n\n")).trimmed();
    if (!report.isEmpty())
        m_prompts.message(this, report, {}, Prompts::Icon::Warning);
}

void LogViewer::updateButtons()
{
    const bool busy = reading() || exporting();
    m_prgRead->setVisible(busy);
    m_cmdCancelRead->setVisible(busy);
    // Opening during a read gives that read up for the new choice.
    m_cmdOpen->setEnabled(!exporting());
    m_cmdExportCsv->setEnabled(!busy && !m_log->empty());
    m_cmdReport->setEnabled(!busy && !m_log->empty());
    // Unlike export and report, zoom reset stays usable during an export.
    m_cmdZoomReset->setEnabled(!reading() && !m_log->empty());
}

void LogViewer::cmdZoomReset_Click()
{
    if (!m_log->empty())
        setTimeRange(m_log->times().front(), m_log->times().back());
}

void LogViewer::setTimeRange(double from, double to)
{
    // Charts already at the requested span are left alone, so a chart's own report does not set
    // its range again.
    for (RecordedChart *chart : m_charts)
        if (chart->from() != from || chart->to() != to)
            chart->setTimeRange(from, to);
    updateStatus();
}

void LogViewer::cmdExportCsv_Click()
{
    if (m_log->empty() || reading() || exporting())
        return;
    const QFileInfo first(m_files.value(0));
    // The suggested path is the first file's base name with ".csv", in that file's folder; for
    // example, /d/run.txt suggests /d/run.csv.
    const QString path = m_prompts.saveFileName(
        this, tr("CSV として書き出す"),
        first.absoluteDir().filePath(first.completeBaseName() + QStringLiteral(".csv")),
        tr("CSV ファイル (*.csv)"));
    if (path.isEmpty())
        return;
    auto job = std::make_shared<ExportJob>();
    m_exportJob = job;
    m_exportPath = path;
    QPointer<LogViewer> self(this);
    // The thread holds its own shared reference to the log, and records whether the write
    // succeeded, plus any failure reason, in the job.
    m_exportThread = QThread::create([job, log = m_log, path, self] {
        job->written = CsvExport::write(
            *log, path, &job->reason, [job, self](std::size_t done, std::size_t total) {
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, done, total] {
                        if (self)
                            self->showProgress(qint64(done), qint64(total));
                    },
                    Qt::QueuedConnection);
                return !job->cancel;
            });
    });
    connect(m_exportThread, &QThread::finished, this, [this, weak = std::weak_ptr<ExportJob>(job)] {
        // As with reading, a finish arrives here only while this job is still m_exportJob.
        if (!weak.expired() && weak.lock() == m_exportJob)
            finishExport();
    });
    updateButtons();
    showProgress(0, 1);
    m_exportThread->start();
}

void LogViewer::cmdReport_Click()
{
    if (m_log->empty() || reading() || exporting())
        return;
    // The report's cycle table is the panel's: the analysis in progress ends first.
    m_cycles->waitForAnalysis();
    ReportDialog dialog(m_prompts, *m_log, m_cycles->result(), m_files, m_format, this);
    // A pair of markers set: their readout goes into the report too.
    if (const auto &span = m_markerPanel->statistics())
        dialog.setMarkers(ReportSections::markers(*span, *m_log));
    m_prompts.exec(dialog);
}

void LogViewer::waitForExport()
{
    // Blocks until the export ends and handles its outcome at once; the later finished signal then
    // finds m_exportThread null.
    if (m_exportThread == nullptr)
        return;
    m_exportThread->wait();
    finishExport();
}

void LogViewer::finishExport()
{
    if (m_exportThread == nullptr)
        return;
    m_exportThread->wait();
    delete m_exportThread;
    m_exportThread = nullptr;
    // Moving the job out empties m_exportJob, so exporting() reports false in updateButtons and
    // the cancel button no longer reaches this job.
    const std::shared_ptr<ExportJob> job = std::move(m_exportJob);
    updateButtons();
    // A cancelled export wrote nothing, as the user asked.
    if (!job->written && !job->cancel)
        m_prompts.message(this, tr("「%1」に書き出せません。\n%2").arg(m_exportPath, job->reason),
                          {}, Prompts::Icon::Critical);
}

QString LogViewer::statusText() const
{
    // The file summary and the range summary, one per line.
    return m_lblFiles->text() + QLatin1Char('\n') + m_lblRange->text();
}

void LogViewer::updateStatus()
{
    // Both labels are rebuilt from the log and the first chart's span. The first label describes
    // the files and what the log contains. The second gives each shown quantity's statistics
    // within the span, followed by the cycle panel's charge and energy totals.
    if (m_log->empty()) {
        m_lblFiles->setText(tr("記録ファイルが開かれていません。"));
        m_lblRange->clear();
        return;
    }
    const auto &times = m_log->times();
    QString files = tr("ファイル: %1　サンプル数: %2　記録: %3 ～ %4 (%5)")
                        .arg(fileList(m_files))
                        .arg(m_log->size())
                        .arg(timeOfDay(times.front()), timeOfDay(times.back()),
                             duration(times.back() - times.front()));
    // The format is named only when it is not the application's own log format.
    if (m_format != FileFormat::Kind::PelgrinLog)
        files += tr("　形式: %1").arg(FileFormat::name(m_format));
    if (!m_log->instrumentCycles().empty())
        files += tr("　機器のサイクル番号: %1 ～ %2")
                     .arg(m_log->instrumentCycles().front())
                     .arg(m_log->instrumentCycles().back());
    if (!m_log->breaks().empty())
        files += tr("　途切れ: %1 か所 (時刻が戻った所、または別の記録との継ぎ目。"
                    "グラフでは線を切って表示)")
                     .arg(m_log->breaks().size());
    m_lblFiles->setText(files);
    // The first chart's span stands for all of them, because setTimeRange keeps the charts' spans
    // equal.
    const double from = m_charts[0]->from();
    const double to = m_charts[0]->to();
    QStringList parts;
    std::size_t shown = 0;
    for (const auto &q : kQuantities) {
        if (q.quantity == RecordedLog::Quantity::Temperature && !m_log->hasTemperature())
            continue;
        const auto s = ChartDecimation::statistics(times, m_log->values(q.quantity), from, to,
                                                   &chart(q.quantity)->summary());
        // shown ends as the count from the last quantity computed, and that count becomes the
        // label's point count.
        shown = s.count;
        if (s.count == 0)
            continue;
        parts.append(tr("%1 最小 %2 / 平均 %3 / 最大 %4 %5")
                         .arg(tr(q.title))
                         .arg(s.min, 0, 'f', q.decimals)
                         .arg(s.mean, 0, 'f', q.decimals)
                         .arg(s.max, 0, 'f', q.decimals)
                         .arg(tr(q.unit)));
    }
    // The totals line appears only when the cycle panel returns totals for the span.
    if (const auto totals = m_cycles->totals(from, to))
        parts.append(tr("充電 %1 mAh / %2 mWh　放電 %3 mAh / %4 mWh")
                         .arg(totals->chargedMah, 0, 'f', 2)
                         .arg(totals->chargedMwh, 0, 'f', 2)
                         .arg(totals->dischargedMah, 0, 'f', 2)
                         .arg(totals->dischargedMwh, 0, 'f', 2));
    // pluralCount(shown) supplies the number for the %n plural form.
    m_lblRange->setText(tr("表示範囲 %1 ～ %2 (%n 点): %3", nullptr, pluralCount(shown))
                            .arg(timeOfDay(from), timeOfDay(to))
                            .arg(parts.isEmpty() ? tr("サンプルなし") : parts.join(tr("　"))));
}

void LogViewer::rememberRecent(const QString &path)
{
    // An empty path, as when a result lists no file, is not remembered.
    if (path.isEmpty())
        return;
    m_recent = RecentFiles::added(m_recent, path);
    RecentFiles::save(m_recent);
    fillRecentMenu();
}

void LogViewer::fillRecentMenu()
{
    m_mnuRecent->clear();
    for (const QString &path : m_recent) {
        QAction *action = m_mnuRecent->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setData(path);
        // A file that no longer exists is removed from the list; the list is then saved and the
        // menu rebuilt from it.
        connect(action, &QAction::triggered, this, [this, path] {
            if (QFileInfo::exists(path)) {
                openPath(path);
                return;
            }
            m_prompts.message(this, tr("「%1」が見つかりません。一覧から外します。").arg(path), {},
                              Prompts::Icon::Warning);
            m_recent.removeAll(path);
            RecentFiles::save(m_recent);
            fillRecentMenu();
        });
    }
    m_cmdRecent->setEnabled(!m_recent.isEmpty());
}

void LogViewer::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is checked here: the drop is offered when that URL is a local file and no
    // export is running.
    if (!urls.isEmpty() && urls.first().isLocalFile() && !exporting())
        event->acceptProposedAction();
}

void LogViewer::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // Several files dropped together are the files of one roll-over series, in the order
    // of their names; one file is opened as the open button opens it.
    if (urls.size() == 1) {
        openPath(urls.first().toLocalFile());
        return;
    }
    QStringList paths;
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    // Sorting by length first and then by text puts run.txt, run1.txt … run9.txt before run10.txt,
    // so numbered followers come in numeric order; for example, run2.txt comes before run10.txt.
    std::sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // Dropped files are read together as they are, with no search for followers and no question;
    // non-local URLs after the first are left out.
    openFiles(paths);
}
