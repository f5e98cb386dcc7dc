/*
 * Starts pelgrin-data with a plain QCoreApplication and parses the arguments. Help, version and
 * refusals are written to stdout, or to stderr for a refusal, and end with the line's exit code.
 * Only when the report is a PDF and the module loads is the plain application destroyed and
 * replaced by the module's one. After that come the same setup and a DataCommands run with the
 * module's writer.
 */
#include "DataMain.h"

#include "ConsoleTranslation.h"
#include "DataCommandLine.h"
#include "DataCommands.h"
#include "PdfReportModule.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

namespace {

void setUp(QCoreApplication &app)
{
    QCoreApplication::setApplicationName(QStringLiteral("pelgrin-data"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelgrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELGRIN_VERSION));
    InstallConsoleTranslation(app);
}

} // namespace

int DataMain(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(argc, argv);
    setUp(*app);

    const DataCommandLine line = DataCommandLine::parse(QCoreApplication::arguments());
    if (line.action() != DataCommandLine::Action::Run) {
        const QByteArray text = line.output().toUtf8();
        std::FILE *stream = line.action() == DataCommandLine::Action::Refuse ? stderr : stdout;
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stream);
        return line.exitCode();
    }
    // A PDF needs Qt Gui's application object: the module brings both, loaded only now.
    PdfReportModule module;
    QString pdfMissing;
    // The module is loaded only for a PDF target. Otherwise pdfMissing stays empty.
    const bool pdf = line.writesPdf() && module.load(&pdfMissing);
    if (pdf) {
        // The plain application is destroyed before the module creates its own, because Qt allows
        // one application object at a time.
        app.reset();
        app.reset(module.application(&argc, argv));
        // The new object needs the name, version and translation again.
        setUp(*app);
    }
    DataCommands commands(line, stdout, stderr);
    if (pdf)
        commands.setPdfWriter(module.writer(), {});
    else
        commands.setPdfWriter({}, pdfMissing);
    return commands.run();
}
