#include "DeviceState.h"
#include "LogFormat.h"
#include "LogParser.h"
#include "LogReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

using Values = RecordedLog::Values;

const QByteArray kHeader(LogParser::headerBytes().data(),
                         qsizetype(LogParser::headerBytes().size()));

// A file as the data log writes it: the opening quote line, each line introduced by CR LF,
// the closing quote after the last line, CR LF.
QByteArray logFile(const QList<QByteArray> &lines)
{
    QByteArray bytes("\"");
    for (const QByteArray &line : lines)
        bytes += "\r\n" + line;
    return bytes + "\"\r\n";
}

std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_LogReader : public QObject
{
    Q_OBJECT

private slots:
    void lineForms_data();
    void lineForms();
    void headerIsTheLogsOwn();
    void writtenLinesReadBack_data();
    void writtenLinesReadBack();
    void timeRunsOnAcrossFiles();
    void followingFiles_data();
    void followingFiles();
    void readerStopsAtAFileThatIsNoLog();
    void readerReportsSkippedLinesWithNumbers();
    void readerCancels();
    void startsRecording();
};

void tst_LogReader::lineForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isLog");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<QStringList>("stamps");
    QTest::addColumn<QList<double>>("firstValues");
    QTest::addColumn<QList<qint64>>("skippedLines");

    const QByteArray line = "\t1.234\t-12.346\t25.000\t5.50";
    const QList<double> values{1.234, -12.346, 25.0, 5.5};

    QTest::newRow("start then stop")
        << logFile({kHeader, "9:05:07" + line}) << true << true << true << QList<double>{32707}
        << QStringList{"9:05:07"} << values << QList<qint64>{};
    QTest::newRow("two-digit hour")
        << logFile({kHeader, "13:05:07" + line}) << true << true << true << QList<double>{47107}
        << QStringList{"13:05:07"} << values << QList<qint64>{};
    QTest::newRow("fastest stamps after the start line")
        << logFile({kHeader, "9:05:07" + line, "32707.5" + line, "32707.51" + line, "32708" + line})
        << true << true << true << QList<double>{32707, 32707.5, 32707.51, 32708}
        << QStringList{"9:05:07", "32707.5", "32707.51", "32708"} << values << QList<qint64>{};
    QTest::newRow("time of day across midnight")
        << logFile({kHeader, "23:59:59" + line, "0:00:00" + line, "0:00:01" + line}) << true << true
        << true << QList<double>{86399, 86400, 86401}
        << QStringList{"23:59:59", "0:00:00", "0:00:01"} << values << QList<qint64>{};
    QTest::newRow("fastest stamps across midnight")
        << logFile({kHeader, "86399.9" + line, "0.05" + line, "1e-05" + line}) << true << true
        << true << QList<double>{86399.9, 86400.05, 86400.05}
        << QStringList{"86399.9", "0.05", "1e-05"} << values << QList<qint64>{};
    QTest::newRow("start line truncated before its fastest stamps holds still")
        << logFile({kHeader, "32707.9" + line, "9:05:07" + line}) << true << true << true
        << QList<double>{32707.9, 32707.9} << QStringList{"32707.9", "9:05:07"} << values
        << QList<qint64>{};
    QTest::newRow("negative values")
        << logFile({kHeader, "9:05:07\t-0.001\t-1234.500\t-5.250\t-0.01"}) << true << true << true
        << QList<double>{32707} << QStringList{"9:05:07"}
        << QList<double>{-0.001, -1234.5, -5.25, -0.01} << QList<qint64>{};
    QTest::newRow("comma decimals")
        << logFile({kHeader, "9:05:07\t1,234\t-12,346\t25,000\t5,50",
                    "32707,5\t1,234\t-12,346\t25,000\t5,50"})
        << true << true << true << QList<double>{32707, 32707.5}
        << QStringList{"9:05:07", "32707,5"} << values << QList<qint64>{};
    QTest::newRow("roll-over file without header")
        << logFile({"9:05:07" + line, "9:05:08" + line}) << true << false << true
        << QList<double>{32707, 32708} << QStringList{"9:05:07", "9:05:08"} << values
        << QList<qint64>{};
    QTest::newRow("line feeds without carriage returns")
        << QByteArray("\"\n" + kHeader + "\n9:05:07" + line + "\"\n") << true << true << true
        << QList<double>{32707} << QStringList{"9:05:07"} << values << QList<qint64>{};
    QTest::newRow("blank lines carry nothing and are no damage")
        << logFile({kHeader, "9:05:07" + line, "", "9:05:08" + line}) + "\r\n\r\n"
        << true << true << true << QList<double>{32707, 32708} << QStringList{"9:05:07", "9:05:08"}
        << values << QList<qint64>{};
    QTest::newRow("torn last line")
        << QByteArray("\"\r\n" + kHeader + "\r\n9:05:07" + line + "\r\n9:05:08\t1.2") << true
        << true << false << QList<double>{32707} << QStringList{"9:05:07"} << values
        << QList<qint64>{4};
    QTest::newRow("torn inside the last number")
        << QByteArray("\"\r\n" + kHeader + "\r\n9:05:07" + line + "\r\n9:05:08" + line.chopped(1))
        << true << true << false << QList<double>{32707} << QStringList{"9:05:07"} << values
        << QList<qint64>{4};
    QTest::newRow("missing closing quote, last line whole")
        << QByteArray("\"\r\n" + kHeader + "\r\n9:05:07" + line + "\r\n") << true << true << false
        << QList<double>{32707} << QStringList{"9:05:07"} << values << QList<qint64>{};
    QTest::newRow("damaged lines among good ones")
        << logFile({kHeader, "9:05:07" + line, "24:00:00" + line, "9:5:09" + line,
                    "9:05:10\t1.23\t-12.346\t25.000\t5.50", "9:05:11" + line + "\t7.000",
                    "9:05:12\t1.234\t-12.346\t25.000\t5,5x", "nan" + line, "inf" + line,
                    "-5" + line, "9:05:13" + line})
        << true << true << true << QList<double>{32707, 32713} << QStringList{"9:05:07", "9:05:13"}
        << values << QList<qint64>{4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("text after the closing quote")
        << logFile({kHeader, "9:05:07" + line}) + "9:05:08" + line << true << true << true
        << QList<double>{32707} << QStringList{"9:05:07"} << values << QList<qint64>{4};
    QTest::newRow("a text file") << QByteArray("Hello\r\n9:05:07" + line + "\r\n") << false << false
                                 << false << QList<double>{} << QStringList{} << QList<double>{}
                                 << QList<qint64>{};
    QTest::newRow("a quoted text that is no log")
        << logFile({"name\tvalue", "a\tb"}) << false << false << true << QList<double>{}
        << QStringList{} << QList<double>{} << QList<qint64>{};
    QTest::newRow("empty file") << QByteArray() << false << false << false << QList<double>{}
                                << QStringList{} << QList<double>{} << QList<qint64>{};
}

