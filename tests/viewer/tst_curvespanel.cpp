// "曲線" of the viewer: a recording of three cycles of a cell with two plateaus opens, and
// the curves of the chosen cycles and phase show with their peaks in the table, followed
// from cycle to cycle; the controls redraw them, and the curves, the peak table and the
// charts are written out.

#include "BatteryAnalysis.h"
#include "CurveCharts.h"
#include "CurvesPanel.h"
#include "CycleAnalysisPanel.h"
#include "LogColumns.h"
#include "LogViewer.h"
#include "RecordingReader.h"
#include "ScriptedPrompts.h"
#include "ZoomableChartView.h"

#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

namespace {

// PELGRIN_FIXTURES is a compile-time string literal naming the fixture folder.
QString fixture(const char *name)
{
    return QStringLiteral(PELGRIN_FIXTURES "/") + QLatin1String(name);
}

// The peak table as "cycle track centre" lines, the centre to 10 mV.
QStringList peakLines(const QTreeWidget *table)
{
    // Each row yields one line, so the list follows the table's row order.
    QStringList lines;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = table->topLevelItem(i);
        // The centre is reparsed and printed with two decimals, e.g. "3.4462" becomes "3.45".
        lines.append(QStringLiteral("%1 %2 %3")
                         .arg(item->text(0), item->text(1))
                         .arg(item->text(2).toDouble(), 0, 'f', 2));
    }
    return lines;
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting on CRLF with SkipEmptyParts drops the empty piece after the final line terminator.
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class tst_CurvesPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewerShowsTheCurvesOfItsRecording();
    void controlsRedrawTheCurves_data();
    void controlsRedrawTheCurves();
    void exportsCurvesAndPeaks();
    void exportFailureIsReported();
    void chartsAreSavedAsPictures_data();
    void chartsAreSavedAsPictures();

private:
    // Read once in initTestCase; every panel test that needs it starts from this log.
    RecordingReader::Result m_read;
    // Analysed once from the same log; handed to panels through setAnalysis.
    BatteryAnalysis::Result m_analysis;
    // Shared output folder for the export and picture tests; removed with the test object.
    QTemporaryDir m_dir;
};

void tst_CurvesPanel::initTestCase()
{
    m_read = RecordingReader::read({fixture("plateaus.txt")});
    QVERIFY(!m_read.log.empty());
    // The three cycles found here are the ones the panel tests expect to show.
    m_analysis = BatteryAnalysis::analyse(LogColumns::of(m_read.log));
    QCOMPARE(m_analysis.cycles.size(), std::size_t(3));
}

void tst_CurvesPanel::viewerShowsTheCurvesOfItsRecording()
{
    ScriptedPrompts prompts;
    LogViewer viewer(prompts, QString());
    viewer.openPath(fixture("plateaus.txt"));
    // Both waits finish the reading and the cycle analysis before the curves panel is inspected.
    viewer.waitForReading();
    viewer.cycleAnalysis()->waitForAnalysis();
    CurvesPanel *curves = viewer.curves();
    QVERIFY(curves != nullptr);
    QCOMPARE(curves->result().cycles.size(), std::size_t(3));

    // Every cycle's discharge in each chart, coloured from blue to red, named in the legend.
    const CurveCharts *charts = curves->charts();
    // Each of the three chart kinds must carry one series per cycle.
    for (const auto kind : {CurveCharts::VoltageCapacity, CurveCharts::IncrementalCapacity,
                            CurveCharts::DifferentialVoltage}) {
        const QList<QLineSeries *> series = charts->cycleSeries(kind);
        QCOMPARE(series.size(), 3);
        QVERIFY(series.first()->count() > 10);
        // rampColour(index, count) is the colour of one cycle of count; first and last series take
        // the two ends.
        QCOMPARE(series.first()->color(), CurveCharts::rampColour(0, 3));
        QCOMPARE(series.last()->color(), CurveCharts::rampColour(2, 3));
    }
    // The ramp runs from blue for the first cycle to red for the last.
    QVERIFY(CurveCharts::rampColour(0, 3).blue() > CurveCharts::rampColour(0, 3).red());
    QVERIFY(CurveCharts::rampColour(2, 3).red() > CurveCharts::rampColour(2, 3).blue());
    const auto dqdv = charts->cycleSeries(CurveCharts::IncrementalCapacity);
    // Series are named by cycle number counted from 1, so index 1 is "サイクル 2".
    QCOMPARE(dqdv.at(1)->name(), QStringLiteral("サイクル 2"));
    QVERIFY(charts->view(CurveCharts::IncrementalCapacity)->chart()->legend()->isVisible());

    // Two plateaus, sinking 5 mV a cycle, each on its own track; marked on the chart.
    QCOMPARE(peakLines(curves->peakTable()),
             (QStringList{QStringLiteral("1 1 3.45"), QStringLiteral("1 2 3.75"),
                          QStringLiteral("2 1 3.44"), QStringLiteral("2 2 3.74"),
                          QStringLiteral("3 1 3.44"), QStringLiteral("3 2 3.74")}));
    // One peak marker per table row: two plateaus in each of three cycles.
    QCOMPARE(charts->peakSeries()->count(), 6);
    // The board's 4.88 mV readings: the 5 mV bin was widened, and the panel says so.
    QVERIFY2(curves->notes()->text().contains(QStringLiteral("9.76 mV")),
             qPrintable(curves->notes()->text()));
    // Nothing in this flow may pop up a message.
    QVERIFY(prompts.messageTexts().isEmpty());
}

