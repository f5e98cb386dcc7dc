// The PDF writer as a module pelgrin-data loads only to write a PDF report: the data tool
// itself links no GUI library and runs without a display, and so does this, on the
// offscreen platform.
#include "PdfReportWriter.h"

#include <QGuiApplication>

extern "C" Q_DECL_EXPORT QCoreApplication *pelgrinReportApplication(int *argc, char **argv)
{
    // A command-line program draws its pages without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(*argc, argv);
}

extern "C" Q_DECL_EXPORT bool pelgrinWritePdfReport(const ReportContent *content,
                                                    const QString *path, QString *reason)
{
    return PdfReportWriter::write(*content, *path, reason);
}
