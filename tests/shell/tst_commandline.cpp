// The program's command line: what each form of it does, and the real program's answers.
#include "CommandLine.h"

#include <QProcess>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void language_data();
    void language();
    void programAnswers_data();
    void programAnswers();
};

using Action = CommandLine::Action;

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
    QTest::newRow("short version") << QStringList{"-v"} << Action::ShowVersion << 0 << QString()
                                   << "Pelgrin " PELGRIN_VERSION "\n";
    QTest::newRow("version") << QStringList{"--version"} << Action::ShowVersion << 0 << QString()
                             << "Pelgrin " PELGRIN_VERSION "\n";
    QTest::newRow("scenario") << QStringList{"--scenario", "/tmp/two boards.txt"} << Action::Run
                              << 0 << "/tmp/two boards.txt" << QString();
    QTest::newRow("scenario with =")
        << QStringList{"--scenario=bus.txt"} << Action::Run << 0 << "bus.txt" << QString();
    QTest::newRow("scenario without file")
        << QStringList{"--scenario"} << Action::Refuse << 2 << QString() << "Usage:";
    QTest::newRow("empty scenario")
        << QStringList{"--scenario", ""} << Action::Refuse << 2 << QString() << "empty";
    QTest::newRow("unknown option")
        << QStringList{"--frobnicate"} << Action::Refuse << 2 << QString() << "frobnicate";
    QTest::newRow("unknown option shows usage")
        << QStringList{"--frobnicate"} << Action::Refuse << 2 << QString() << "Usage:";
    QTest::newRow("stray argument")
        << QStringList{"extra"} << Action::Refuse << 2 << QString() << "extra";
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse"} << Action::Run << 0
        << QString() << QString();
    QTest::newRow("help wins over scenario") << QStringList{"--scenario", "a.txt", "--help"}
                                             << Action::ShowHelp << 0 << QString() << "Usage:";
}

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
    if (action == Action::Run)
        QCOMPARE(commandLine.output(), QString());
}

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

void TestCommandLine::programAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("errorOutputHas");

    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QStringLiteral("Pelgrin " PELGRIN_VERSION "\n") << QString();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString() << "Usage:";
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
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/Pelgrin"), arguments);
    QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), standardOutput);
    QVERIFY(QString::fromLocal8Bit(program.readAllStandardError()).contains(errorOutputHas));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
