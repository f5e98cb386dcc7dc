#include "DataMain.h"

#include "ConsoleTranslation.h"
#include "DataCommandLine.h"
#include "DataCommands.h"

#include <QCoreApplication>

#include <cstdio>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

int DataMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelgrin-data"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelgrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELGRIN_VERSION));
    InstallConsoleTranslation(app);

    const DataCommandLine line = DataCommandLine::parse(QCoreApplication::arguments());
    if (line.action() != DataCommandLine::Action::Run) {
        const QByteArray text = line.output().toUtf8();
        std::FILE *stream = line.action() == DataCommandLine::Action::Refuse ? stderr : stdout;
        std::fwrite(text.constData(), 1, std::size_t(text.size()), stream);
        return line.exitCode();
    }
    DataCommands commands(line, stdout, stderr);
    return commands.run();
}
