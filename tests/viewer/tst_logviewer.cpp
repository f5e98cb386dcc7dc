/*
 * Tests the LogViewer window end to end, with ScriptedPrompts answering its file, confirm and
 * message dialogs. It covers opening a first file and the numbered files after it, reading and
 * exporting beside the event loop, and zoom shared by the four charts. It also covers the status
 * line's range statistics, the cycle analysis panel and the stored cycle rules. Each test builds
 * its own viewer over one shared temporary directory, whose two standard files init rewrites, and
 * waits with waitForReading, waitForExport or the event loop before checking.
 */
#include "CycleAnalysisPanel.h"
#include "CycleRulesSettings.h"
#include "LogParser.h"
#include "LogViewer.h"
#include "RecordedChart.h"
#include "ScriptedPrompts.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray kHeader(LogParser::headerBytes().data(),
                         qsizetype(LogParser::headerBytes().size()));

// `count` one-second samples from `start` seconds after midnight; values climb with the
// sample so every minute has its own range.
QByteArray logFile(bool header, int start, int count, bool closed = true)
{
    QByteArray bytes("\"");
    if (header)
        bytes += "\r\n" + kHeader;
    for (int i = 0; i < count; ++i) {
        const int t = (start + i) % 86400;
        // Voltage is 1 + 0.001 × (start + i), so with start 86000 it runs from 87.000 to 87.899
        // across both files. Current is -100 - i and charge is 0.01 × i, and both restart at i = 0
        // in each file.
        bytes += QStringLiteral("\r\n%1:%2:%3\t%4\t%5\t25.000\t%6")
                     .arg(t / 3600)
                     .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(t % 60, 2, 10, QLatin1Char('0'))
                     .arg(1.0 + (start + i) * 0.001, 0, 'f', 3)
                     .arg(-100.0 - i, 0, 'f', 3)
                     .arg(i * 0.01, 0, 'f', 2)
                     .toLatin1();
    }
    // With closed false the closing quote is left out, giving a file the reader reports as cut
    // short.
    return closed ? bytes + "\"\r\n" : bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_LogViewer : public QObject
{
    Q_OBJECT

private:
    // The directory lives as long as the test object, so files written by one test stay for the
    // tests after it; init only rewrites the two standard files.
    QTemporaryDir m_dir;
    QString first() const { return m_dir.filePath(QStringLiteral("battery data.txt")); }
    QString second() const { return m_dir.filePath(QStringLiteral("battery data1.txt")); }

private slots:
    void init()
    {
        // Storing default rules first means each viewer starts from the default threshold and
        // minimum, whatever an earlier test stored.
        CycleRulesSettings::save(PhaseRules());
        // 86000 is 23:53:20. The first file holds 300 samples up to 86299, and the numbered one
        // holds 600 more from 86300, running past midnight to 86899.
        writeFile(first(), logFile(true, 86000, 300));
        writeFile(second(), logFile(false, 86300, 600));
    }

    void opensTheSeriesWhenAsked_data()
    {
        QTest::addColumn<bool>("joinNumbered");
        QTest::addColumn<int>("samples");
        QTest::newRow("with the numbered file") << true << 900;
        QTest::newRow("first file only") << false << 300;
    }

    void opensTheSeriesWhenAsked()
    {
        QFETCH(bool, joinNumbered);
        QFETCH(int, samples);
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        prompts.fileAnswers.push_back(first());
        prompts.confirmAnswers.push_back(joinNumbered);
        viewer.cmdOpen_Click();
        viewer.waitForReading();

        // The only question is whether the numbered file joins.
        QCOMPARE(prompts.messageTexts(),
                 QStringList{QStringLiteral(
                     "「battery data.txt」に続く記録ファイルが 1 個あります:\nbattery data1.txt\n\n"
                     "一つの記録として続けて読み込みますか?")});
        // An empty queue shows that the one confirm answer was consumed by the join question.
        QVERIFY(prompts.confirmAnswers.empty());
        QCOMPARE(viewer.log().size(), std::size_t(samples));
        QCOMPARE(viewer.files().size(), joinNumbered ? 2 : 1);
        // The recording runs on past midnight.
        QCOMPARE(viewer.log().times().back(), 86000.0 + samples - 1);
        const QString status = viewer.statusText();
        QVERIFY(status.contains(QStringLiteral("サンプル数: %1").arg(samples)));
        QVERIFY(status.contains(QStringLiteral("battery data.txt")));
        QCOMPARE(status.contains(QStringLiteral("battery data1.txt")), joinNumbered);
        QVERIFY(status.contains(QStringLiteral("23:53:20 ～ ")));
        QVERIFY(viewer.findChild<QPushButton *>(QStringLiteral("cmdExportCsv"))->isEnabled());
        QVERIFY(viewer.findChild<QWidget *>(QStringLiteral("prgRead"))->isHidden());
    }

    void zoomingOneChartZoomsAllAndTheStatistics()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.openFiles({first(), second()});
        viewer.waitForReading();

        // The user zooms one chart with its tools.
        auto *voltage = viewer.chart(RecordedLog::Quantity::Voltage);
        // Zooming one chart moves the other three to the same range.
        voltage->zoomTo(86100, 86159);
        for (auto q : {RecordedLog::Quantity::Current, RecordedLog::Quantity::Temperature,
                       RecordedLog::Quantity::Charge}) {
            QCOMPARE(viewer.chart(q)->from(), 86100.0);
            QCOMPARE(viewer.chart(q)->to(), 86159.0);
        }
        const QString status = viewer.statusText();
        // 86100 is 23:55:00. Its 60 samples hold voltage 87.100 to 87.159 with mean 87.1295, shown
        // as 87.130, and current -200 to -259 (i = 100 to 159) with mean -229.5.
        QVERIFY2(status.contains(QStringLiteral("表示範囲 23:55:00 ～ 23:55:59 (60 点)")),
                 qPrintable(status));
        QVERIFY2(status.contains(QStringLiteral("電圧 最小 87.100 / 平均 87.130 / 最大 87.159 V")),
                 qPrintable(status));
        QVERIFY2(status.contains(
                     QStringLiteral("電流 最小 -259.000 / 平均 -229.500 / 最大 -200.000 mA")),
                 qPrintable(status));

        viewer.findChild<QPushButton *>(QStringLiteral("cmdZoomReset"))->click();
        // Reset returns every chart to the whole recording, 86000 to 86899.
        QCOMPARE(viewer.chart(RecordedLog::Quantity::Charge)->from(), 86000.0);
        QCOMPARE(viewer.chart(RecordedLog::Quantity::Charge)->to(), 86899.0);
    }

    void cycleRowsZoomTheChartsAndTheSpanGetsChargeAndEnergy()
    {
        // From 10:00:00, 10 min charging at 360 mA and 1.3 V, then 10 min discharging at 1.1 V.
        QByteArray bytes("\"\r\n" + kHeader);
        // For i up to 600 the rows charge at 1.3 V and 360 mA; after that they discharge at 1.1 V
        // and -360 mA. The charge field rises and then falls back.
        for (int i = 0; i <= 1200; ++i) {
            const int t = 36000 + i;
            const bool charging = i <= 600;
            bytes += QStringLiteral("\r\n%1:%2:%3\t%4\t%5\t25.000\t%6")
                         .arg(t / 3600)
                         .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(t % 60, 2, 10, QLatin1Char('0'))
                         .arg(charging ? "1.300" : "1.100")
                         .arg(charging ? "360.000" : "-360.000")
                         .arg((charging ? i : 1200 - i) * 0.1, 0, 'f', 2)
                         .toLatin1();
        }
        const QString path = m_dir.filePath(QStringLiteral("cycle.txt"));
        writeFile(path, bytes + "\"\r\n");
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.openFiles({path});
        viewer.waitForReading();
        CycleAnalysisPanel *panel = viewer.cycleAnalysis();
        panel->waitForAnalysis();
        QCOMPARE(panel->rows().size(), std::size_t(3)); // the cycle, its charge and discharge
        // 600 s at 360 mA gives 360 × 600 / 3600 = 60 mAh, and 60 mAh at 1.3 V gives 78 mWh.
        QVERIFY2(viewer.statusText().contains(
                     QStringLiteral("充電 60.00 mAh / 78.00 mWh　放電 60.00 mAh / 66.01 mWh")),
                 qPrintable(viewer.statusText()));

        // The discharge, 600 s from 10:10:00, with 12 s either side; the view keeps within
        // the recording, so it ends with it.
        panel->chooseRow(2);
        for (auto q : {RecordedLog::Quantity::Voltage, RecordedLog::Quantity::Charge}) {
            QCOMPARE(viewer.chart(q)->from(), 36600.0 - 24);
            QCOMPARE(viewer.chart(q)->to(), 37200.0);
        }
        // The span holds the discharge (its first step from 1.3 V) and 24 s of the charge.
        QVERIFY2(viewer.statusText().contains(
                     QStringLiteral("充電 2.40 mAh / 3.12 mWh　放電 60.00 mAh / 66.01 mWh")),
                 qPrintable(viewer.statusText()));
    }

    void cycleRulesStayForTheNextViewer()
    {
        // One ScriptedPrompts serves both viewers, as neither asks anything here.
        ScriptedPrompts prompts;
        {
            // The inner scope destroys the first viewer before the next is built, so the next one
            // can only get the spin box values through the stored rules.
            LogViewer viewer(prompts, m_dir.path());
            viewer.findChild<QDoubleSpinBox *>(QStringLiteral("txtThreshold"))->setValue(42.5);
            viewer.findChild<QSpinBox *>(QStringLiteral("txtMinimum"))->setValue(90);
        }
        LogViewer next(prompts, m_dir.path());
        QCOMPARE(next.cycleAnalysis()->rules().thresholdMa, 42.5);
        QCOMPARE(next.cycleAnalysis()->rules().minimumSeconds, 90.0);
    }

    void longRecordingDrawsFewPoints()
    {
        const QString big = m_dir.filePath(QStringLiteral("long.txt"));
        writeFile(big, logFile(true, 0, 20000));
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        // The size fixes the plot area width that bounds the drawn points.
        viewer.resize(800, 800);
        viewer.openFiles({big});
        viewer.waitForReading();
        for (auto q : {RecordedLog::Quantity::Voltage, RecordedLog::Quantity::Charge}) {
            const auto *chart = viewer.chart(q);
            QVERIFY(chart->pointCount() > 0);
            // The limit is four points per pixel of plot width, with at least 100 pixels, plus
            // two. A 700 px plot would allow 2802 points against 20000 samples.
            QVERIFY(chart->pointCount() <=
                    std::size_t(4 * std::max(100, int(chart->chart()->plotArea().width())) + 2));
        }
    }

    void problemsAreReported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("message");

        QTest::newRow("not a log") << QByteArray("Meeting notes\r\nbring coffee\r\n") << 0
                                   << QStringLiteral("は記録ファイルではありません");
        QTest::newRow("header only")
            << logFile(true, 100, 0) << 0 << QStringLiteral("には記録が含まれていません");
        // With no closing quote and its last 7 bytes removed, the last line ends inside the
        // temperature field, so 49 of the 50 samples remain.
        QTest::newRow("cut short") << logFile(true, 100, 50, false).chopped(7) << 49
                                   << QStringLiteral("は途中で切れています");
    }

    void problemsAreReported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, samples);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("other.txt"));
        writeFile(path, bytes);

        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        // A recording is shown first so the last check can see whether a failed open keeps it.
        viewer.openFiles({first()});
        viewer.waitForReading();
        prompts.fileAnswers.push_back(path);
        viewer.cmdOpen_Click();
        viewer.waitForReading();

        // Exactly one message comes, a warning; no numbered files sit beside other.txt, so no join
        // question is asked.
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().text.contains(message),
                 qPrintable(prompts.messages.first().text));
        QCOMPARE(prompts.messages.first().icon, Prompts::Icon::Warning);
        // A file without samples leaves the recording shown before.
        QCOMPARE(viewer.log().size(), std::size_t(samples == 0 ? 300 : samples));
    }

    void exportsCsv()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.openFiles({first(), second()});
        viewer.waitForReading();

        const QString csv = m_dir.filePath(QStringLiteral("out.csv"));
        prompts.fileAnswers.push_back(csv);
        viewer.cmdExportCsv_Click();
        viewer.waitForExport();
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(!QApplication::overrideCursor()); // the wait pointer of the export is gone
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting at '\n' leaves each line's CR in place and gives an empty item after the final
        // CR LF.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 1 + 900 + 1); // header, samples, nothing after the last CR LF
        // The header line begins with the UTF-8 byte order mark.
        QVERIFY(lines.first().startsWith("\xef\xbb\xbf"));
        QCOMPARE(lines.at(1), QByteArray("23:53:20,0,87.000,-100.000,25.000,0.00\r"));
        // The last sample's log time is 86899, written as 0:08:19 (86899 - 86400 = 499 s). Its
        // voltage 87.899, current -699.000 and charge 5.99 come from i = 599 of the second file.
        QCOMPARE(lines.at(900), QByteArray("0:08:19,899,87.899,-699.000,25.000,5.99\r"));

        // A folder that does not exist makes the write fail with a critical message, and the wait
        // cursor must still be gone afterwards.
        prompts.fileAnswers.push_back(m_dir.filePath(QStringLiteral("missing/out.csv")));
        viewer.cmdExportCsv_Click();
        viewer.waitForExport();
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().icon, Prompts::Icon::Critical);
        QVERIFY(prompts.messages.first().text.contains(QStringLiteral("書き出せません")));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The export runs beside the window: the click returns at once, with the progress bar
    // and "中止" shown and the buttons that would disturb it disabled until it is done.
    void exportRunsBesideTheWindow()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.openFiles({first(), second()});
        viewer.waitForReading();
        const QString csv = m_dir.filePath(QStringLiteral("beside.csv"));
        prompts.fileAnswers.push_back(csv);
        viewer.cmdExportCsv_Click();
        // Right after the click the export is still running, so these states are seen before it
        // ends.
        QVERIFY(viewer.exporting());
        QVERIFY(!viewer.findChild<QWidget *>(QStringLiteral("prgRead"))->isHidden());
        QVERIFY(!viewer.findChild<QWidget *>(QStringLiteral("cmdCancelRead"))->isHidden());
        QVERIFY(!viewer.findChild<QPushButton *>(QStringLiteral("cmdExportCsv"))->isEnabled());
        QVERIFY(!viewer.findChild<QPushButton *>(QStringLiteral("cmdOpen"))->isEnabled());
        // Opening from the menu meanwhile says why it waits, and reads nothing.
        viewer.cmdOpen_Click();
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains(QStringLiteral("書き出しています")));
        QVERIFY(!viewer.reading());

        QTRY_VERIFY(!viewer.exporting()); // finished through the event loop
        QVERIFY(QFile::exists(csv));
        QVERIFY(viewer.findChild<QWidget *>(QStringLiteral("prgRead"))->isHidden());
        QVERIFY(viewer.findChild<QPushButton *>(QStringLiteral("cmdOpen"))->isEnabled());
    }

    // A file chosen while another is still being read is the one shown.
    void openingDuringAReadOpensTheNewChoice()
    {
        const QString big = m_dir.filePath(QStringLiteral("big.txt"));
        // 50000 samples keep the first read running while the second open starts.
        writeFile(big, logFile(true, 0, 50000));
        const QString small = m_dir.filePath(QStringLiteral("small.txt"));
        writeFile(small, logFile(true, 3600, 10));
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.openFiles({big});
        QVERIFY(viewer.reading());
        // Unlike during an export, opening stays enabled while a read runs.
        QVERIFY(viewer.findChild<QPushButton *>(QStringLiteral("cmdOpen"))->isEnabled());
        prompts.fileAnswers.push_back(small);
        viewer.cmdOpen_Click();
        viewer.waitForReading();
        QCOMPARE(viewer.files(), QStringList{small});
        QCOMPARE(viewer.log().size(), std::size_t(10));
        // The read given up shows nothing when its end comes through the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(viewer.files(), QStringList{small});
        QVERIFY(!viewer.reading());
        QVERIFY(prompts.messages.isEmpty());
    }

    // Two recordings read as one: the charts leave a gap at the break and the status says
    // how many breaks there are.
    void breakIsAGap()
    {
        const QString joined = m_dir.filePath(QStringLiteral("joined.txt"));
        // 20:00:00 for 100 s, then the computer slept until 9:00 the next morning.
        writeFile(joined, logFile(true, 72000, 100).chopped(3) + logFile(false, 32400, 100).mid(1));
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.resize(800, 800);
        viewer.openFiles({joined});
        viewer.waitForReading();
        QCOMPARE(viewer.log().breaks(), std::vector<std::size_t>{100});
        QVERIFY2(viewer.statusText().contains(QStringLiteral("途切れ: 1 か所")),
                 qPrintable(viewer.statusText()));
        const double lastBefore = viewer.log().times().at(99);
        const double firstAfter = viewer.log().times().at(100);
        // 9:00:00 on the next day is 86400 + 32400 = 118800.
        QCOMPARE(firstAfter, 86400.0 + 32400.0);
        for (auto q : {RecordedLog::Quantity::Voltage, RecordedLog::Quantity::Current}) {
            // segments holds one point list per drawn line: the first list ends at the last sample
            // before the break, and the second starts at the first sample after it.
            const std::vector<QList<QPointF>> &drawn = viewer.chart(q)->segments();
            QCOMPARE(drawn.size(), std::size_t(2));
            QCOMPARE(drawn.at(0).constLast().x(), lastBefore);
            QCOMPARE(drawn.at(1).constFirst().x(), firstAfter);
        }
        // Zoomed into the second part only, one line is drawn.
        viewer.setTimeRange(firstAfter + 10, firstAfter + 50);
        QCOMPARE(viewer.chart(RecordedLog::Quantity::Voltage)->segments().size(), std::size_t(1));
    }

    // The offer names every file it would join, however many.
    void offerNamesEveryFile()
    {
        // Files 2 to 12 hold 10 samples each from 86900 on, right after battery data1.txt ends at
        // 86899, so all eleven continue the series.
        for (int n = 2; n <= 12; ++n)
            writeFile(m_dir.filePath(QStringLiteral("battery data%1.txt").arg(n)),
                      logFile(false, 86300 + 600 + (n - 2) * 10, 10));
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        prompts.fileAnswers.push_back(first());
        prompts.confirmAnswers.push_back(true);
        viewer.cmdOpen_Click();
        viewer.waitForReading();
        const QString question = prompts.messageTexts().value(0);
        // Twelve numbered files are offered, and all thirteen files are read once the answer is
        // yes.
        QVERIFY2(question.contains(QStringLiteral("12 個")), qPrintable(question));
        for (int n = 1; n <= 12; ++n)
            QVERIFY2(question.contains(QStringLiteral("battery data%1.txt").arg(n)),
                     qPrintable(question));
        QCOMPARE(viewer.files().size(), 13);
    }
};

QTEST_MAIN(tst_LogViewer)
#include "tst_logviewer.moc"
