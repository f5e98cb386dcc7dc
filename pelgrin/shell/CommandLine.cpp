#include "CommandLine.h"

#include "Language.h"
#include "MqttOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTranslator>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

// Qt's own options (-platform offscreen, -style Fusion, ...) pass through to the application
// object; they are accepted here but not listed in the help.
static void acceptQtOptions(QCommandLineParser &parser)
{
    static const char *const withValue[] = {"platform",      "platformpluginpath",
                                            "platformtheme", "plugin",
                                            "qmljsdebugger", "qwindowgeometry",
                                            "geometry",      "qwindowicon",
                                            "icon",          "qwindowtitle",
                                            "title",         "display",
                                            "name",          "style",
                                            "stylesheet",    "session"};
    static const char *const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform); so are -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    acceptQtOptions(parser);
    parser.setApplicationDescription(QStringLiteral("KR-7400 battery measurement board monitor"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral("Run the simulated board on the bus described in <file> (the same as "
                       "setting RVLINK32_SCENARIO)."),
        QStringLiteral("file"));
    parser.addOption(scenario);
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Show the interface in <language>, ja (Japanese) or en (English), for this "
                       "run; the program's Language menu keeps a lasting choice."),
        QStringLiteral("language"));
    parser.addOption(language);
    // The command line speaks English, as Qt's own options do: the MQTT options, shared with
    // the recorder, are written in the program's language and translated here.
    QTranslator english;
    (void)english.load(QStringLiteral(":/i18n/pelgrin_en"));
    const MqttOptions mqtt(&english);
    mqtt.addTo(parser);

    // The parser takes the program's name from the application object, which does not exist
    // yet: the usage line is written here from the command line itself.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("pelgrin") : QFileInfo(arguments.first()).fileName();
    const QString helpText = parser.helpText();
    const QString usage = QStringLiteral("Usage: %1 [options]").arg(program) +
                          helpText.mid(helpText.indexOf(QLatin1Char('\n')));

    CommandLine result;
    QString problem;
    if (!parser.parse(arguments)) {
        result.m_action = Action::Refuse;
        result.m_output = parser.errorText() + QLatin1Char('\n') + usage;
    } else if (!parser.positionalArguments().isEmpty()) {
        result.m_action = Action::Refuse;
        result.m_output = QStringLiteral("Unexpected argument '%1'.\n")
                              .arg(parser.positionalArguments().constFirst()) +
                          usage;
    } else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.m_action = Action::ShowHelp;
        result.m_output = usage;
    } else if (parser.isSet(version)) {
        result.m_action = Action::ShowVersion;
        result.m_output = QStringLiteral("Pelgrin " PELGRIN_VERSION "\n");
    } else if (parser.isSet(scenario) && parser.value(scenario).isEmpty()) {
        result.m_action = Action::Refuse;
        result.m_output = QStringLiteral("The scenario file name is empty.\n") + usage;
    } else if (parser.isSet(language) && !Language::isKnown(parser.value(language))) {
        result.m_action = Action::Refuse;
        result.m_output =
            QStringLiteral("Unknown language '%1': use ja or en.\n").arg(parser.value(language)) +
            usage;
    } else if (!mqtt.read(parser, result.m_mqttSettings, &problem)) {
        result.m_action = Action::Refuse;
        result.m_output = problem + QLatin1Char('\n') + usage;
    } else {
        result.m_scenario = parser.value(scenario);
        result.m_language = parser.value(language);
        result.m_mqttRequested = mqtt.isRequested(parser);
    }
    return result;
}
