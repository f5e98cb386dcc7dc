/*
 * Checks pelgrin-data's argument parsing in process, for refused and accepted lists, and then runs
 * the built program from PELGRIN_TEST_BIN through QProcess to check exit codes as a caller sees
 * them: 0 on success, 1 for file problems and 2 for usage errors. The stats slot first computes
 * the expected statistics in this process with SpanStatistics and SpanReport, then requires the
 * program's standard output to be exactly that text for three spellings of the same span.
 */
#include "DataCommandLine.h"
#include "LogColumns.h"
#include "RecordingReader.h"
#include "SpanReport.h"
#include "SpanStatistics.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// pelgrin-data's command line, and the program's exit codes as a script sees them.
class tst_DataCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void accepted();
    void exitCodes_data();
    void exitCodes();
    void statsPrintsTheViewersNumbers_data();
    void statsPrintsTheViewersNumbers();
};

// Each list gets the program name prepended when parsed. The cases cover a day its month lacks,
// minutes of 65, a cycle range given high to low, a cycle 0, a zero bin width, and options used
// with a command that does not take them.
void tst_DataCommandLine::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("plot"), QStringLiteral("a")};
    QTest::newRow("no file") << QStringList{QStringLiteral("info")};
    QTest::newRow("convert without -o")
        << QStringList{QStringLiteral("convert"), QStringLiteral("a")};
    QTest::newRow("convert to an unknown form")
        << QStringList{QStringLiteral("convert"), QStringLiteral("a"), QStringLiteral("-o"),
                       QStringLiteral("b.xlsx")};
    QTest::newRow("threshold not a number")
        << QStringList{QStringLiteral("cycles"), QStringLiteral("a"), QStringLiteral("--threshold"),
                       QStringLiteral("five")};
    QTest::newRow("negative minimum")
        << QStringList{QStringLiteral("cycles"), QStringLiteral("a"),
                       QStringLiteral("--min-duration"), QStringLiteral("-3")};
    QTest::newRow("--csv outside cycles")
        << QStringList{QStringLiteral("info"), QStringLiteral("a"), QStringLiteral("--csv"),
                       QStringLiteral("b.csv")};
    QTest::newRow("a date that is none")
        << QStringList{QStringLiteral("info"), QStringLiteral("a"), QStringLiteral("--date"),
                       QStringLiteral("2026-02-30")};
    QTest::newRow("stats without times")
        << QStringList{QStringLiteral("stats"), QStringLiteral("a")};
    QTest::newRow("stats with a time that is none")
        << QStringList{QStringLiteral("stats"),   QStringLiteral("a"),    QStringLiteral("--from"),
                       QStringLiteral("9:65:00"), QStringLiteral("--to"), QStringLiteral("10")};
    QTest::newRow("--from outside stats")
        << QStringList{QStringLiteral("info"), QStringLiteral("a"), QStringLiteral("--from"),
                       QStringLiteral("10")};
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("info"), QStringLiteral("--fast")};
    const QStringList curves{QStringLiteral("curves"), QStringLiteral("a")};
    const QStringList discharge =
        curves + QStringList{QStringLiteral("--phase"), QStringLiteral("discharge")};
    QTest::newRow("curves without a phase") << curves;
    QTest::newRow("curves of a phase that is none")
        << curves + QStringList{QStringLiteral("--phase"), QStringLiteral("rest")};
    QTest::newRow("cycles backwards")
        << discharge + QStringList{QStringLiteral("--cycles"), QStringLiteral("5-3")};
    QTest::newRow("cycle 0") << discharge +
                                    QStringList{QStringLiteral("--cycles"), QStringLiteral("0,1")};
    QTest::newRow("an unknown kind")
        << discharge + QStringList{QStringLiteral("--kind"), QStringLiteral("dvdt")};
    QTest::newRow("a bin of nothing")
        << discharge + QStringList{QStringLiteral("--bin"), QStringLiteral("0")};
    QTest::newRow("--peaks outside curves")
        << QStringList{QStringLiteral("cycles"), QStringLiteral("a"), QStringLiteral("--peaks"),
                       QStringLiteral("p.csv")};
}