void tst_LogReader::lineForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isLog);
    QFETCH(bool, header);
    QFETCH(bool, closed);
    QFETCH(QList<double>, times);
    QFETCH(QStringList, stamps);
    QFETCH(QList<double>, firstValues);
    QFETCH(QList<qint64>, skippedLines);

    LogParser parser;
    RecordedLog log;
    const auto summary = parser.parseFile(view(bytes), log);

    QCOMPARE(summary.verdict == LogParser::Verdict::Log, isLog);
    QCOMPARE(summary.header, header);
    QCOMPARE(summary.closed, closed);
    QCOMPARE(log.size(), std::size_t(times.size()));
    QCOMPARE(summary.samples, log.size());
    for (qsizetype i = 0; i < times.size(); ++i) {
        QCOMPARE(log.times().at(std::size_t(i)), times.at(i));
        QCOMPARE(QString::fromStdString(std::string(log.stamp(std::size_t(i)))), stamps.at(i));
    }
    for (qsizetype q = 0; q < firstValues.size(); ++q)
        QCOMPARE(log.values(RecordedLog::Quantity(q)).front(), firstValues.at(q));
    QList<qint64> skipped;
    for (const auto &s : parser.skippedLines())
        skipped.append(s.line);
    QCOMPARE(skipped, skippedLines);
    QCOMPARE(parser.skippedCount(), skippedLines.size());
    QCOMPARE(summary.skipped, skippedLines.size());
}

