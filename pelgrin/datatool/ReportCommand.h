#pragma once

#include "DataCommandLine.h"
#include "RecordingReader.h"
#include "ReportContent.h"

#include <QDateTime>

#include <functional>

// pelgrin-data report: the test report of the loaded recording, written as HTML here or as
// PDF through the writer the caller hands over (the PDF writer needs Qt Gui, which the data
// tool loads only for this). The cycle analysis follows the viewer's default rules.
class ReportCommand
{
public:
    using PdfWriter =
        std::function<bool(const ReportContent &content, const QString &path, QString *reason)>;

    ReportCommand(const DataCommandLine &line, const RecordingReader::Result &read)
        : m_line(line), m_read(read)
    {
    }

    // The PDF writer; none, with the reason it could not be loaded.
    void setPdfWriter(PdfWriter writer, const QString &missingReason);
    // The time the report says it was made; the system's clock unless set.
    void setMadeAt(const QDateTime &madeAt) { m_madeAt = madeAt; }

    ReportContent content() const;
    // True when written; otherwise `reason` says why.
    bool run(QString *reason) const;

private:
    const DataCommandLine &m_line;
    const RecordingReader::Result &m_read;
    PdfWriter m_pdf;
    QString m_pdfMissing;
    QDateTime m_madeAt;
};
