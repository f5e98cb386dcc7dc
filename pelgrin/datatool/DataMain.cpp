#include "DataMain.h"

#include "DataCommandLine.h"
#include "DataCommands.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

namespace {

// The messages are written in Japanese; any other locale gets the English translation
// embedded in the program, as pelgrin-record does.
void installTranslation(QCoreApplication &app)
{
    if (QLocale::system().language() == QLocale::Japanese)
        return;
    auto *english = new QTranslator(&app);
    if (english->load(QStringLiteral(":/i18n/pelgrin_en")))
        QCoreApplication::installTranslator(english);
    else
        delete english;
}

} // namespace

int DataMain(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelgrin-data"));
    QCoreApplication::setOrganizationName(QStringLiteral("Pelgrin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELGRIN_VERSION));
    installTranslation(app);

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