void tst_LogReader::headerIsTheLogsOwn()
{
    bool ok = false;
    const QByteArray written = LogFormat::Encode(LogFormat::Header(), &ok);
    QVERIFY(ok);
    QCOMPARE(written, "\r\n" + kHeader);
}

void tst_LogReader::writtenLinesReadBack_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("amperes");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<float>("charge");

    QTest::newRow("charging") << 1.2345 << 0.0123456 << 24.5 << 5.5f;
    QTest::newRow("discharging") << 0.9876 << -1.5 << -3.25 << -120.125f;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << 0.0f;
    QTest::newRow("large") << 99.9996 << 12.3456789 << 150.0 << 65535.99f;
}

void tst_LogReader::writtenLinesReadBack()
{
    QFETCH(double, volts);
    QFETCH(double, amperes);
    QFETCH(double, celsius);
    QFETCH(float, charge);
    DeviceState state;
    state.MeasuredVoltage = volts;
    state.MeasuredCurrent = amperes;
    state.MeasuredTemperature = celsius;
    state.AccumulatedCharge = charge;

    bool ok = false;
    const QString text = LogFormat::Header() +
                         LogFormat::SampleLine(QStringLiteral("9:05:07"), state) +
                         LogFormat::SampleLine(LogFormat::FastestStamp(32707.25), state);
    const QByteArray bytes = LogFormat::QuotedItem(LogFormat::Encode(text, &ok));
    QVERIFY(ok);

    LogParser parser;
    RecordedLog log;
    const auto summary = parser.parseFile(view(bytes), log);
    QVERIFY(summary.header && summary.closed);
    QCOMPARE(parser.skippedCount(), 0);
    QCOMPARE(log.size(), std::size_t(2));
    QCOMPARE(log.times(), (std::vector<double>{32707, 32707.25}));
    // What the file holds is the value rounded to the written decimals.
    const QStringList fields = text.split(QStringLiteral("\r\n")).at(2).split(QLatin1Char('\t'));
    for (std::size_t q = 0; q < RecordedLog::QuantityCount; ++q)
        QCOMPARE(log.values(RecordedLog::Quantity(q)).at(1),
                 fields.at(qsizetype(q) + 1).toDouble());
}

void tst_LogReader::timeRunsOnAcrossFiles()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("battery data.txt"));
    const QString second = dir.filePath(QStringLiteral("battery data1.txt"));
    const QByteArray line = "\t1.000\t2.000\t3.000\t4.00";
    writeFile(first, logFile({kHeader, "23:59:58" + line, "23:59:59" + line}));
    writeFile(second, logFile({"0:00:00" + line, "0.5" + line, "0.75" + line}));

    const auto result = LogReader::read({first, second});
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.files, (QStringList{first, second}));
    QCOMPARE(result.log.times(), (std::vector<double>{86398, 86399, 86400, 86400.5, 86400.75}));
    QVERIFY(LogReader::report(result).isEmpty());
}

void tst_LogReader::followingFiles_data()
{
    QTest::addColumn<QList<int>>("ages"); // -1: missing; index 0 is the first file
    QTest::addColumn<int>("following");

    QTest::newRow("none") << QList<int>{10, -1} << 0;
    QTest::newRow("three in order") << QList<int>{10, 20, 30, 30, -1} << 3;
    QTest::newRow("older one left by an earlier recording") << QList<int>{10, 20, 5, 40} << 1;
    QTest::newRow("gap ends the series") << QList<int>{10, 20, -1, 40} << 1;
    QTest::newRow("first file missing") << QList<int>{-1, 20} << 0;
}

