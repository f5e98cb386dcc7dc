// The program's command line: what each form of it does, and the real program's answers.
#include "CommandLine.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Checks CommandLine::parse in-process for actions, exit codes, scenario, language and MQTT
// settings. It also runs the built program for the answers it prints.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void language_data();
    void language();
    void mqtt_data();
    void mqtt();
    void mqttPasswordComesFromItsFile();
    void programAnswers_data();
    void programAnswers();
};

using Action = CommandLine::Action;

// Rows give the arguments without a program name, the expected action and exit code (0 to run or
// answer, 2 for a refusal), the scenario path, and a fragment the output must contain. An empty
// fragment matches any output.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("outputHas");

    QTest::newRow("nothing") << QStringList() << Action::Run << 0 << QString() << QString();
    QTest::newRow("help") << QStringList{"--help"} << Action::ShowHelp << 0 << QString()
                          << "--scenario <file>";
    QTest::newRow("short help") << QStringList{"-h"} << Action::ShowHelp << 0 << QString()
                                << "--version";
    QTest::newRow("help names the program") << QStringList{"--help"} << Action::ShowHelp << 0
                                            << QString() << "Usage: pelgrin [options]";
    QTest::newRow("help-all") << QStringList{"--help-all"} << Action::ShowHelp << 0 << QString()
                              << "--scenario <file>";
    // The version text is built from the PELGRIN_VERSION macro, so the expected line follows
    // whatever version the build defines.
    QTest::newRow("short version") << QStringList{"-v"} << Action::ShowVersion << 0 << QString()
                                   << "Pelgrin " PELGRIN_VERSION "\n";
    QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << 0 << QString()
                             << "Pelgrin " PELGRIN_VERSION "\n";
    // The path is one list element, so its space needs no quoting and stays part of the value.
    QTest::newRow("scenario") << QStringList{"--scenario", "/tmp/two boards.txt"} << Action::Run
                              << 0 << "/tmp/two boards.txt" << QString();
    QTest::newRow("scenario with =")
        << QStringList{"--scenario=bus.txt"} << Action::Run << 0 << "bus.txt" << QString();
    // A value-taking option with nothing after it is refused with exit code 2 and the usage text.
    QTest::newRow("scenario without file")
        << QStringList{"--scenario"} << Action::Refuse << 2 << QString() << "Usage:";
    // An explicitly empty value is refused with its own message, which mentions "empty".
    QTest::newRow("empty scenario")
        << QStringList{"--scenario", ""} << Action::Refuse << 2 << QString() << "empty";
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << Action::Refuse << 2 << QString() << "frobnicate";
    QTest::newRow("unknown option shows usage")
        << QStringList{"--frobnicate"} << Action::Refuse << 2 << QString() << "Usage:";
    QTest::newRow("stray argument")
        << QStringList{"extra"} << Action::Refuse << 2 << QString() << "extra";
    // Qt's own options must pass. -platform and -style take values, so the parser has to consume
    // "offscreen" and "Fusion"; otherwise they would be refused like the stray "extra" above.
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse"} << Action::Run << 0
        << QString() << QString();
    // --help comes last here and still wins over the scenario that comes first.
    QTest::newRow("help wins over scenario") << QStringList{"--scenario", "a.txt", "--help"}
                                             << Action::ShowHelp << 0 << QString() << "Usage:";
}

// The first element is treated as the program name; the "help names the program" row expects it in
// "Usage: pelgrin [options]".
void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, exitCode);
    QFETCH(QString, scenario);
    QFETCH(QString, outputHas);

    arguments.prepend(QStringLiteral("pelgrin"));
    const CommandLine commandLine = CommandLine::parse(arguments);
    QCOMPARE(commandLine.action(), action);
    QCOMPARE(commandLine.exitCode(), exitCode);
    QCOMPARE(commandLine.scenario(), scenario);
    QVERIFY2(commandLine.output().contains(outputHas), qPrintable(commandLine.output()));
    // A run prints nothing, so any output at all would be a regression.
    if (action == Action::Run)
        QCOMPARE(commandLine.output(), QString());
}

