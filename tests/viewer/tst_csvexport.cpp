/*
 * Checks CsvExport::write on a RecordedLog, filled either by LogParser from raw bytes or directly
 * through append. A successful write gives UTF-8 with a byte-order mark, a Japanese header, CRLF
 * rows, dot decimals and an elapsed-seconds column, and a break becomes an empty row. A failure
 * returns false and fills the reason string. The progress callback can cancel a write; cancelling
 * leaves an existing file as it was, with no extra file left in the folder.
 */
#include "CsvExport.h"
#include "LogParser.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_CsvExport : public QObject
{
    Q_OBJECT

private slots:
    void smallRecordingBytes();
    void unwritablePlaceIsReported();
    void breakIsAnEmptyRow();
    void cancelLeavesTheOldFile();
};

namespace {

// The raw recording is one quoted block: tab-separated rows with comma decimals, opened by a quote
// and CRLF and closed by a quote.
RecordedLog fixture()
{
    const std::string bytes = "\"\r\n" + std::string(LogParser::headerBytes()) +
                              "\r\n23:59:59\t1,234\t-12,346\t25,000\t5,50"
                              "\r\n86399,51\t1,200\t0,000\t-3,125\t-0,01"
                              "\r\n0:00:01\t10,000\t1234,500\t99,999\t12345,67\"\r\n";
    LogParser parser;
    RecordedLog log;
    parser.parseFile(bytes, log);
    return log;
}

} // namespace

void tst_CsvExport::smallRecordingBytes()
{
    const RecordedLog log = fixture();
    // Three rows parsed, so the header and the surrounding quotes produced no samples.
    QCOMPARE(log.size(), std::size_t(3));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QString reason;
    QVERIFY(CsvExport::write(log, path, &reason));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The elapsed column counts from the first row: 86399.51 − 86399 = 0.51. "0:00:01" lands after
    // midnight, 86401 − 86399 = 2. "86399,51" keeps its comma and is therefore quoted. Values are
    // printed with 3, 3, 3 and 2 decimals.
    const QByteArray expected =
        "\xef\xbb\xbf"
        "時刻,経過時間 (s),電圧 (V),電流 (mA),周囲温度 (℃),積算容量 (mAh)\r\n"
        "23:59:59,0,1.234,-12.346,25.000,5.50\r\n"
        "\"86399,51\",0.51,1.200,0.000,-3.125,-0.01\r\n"
        "0:00:01,2,10.000,1234.500,99.999,12345.67\r\n";
    QCOMPARE(file.readAll(), expected);
}

void tst_CsvExport::unwritablePlaceIsReported()
{
    QTemporaryDir dir;
    QString reason;
    // The parent folder does not exist, so opening the file fails and write returns false.
    QVERIFY(!CsvExport::write(fixture(), dir.filePath(QStringLiteral("no such folder/out.csv")),
                              &reason));
    // The failure must come with a reason the caller can show.
    QVERIFY(!reason.isEmpty());
}

void tst_CsvExport::breakIsAnEmptyRow()
{
    RecordedLog log;
    log.append(72000, "20:00:00", {1, 2, 3, 4});
    log.append(72001, "20:00:01", {1, 2, 3, 4});
    // The final true marks this sample as following a break. Its elapsed time is 86400 + 32400 −
    // 72000 = 46800.
    log.append(86400 + 32400, "9:00:00", {1, 2, 3, 4}, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QString reason;
    QVERIFY(CsvExport::write(log, path, &reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves each row's '\r' and a final empty piece; mid(1) drops the header.
    const QList<QByteArray> rows = file.readAll().split('\n');
    QCOMPARE(rows.mid(1), (QList<QByteArray>{"20:00:00,0,1.000,2.000,3.000,4.00\r",
                                             "20:00:01,1,1.000,2.000,3.000,4.00\r", "\r",
                                             "9:00:00,46800,1.000,2.000,3.000,4.00\r", ""}));
}

void tst_CsvExport::cancelLeavesTheOldFile()
{
    RecordedLog log;
    // 100000 rows make the cancel fall well inside the write.
    for (int i = 0; i < 100000; ++i)
        log.append(i, "52345.67", {1.2345, -200.125, 25.5, 1234.5});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    std::size_t asked = 0;
    QString reason;
    // The callback continues while done < total / 4, i.e. 25000, and cancels at the first report
    // at or past that point. asked records the last done it saw.
    QVERIFY(!CsvExport::write(log, path, &reason, [&](std::size_t done, std::size_t total) {
        asked = done;
        return total == log.size() && done < total / 4;
    }));
    // The cancel came no earlier than a quarter of the rows and before the end.
    QVERIFY(asked >= log.size() / 4);
    QVERIFY(asked < log.size());
    QVERIFY(!reason.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    // Hidden files are listed too, so no temporary file is left next to out.csv.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.csv"});
}

QTEST_GUILESS_MAIN(tst_CsvExport)
#include "tst_csvexport.moc"
