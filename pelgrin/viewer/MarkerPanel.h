#pragma once

#include "MarkerFile.h"
#include "SpanStatistics.h"

#include <QWidget>

#include <optional>
#include <vector>

class ChartMarkers;
class Prompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class RecordedLog;

// "マーカー": the two markers' times typed exactly (or Δt), the statistics of every recorded
// sample between them, named pairs to come back to, and the samples between them written out
// as CSV or Battery Data Format. The markers are kept beside the recording (MarkerFile) and
// come back when it is opened again.
class MarkerPanel : public QWidget
{
    Q_OBJECT

public:
    MarkerPanel(Prompts &prompts, ChartMarkers &markers, QWidget *parent = nullptr);
    ~MarkerPanel() override;

    // The recording must outlive the panel or be replaced first; nullptr clears it. `path`:
    // the recording's first file, beside which the markers are kept; they are restored.
    void setLog(const RecordedLog *log, const QString &path = {});
    // The steps where the cycle analysis found the counter jumped: the readout's counter
    // charge takes the current's integral there, as the cycle table does.
    void setBridgedSamples(std::vector<std::size_t> bridged);
    // Writes the markers' file now rather than a moment after the last change.
    void saveNow();

    // The figures shown; none without both markers.
    const std::optional<SpanStatistics> &statistics() const { return m_statistics; }
    QString readoutText() const;

    // Typed as into the boxes: true when the text was understood.
    bool typeMarker(int which, const QString &text);
    bool typeSpan(const QString &text);
    void cmdExportSpan_Click();
    // The pair in use under the name in the box; a pair of that name is replaced.
    void cmdSavePair_Click();
    void cmdDeletePair_Click();
    void choosePair(const QString &name);

    QLineEdit *markerBox(int which) const { return which == 0 ? m_txtA : m_txtB; }
    QLineEdit *spanBox() const { return m_txtSpan; }
    QComboBox *pairBox() const { return m_cboPairs; }

signals:
    // Show this range on the charts.
    void rangeChosen(double from, double to);

private:
    void buildUi();
    void markersChanged();
    void showReadout();
    void fillPairs();
    void scheduleSave();
    void showProblem(const QString &text);

    Prompts &m_prompts;
    ChartMarkers &m_markers;
    const RecordedLog *m_log = nullptr;
    std::vector<std::size_t> m_bridged;
    QString m_path;
    MarkerFile::Content m_content;
    bool m_dirty = false;
    bool m_restoring = false;
    std::optional<SpanStatistics> m_statistics;
    QTimer *m_saveTimer = nullptr;

    QLineEdit *m_txtA = nullptr;
    QLineEdit *m_txtB = nullptr;
    QLineEdit *m_txtSpan = nullptr;
    QPushButton *m_cmdShow = nullptr;
    QPushButton *m_cmdClear = nullptr;
    QPushButton *m_cmdExport = nullptr;
    QComboBox *m_cboPairs = nullptr;
    QPushButton *m_cmdSavePair = nullptr;
    QPushButton *m_cmdDeletePair = nullptr;
    QLabel *m_lblSummary = nullptr;
    QTableWidget *m_tblStats = nullptr;
    QLabel *m_lblWarning = nullptr;
};