// Every refusal must give exit code 2 and a message starting with the program's name that points
// to --help.
void tst_DataCommandLine::refused()
{
    QFETCH(QStringList, arguments);
    const auto line =
        DataCommandLine::parse(QStringList{QStringLiteral("pelgrin-data")} + arguments);
    QCOMPARE(line.action(), DataCommandLine::Action::Refuse);
    QCOMPARE(line.exitCode(), 2);
    QVERIFY(line.output().startsWith(QStringLiteral("pelgrin-data: ")));
    QVERIFY(line.output().contains(QStringLiteral("--help")));
}

// The threshold is taken in mA and the minimum in seconds. The cycle list "7,1-3,2" becomes 1, 2,
// 3, 7: the range is expanded, the repeated 2 is kept once, and the list is sorted. --bin 10 gives
// 0.010 V, so the bin is given in mV. A zero FWHM is accepted, though a zero bin is refused.
void tst_DataCommandLine::accepted()
{
    const auto cycles = DataCommandLine::parse(
        {QStringLiteral("pelgrin-data"), QStringLiteral("cycles"), QStringLiteral("a.txt"),
         QStringLiteral("a1.txt"), QStringLiteral("--csv"), QStringLiteral("t.csv"),
         QStringLiteral("--threshold"), QStringLiteral("2.5"), QStringLiteral("--min-duration"),
         QStringLiteral("60")});
    QCOMPARE(cycles.action(), DataCommandLine::Action::Run);
    QCOMPARE(cycles.command(), DataCommandLine::Command::Cycles);
    QCOMPARE(cycles.files(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("a1.txt")}));
    QCOMPARE(cycles.target(), QStringLiteral("t.csv"));
    QCOMPARE(cycles.thresholdMa(), 2.5);
    QCOMPARE(cycles.minimumSeconds(), 60.0);
    const auto curves = DataCommandLine::parse(
        {QStringLiteral("pelgrin-data"), QStringLiteral("curves"), QStringLiteral("a.txt"),
         QStringLiteral("--phase"), QStringLiteral("charge"), QStringLiteral("--cycles"),
         QStringLiteral("7,1-3,2"), QStringLiteral("--kind"), QStringLiteral("vq"),
         QStringLiteral("--bin"), QStringLiteral("10"), QStringLiteral("--fwhm"),
         QStringLiteral("0"), QStringLiteral("--csv"), QStringLiteral("c.csv"),
         QStringLiteral("--peaks"), QStringLiteral("p.csv")});
    QCOMPARE(curves.action(), DataCommandLine::Action::Run);
    QCOMPARE(curves.command(), DataCommandLine::Command::Curves);
    QCOMPARE(curves.curvePhase(), CurvePhase::Charge);
    QCOMPARE(curves.cycleList(), (std::vector<int>{1, 2, 3, 7}));
    QCOMPARE(curves.curveKind(), CurveCsv::Kind::VoltageCapacity);
    QCOMPARE(curves.binVolts(), 0.010);
    QCOMPARE(curves.fwhmVolts(), 0.0);
    QCOMPARE(curves.target(), QStringLiteral("c.csv"));
    QCOMPARE(curves.peaksTarget(), QStringLiteral("p.csv"));
    const auto defaults = DataCommandLine::parse(
        {QStringLiteral("pelgrin-data"), QStringLiteral("curves"), QStringLiteral("a.txt"),
         QStringLiteral("--phase"), QStringLiteral("discharge")});
    // Without options, curves takes incremental capacity, a 5 mV bin, a 15 mV FWHM and all cycles,
    // shown by an empty list.
    QCOMPARE(defaults.curveKind(), CurveCsv::Kind::IncrementalCapacity);
    QCOMPARE(defaults.binVolts(), 0.005);
    QCOMPARE(defaults.fwhmVolts(), 0.015);
    QVERIFY(defaults.cycleList().empty());
    const auto convert = DataCommandLine::parse({QStringLiteral("pelgrin-data"),
                                                 QStringLiteral("convert"), QStringLiteral("a.txt"),
                                                 QStringLiteral("-o"), QStringLiteral("A.BDF.GZ")});
    // The upper-case ending A.BDF.GZ is accepted as a convert target.
    QCOMPARE(convert.action(), DataCommandLine::Action::Run);
    QCOMPARE(convert.target(), QStringLiteral("A.BDF.GZ"));
    const auto help =
        DataCommandLine::parse({QStringLiteral("pelgrin-data"), QStringLiteral("--help")});
    QCOMPARE(help.action(), DataCommandLine::Action::ShowHelp);
    QCOMPARE(help.exitCode(), 0);
    for (const QString &command : DataCommandLine::commandNames())
        QVERIFY(help.output().contains(command));
}

