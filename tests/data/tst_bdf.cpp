/*
 * Writes a recording read from the cycles fixture out as a Battery Data Format table and checks it
 * three ways: the exact header and early rows, a read back through RecordingReader that must give
 * the same sample count, start date, times and cycle table, and a clock break that must leave time
 * and capacities rising. A last slot checks the JSON side file beside a table, with its name,
 * source hashes, date and sample count. The shared helpers ourLog and cycleCells give every slot
 * the same log with a fixed start date, and cycle tables compared as formatted text.
 */
#include "BatteryAnalysis.h"
#include "BdfWriter.h"
#include "CycleReport.h"
#include "LogColumns.h"
#include "LogParser.h"
#include "RecordingReader.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// The Battery Data Format written from a recording and read back.
class tst_Bdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerAndFirstRows();
    void roundTripKeepsTheCycleTable_data();
    void roundTripKeepsTheCycleTable();
    void breakKeepsTimeAndCapacitiesRising();
    void sideFileNamesSourcesAndDate();
};

namespace {

// Joins a fixture's name onto the PELGRIN_FIXTURES string, which must end without a slash because
// one is added here.
QString fixture(const char *name)
{
    return QStringLiteral(PELGRIN_FIXTURES "/") + QLatin1String(name);
}

// Any read error is ignored here; a start date is pinned so the written Unix times and the side
// file's date do not depend on the fixture's file time, and the flag says it was not taken from
// the file.
RecordedLog ourLog()
{
    RecordedLog log = RecordingReader::read({fixture("cycles.txt")}).log;
    log.setStartDate(RecordedLog::CivilDate{2026, 3, 1});
    log.setStartDateFromFile(false);
    return log;
}

// Two logs compare equal through this only if every formatted cell of every cycle row matches, so
// rounding differences below the printed digits are not seen.
QList<QStringList> cycleCells(const RecordedLog &log)
{
    QList<QStringList> cells;
    for (const CycleReport::Row &row :
         CycleReport::rows(BatteryAnalysis::analyse(LogColumns::of(log))))
        cells.append(row.cells);
    return cells;
}

} // namespace

void tst_Bdf::initTestCase()
{
    // The expected Unix times below are UTC readings, so the zone is fixed before any slot runs
    // rather than left to the host.
    qputenv("TZ", "UTC");
}

void tst_Bdf::headerAndFirstRows()
{
    const RecordedLog log = ourLog();
    // Rows end in CRLF, so splitting on '\n' leaves a '\r' at the end of each line, which the
    // expected lines carry.
    const std::string table = BdfWriter::table(log, BatteryAnalysis::analyse(LogColumns::of(log)));
    const QList<QByteArray> lines = QByteArray::fromStdString(table).split('\n');
    QCOMPARE(lines.at(0), QByteArray("Test Time / s,Unix Time / s,Voltage / V,Current / A,"
                                     "Cycle Count / 1,Step Count / 1,Ambient Temperature / degC,"
                                     "Charging Capacity / Ah,Discharging Capacity / Ah,"
                                     "Net Capacity / Ah,Charging Energy / Wh,"
                                     "Discharging Energy / Wh\r"));
    // 2026-03-01 09:00:00 UTC; the analysis's first cycle and step.
    QCOMPARE(lines.at(1), QByteArray("0,1772355600,3.6,0,1,1,25,0,0,0,0,0\r"));
    // The first charging sample: 10 s at 360 mA, 1 mAh, 3.655 V after 3.6 V.
    QCOMPARE(lines.at(8), QByteArray("70,1772355670,3.655,0.36,1,2,25,0.001,0,0.001,"
                                     "0.0036275,0\r"));
}

// Three file endings, each of which must be written and then read back as BDF.
void tst_Bdf::roundTripKeepsTheCycleTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("out.bdf.csv");
    QTest::newRow("no .csv") << QStringLiteral("out.bdf");
    QTest::newRow("gzip") << QStringLiteral("out.bdf.gz");
}

void tst_Bdf::roundTripKeepsTheCycleTable()
{
    QFETCH(QString, name);
    const RecordedLog log = ourLog();
    // The directory and everything written in it are removed when this slot returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QString reason;
    // The writer fills reason when it fails, and QVERIFY2 prints it.
    QVERIFY2(BdfWriter::write(log, BatteryAnalysis::analyse(LogColumns::of(log)), path, &reason),
             qPrintable(reason));
    const auto back = RecordingReader::read({path});
    QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
    QCOMPARE(back.format, FileFormat::Kind::Bdf);
    QCOMPARE(back.log.size(), log.size());
    QCOMPARE(back.log.startDate(), log.startDate());
    QCOMPARE(back.log.times(), log.times());
    QCOMPARE(cycleCells(back.log), cycleCells(log));
}

