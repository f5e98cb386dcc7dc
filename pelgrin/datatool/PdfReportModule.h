#pragma once

#include "ReportCommand.h"

#include <QLibrary>

class QCoreApplication;

// The PDF writer of the reports, loaded at run time from libpelgrin-pdfreport.so (beside the
// program or in its installation's library folder): only `report -o OUT.pdf` needs Qt Gui,
// every other command runs without it.
class PdfReportModule
{
public:
    static constexpr const char *FileName = "libpelgrin-pdfreport.so";

    // False with a reason when the module or one of its functions is missing.
    bool load(QString *reason);
    // The application object for the rest of the run, replacing the plain one (which the
    // caller has destroyed first).
    QCoreApplication *application(int *argc, char **argv) const;
    ReportCommand::PdfWriter writer() const;

private:
    using Application = QCoreApplication *(*)(int *, char **);
    using Write = bool (*)(const ReportContent *, const QString *, QString *);

    QLibrary m_library;
    Application m_application = nullptr;
    Write m_write = nullptr;
};
