/*
 * Tests the log reading path from raw bytes upward. LogParser::parseFile turns one file's bytes
 * into a RecordedLog plus a summary (verdict, header, closed, sample and skip counts).
 * LogReader::read chains several files into one log with a running day count and segment breaks,
 * while followingFiles and startsRecording decide which files belong to one recording. LogFormat,
 * the writing side, is checked against the parser so that what is written reads back. Helpers
 * build files in the data log's quoted layout and write them into temporary directories.
 */
#include "DeviceState.h"
#include "LiveValues.h"
#include "LogFormat.h"
#include "LogParser.h"
#include "LogReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

using Values = RecordedLog::Values;

// The header bytes come from the parser itself, so these files carry exactly the header it looks
// for.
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

// Borrows the array's bytes without copying, so the array must outlive the view, as each test's
// local array does.
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failing check returns from this helper only; the calling test keeps running but is already
    // marked failed.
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
    void timeRunningBackBeginsASegment_data();
    void timeRunningBackBeginsASegment();
    void headerInALaterFileBeginsASegment();
    void followingFiles_data();
    void followingFiles();
    void fileCutShortWhileReadIsReported();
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

    // Four fields follow the stamp, in Quantity order. The first three are written with three
    // decimals and the last with two; rows below that cut or change these digits are the damaged
    // ones.
    const QByteArray line = "\t1.234\t-12.346\t25.000\t5.50";
    const QList<double> values{1.234, -12.346, 25.0, 5.5};

    // "9:05:07" becomes 9×3600 + 5×60 + 7 = 32707 seconds after midnight, and the stamp text is
    // kept as written.
    QTest::newRow("start then stop")
        << logFile({kHeader, "9:05:07" + line}) << true << true << true << QList<double>{32707}
        << QStringList{"9:05:07"} << values << QList<qint64>{};
    QTest::newRow("two-digit hour")
        << logFile({kHeader, "13:05:07" + line}) << true << true << true << QList<double>{47107}
        << QStringList{"13:05:07"} << values << QList<qint64>{};
    // After a time-of-day line, fastest-mode stamps are plain seconds after midnight with
    // decimals, taken as they stand.
    QTest::newRow("fastest stamps after the start line")
        << logFile({kHeader, "9:05:07" + line, "32707.5" + line, "32707.51" + line, "32708" + line})
        << true << true << true << QList<double>{32707, 32707.5, 32707.51, 32708}
        << QStringList{"9:05:07", "32707.5", "32707.51", "32708"} << values << QList<qint64>{};
    // Time running back from 86399 to 0 adds a day, so 0:00:00 reads as 86400 and 0:00:01 as
    // 86401.
    QTest::newRow("time of day across midnight")
        << logFile({kHeader, "23:59:59" + line, "0:00:00" + line, "0:00:01" + line}) << true << true
        << true << QList<double>{86399, 86400, 86401}
        << QStringList{"23:59:59", "0:00:00", "0:00:01"} << values << QList<qint64>{};
    // 0.05 after 86399.9 becomes 86400.05. "1e-05" would give 86400.00001, which is earlier than
    // that, so the time holds at 86400.05 while the stamp text stays "1e-05".
    QTest::newRow("fastest stamps across midnight")
        << logFile({kHeader, "86399.9" + line, "0.05" + line, "1e-05" + line}) << true << true
        << true << QList<double>{86399.9, 86400.05, 86400.05}
        << QStringList{"86399.9", "0.05", "1e-05"} << values << QList<qint64>{};
    // 9:05:07 (32707) comes less than a second after 32707.9, so the time holds at 32707.9 instead
    // of adding a day.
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
    // A file without the header is still a log; only summary.header tells the two apart.
    QTest::newRow("roll-over file without header")
        << logFile({"9:05:07" + line, "9:05:08" + line}) << true << false << true
        << QList<double>{32707, 32708} << QStringList{"9:05:07", "9:05:08"} << values
        << QList<qint64>{};
    QTest::newRow("line feeds without carriage returns")
        << QByteArray("\"\n" + kHeader + "\n9:05:07" + line + "\"\n") << true << true << true
        << QList<double>{32707} << QStringList{"9:05:07"} << values << QList<qint64>{};
    // Neither the empty line between samples nor the CR LF pairs after the closing quote count as
    // skipped.
    QTest::newRow("blank lines carry nothing and are no damage")
        << logFile({kHeader, "9:05:07" + line, "", "9:05:08" + line}) + "\r\n\r\n"
        << true << true << true << QList<double>{32707, 32708} << QStringList{"9:05:07", "9:05:08"}
        << values << QList<qint64>{};
    QTest::newRow("torn last line")
        << QByteArray("\"\r\n" + kHeader + "\r\n9:05:07" + line + "\r\n9:05:08\t1.2") << true
        << true << false << QList<double>{32707} << QStringList{"9:05:07"} << values
        << QList<qint64>{4};
    // Dropping the last digit leaves "5.5" where two decimals are written, and the parser treats
    // that as a torn line too.
    QTest::newRow("torn inside the last number")
        << QByteArray("\"\r\n" + kHeader + "\r\n9:05:07" + line + "\r\n9:05:08" + line.chopped(1))
        << true << true << false << QList<double>{32707} << QStringList{"9:05:07"} << values
        << QList<qint64>{4};
    // A file ending right after a whole line is unclosed but has nothing to skip.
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
    // Quotes alone do not make a log: closed is true, yet the verdict is not Log.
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
    // parseFile appends samples to log and returns the summary; the parser itself keeps the
    // skipped lines for skippedLines and skippedCount.
    const auto summary = parser.parseFile(view(bytes), log);

    QCOMPARE(summary.verdict == LogParser::Verdict::Log, isLog);
    QCOMPARE(summary.header, header);
    QCOMPARE(summary.closed, closed);
    // The sample count, summary.samples and the expected times must all agree. Stamps are compared
    // as text, so the written form is checked, not only the number.
    QCOMPARE(log.size(), std::size_t(times.size()));
    QCOMPARE(summary.samples, log.size());
    for (qsizetype i = 0; i < times.size(); ++i) {
        QCOMPARE(log.times().at(std::size_t(i)), times.at(i));
        QCOMPARE(QString::fromStdString(std::string(log.stamp(std::size_t(i)))), stamps.at(i));
    }
    // Only the first sample's values are checked, since every row that should read uses the same
    // four fields.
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
    // The writer's header is CR LF plus the very bytes the parser expects, so a file started by
    // LogFormat passes the parser's header check.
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

    // The rows cover negative current, temperature and charge, all zeros, and values with more
    // digits than a field writes.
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
    // The same state is written twice, first with a time of day and then with a fastest stamp, so
    // the second line checks that FastestStamp(32707.25) reads back as 32707.25.
    const QString text =
        LogFormat::Header() +
        LogFormat::SampleLine(QStringLiteral("9:05:07"), LiveValues::of(state)) +
        LogFormat::SampleLine(LogFormat::FastestStamp(32707.25), LiveValues::of(state));
    // QuotedItem adds the surrounding quotes the data log's file has; ok reports whether Encode
    // could convert the text.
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

    // 23:59:58 and 23:59:59 in the first file, then 0:00:00, 0.5 and 0.75 in the second, carry the
    // added day across the file boundary: 86400, 86400.5, 86400.75.
    const auto result = LogReader::read({first, second});
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.files, (QStringList{first, second}));
    QCOMPARE(result.log.times(), (std::vector<double>{86398, 86399, 86400, 86400.5, 86400.75}));
    // report returns an empty text when nothing was skipped, cut short or failed.
    QVERIFY(LogReader::report(result).isEmpty());
}

