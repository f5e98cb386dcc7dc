#pragma once

#include "BatteryAnalysis.h"
#include "FileFormat.h"
#include "RecordedLog.h"
#include "ReportContent.h"
#include "ReportOptions.h"

#include <QDialog>

#include <functional>
#include <memory>

class Prompts;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTextDocument;

// "報告書を作成": the test report of the recording the viewer shows, with the fields a lab
// fills in (title, cell, operator, note), a preview of the very document the PDF's pages are
// painted from, and buttons that save it as PDF or as HTML. The recording and its analysis
// must outlive the dialog.
class ReportDialog : public QDialog
{
    Q_OBJECT

public:
    ReportDialog(Prompts &prompts, const RecordedLog &log, const BatteryAnalysis::Result &analysis,
                 const QStringList &files, FileFormat::Kind format, QWidget *parent = nullptr);
    ~ReportDialog() override;

    // The time the report says it was made; the system's clock unless tests set it.
    void setNow(std::function<QDateTime()> now);
    // Sections other windows fill: the markers' readout, the comparison of cells.
    void setMarkers(const std::optional<ReportTable> &markers);
    void setComparison(const std::optional<ReportTable> &comparison);

    ReportOptions options() const;
    ReportContent content() const;
    void refreshPreview();
    void cmdSavePdf_Click();
    void cmdSaveHtml_Click();

    QLineEdit *titleBox() const { return m_txtTitle; }
    QLineEdit *cellBox() const { return m_txtCell; }
    QLineEdit *operatorBox() const { return m_txtOperator; }
    QPlainTextEdit *noteBox() const { return m_txtNote; }
    QTextBrowser *preview() const { return m_preview; }

private:
    void buildUi();
    // Asks where to save, then writes; a failure is said and nothing else changes.
    void save(const QString &caption, const QString &suffix, const QString &filter,
              const std::function<bool(const ReportContent &, const QString &, QString *)> &write);

    Prompts &m_prompts;
    const RecordedLog &m_log;
    const BatteryAnalysis::Result &m_analysis;
    QStringList m_files;
    FileFormat::Kind m_format;
    std::function<QDateTime()> m_now;
    std::optional<ReportTable> m_markers;
    std::optional<ReportTable> m_comparison;
    std::unique_ptr<QTextDocument> m_document;

    QLineEdit *m_txtTitle = nullptr;
    QLineEdit *m_txtCell = nullptr;
    QLineEdit *m_txtOperator = nullptr;
    QPlainTextEdit *m_txtNote = nullptr;
    QTextBrowser *m_preview = nullptr;
    QPushButton *m_cmdSavePdf = nullptr;
    QPushButton *m_cmdSaveHtml = nullptr;
};
