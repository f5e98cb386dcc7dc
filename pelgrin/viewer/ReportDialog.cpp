/*
 * Gathers the report fields the user types, builds the report from the recording and its analysis,
 * shows it in a preview and saves it as PDF or HTML. options collects the trimmed fields, the
 * program name and version, the time from m_now and the marker and comparison tables. content
 * hands these to ReportBuilder together with the log, analysis, files and format. refreshPreview
 * runs at construction, after each setter, on the refresh button and when any of the three line
 * edits finishes editing. Each save builds the content again, so edits that were never previewed
 * still reach the file.
 */
#include "ReportDialog.h"

#include "HtmlReportWriter.h"
#include "PdfReportWriter.h"
#include "Prompts.h"
#include "ReportBuilder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#ifndef PELGRIN_VERSION
// When the build does not define a version, the report states "0".
#define PELGRIN_VERSION "0"
#endif

ReportDialog::ReportDialog(Prompts &prompts, const RecordedLog &log,
                           const BatteryAnalysis::Result &analysis, const QStringList &files,
                           FileFormat::Kind format, QWidget *parent)
    : QDialog(parent), m_prompts(prompts), m_log(log), m_analysis(analysis), m_files(files),
      m_format(format), m_now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(tr("報告書を作成"));
    buildUi();
    // The preview is filled before the dialog is shown, so it never opens blank.
    refreshPreview();
}

// m_document is a member, so it is destroyed before the base class deletes the child preview.
// Detaching first keeps the preview from holding a freed document.
ReportDialog::~ReportDialog()
{
    // The preview shows the document; it goes first.
    m_preview->setDocument(nullptr);
}

void ReportDialog::buildUi()
{
    auto *layout = new QHBoxLayout(this);
    auto *side = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_txtTitle = new QLineEdit(this);
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    m_txtTitle->setPlaceholderText(tr("電池試験報告書"));
    m_txtCell = new QLineEdit(this);
    m_txtCell->setObjectName(QStringLiteral("txtCell"));
    m_txtOperator = new QLineEdit(this);
    m_txtOperator->setObjectName(QStringLiteral("txtOperator"));
    m_txtNote = new QPlainTextEdit(this);
    m_txtNote->setObjectName(QStringLiteral("txtNote"));
    // With this set, Tab moves to the next control instead of typing a tab into the note.
    m_txtNote->setTabChangesFocus(true);
    form->addRow(tr("題名:"), m_txtTitle);
    form->addRow(tr("セル:"), m_txtCell);
    form->addRow(tr("試験者:"), m_txtOperator);
    form->addRow(tr("備考:"), m_txtNote);
    side->addLayout(form);
    auto *update = new QPushButton(tr("プレビューを更新"), this);
    update->setObjectName(QStringLiteral("cmdRefresh"));
    m_cmdSavePdf = new QPushButton(tr("PDF として保存..."), this);
    m_cmdSavePdf->setObjectName(QStringLiteral("cmdSavePdf"));
    m_cmdSaveHtml = new QPushButton(tr("HTML として保存..."), this);
    m_cmdSaveHtml->setObjectName(QStringLiteral("cmdSaveHtml"));
    for (QPushButton *b : {update, m_cmdSavePdf, m_cmdSaveHtml})
        side->addWidget(b);
    side->addStretch();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    side->addWidget(buttons);
    // The stretch factors 1 and 2 give the preview twice the width of the side column.
    layout->addLayout(side, 1);
    m_preview = new QTextBrowser(this);
    m_preview->setObjectName(QStringLiteral("txtPreview"));
    m_preview->setMinimumSize(560, 600);
    layout->addWidget(m_preview, 2);

    connect(update, &QPushButton::clicked, this, &ReportDialog::refreshPreview);
    // The note box is not connected here. Its text reaches the preview only on the next refresh,
    // whatever triggers it.
    for (QLineEdit *box : {m_txtTitle, m_txtCell, m_txtOperator})
        connect(box, &QLineEdit::editingFinished, this, &ReportDialog::refreshPreview);
    connect(m_cmdSavePdf, &QPushButton::clicked, this, &ReportDialog::cmdSavePdf_Click);
    connect(m_cmdSaveHtml, &QPushButton::clicked, this, &ReportDialog::cmdSaveHtml_Click);
    // The button box has only Close, which emits rejected and closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ReportDialog::setNow(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    refreshPreview();
}

void ReportDialog::setMarkers(const std::optional<ReportTable> &markers)
{
    m_markers = markers;
    refreshPreview();
}

void ReportDialog::setComparison(const std::optional<ReportTable> &comparison)
{
    m_comparison = comparison;
    refreshPreview();
}

ReportOptions ReportDialog::options() const
{
    ReportOptions options;
    options.title = m_txtTitle->text().trimmed();
    options.cell = m_txtCell->text().trimmed();
    options.operatorName = m_txtOperator->text().trimmed();
    options.note = m_txtNote->toPlainText().trimmed();
    options.program = QStringLiteral("Pelgrin");
    options.version = QStringLiteral(PELGRIN_VERSION);
    // The time is read each time options runs, so the preview and a saved file each carry the time
    // at which they were built.
    options.madeAt = m_now();
    options.markers = m_markers;
    options.comparison = m_comparison;
    return options;
}

ReportContent ReportDialog::content() const
{
    return ReportBuilder::build({m_log, m_analysis, m_files, m_format}, options());
}

void ReportDialog::refreshPreview()
{
    std::unique_ptr<QTextDocument> document = PdfReportWriter::document(content());
    // The new document is set on the preview before it replaces the old one, so the preview never
    // points at a deleted document. Assigning to m_document then frees the previous document.
    m_preview->setDocument(document.get());
    m_document = std::move(document);
}

void ReportDialog::save(
    const QString &caption, const QString &suffix, const QString &filter,
    const std::function<bool(const ReportContent &, const QString &, QString *)> &write)
{
    // The suggested name is built next to the first file. For example, /data/run.csv gives
    // /data/run-report.pdf; completeBaseName drops only the last suffix.
    const QFileInfo first(m_files.value(0));
    const QString path = m_prompts.saveFileName(
        this, caption,
        first.absoluteDir().filePath(first.completeBaseName() + QStringLiteral("-report") + suffix),
        filter);
    // An empty path means the user cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    QString reason;
    // The writer gets freshly built content and fills in a reason when it fails. That reason is
    // shown in a critical message, and the dialog stays open.
    if (!write(content(), path, &reason))
        m_prompts.message(this, tr("「%1」に書き出せません。\n%2").arg(path, reason), {},
                          Prompts::Icon::Critical);
}

void ReportDialog::cmdSavePdf_Click()
{
    // The PDF writer paints its pages from the same kind of document the preview shows.
    save(tr("報告書を PDF として保存"), QStringLiteral(".pdf"), tr("PDF ファイル (*.pdf)"),
         &PdfReportWriter::write);
}

void ReportDialog::cmdSaveHtml_Click()
{
    save(tr("報告書を HTML として保存"), QStringLiteral(".html"), tr("HTML ファイル (*.html)"),
         &HtmlReportWriter::write);
}