void tst_CurvesPanel::controlsRedrawTheCurves_data()
{
    // Per row: the phase, the cycle list as typed, the bin in mV, the cycle numbers expected, the
    // bin in volts the result must use, and a text the notes must contain.
    QTest::addColumn<bool>("charge");
    QTest::addColumn<QString>("cycles");
    QTest::addColumn<double>("bin");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<double>("binUsed");
    QTest::addColumn<QString>("note");

    // 12 mV is above the widened 9.76 mV, so it is used as given, 0.012 V.
    QTest::newRow("charge of cycles 2 and 3, 12 mV")
        << true << QStringLiteral("2-3") << 12.0 << QList<int>{2, 3} << 0.012 << QString();
    // Cycle 9 is absent from a three-cycle recording: only cycle 1 shows and the notes name the
    // missing cycle.
    QTest::newRow("a cycle the recording lacks")
        << false << QStringLiteral("1,9") << 10.0 << QList<int>{1} << 0.010
        << QStringLiteral("サイクル 9");
    // Text that is not a list shows nothing, and the notes quote it back.
    QTest::newRow("no list") << false << QStringLiteral("a-b") << 10.0 << QList<int>{} << 0.0
                             << QStringLiteral("「a-b」");
}

void tst_CurvesPanel::controlsRedrawTheCurves()
{
    QFETCH(bool, charge);
    QFETCH(QString, cycles);
    QFETCH(double, bin);
    QFETCH(QList<int>, shown);
    QFETCH(double, binUsed);
    QFETCH(QString, note);

    ScriptedPrompts prompts;
    CurvesPanel panel(prompts);
    panel.setAnalysis(&m_read.log, m_analysis, 5.0);
    QCOMPARE(panel.result().cycles.size(), std::size_t(3));
    // The phase and bin are set before the cycle list; each call redraws.
    panel.setPhase(charge ? CurvePhase::Charge : CurvePhase::Discharge);
    panel.setBinMillivolts(bin);
    panel.setCycles(cycles);
    QList<int> got;
    for (const auto &cycle : panel.result().cycles) {
        got.append(cycle.curve.cycle);
        QCOMPARE(cycle.curve.phase, charge ? CurvePhase::Charge : CurvePhase::Discharge);
        // Each shown cycle keeps both plateaus whichever phase is chosen.
        QCOMPARE(cycle.peaks.size(), std::size_t(2));
    }
    QCOMPARE(got, shown);
    QCOMPARE(panel.charts()->cycleSeries(CurveCharts::IncrementalCapacity).size(), shown.size());
    // Two table rows per shown cycle, none when nothing is shown.
    QCOMPARE(panel.peakTable()->topLevelItemCount(), 2 * int(shown.size()));
    // binVolts is checked only when something is shown.
    if (!shown.isEmpty())
        QCOMPARE(panel.result().binVolts, binUsed);
    // With no note expected, the notes must not mention any cycle.
    QVERIFY2(note.isEmpty() ? !panel.notes()->text().contains(QStringLiteral("サイクル"))
                            : panel.notes()->text().contains(note),
             qPrintable(panel.notes()->text()));
    QVERIFY(prompts.messageTexts().isEmpty());
}