// A missing input and an unwritable output both give 1; a command with no file gives 2 before any
// file is read.
void tst_DataCommandLine::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    const QString log = QStringLiteral(PELGRIN_FIXTURES "/cycles.txt");
    QTest::newRow("info") << QStringList{QStringLiteral("info"), log} << 0;
    QTest::newRow("missing file") << QStringList{QStringLiteral("info"),
                                                 QStringLiteral("/nonexistent/x.csv")}
                                  << 1;
    QTest::newRow("unwritable target")
        << QStringList{QStringLiteral("convert"), log, QStringLiteral("-o"),
                       QStringLiteral("/nonexistent/x.bdf.csv")}
        << 1;
    QTest::newRow("usage") << QStringList{QStringLiteral("info")} << 2;
    QTest::newRow("curves") << QStringList{QStringLiteral("curves"), log, QStringLiteral("--phase"),
                                           QStringLiteral("charge")}
                            << 0;
    QTest::newRow("curves to an unwritable peak table")
        << QStringList{QStringLiteral("curves"),  log,
                       QStringLiteral("--phase"), QStringLiteral("charge"),
                       QStringLiteral("--peaks"), QStringLiteral("/nonexistent/p.csv")}
        << 1;
}

// Runs the real program, so PELGRIN_TEST_BIN must name the directory holding it. The run may take
// up to 60 s, and any non-zero exit must write something to standard error.
void tst_DataCommandLine::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QProcess process;
    process.start(qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/pelgrin-data"),
                  arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), code);
    if (code != 0)
        QVERIFY(!process.readAllStandardError().isEmpty());
}

// The fixture starts at 9:00:00, so 9:01:00 is 60 s in and 9:30:00.5 is 1800.5 s in; seconds,
// times of day and reversed ends must all select the same span.
void tst_DataCommandLine::statsPrintsTheViewersNumbers_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("fromSeconds"); // after the first sample
    QTest::addColumn<double>("toSeconds");
    QTest::newRow("seconds from the start") << "60"
                                            << "1800.5" << 60.0 << 1800.5;
    QTest::newRow("times of day") << "9:01:00"
                                  << "9:30:00.5" << 60.0 << 1800.5;
    QTest::newRow("reversed") << "9:30:00.5"
                              << "9:01:00" << 60.0 << 1800.5;
}

void tst_DataCommandLine::statsPrintsTheViewersNumbers()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, fromSeconds);
    QFETCH(double, toSeconds);
    const QString log = QStringLiteral(PELGRIN_FIXTURES "/cycles.txt");
    const auto read = RecordingReader::read({log});
    QVERIFY(!read.log.empty());
    const double start = read.log.times().front();
    // The span must hold samples, so matching output cannot come from two empty reports.
    const SpanStatistics s =
        SpanStatistics::between(LogColumns::of(read.log), start + fromSeconds, start + toSeconds);
    QVERIFY(s.samples > 0);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LANG is fixed for the child so its text does not follow the host's locale.
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(
        qEnvironmentVariable("PELGRIN_TEST_BIN") + QStringLiteral("/pelgrin-data"),
        {QStringLiteral("stats"), log, QStringLiteral("--from"), from, QStringLiteral("--to"), to});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // The output must match byte for byte, including whether a temperature line appears, which
    // follows whether the log has temperatures.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
             SpanReport::text(s, read.log.hasTemperature()));
}

QTEST_GUILESS_MAIN(tst_DataCommandLine)
#include "tst_datacommandline.moc"