void tst_Bdf::breakKeepsTimeAndCapacitiesRising()
{
    // Two recordings joined: the clock runs back at the second header.
    const std::string bytes = "\"\r\n" + std::string(LogParser::headerBytes()) +
                              "\r\n10:00:00\t3.700\t100.000\t25.000\t5.00"
                              "\r\n10:00:10\t3.710\t100.000\t25.000\t6.00\r\n" +
                              std::string(LogParser::headerBytes()) +
                              "\r\n9:00:00\t3.600\t-100.000\t25.000\t1.00"
                              "\r\n9:00:10\t3.590\t-100.000\t25.000\t0.00\"\r\n";
    RecordedLog log;
    LogParser parser;
    parser.parseFile(bytes, log);
    // The second header, with its clock set back, must give exactly one recorded break.
    QCOMPARE(log.breaks().size(), std::size_t(1));
    const std::string table = BdfWriter::table(log, BatteryAnalysis::analyse(LogColumns::of(log)));
    // trimmed drops the final CRLF, so no empty element follows; five lines are the header and
    // four samples.
    const QList<QByteArray> lines = QByteArray::fromStdString(table).trimmed().split('\n');
    QCOMPARE(lines.size(), 5);
    double previousTime = -1.0;
    QList<double> charged, discharged;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines.at(i).trimmed().split(',');
        // The test-time column must not fall even though the clock goes from 10:00:10 back to
        // 9:00:00.
        QVERIFY(f.at(0).toDouble() >= previousTime);
        previousTime = f.at(0).toDouble();
        // Indices 6 and 7 sit one left of the capacity columns in headerAndFirstRows' header; this
        // log has no start date set, unlike ourLog's.
        charged.append(f.at(6).toDouble());
        discharged.append(f.at(7).toDouble());
    }
    // Nothing across the break: 1 mAh in before it, 1 mAh out after it.
    QCOMPARE(charged, (QList<double>{0, 0.001, 0.001, 0.001}));
    QCOMPARE(discharged, (QList<double>{0, 0, 0, 0.001}));
}

void tst_Bdf::sideFileNamesSourcesAndDate()
{
    RecordedLog log = ourLog();
    // With the flag set, the side file must name the file modification time as the date's source
    // while still giving the pinned date.
    log.setStartDateFromFile(true);
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("run 1.bdf.csv"));
    // The side file drops the .bdf.csv ending for .json in the same directory; the space in the
    // name must survive.
    QCOMPARE(BdfWriter::sideFilePath(table), dir.filePath(QStringLiteral("run 1.json")));
    QFile source(fixture("cycles.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha256).toHex());
    // BdfWriter's hash must be the lowercase hex SHA-256 of the file's bytes, as computed here
    // with Qt.
    QCOMPARE(BdfWriter::sha256(fixture("cycles.txt")), hash);
    const QJsonObject extra{
        {QStringLiteral("sources"),
         QJsonArray{QJsonObject{{QStringLiteral("file"), QStringLiteral("cycles.txt")},
                                {QStringLiteral("sha256"), hash}}}}};
    QString reason;
    QVERIFY2(BdfWriter::writeSideFile(table, log, extra, &reason), qPrintable(reason));
    QFile file(BdfWriter::sideFilePath(table));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    // The table is named by its file name alone, without the directory.
    QCOMPARE(json.value(QStringLiteral("table")).toString(), QStringLiteral("run 1.bdf.csv"));
    QCOMPARE(json.value(QStringLiteral("startDate")).toString(), QStringLiteral("2026-03-01"));
    QCOMPARE(json.value(QStringLiteral("startDateSource")).toString(),
             QStringLiteral("file modification time"));
    // The extra object passed in must come through into the side file, here the sources array with
    // its hash.
    QCOMPARE(json.value(QStringLiteral("sources"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QStringLiteral("sha256")),
             QJsonValue(hash));
    QCOMPARE(json.value(QStringLiteral("samples")).toInt(), int(log.size()));
}

QTEST_GUILESS_MAIN(tst_Bdf)
#include "tst_bdf.moc"