void tst_LogReader::timeRunningBackBeginsASegment_data()
{
    QTest::addColumn<QList<QByteArray>>("stamps");
    QTest::addColumn<std::vector<double>>("times");
    QTest::addColumn<std::vector<std::size_t>>("breaks");

    // 9:00:00 after 20:00:01 adds a day (118800), and the 46799 s step begins a new segment at
    // index 2.
    QTest::newRow("computer slept over night")
        << QList<QByteArray>{"20:00:00", "20:00:01", "9:00:00", "9:00:01"}
        << std::vector<double>{72000, 72001, 86400 + 32400, 86400 + 32401}
        << std::vector<std::size_t>{2};
    // 2:00 after 3:00 reads as the next day, 82800 s later, and that step also begins a segment.
    QTest::newRow("clock set back an hour")
        << QList<QByteArray>{"3:00:00", "2:00:00"} << std::vector<double>{10800, 86400 + 7200}
        << std::vector<std::size_t>{1};
    QTest::newRow("midnight") << QList<QByteArray>{"23:59:59", "0:00:00", "0:00:01"}
                              << std::vector<double>{86399, 86400, 86401}
                              << std::vector<std::size_t>{};
    // 23:00 to 1:00 reads as a 7200 s step across midnight and stays one segment.
    QTest::newRow("midnight at the longest interval")
        << QList<QByteArray>{"23:00:00", "1:00:00"} << std::vector<double>{82800, 90000}
        << std::vector<std::size_t>{};
    // The interval changed from the fastest mode: the time of day is cut to the second.
    QTest::newRow("same moment written two ways")
        << QList<QByteArray>{"43200.98", "12:00:00", "12:00:01"}
        << std::vector<double>{43200.98, 43200.98, 43201} << std::vector<std::size_t>{};
}

