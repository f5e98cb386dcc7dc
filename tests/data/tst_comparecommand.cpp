// pelgrin-data compare on real files: the same cell in two formats gives the same row, and
// cells are matched into groups.

#include "DataCommandLine.h"
#include "DataCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

// Holds one run's exit code, which stays -1 until set, and the text written to each stream.
struct Run
{
    int code = -1;
    QString out;
    QString err;
};

// Writes leave the position at the end, so the file is rewound before reading in 4096-byte chunks;
// the file is closed here, so the caller must not use it afterwards.
QString contents(std::FILE *file)
{
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, qsizetype(got));
    std::fclose(file);
    return QString::fromUtf8(bytes);
}

// The program name goes first, as in argv. When parsing asks for help or refuses, nothing runs:
// the parser's exit code is returned and its message is put in err, even for help. Otherwise both
// streams are temporary files read back after run.
Run pelgrinData(const QStringList &arguments)
{
    const DataCommandLine line =
        DataCommandLine::parse(QStringList{QStringLiteral("pelgrin-data")} + arguments);
    Run run;
    if (line.action() != DataCommandLine::Action::Run) {
        run.code = line.exitCode();
        run.err = line.output();
        return run;
    }
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    run.code = DataCommands(line, out, err).run();
    run.out = contents(out);
    run.err = contents(err);
    return run;
}

// Returns an empty list when the file cannot be opened, so a missing CSV fails the line-count
// checks. Every U+FEFF is removed, not just a leading one, and empty pieces between CRLFs are
// dropped.
QStringList csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QChar(0xFEFF));
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class tst_CompareCommand : public QObject
{
    Q_OBJECT

private slots:
    void logAndItsBdfExportGiveTheSameRow();
    void matchingWritesGroups();
    void unreadableFileIsReportedAndTheOthersCompared();
    void refused_data();
    void refused();

private:
    // One directory for the whole test object, so files written by one slot stay until the object
    // is destroyed; each slot uses its own names.
    QTemporaryDir m_dir;
};

void tst_CompareCommand::logAndItsBdfExportGiveTheSameRow()
{
    const QString log = QStringLiteral(PELGRIN_FIXTURES "/cycles.txt");
    const QString bdf = m_dir.filePath(QStringLiteral("cycles.bdf.csv"));
    // The log is converted with a date given; the comparison then reads the fixture and its export
    // side by side.
    const Run convert = pelgrinData({QStringLiteral("convert"), log, QStringLiteral("-o"), bdf,
                                     QStringLiteral("--date"), QStringLiteral("2026-03-01")});
    QCOMPARE(convert.code, 0);
    const QString csv = m_dir.filePath(QStringLiteral("both.csv"));
    const Run compare =
        pelgrinData({QStringLiteral("compare"), log, bdf, QStringLiteral("--csv"), csv});
    QVERIFY2(compare.code == 0, qPrintable(compare.err));
    const QStringList lines = csvLines(csv);
    // A header and one row per file; both rows start with the same name, cycles, though one file
    // ends .txt and the other .bdf.csv.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("セル,")));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("cycles,")), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), lines.at(1));
    // The row holds figures, not blanks that would compare equal anyway.
    const QStringList cells = lines.at(1).split(QLatin1Char(','));
    // Twelve columns, and columns 1 to 7 must be filled for both rows.
    QCOMPARE(cells.size(), 12);
    for (int column = 1; column <= 7; ++column)
        QVERIFY2(!cells.at(column).isEmpty(), qPrintable(lines.at(1)));
}

void tst_CompareCommand::matchingWritesGroups()
{
    const QString log = QStringLiteral(PELGRIN_FIXTURES "/cycles.txt");
    // The fixture's steps are 10 s apart: no resistance, so the cells cannot be judged.
    const Run run = pelgrinData(
        {QStringLiteral("compare"), log, QStringLiteral("--match"), QStringLiteral("2")});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains(QStringLiteral("直列 2 本の組")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("残り: cycles")), qPrintable(run.out));
    const QString csv = m_dir.filePath(QStringLiteral("groups.csv"));
    // With 1 in series, the CSV holds a header and a single row, which puts cycles among the cells
    // left over.
    QCOMPARE(pelgrinData({QStringLiteral("compare"), log, QStringLiteral("--match"),
                          QStringLiteral("1"), QStringLiteral("--csv"), csv})
                 .code,
             0);
    const QStringList lines = csvLines(csv);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("組,セル,")));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("残り,cycles,")), qPrintable(lines.at(1)));
}

void tst_CompareCommand::unreadableFileIsReportedAndTheOthersCompared()
{
    const QString log = QStringLiteral(PELGRIN_FIXTURES "/cycles.txt");
    const Run run =
        pelgrinData({QStringLiteral("compare"), QStringLiteral("/nonexistent/gone.txt"), log});
    // A missing file gives the file exit code, yet the readable file is still compared and printed
    // on its own line.
    QCOMPARE(run.code, DataCommands::FileExitCode);
    QVERIFY(run.err.contains(QStringLiteral("gone.txt")));
    QVERIFY2(run.out.contains(QStringLiteral("\ncycles ")), qPrintable(run.out));
}

// Each case is refused while parsing, so the file a is never opened. The tolerance cases cover an
// option given without --match, and a negative value.
void tst_CompareCommand::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("tolerance without --match")
        << QStringList{QStringLiteral("compare"), QStringLiteral("a"),
                       QStringLiteral("--capacity-tolerance"), QStringLiteral("3")};
    QTest::newRow("no cells in series")
        << QStringList{QStringLiteral("compare"), QStringLiteral("a"), QStringLiteral("--match"),
                       QStringLiteral("0")};
    QTest::newRow("a negative tolerance") << QStringList{QStringLiteral("compare"),
                                                         QStringLiteral("a"),
                                                         QStringLiteral("--match"),
                                                         QStringLiteral("4"),
                                                         QStringLiteral("--resistance-tolerance"),
                                                         QStringLiteral("-1")};
    QTest::newRow("--match outside compare")
        << QStringList{QStringLiteral("cycles"), QStringLiteral("a"), QStringLiteral("--match"),
                       QStringLiteral("2")};
}

void tst_CompareCommand::refused()
{
    QFETCH(QStringList, arguments);
    const auto line =
        DataCommandLine::parse(QStringList{QStringLiteral("pelgrin-data")} + arguments);
    // Refusals use the usage exit code.
    QCOMPARE(line.action(), DataCommandLine::Action::Refuse);
    QCOMPARE(line.exitCode(), DataCommandLine::UsageExitCode);
}

QTEST_GUILESS_MAIN(tst_CompareCommand)
#include "tst_comparecommand.moc"
