/*
 * Reads the same two-cycle recording in each supported file layout through RecordingReader and
 * requires the same cycle table as the native log, along with the same size, time base, start date
 * and charge source. Other slots check that the layout is found from a file's content under a
 * neutral name, and that instrument cycle and step numbers are kept. They also check that bad
 * lines fail with the file name and line number, that a cut last line is dropped with a report,
 * and that a table of no known layout asks for a mapping.
 */
#include "BatteryAnalysis.h"
#include "CycleReport.h"
#include "FileFormat.h"
#include "LogColumns.h"
#include "RecordingReader.h"
#include "TableReader.h"

#include <QTemporaryDir>
#include <QtTest>

// Every layout the data side reads, each holding the same two cycles (written by
// fixtures/make_fixtures.py), read into the one model.
class tst_Formats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameCycleTableFromEveryLayout_data();
    void sameCycleTableFromEveryLayout();
    void detectedByContentNotName();
    void instrumentNumbersKept();
    void badLinesNameFileAndLine_data();
    void badLinesNameFileAndLine();
    void cutLastLineIsDroppedWithAWarning();
    void tableWithoutLayoutNeedsAMapping();
};

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(PELGRIN_FIXTURES "/") + QLatin1String(name);
}

QList<QStringList> cycleCells(const RecordedLog &log)
{
    QList<QStringList> cells;
    for (const CycleReport::Row &row :
         CycleReport::rows(BatteryAnalysis::analyse(LogColumns::of(log))))
        cells.append(row.cells);
    return cells;
}

// Returns empty bytes when the file cannot be opened, so a later size or content check fails.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_Formats::initTestCase()
{
    qputenv("TZ", "UTC");
}

// The expected kind is stored as an int and compared against the format cast the same way.
void tst_Formats::sameCycleTableFromEveryLayout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::newRow("BDF") << fixture("cycles.bdf.csv") << int(FileFormat::Kind::Bdf);
    QTest::newRow("Arbin") << fixture("arbin.csv") << int(FileFormat::Kind::Arbin);
    QTest::newRow("Neware") << fixture("neware.csv") << int(FileFormat::Kind::Neware);
    QTest::newRow("EC-Lab, decimal comma")
        << fixture("biologic.mpt") << int(FileFormat::Kind::BioLogic);
    QTest::newRow("Maccor") << fixture("maccor.txt") << int(FileFormat::Kind::Maccor);
}

void tst_Formats::sameCycleTableFromEveryLayout()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    // The native fixture is read fresh for each row as the reference.
    const auto ours = RecordingReader::read({fixture("cycles.txt")});
    QVERIFY2(ours.error.isEmpty(), qPrintable(ours.error));
    const auto theirs = RecordingReader::read({file});
    QVERIFY2(theirs.error.isEmpty(), qPrintable(theirs.error));
    QCOMPARE(int(theirs.format), kind);
    QCOMPARE(theirs.log.size(), ours.log.size());
    QCOMPARE(theirs.log.timeBase(), RecordedLog::TimeBase::TimeOfDay);
    QCOMPARE(theirs.log.startDate(), std::optional(RecordedLog::CivilDate{2026, 3, 1}));
    QCOMPARE(theirs.log.chargeSource(), RecordedLog::ChargeSource::Counter);
    const QList<QStringList> expected = cycleCells(ours.log);
    // Two cycles: rest, charge, rest, discharge, rest; then charge, rest, discharge, rest.
    QCOMPARE(expected.size(), 11);
    QCOMPARE(expected.at(0).at(4), QStringLiteral("90.00")); // charged in cycle 1
    QCOMPARE(cycleCells(theirs.log), expected);
}

void tst_Formats::detectedByContentNotName()
{
    const struct
    {
        const char *file;
        FileFormat::Kind kind;
    } cases[] = {{"cycles.txt", FileFormat::Kind::PelgrinLog},
                 {"cycles.bdf.csv", FileFormat::Kind::Bdf},
                 {"machine_names.bdf.csv", FileFormat::Kind::Bdf},
                 {"arbin.csv", FileFormat::Kind::Arbin},
                 {"neware.csv", FileFormat::Kind::Neware},
                 {"biologic.mpt", FileFormat::Kind::BioLogic},
                 {"maccor.txt", FileFormat::Kind::Maccor}};
    QTemporaryDir dir;
    for (const auto &c : cases) {
        // Every fixture goes to the same neutral name, so only content can reveal its layout; the
        // old copy is removed first because QFile::copy does not overwrite an existing file.
        const QString renamed = dir.filePath(QStringLiteral("data.dat"));
        QFile::remove(renamed);
        QVERIFY(QFile::copy(fixture(c.file), renamed));
        QCOMPARE(RecordingReader::detect(renamed).kind, c.kind);
    }
}

