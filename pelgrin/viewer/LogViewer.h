#pragma once

#include "RecordedLog.h"
#include "RecordingReader.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ChartMarkers;
class CurvesPanel;
class CycleAnalysisPanel;
class MarkerPanel;
class Prompts;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QThread;
class RecordedChart;

// A recording read back from its log files, or from any file the data side reads (Battery
// Data Format, cyclers' exports; the format decided by content): voltage, current, temperature and
// charge against one shared time axis, with the files, the sample count, the time span, the breaks,
// the smallest, mean and largest value and the charge and energy of the shown range under the
// charts, and the cycle analysis below them. Files are read and CSV files written on a worker
// thread with a progress bar and a cancel button, so a recording running in the main window
// goes on meanwhile.
class LogViewer : public QWidget
{
    Q_OBJECT

public:
    // `folder` is where the file dialog starts.
    LogViewer(Prompts &prompts, const QString &folder, QWidget *parent = nullptr);
    ~LogViewer() override;

    // Asks for a log file and, for the first file of a roll-over series, whether its
    // numbered files should join it; then reads them. A read in progress is given up for
    // the new choice.
    void cmdOpen_Click();
    // Opens one file as the open button does after its dialog: a file dropped on the window
    // or chosen from the recent files.
    void openPath(const QString &path);
    // The last files opened, newest first.
    const QStringList &recentFiles() const { return m_recent; }
    void cmdExportCsv_Click();
    // "報告書を作成...": the report dialog over the recording and its cycle analysis.
    void cmdReport_Click();
    // Back to the whole recording.
    void cmdZoomReset_Click();
    // Cancels the read or the export in progress.
    void cmdCancelRead_Click();

    // Starts reading the files in the background; the recording shown so far stays until
    // the new one has been read. A read in progress is cancelled first. `mapping` reads a
    // table of no known layout.
    void openFiles(const QStringList &paths, const std::optional<ColumnMapping> &mapping = {});
    // Asked for a column mapping when a file is a table of no known layout; no answer, no
    // read. The window shows ColumnMappingDialog; tests answer in its place.
    using MappingChooser = std::function<std::optional<ColumnMapping>(const QString &path,
                                                                      const ColumnMapping &start)>;
    void setMappingChooser(MappingChooser chooser) { m_chooseMapping = std::move(chooser); }
    bool reading() const { return m_thread != nullptr; }
    bool exporting() const { return m_exportThread != nullptr; }
    // Blocks until a read in progress has ended and shows its result.
    void waitForReading();
    // Blocks until an export in progress has ended and reports its result.
    void waitForExport();

    const RecordedLog &log() const { return *m_log; }
    const QStringList &files() const { return m_files; }
    RecordedChart *chart(RecordedLog::Quantity quantity) const;
    CycleAnalysisPanel *cycleAnalysis() const { return m_cycles; }
    ChartMarkers *markers() const { return m_markers; }
    MarkerPanel *markerPanel() const { return m_markerPanel; }
    // The pages under the charts: the cycle analysis, the curves and the markers.
    QTabWidget *pages() const { return m_pages; }
    CurvesPanel *curves() const { return m_curves; }
    void setTimeRange(double from, double to);
    QString statusText() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct ReadJob
    {
        std::atomic<bool> cancel{false};
        RecordingReader::Result result;
    };
    struct ExportJob
    {
        std::atomic<bool> cancel{false};
        bool written = false;
        QString reason;
    };

    void buildUi();
    QWidget *buildCharts(QWidget *parent);
    void finishReading();
    // Ends the read in progress without showing anything of it.
    void abandonReading();
    void finishExport();
    // Progress of the worker: reading or export, only one runs at a time.
    void showProgress(qint64 done, qint64 total);
    void updateButtons();
    void updateStatus();
    void rememberRecent(const QString &path);
    void fillRecentMenu();

    Prompts &m_prompts;
    QString m_folder;
    // Shared with an export that is writing it while a new recording may be read.
    std::shared_ptr<const RecordedLog> m_log;
    QStringList m_files;
    FileFormat::Kind m_format = FileFormat::Kind::PelgrinLog;
    std::array<RecordedChart *, RecordedLog::QuantityCount> m_charts{};
    CycleAnalysisPanel *m_cycles = nullptr;
    ChartMarkers *m_markers = nullptr;
    MarkerPanel *m_markerPanel = nullptr;
    QTabWidget *m_pages = nullptr;
    QSplitter *m_split = nullptr;
    CurvesPanel *m_curves = nullptr;
    QLabel *m_lblFiles = nullptr;
    QLabel *m_lblRange = nullptr;
    QPushButton *m_cmdOpen = nullptr;
    QPushButton *m_cmdRecent = nullptr;
    QMenu *m_mnuRecent = nullptr;
    QStringList m_recent;
    MappingChooser m_chooseMapping;
    QStringList m_readPaths;
    QPushButton *m_cmdExportCsv = nullptr;
    QPushButton *m_cmdReport = nullptr;
    QPushButton *m_cmdZoomReset = nullptr;
    QPushButton *m_cmdCancelRead = nullptr;
    QProgressBar *m_prgRead = nullptr;
    QThread *m_thread = nullptr;
    std::shared_ptr<ReadJob> m_job;
    // Tells a finished signal of a read given up from that of the read now running.
    quint64 m_readNumber = 0;
    QThread *m_exportThread = nullptr;
    std::shared_ptr<ExportJob> m_exportJob;
    QString m_exportPath;
};