void tst_LogReader::timeRunningBackBeginsASegment()
{
    QFETCH(QList<QByteArray>, stamps);
    QFETCH(std::vector<double>, times);
    QFETCH(std::vector<std::size_t>, breaks);

    // Every line carries the same values and only the stamps vary, so times and breaks depend on
    // the stamps alone.
    QList<QByteArray> lines{kHeader};
    for (const QByteArray &stamp : stamps)
        lines.append(stamp + "\t1.000\t2.000\t3.000\t4.00");
    const QByteArray bytes = logFile(lines);
    LogParser parser;
    RecordedLog log;
    parser.parseFile(view(bytes), log);
    QCOMPARE(log.times().size(), times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        QCOMPARE(log.times().at(i), times.at(i));
    // breaks holds the index of the first sample of each new segment.
    QCOMPARE(log.breaks(), breaks);
    QCOMPARE(parser.skippedCount(), 0);
}

void tst_LogReader::headerInALaterFileBeginsASegment()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("battery data.txt"));
    const QString other = dir.filePath(QStringLiteral("battery data1.txt"));
    const QByteArray line = "\t1.000\t2.000\t3.000\t4.00";
    // The second file's own header marks a new recording, so a break comes at index 2 even though
    // 9:00:02 follows 9:00:01 by one second.
    writeFile(first, logFile({kHeader, "9:00:00" + line, "9:00:01" + line}));
    writeFile(other, logFile({kHeader, "9:00:02" + line, "9:00:03" + line}));
    const auto result = LogReader::read({first, other});
    QCOMPARE(result.log.times(), (std::vector<double>{32400, 32401, 32402, 32403}));
    QCOMPARE(result.log.breaks(), std::vector<std::size_t>{2});
}

namespace {

// A log file of `count` one-second lines from `start` seconds after midnight.
QByteArray series(bool header, int start, int count)
{
    QList<QByteArray> lines;
    if (header)
        lines.append(kHeader);
    for (int i = 0; i < count; ++i) {
        // Times wrap at 86400 so a series can cross midnight: start 86390 with i = 10 gives t = 0,
        // written as "0:00:00". The hour is unpadded, while minutes and seconds take two digits.
        const int t = (start + i) % 86400;
        lines.append(QStringLiteral("%1:%2:%3\t1.000\t2.000\t3.000\t4.00")
                         .arg(t / 3600)
                         .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(t % 60, 2, 10, QLatin1Char('0'))
                         .toLatin1());
    }
    return logFile(lines);
}

} // namespace

void tst_LogReader::followingFiles_data()
{
    // The first file, then the numbered ones: a header or not, the first line's time, the
    // number of lines (-1: missing).
    QTest::addColumn<QList<QList<int>>>("files");
    QTest::addColumn<int>("following");

    // Each file is {header as 1 or 0, first time, line count}, and a count of -1 means no file is
    // written at that index.
    const auto f = [](bool header, int start, int count) {
        return QList<int>{header ? 1 : 0, start, count};
    };
    QTest::newRow("none") << QList<QList<int>>{f(true, 36000, 50)} << 0;
    QTest::newRow("three in order") << QList<QList<int>>{f(true, 36000, 50), f(false, 36050, 50),
                                                         f(false, 36100, 50), f(false, 36150, 5)}
                                    << 3;
    // The first numbered file starts at 86395, right after 86394. The second starts at 5, which
    // follows 86404 on the next day, so both numbered files follow.
    QTest::newRow("across midnight")
        << QList<QList<int>>{f(true, 86390, 5), f(false, 86395, 10), f(false, 5, 10)} << 2;
    QTest::newRow("a numbered file with a header is a recording of its own")
        << QList<QList<int>>{f(true, 36000, 50), f(true, 36050, 50)} << 0;
    // Numbered file 2 starts at 36100, far before file 1 ends at 50099, so only file 1 follows.
    QTest::newRow("left over from an earlier, longer recording")
        << QList<QList<int>>{f(true, 50000, 50), f(false, 50050, 50), f(false, 36100, 50),
                             f(false, 36150, 50)}
        << 1;
    // Number 2 is missing, so the series stops at 1 even though number 3 exists and continues in
    // time.
    QTest::newRow("gap ends the series")
        << QList<QList<int>>{f(true, 36000, 50), f(false, 36050, 50), f(false, 0, -1),
                             f(false, 36150, 50)}
        << 1;
    // Without the first file there is nothing to follow.
    QTest::newRow("first file missing")
        << QList<QList<int>>{f(true, 0, -1), f(false, 36050, 50)} << 0;
}

