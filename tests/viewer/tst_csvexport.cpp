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
};

namespace {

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
    QCOMPARE(log.size(), std::size_t(3));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    QString reason;
    QVERIFY(CsvExport::write(log, path, &reason));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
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
    QVERIFY(!CsvExport::write(fixture(), dir.filePath(QStringLiteral("no such folder/out.csv")),
                              &reason));
    QVERIFY(!reason.isEmpty());
}

QTEST_GUILESS_MAIN(tst_CsvExport)
#include "tst_csvexport.moc"