void tst_Formats::instrumentNumbersKept()
{
    const auto arbin = RecordingReader::read({fixture("arbin.csv")});
    // Arbin gives a cycle number for every record; the last record is cycle 2, step 9.
    QCOMPARE(arbin.log.instrumentCycles().size(), arbin.log.size());
    QCOMPARE(arbin.log.instrumentCycles().back(), std::int64_t(2));
    QCOMPARE(arbin.log.instrumentSteps().back(), std::int64_t(9));
    // Neware's cycle and step rows number the records below them.
    const auto neware = RecordingReader::read({fixture("neware.csv")});
    QCOMPARE(neware.log.instrumentSteps().front(), std::int64_t(1));
    QCOMPARE(neware.log.instrumentSteps().back(), std::int64_t(9));
    QCOMPARE(neware.log.instrumentCycles().back(), std::int64_t(2));
    // A table with no charge column: the current's integral, and no temperature column.
    const auto bare = RecordingReader::read({fixture("machine_names.bdf.csv")});
    // With no charge column, charge comes from integrating current, time is elapsed rather than
    // time of day, and no instrument cycles are kept.
    QCOMPARE(bare.log.chargeSource(), RecordedLog::ChargeSource::CurrentIntegral);
    QCOMPARE(bare.log.timeBase(), RecordedLog::TimeBase::Elapsed);
    QVERIFY(bare.log.instrumentCycles().empty());
}

void tst_Formats::badLinesNameFileAndLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    const QByteArray arbinHeader = "Data_Point,Test_Time(s),Step_Index,Cycle_Index,Current(A),"
                                   "Voltage(V)\r\n1,0,1,1,0.1,3.7\r\n";
    QTest::newRow("time going backwards") << arbinHeader + "2,10,1,1,0.1,3.7\r\n3,5,1,1,0.1,3.7\r\n"
                                          << QStringLiteral("4 行目");
    QTest::newRow("a cycle number that is no whole number")
        << arbinHeader + "2,10,1,1.5,0.1,3.7\r\n"
        << QStringLiteral("3 行目");
    QTest::newRow("wrong decimal separator")
        << QByteArray("Record ID;Total Time;Voltage(V);Current(mA)\r\n"
                      "1;00:00:00;3.700;10.0\r\n2;00:00:10;3,710;10,0\r\n")
        << QStringLiteral("3 行目");
    QTest::newRow("a value no cell has") << arbinHeader + "2,10,1,1,0.1,3700\r\n"
                                         << QStringLiteral("3 行目");
    QTest::newRow("a BDF unit that cannot be right")
        << QByteArray("Test Time / s,Voltage / mV,Current / A\r\n0,3700,0.1\r\n")
        << QStringLiteral("1 行目");
    QTest::newRow("a BDF required column missing")
        << QByteArray("Test Time / s,Voltage / V,Ambient Temperature / degC\r\n0,3.7,25\r\n")
        << QStringLiteral("Current / A");
    QTest::newRow("a line short of a column")
        << QByteArray("Test Time / s,Voltage / V,Current / A\r\n0,3.7\r\n1,3.7,0.1\r\n")
        << QStringLiteral("2 行目");
}

void tst_Formats::badLinesNameFileAndLine()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    const auto result = RecordingReader::read({path});
    // Any of these errors leaves the log empty.
    QVERIFY(result.log.empty());
    QVERIFY2(result.error.contains(QStringLiteral("bad.csv")), qPrintable(result.error));
    QVERIFY2(result.error.contains(expected), qPrintable(result.error));
}

void tst_Formats::cutLastLineIsDroppedWithAWarning()
{
    QByteArray bytes = bytesOf(fixture("arbin.csv"));
    // Cuts 20 bytes from the end, into the last record, so that record ends with no line break.
    bytes.chop(20); // into the last line, without its line break
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const auto result = RecordingReader::read({path});
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.log.size(), std::size_t(388));
    QVERIFY(result.report.contains(QStringLiteral("cut.csv")));
    QVERIFY(result.report.contains(QStringLiteral("390 行目")));
}

void tst_Formats::tableWithoutLayoutNeedsAMapping()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lab.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("t;U;I\r\n0;3,7;0,1\r\n");
    file.close();
    const auto result = RecordingReader::read({path});
    QVERIFY(result.needsMapping);
    QCOMPARE(result.format, FileFormat::Kind::Table);
    QVERIFY(result.error.contains(QStringLiteral("lab.txt")));
}

QTEST_GUILESS_MAIN(tst_Formats)
#include "tst_formats.moc"