// Names and contents decide: every file here was last modified in reverse order, as a copy
// that does not keep the times can leave them.
void tst_LogReader::followingFiles()
{
    QFETCH(QList<QList<int>>, files);
    QFETCH(int, following);

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("battery data"));
    const QDateTime newest = QDateTime::currentDateTimeUtc();
    // Index 0 is "battery data.txt" and index i is "battery data{i}.txt". Each later index gets a
    // modification time 60 s older, so ordering by time would reverse the names.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QList<int> &file = files.at(i);
        if (file.at(2) < 0)
            continue;
        const QString path = base + (i == 0 ? QString() : QString::number(i)) + ".txt";
        writeFile(path, series(file.at(0) != 0, file.at(1), file.at(2)));
        QFile touched(path);
        // setFileTime works on an open file, hence the ReadWrite open.
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(newest.addSecs(-60 * i), QFileDevice::FileModificationTime));
    }
    QStringList expected;
    for (int i = 1; i <= following; ++i)
        expected.append(base + QString::number(i) + QStringLiteral(".txt"));
    // followingFiles takes the first file's path and returns the numbered paths in order, without
    // the first itself.
    QCOMPARE(LogReader::followingFiles(base + QStringLiteral(".txt")), expected);
}

// Another program cuts a file short while it is read (an editor saving in place, a share
// going away): a message, the files before it kept, and no crash.
void tst_LogReader::fileCutShortWhileReadIsReported()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("battery data.txt"));
    const QString second = dir.filePath(QStringLiteral("battery data1.txt"));
    writeFile(first, series(true, 36000, 100));
    QList<QByteArray> lines;
    for (int i = 0; i < 100000; ++i)
        lines.append(QByteArray::number(40000 + i % 40000) + ".5\t1.000\t2.000\t3.000\t4.00");
    writeFile(second, logFile(lines));
    const qint64 firstSize = QFileInfo(first).size();
    QVERIFY(QFileInfo(second).size() > 3 * 1024 * 1024);

    bool cut = false;
    // Once the reported progress passes the first file's size, the read has moved into the second
    // file, and the callback cuts that file to 1000 bytes. Returning true keeps the read going, so
    // the shortening is met mid-read.
    const auto result = LogReader::read({first, second}, [&](qint64 done, qint64) {
        if (!cut && done > firstSize) {
            cut = QFile::resize(second, 1000);
        }
        return true;
    });
    QVERIFY(cut);
    // The cut file is dropped whole: only the first file and its 100 samples remain, and the error
    // names the cut file's path.
    QCOMPARE(result.files, QStringList{first});
    QCOMPARE(result.log.size(), std::size_t(100));
    QVERIFY2(result.error.contains(QStringLiteral("読み込みの途中で短くなりました")),
             qPrintable(result.error));
    QVERIFY(result.error.contains(second));
    QVERIFY(LogReader::report(result).contains(second));
}

void tst_LogReader::readerStopsAtAFileThatIsNoLog()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("a.txt"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    writeFile(log, logFile({kHeader, "9:05:07\t1.000\t2.000\t3.000\t4.00"}));
    writeFile(text, "Shopping list\r\nmilk\r\n");

    // A lone file that is no log leaves both the log and the file list empty, and the error names
    // the file.
    const auto alone = LogReader::read({text});
    QVERIFY(alone.log.empty());
    QVERIFY(alone.files.isEmpty());
    QVERIFY(alone.error.contains(QStringLiteral("記録ファイルではありません")));
    QVERIFY(alone.error.contains(text));

    // After a good log, the text file stops the read, but the first file and its one sample stay.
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
    // Each skipped line is {file index, line number}. Three samples remain: 9:05:07, 9:05:09 and
    // 9:05:10.
    QCOMPARE(result.skippedLines, (std::vector<LogParser::SkippedLine>{{0, 4}, {1, 3}}));
    QCOMPARE(result.truncatedFiles, QStringList{second});
    // The report names each file by its file name rather than its full path, together with the
    // line number.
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
    // Returning false once done reaches half of total cancels the read. seen records every call,
    // showing that progress came more than once and never went backwards.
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
    // Only a file with the header starts a recording; a roll-over file and a missing path both
    // give false.
    QVERIFY(LogReader::startsRecording(first));
    QVERIFY(!LogReader::startsRecording(rollOver));
    QVERIFY(!LogReader::startsRecording(dir.filePath(QStringLiteral("none.txt"))));
}

QTEST_GUILESS_MAIN(tst_LogReader)
#include "tst_logreader.moc"
