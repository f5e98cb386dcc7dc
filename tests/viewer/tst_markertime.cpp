/*
 * Tests parsing and formatting of marker times and spans, and the marker file kept beside a log,
 * without a GUI. Table-driven rows feed MarkerTime's parse, format, parseSpan and formatSpan, and
 * each formatted text must read back as the same value. The file tests save, load and delete a
 * marker file and expect a broken file to give no content and a reason.
 */
#include "MarkerFile.h"
#include "MarkerTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

class tst_MarkerTime : public QObject
{
    Q_OBJECT

private slots:
    void parsed_data();
    void parsed();
    void formatted_data();
    void formatted();
    void spans_data();
    void spans();
    void fileRoundTrip();
    void brokenFileIsReported();
};

void tst_MarkerTime::parsed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("seconds"); // NaN: not understood
    const double none = std::nan("");
    // start is the log's first time in seconds, and a time of day is placed on or after it.
    QTest::newRow("time of day") << "9:05:07" << 32000.0 << 32707.0;
    QTest::newRow("with decimals") << " 9:05:07.25 " << 32000.0 << 32707.25;
    // With a 23:00 start, 0:10:00 falls on the next day: 86400 + 600 = 87000.
    QTest::newRow("after midnight without the day") << "0:10:00" << 82800.0 << 87000.0;
    // A day prefix adds whole days: one day plus 5 s is 86405.
    QTest::newRow("with the day") << "1日後 0:00:05" << 0.0 << 86405.0;
    QTest::newRow("with the day, shell form") << "2+0:00:05" << 0.0 << 172805.0;
    QTest::newRow("with the day, as the English interface shows it")
        << "+1 d 0:00:05" << 0.0 << 86405.0;
    // A bare number is an offset from start: 32000 + 90.5.
    QTest::newRow("seconds from the start") << "90.5" << 32000.0 << 32090.5;
    // Minutes above 59, hours past the day, words, negative numbers and empty text all fail.
    QTest::newRow("minutes out of range") << "9:65:00" << 0.0 << none;
    QTest::newRow("hours out of the day") << "25:00:00" << 0.0 << none;
    QTest::newRow("words") << "soon" << 0.0 << none;
    QTest::newRow("negative") << "-5" << 0.0 << none;
    QTest::newRow("empty") << "" << 0.0 << none;
}

void tst_MarkerTime::parsed()
{
    QFETCH(QString, text);
    QFETCH(double, start);
    QFETCH(double, seconds);
    const auto parsed = MarkerTime::parse(text, start);
    // Rejected rows expect an empty result and stop there.
    if (std::isnan(seconds)) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(*parsed, seconds);
}

void tst_MarkerTime::formatted_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 32707.0 << "9:05:07";
    QTest::newRow("decimals it needs") << 32707.25 << "9:05:07.25";
    QTest::newRow("next day") << 86405.0 << "1日後 0:00:05";
    // 1.0004 rounds to 1.000 s, and the unneeded decimals are dropped.
    QTest::newRow("rounded to milliseconds") << 1.0004 << "0:00:01";
}

void tst_MarkerTime::formatted()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    // The formatted text must match, and parsed with start 0 it must read back as the value
    // rounded to milliseconds.
    QCOMPARE(MarkerTime::format(seconds), text);
    // What is shown reads back as the same time.
    QCOMPARE(*MarkerTime::parse(text, 0.0), std::round(seconds * 1000.0) / 1000.0);
}

void tst_MarkerTime::spans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("seconds");
    QTest::newRow("h:mm:ss") << "1:30:00" << 5400.0;
    // Spans accept minutes above 59 in m:ss form and hours beyond 24.
    QTest::newRow("m:ss") << "90:00" << 5400.0;
    QTest::newRow("seconds") << "5400" << 5400.0;
    QTest::newRow("long") << "30:00:00.5" << 108000.5;
}

void tst_MarkerTime::spans()
{
    QFETCH(QString, text);
    QFETCH(double, seconds);
    QCOMPARE(*MarkerTime::parseSpan(text), seconds);
    // Only h:mm:ss texts are expected back from formatSpan, so the m:ss and bare-seconds rows skip
    // the round trip.
    if (text.count(QLatin1Char(':')) == 2)
        QCOMPARE(MarkerTime::formatSpan(seconds), text);
}

void tst_MarkerTime::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = MarkerFile::pathFor(dir.filePath(QStringLiteral("電池.txt")));
    // The marker file's name appends .markers.json to the log's full name, non-ASCII characters
    // included.
    QVERIFY(path.endsWith(QStringLiteral("電池.txt.markers.json")));
    QString reason;
    // A missing file loads as empty content, not as an error.
    const auto none = MarkerFile::load(path, &reason);
    QVERIFY(none && !none->current && none->named.empty());
    MarkerFile::Content content;
    content.current = MarkerFile::Pair{{}, 100.5, 7300.25};
    content.named = {{QStringLiteral("放電 1"), 3600, 7200}, {QStringLiteral("休止"), 10, 20}};
    // Names are stored as readable UTF-8 text, and the loaded content must equal what was saved.
    QVERIFY(MarkerFile::save(path, content, &reason));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("放電 1")));
    file.close();
    QCOMPARE(*MarkerFile::load(path, &reason), content);
    // No markers left: no file left.
    QVERIFY(MarkerFile::save(path, {}, &reason));
    // Saving empty content removes the file.
    QVERIFY(!QFile::exists(path));
}

void tst_MarkerTime::brokenFileIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt.markers.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    QString reason;
    // Unparseable JSON makes load return nothing and fill in a reason.
    QVERIFY(!MarkerFile::load(path, &reason));
    QVERIFY(!reason.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MarkerTime)
#include "tst_markertime.moc"
