/*
 * Builds a test report from the loaded recording and writes it as HTML, or as PDF through the
 * writer handed to setPdfWriter. content() runs the battery analysis over the log's columns, fills
 * the report options from the command line and the made-at time, and passes both to ReportBuilder.
 * run() first checks that a PDF writer exists when PDF is asked for, then builds the content and
 * picks the writer from the command line.
 */
#include "ReportCommand.h"

#include "BatteryAnalysis.h"
#include "HtmlReportWriter.h"
#include "LogColumns.h"
#include "ReportBuilder.h"

#include <QCoreApplication>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

void ReportCommand::setPdfWriter(PdfWriter writer, const QString &missingReason)
{
    m_pdf = std::move(writer);
    m_pdfMissing = missingReason;
}

ReportContent ReportCommand::content() const
{
    const BatteryAnalysis::Result analysis = BatteryAnalysis::analyse(LogColumns::of(m_read.log));
    ReportOptions options;
    options.title = m_line.title();
    options.cell = m_line.cell();
    options.operatorName = m_line.operatorName();
    options.note = m_line.note();
    options.program = QStringLiteral("pelgrin-data");
    options.version = QStringLiteral(PELGRIN_VERSION);
    // A default, invalid m_madeAt falls back to the clock, so without setMadeAt the report carries
    // the time it was built.
    options.madeAt = m_madeAt.isValid() ? m_madeAt : QDateTime::currentDateTime();
    return ReportBuilder::build({m_read.log, analysis, m_read.files, m_read.format}, options);
}

bool ReportCommand::run(QString *reason) const
{
    const QString &target = m_line.target();
    // The missing writer is reported before any analysis runs, with the reason given to
    // setPdfWriter appended.
    if (m_line.writesPdf() && !m_pdf) {
        *reason = QCoreApplication::translate("ReportCommand",
                                              "PDF を書き出せません。%1\nHTML (-o OUT.html) "
                                              "なら書き出せます。")
                      .arg(m_pdfMissing);
        return false;
    }
    const ReportContent report = content();
    return m_line.writesPdf() ? m_pdf(report, target, reason)
                              : HtmlReportWriter::write(report, target, reason);
}