void tst_LogReader::followingFiles()
{
    QFETCH(QList<int>, ages);
    QFETCH(int, following);

    const QString base = QStringLiteral("/data/battery data");
    std::map<QString, QDateTime> files;
    const QDateTime epoch(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (qsizetype i = 0; i < ages.size(); ++i)
        if (ages.at(i) >= 0)
            files[base + (i == 0 ? QString() : QString::number(i)) + QStringLiteral(".txt")] =
                epoch.addSecs(ages.at(i));

    const QStringList result =
        LogReader::followingFiles(base + QStringLiteral(".txt"), [&](const QString &path) {
            const auto found = files.find(path);
            return found == files.end() ? std::nullopt : std::optional<QDateTime>(found->second);
        });
    QStringList expected;
    for (int i = 1; i <= following; ++i)
        expected.append(base + QString::number(i) + QStringLiteral(".txt"));
    QCOMPARE(result, expected);
}

void tst_LogReader::readerStopsAtAFileThatIsNoLog()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("a.txt"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    writeFile(log, logFile({kHeader, "9:05:07\t1.000\t2.000\t3.000\t4.00"}));
    writeFile(text, "Shopping list\r\nmilk\r\n");

    const auto alone = LogReader::read({text});
    QVERIFY(alone.log.empty());
    QVERIFY(alone.files.isEmpty());
    QVERIFY(alone.error.contains(QStringLiteral("記録ファイルではありません")));
    QVERIFY(alone.error.contains(text));

    const auto series = LogReader::read({log, text});
    QCOMPARE(series.files, QStringList{log});
    QCOMPARE(series.log.size(), std::size_t(1));
    QVERIFY(!series.error.isEmpty());

    const auto missing = LogReader::read({dir.filePath(QStringLiteral("gone.txt"))});
    QVERIFY(missing.error.contains(QStringLiteral("開けません")));
}

void tst_LogReader::readerReportsSkippedLinesWithNumbers()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("b.txt"));
    const QString second = dir.filePath(QStringLiteral("b1.txt"));
    const QByteArray line = "\t1.000\t2.000\t3.000\t4.00";
    writeFile(first, logFile({kHeader, "9:05:07" + line, "garbage", "9:05:09" + line}));
    writeFile(second, QByteArray("\"\r\n9:05:10" + line + "\r\n9:05:1"));

    const auto result = LogReader::read({first, second});
    QCOMPARE(result.log.size(), std::size_t(3));
    QCOMPARE(result.skippedCount, 2);
    QCOMPARE(result.skippedLines, (std::vector<LogParser::SkippedLine>{{0, 4}, {1, 3}}));
    QCOMPARE(result.truncatedFiles, QStringList{second});
    const QString report = LogReader::report(result);
    QVERIFY(report.contains(QStringLiteral("2 行")));
    QVERIFY(report.contains(QStringLiteral("b.txt の 4 行目")));
    QVERIFY(report.contains(QStringLiteral("b1.txt の 3 行目")));
    QVERIFY(report.contains(QStringLiteral("「b1.txt」は途中で切れています")));
}

void tst_LogReader::readerCancels()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QList<QByteArray> lines{kHeader};
    for (int i = 0; i < 30000; ++i)
        lines.append(QByteArray::number(i % 86400) + ".5\t1.000\t2.000\t3.000\t4.00");
    writeFile(path, logFile(lines));

    QList<qint64> seen;
    const auto result = LogReader::read({path}, [&](qint64 done, qint64 total) {
        seen.append(done);
        return done < total / 2;
    });
    QVERIFY(result.cancelled);
    QVERIFY(seen.size() >= 2);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
}

void tst_LogReader::startsRecording()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("c.txt"));
    const QString rollOver = dir.filePath(QStringLiteral("c1.txt"));
    writeFile(first, logFile({kHeader, "9:05:07\t1.000\t2.000\t3.000\t4.00"}));
    writeFile(rollOver, logFile({"9:05:07\t1.000\t2.000\t3.000\t4.00"}));
    QVERIFY(LogReader::startsRecording(first));
    QVERIFY(!LogReader::startsRecording(rollOver));
    QVERIFY(!LogReader::startsRecording(dir.filePath(QStringLiteral("none.txt"))));
}

QTEST_GUILESS_MAIN(tst_LogReader)
#include "tst_logreader.moc"