// Only the exact codes "ja" and "en" are accepted. Without --language the language stays empty,
// which leaves the choice to the stored setting.
void TestCommandLine::language_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("outputHas");

    QTest::newRow("none") << QStringList() << Action::Run << QString() << QString();
    QTest::newRow("English") << QStringList{"--language", "en"} << Action::Run << "en" << QString();
    QTest::newRow("Japanese with =")
        << QStringList{"--language=ja"} << Action::Run << "ja" << QString();
    QTest::newRow("with a scenario") << QStringList{"--scenario", "a.txt", "--language", "en"}
                                     << Action::Run << "en" << QString();
    QTest::newRow("unknown language") << QStringList{"--language", "fr"} << Action::Refuse
                                      << QString() << "Unknown language 'fr'";
    // Case counts: "EN" is refused, and the message offers the two accepted codes.
    QTest::newRow("case counts") << QStringList{"--language", "EN"} << Action::Refuse << QString()
                                 << "use ja or en";
    QTest::newRow("without language")
        << QStringList{"--language"} << Action::Refuse << QString() << "Usage:";
    QTest::newRow("listed in the help")
        << QStringList{"--help"} << Action::ShowHelp << QString() << "--language <language>";
}

void TestCommandLine::language()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, language);
    QFETCH(QString, outputHas);

    arguments.prepend(QStringLiteral("pelgrin"));
    const CommandLine commandLine = CommandLine::parse(arguments);
    QCOMPARE(commandLine.action(), action);
    QCOMPARE(commandLine.language(), language);
    QVERIFY2(commandLine.output().contains(outputHas), qPrintable(commandLine.output()));
}

// The rows without a usable --mqtt show the defaults that settings keep: port 1883, topic prefix
// "pelgrin" and rate 1.0.
void TestCommandLine::mqtt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("outputHas");

    QTest::newRow("none") << QStringList() << Action::Run << false << QString() << 1883 << "pelgrin"
                          << 1.0 << QString();
    // A URL without a port gets 1883.
    QTest::newRow("broker") << QStringList{"--mqtt", "mqtt://broker.lan"} << Action::Run << true
                            << "broker.lan" << 1883 << "pelgrin" << 1.0 << QString();
    // An mqtts URL with an explicit port keeps that port, 9883. The topic, rate and user options
    // are taken as given.
    QTest::newRow("every option") << QStringList{"--mqtt",       "mqtts://10.0.0.5:9883",
                                                 "--mqtt-topic", "lab/bench2",
                                                 "--mqtt-rate",  "0.2",
                                                 "--mqtt-user",  "lab"}
                                  << Action::Run << true << "10.0.0.5" << 9883 << "lab/bench2"
                                  << 0.2 << QString();
    QTest::newRow("listed in the help")
        << QStringList{"--help"} << Action::ShowHelp << false << QString() << 1883 << "pelgrin"
        << 1.0 << "--mqtt-password-file <file>";
    QTest::newRow("help in English")
        << QStringList{"--help"} << Action::ShowHelp << false << QString() << 1883 << "pelgrin"
        << 1.0 << "User name at the MQTT broker.";
    // Only the mqtt and mqtts schemes are accepted.
    QTest::newRow("wrong scheme") << QStringList{"--mqtt", "http://broker"} << Action::Refuse
                                  << false << QString() << 1883 << "pelgrin" << 1.0
                                  << "An MQTT URL is mqtt://host[:port]";
    QTest::newRow("refusal shows usage")
        << QStringList{"--mqtt", "http://broker"} << Action::Refuse << false << QString() << 1883
        << "pelgrin" << 1.0 << "Usage:";
    // In MQTT, '#' is a wildcard in topic filters and cannot appear in a topic that is published
    // to, so the prefix is refused.
    QTest::newRow("wildcard topic")
        << QStringList{"--mqtt", "mqtt://b", "--mqtt-topic", "lab/#"} << Action::Refuse << false
        << QString() << 1883 << "pelgrin" << 1.0 << "lab/#";
    QTest::newRow("rate zero") << QStringList{"--mqtt", "mqtt://b", "--mqtt-rate", "0"}
                               << Action::Refuse << false << QString() << 1883 << "pelgrin" << 1.0
                               << "rate \"0\"";
    QTest::newRow("option without --mqtt")
        << QStringList{"--mqtt-user", "lab"} << Action::Refuse << false << QString() << 1883
        << "pelgrin" << 1.0 << "--mqtt-user needs --mqtt.";
    QTest::newRow("authority for plain mqtt")
        << QStringList{"--mqtt", "mqtt://b", "--mqtt-ca", "/etc/hostname"} << Action::Refuse
        << false << QString() << 1883 << "pelgrin" << 1.0 << "only for an mqtts:// broker";
    // There is no option that takes a password directly. The only way to give one is
    // --mqtt-password-file, as the test below shows.
    QTest::newRow("no password on the command line")
        << QStringList{"--mqtt", "mqtt://b", "--mqtt-password", "x"} << Action::Refuse << false
        << QString() << 1883 << "pelgrin" << 1.0 << "mqtt-password";
}

