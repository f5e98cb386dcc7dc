#pragma once

#include "ReportContent.h"

#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;

// A report as a PDF file with Qt's own writer: A4, margins of 15 mm, the text in the report's
// named faces (embedded by the writer, so it prints the same everywhere), charts as vectors,
// the program and the page number at the foot of every page. Needs Qt Gui, so it runs in the
// window and, on the offscreen platform, in pelgrin-data.
class PdfReportWriter
{
public:
    // Written whole or not at all; false with a reason.
    static bool write(const ReportContent &content, const QString &path, QString *reason);
    // The document the pages are painted from, charts included; also the report's preview.
    static std::unique_ptr<QTextDocument> document(const ReportContent &content);
    // The report's face at its body size.
    static QFont font();
};