void tst_CurvesPanel::exportsCurvesAndPeaks()
{
    ScriptedPrompts prompts;
    CurvesPanel panel(prompts);
    // The last two arguments are the folder and base name the file prompts are given.
    panel.setAnalysis(&m_read.log, m_analysis, 5.0, m_dir.path(), QStringLiteral("plateaus"));
    const QString peaks = m_dir.filePath(QStringLiteral("peaks.csv"));
    const QString curves = m_dir.filePath(QStringLiteral("curves.csv"));
    // Answers are consumed in call order: the first goes to the peaks export, the second to the
    // curves export.
    prompts.fileAnswers = {peaks, curves};
    panel.cmdExportPeaks_Click();
    panel.cmdExportCurves_Click();
    QVERIFY(prompts.messageTexts().isEmpty());
    const QStringList peakFile = fileLines(peaks);
    // A header line plus one line per peak: 2 × 3 = 6.
    QCOMPARE(peakFile.size(), 7);
    QCOMPARE(
        peakFile.first(),
        QStringLiteral("Cycle / 1,Phase,Peak / 1,Centre / V,Height / mAh/V,Area / mAh,Width / V"));
    // The first data line is cycle 1, discharge, peak 1, centred near 3.4 V.
    QVERIFY(peakFile.at(1).startsWith(QStringLiteral("1,discharge,1,3.4")));
    const QStringList curveFile = fileLines(curves);
    QCOMPARE(curveFile.first(), QStringLiteral("Cycle / 1,Phase,Voltage / V,dQ/dV / mAh/V"));
    // The curve file has one line per curve point, hence well over a hundred.
    QVERIFY(curveFile.size() > 100);
}

void tst_CurvesPanel::exportFailureIsReported()
{
    ScriptedPrompts prompts;
    CurvesPanel panel(prompts);
    panel.setAnalysis(&m_read.log, m_analysis, 5.0);
    // The folder does not exist, so the peaks export must fail.
    prompts.fileAnswers = {QStringLiteral("/nonexistent/folder/peaks.csv")};
    panel.cmdExportPeaks_Click();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, Prompts::Icon::Critical);
    // The error message must name where the file was to go.
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("/nonexistent/folder")));
    // Nothing chosen, nothing written and nothing said.
    prompts.fileAnswers = {QString()};
    panel.cmdExportCurves_Click();
    // Still one message: the cancel added none.
    QCOMPARE(prompts.messages.size(), 1);
}

void tst_CurvesPanel::chartsAreSavedAsPictures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("V-Q as PNG") << int(CurveCharts::VoltageCapacity) << QStringLiteral("vq.png");
    QTest::newRow("dQ/dV as SVG") << int(CurveCharts::IncrementalCapacity)
                                  << QStringLiteral("dqdv.svg");
    QTest::newRow("dV/dQ as PNG") << int(CurveCharts::DifferentialVoltage)
                                  << QStringLiteral("dvdq.png");
}

void tst_CurvesPanel::chartsAreSavedAsPictures()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    ScriptedPrompts prompts;
    CurvesPanel panel(prompts);
    // The view gets a real size so the saved picture has something to draw on.
    panel.resize(1200, 500);
    panel.setAnalysis(&m_read.log, m_analysis, 5.0);
    const QString path = m_dir.filePath(name);
    prompts.fileAnswers = {path};
    // Each row saves a different chart kind to a name ending in .png or .svg.
    QVERIFY(panel.charts()->view(CurveCharts::Kind(kind))->saveImage());
    // More than 100 bytes means a picture was written, not just an empty file.
    QVERIFY(QFileInfo(path).size() > 100);
    QVERIFY(prompts.messageTexts().isEmpty());
}

QTEST_MAIN(tst_CurvesPanel)
#include "tst_curvespanel.moc"