// Refusals expect mqttRequested to be false even when --mqtt itself was well formed, as in the
// wildcard row. The settings are compared only for rows that run.
void TestCommandLine::mqtt()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(bool, requested);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, prefix);
    QFETCH(double, rate);
    QFETCH(QString, outputHas);

    arguments.prepend(QStringLiteral("pelgrin"));
    const CommandLine commandLine = CommandLine::parse(arguments);
    QCOMPARE(commandLine.action(), action);
    QCOMPARE(commandLine.exitCode(), action == Action::Refuse ? 2 : 0);
    QVERIFY2(commandLine.output().contains(outputHas), qPrintable(commandLine.output()));
    QCOMPARE(commandLine.mqttRequested(), requested);
    const MqttSettings &settings = commandLine.mqttSettings();
    if (action == Action::Run) {
        QCOMPARE(settings.host, host);
        QCOMPARE(settings.port, port);
        QCOMPARE(settings.topicPrefix, prefix);
        QCOMPARE(settings.rateHz, rate);
    }
}

// The password file's trailing newline is dropped while the inner space is kept. A path that
// cannot be read makes the whole command line a refusal.
void TestCommandLine::mqttPasswordComesFromItsFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("password")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("s3cret pass\n");
    // The file is closed before parsing so its content is on disk when parse reads it.
    file.close();
    const CommandLine commandLine = CommandLine::parse(
        {QStringLiteral("pelgrin"), QStringLiteral("--mqtt"), QStringLiteral("mqtt://b"),
         QStringLiteral("--mqtt-user"), QStringLiteral("lab"),
         QStringLiteral("--mqtt-password-file"), file.fileName()});
    QCOMPARE(commandLine.action(), Action::Run);
    QCOMPARE(commandLine.mqttSettings().user, QStringLiteral("lab"));
    QCOMPARE(commandLine.mqttSettings().password, QStringLiteral("s3cret pass"));

    const CommandLine missing = CommandLine::parse(
        {QStringLiteral("pelgrin"), QStringLiteral("--mqtt"), QStringLiteral("mqtt://b"),
         QStringLiteral("--mqtt-user"), QStringLiteral("lab"),
         QStringLiteral("--mqtt-password-file"), dir.filePath(QStringLiteral("none"))});
    QCOMPARE(missing.action(), Action::Refuse);
    QVERIFY2(missing.output().contains(QStringLiteral("Cannot read the password file")),
             qPrintable(missing.output()));
}

// Runs the built program itself. Standard output must match exactly, and standard error must
// contain the given fragment.
void TestCommandLine::programAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("errorOutputHas");

    // The version goes to standard output. Refusals print only to standard error, so their
    // standard output must be empty.
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringLiteral("Pelgrin " PELGRIN_VERSION "\n") << QString();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString() << "Usage:";
    QTest::newRow("mqtt usage error")
        << QStringList{"--mqtt", "http://broker"} << 2 << QString() << "mqtt://host[:port]";
}

void TestCommandLine::programAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, errorOutputHas);

    // Neither answer may need a display: the program ends before any window exists.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed too, so an offscreen setting from the test environment cannot
    // hide an answer that opens a window.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    // The binary is found through PELGRIN_TEST_BIN. If that is unset, the start fails and
    // waitForFinished reports errorString.
    program.start(qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/Pelgrin"), arguments);
    QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // Compared as a whole, so any extra line on standard output breaks the version row.
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), standardOutput);
    QVERIFY(QString::fromLocal8Bit(program.readAllStandardError()).contains(errorOutputHas));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
