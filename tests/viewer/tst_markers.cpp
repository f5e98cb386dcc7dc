/*
 * Exercises the log viewer's time markers end to end against a generated 20-minute log that init()
 * writes fresh before each test. Each test builds a LogViewer with scripted prompts and opens the
 * log through open(), which returns only after reading and then cycle analysis have finished. The
 * tests then drive markers through the cycle panel's row menus, clicks, drags and keys on a chart,
 * typed times, the marker file kept beside the log, and span export. The last test checks that at
 * a 900 x 700 window the chart axes, titles and legends fit without elision.
 */
#include "ChartMarkers.h"
#include "CycleAnalysisPanel.h"
#include "CycleRulesSettings.h"
#include "LogParser.h"
#include "LogViewer.h"
#include "MarkerFile.h"
#include "MarkerPanel.h"
#include "RecordedChart.h"
#include "ScriptedPrompts.h"

#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <cmath>

namespace {

// The log header from the parser, copied into a QByteArray so each generated log can begin with
// it.
const QByteArray kHeader(LogParser::headerBytes().data(),
                         qsizetype(LogParser::headerBytes().size()));

// From 10:00:00, 10 min charging at 360 mA and 1.3 V, then 10 min discharging at 1.1 V.
QByteArray cycleLog()
{
    // The log opens with a quote line and closes with a matching one, and its lines are separated
    // by CR LF.
    QByteArray bytes("\"\r\n" + kHeader);
    // 1201 samples, one per second, from 36000 s (10:00:00) to 37200 s (10:20:00); at i = 600
    // (36600 s) the log holds its last charging sample.
    for (int i = 0; i <= 1200; ++i) {
        const int t = 36000 + i;
        const bool charging = i <= 600;
        // Columns are clock time, voltage, current, temperature and a running charge. The charge
        // climbs 0.1 per second to 60.00 at i = 600 and falls back to 0.00 at i = 1200; 360 mA
        // over 600 s is 360 * 600 / 3600 = 60 mAh.
        bytes += QStringLiteral("\r\n%1:%2:%3\t%4\t%5\t25.000\t%6")
                     .arg(t / 3600)
                     .arg(t / 60 % 60, 2, 10, QLatin1Char('0'))
                     .arg(t % 60, 2, 10, QLatin1Char('0'))
                     .arg(charging ? "1.300" : "1.100")
                     .arg(charging ? "360.000" : "-360.000")
                     .arg((charging ? i : 1200 - i) * 0.1, 0, 'f', 2)
                     .toLatin1();
    }
    return bytes + "\"\r\n";
}

// Absolute tolerance of 1e-6 for amounts derived through floating-point arithmetic.
bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

// Where a time lies across a chart's viewport.
int viewX(RecordedChart &chart, double seconds)
{
    // Maps seconds linearly across the plot area using the time axis range. For example, with the
    // axis at 36000..37200 s, 36300 s lies a quarter of the way across. The point is then
    // converted from chart to scene to viewport pixels for QTest mouse events.
    const QRectF plot = chart.chart()->plotArea();
    const double share =
        (seconds - chart.timeAxis()->min()) / (chart.timeAxis()->max() - chart.timeAxis()->min());
    return chart
        .mapFromScene(chart.chart()->mapToScene(
            QPointF(plot.left() + share * plot.width(), plot.center().y())))
        .x();
}

// Vertical viewport position of the plot's centre, so clicks land inside the plot.
int viewY(RecordedChart &chart)
{
    return chart.mapFromScene(chart.chart()->mapToScene(chart.chart()->plotArea().center())).y();
}

// Every text a chart's scene draws: titles, tick labels, the legend.
QStringList sceneTexts(QGraphicsScene &scene)
{
    QStringList texts;
    // Both QGraphicsTextItem and QGraphicsSimpleTextItem are checked, so text drawn with either
    // kind of item is collected.
    for (QGraphicsItem *item : scene.items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
        else if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            texts.append(simple->text());
    }
    return texts;
}

bool elided(const QString &text)
{
    // Treats the ellipsis character, three dots or the vertical ellipsis as a sign that a label
    // was shortened.
    return text.contains(QChar(0x2026)) || text.contains(QStringLiteral("...")) ||
           text.contains(QChar(0x22EE));
}

} // namespace

class tst_Markers : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one test stay until init() rewrites or
    // removes them.
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("cycle.txt")); }

    void open(LogViewer &viewer)
    {
        viewer.openFiles({path()});
        viewer.waitForReading();
        viewer.cycleAnalysis()->waitForAnalysis();
    }

private slots:
    void init()
    {
        // Resets phase rules to their defaults and deletes any marker file left by an earlier
        // test, since opening the log restores markers from that file.
        CycleRulesSettings::save(PhaseRules());
        QFile::remove(MarkerFile::pathFor(path()));
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cycleLog());
    }

    void markersOnAPhaseMatchItsRow()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        open(viewer);
        CycleAnalysisPanel *panel = viewer.cycleAnalysis();
        // The generated log gives three rows: row 1 is the charge starting at 36000 s and row 2
        // the discharge.
        QCOMPARE(panel->rows().size(), std::size_t(3));
        std::unique_ptr<QMenu> menu(panel->rowMenu(2, nullptr));
        menu->findChild<QAction *>(QStringLiteral("actMarkersOnRow"))->trigger();

        const auto &stats = viewer.markerPanel()->statistics();
        QVERIFY(stats);
        const Phase &phase = panel->result().phases.at(panel->rows()[2].phase);
        QCOMPARE(stats->from, phase.start());
        QCOMPARE(stats->to, phase.end());
        // Charge leaving the cell counts as out, so the discharge phase's amounts appear negated
        // and nothing is counted as in.
        QVERIFY(near(stats->counterOutMah, -phase.chargeMah()));
        QVERIFY(near(stats->integralOutMah, -phase.integralMah()));
        QVERIFY(near(stats->energyOutMwh, -phase.energyMwh()));
        QCOMPARE(stats->counterInMah, 0.0);
        // 601 samples: both ends of a 600 s span at one sample per second are counted.
        QCOMPARE(stats->samples, std::size_t(601));
        QVERIFY(near(stats->current.mean * 600, phase.meanCurrentMa() * phase.duration()));
        // The step from the charge at the first marker gives ΔV/ΔI.
        QVERIFY(stats->stepAtFrom);
        // At the first marker, voltage steps from 1.3 V to 1.1 V while current steps from 360 mA
        // to -360 mA: -0.2 / -720 * 1e6 = 277.8 mΩ.
        QVERIFY(near(stats->stepAtFrom->milliohm, -0.2 / -720 * 1e6));
        const QString readout = viewer.markerPanel()->readoutText();
        // The readout shows the counter as 60.000 mAh, the charge column's fall from 60.00 to
        // 0.00, and the current integral as 59.900 mAh, which equals 360 mA over 599 s.
        QVERIFY2(readout.contains(QStringLiteral("カウンタ 60.000 mAh / 電流の積分 59.900 mAh")),
                 qPrintable(readout));

        // One end alone: A to the charge's start.
        std::unique_ptr<QMenu> first(panel->rowMenu(1, nullptr));
        // Moves only A, to the charge row's start; B keeps the discharge row's end of 37200 s.
        first->findChild<QAction *>(QStringLiteral("actMarkerAToStart"))->trigger();
        QCOMPARE(*viewer.markers()->a(), 36000.0);
        QCOMPARE(*viewer.markers()->b(), 37200.0);
    }

    void placedByClickMovedByDragAndKeys()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        // A fixed, exposed window gives the chart a real plot area for pixel mapping.
        viewer.resize(900, 700);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        open(viewer);
        RecordedChart &chart = *viewer.chart(RecordedLog::Quantity::Current);
        const double span = chart.to() - chart.from();
        // Seconds per horizontal pixel. Click positions round to whole pixels, so placed times are
        // allowed two pixels of error.
        const double perPixel = span / chart.chart()->plotArea().width();
        ChartMarkers &markers = *viewer.markers();

        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                          QPoint(viewX(chart, 36300), viewY(chart)));
        // The first click places A alone; the second places B.
        QVERIFY(markers.a() && !markers.b());
        QVERIFY(std::fabs(*markers.a() - 36300) <= 2 * perPixel);
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                          QPoint(viewX(chart, 36900), viewY(chart)));
        QVERIFY(markers.bothPlaced());
        QVERIFY(std::fabs(*markers.b() - 36900) <= 2 * perPixel);

        // Dragging B's line moves B and does not zoom.
        const int bx = viewX(chart, *markers.b());
        QTest::mousePress(chart.viewport(), Qt::LeftButton, {}, QPoint(bx, viewY(chart)));
        QTest::mouseMove(chart.viewport(), QPoint(bx + 40, viewY(chart)));
        QTest::mouseRelease(chart.viewport(), Qt::LeftButton, {}, QPoint(bx + 40, viewY(chart)));
        // A 40-pixel drag moves B by 40 * perPixel seconds. The unchanged span shows that the drag
        // moved the marker rather than zooming the time axis.
        QVERIFY(std::fabs(*markers.b() - (36900 + 40 * perPixel)) <= 2 * perPixel);
        QCOMPARE(chart.to() - chart.from(), span);

        // The keys: the active marker (B) to the next sample, then both a sample back.
        const double b = *markers.b();
        const double a = *markers.a();
        chart.setFocus();
        QTest::keyClick(&chart, Qt::Key_Right);
        // Right moves the active marker to the next whole-second sample after b.
        QCOMPARE(*markers.b(), std::floor(b) + 1);
        // Shift+Left moves both markers back one second: B to floor(b) and A by exactly one
        // second.
        QTest::keyClick(&chart, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(*markers.b(), std::floor(b));
        QVERIFY(near(*markers.a(), a - 1));
        // After Space, marker 0 (A) is the active one.
        QTest::keyClick(&chart, Qt::Key_Space);
        QCOMPARE(markers.active(), 0);
    }

    void typedTimesAndSpan()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        open(viewer);
        MarkerPanel &panel = *viewer.markerPanel();
        // 10:05:00 is read as 36300 s. The typed span then sets B to A plus 600 s, and the span
        // box shows 0:10:00.
        QVERIFY(panel.typeMarker(0, QStringLiteral("10:05:00")));
        QVERIFY(panel.typeSpan(QStringLiteral("0:10:00")));
        QCOMPARE(*viewer.markers()->a(), 36300.0);
        QCOMPARE(*viewer.markers()->b(), 36900.0);
        QCOMPARE(panel.spanBox()->text(), QStringLiteral("0:10:00"));
        QCOMPARE(panel.statistics()->seconds, 600.0);
        QCOMPARE(panel.statistics()->samples, std::size_t(601));
        // Typed into the box as a user does.
        panel.markerBox(1)->setText(QStringLiteral("1200"));
        // Plain seconds in a marker box count from the log's start: 36000 + 1200 = 37200.
        QTest::keyClick(panel.markerBox(1), Qt::Key_Return);
        QCOMPARE(*viewer.markers()->b(), 37200.0);
        // Unreadable text is rejected without moving B, and the warning label quotes it.
        QVERIFY(!panel.typeMarker(1, QStringLiteral("きのう")));
        QCOMPARE(*viewer.markers()->b(), 37200.0);
        QVERIFY(viewer.findChild<QLabel *>(QStringLiteral("lblMarkerWarning"))
                    ->text()
                    .contains(QStringLiteral("きのう")));
    }

    void keptBesideTheRecording()
    {
        ScriptedPrompts prompts;
        {
            // The inner scope destroys this viewer before the marker file is read.
            LogViewer viewer(prompts, m_dir.path());
            open(viewer);
            MarkerPanel &panel = *viewer.markerPanel();
            panel.typeMarker(0, QStringLiteral("10:10:00"));
            panel.typeMarker(1, QStringLiteral("10:20:00"));
            panel.pairBox()->setEditText(QStringLiteral("放電"));
            // Saving stores the pair 36600..37200 under the name 放電. B is then moved again, so the
            // current markers in the file differ from the named pair.
            panel.cmdSavePair_Click();
            panel.typeMarker(1, QStringLiteral("10:15:00.5"));
        }
        QFile file(MarkerFile::pathFor(path()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        // Current markers are stored as seconds; 10:15:00.5 becomes 36900.5.
        QCOMPARE(
            json.value(QStringLiteral("current")).toObject().value(QStringLiteral("to")).toDouble(),
            36900.5);

        LogViewer viewer(prompts, m_dir.path());
        open(viewer);
        // Reopening the log restores the last current markers, not the saved pair.
        QCOMPARE(*viewer.markers()->a(), 36600.0);
        QCOMPARE(*viewer.markers()->b(), 36900.5);
        QComboBox *pairs = viewer.markerPanel()->pairBox();
        QCOMPARE(pairs->count(), 1);
        QCOMPARE(pairs->itemText(0), QStringLiteral("放電"));
        // Choosing the named pair brings back its B of 37200.
        viewer.markerPanel()->choosePair(QStringLiteral("放電"));
        QCOMPARE(*viewer.markers()->b(), 37200.0);
        // No message was shown while saving or reloading.
        QVERIFY(prompts.messages.isEmpty());
    }

    void exportsTheSamplesBetween_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("CSV") << "part.csv";
        QTest::newRow("BDF") << "part.bdf.csv";
    }

    void exportsTheSamplesBetween()
    {
        QFETCH(QString, name);
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        open(viewer);
        viewer.markers()->setPair(36300, 36900);
        const QString target = m_dir.filePath(name);
        // The scripted prompt answers the save dialog with this path.
        prompts.fileAnswers.push_back(target);
        viewer.markerPanel()->cmdExportSpan_Click();
        QVERIFY(prompts.messages.isEmpty());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // trimmed() drops the final newline, so no empty last line is counted.
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 601 + 1); // the header and every sample between the markers
        // In the plain CSV the first sample row is at 10:05:00 (36300 s); the BDF row skips this
        // check.
        QVERIFY(lines.at(1).contains("10:05:00") || name.contains(QStringLiteral("bdf")));
    }

    // At 900 x 700 every axis label is whole: the clock axes show fewer ticks rather than cut
    // ones, and the per-cycle chart's axes and legend read in full.
    void axesReadAt900x700()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, m_dir.path());
        viewer.resize(900, 700);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        open(viewer);
        viewer.markers()->setPair(36300, 36900);
        // Processing events and grabbing the window lay out and paint the charts, so plot areas
        // and axes hold their final sizes.
        QCoreApplication::processEvents();
        viewer.grab();
        for (auto q : {RecordedLog::Quantity::Voltage, RecordedLog::Quantity::Current,
                       RecordedLog::Quantity::Temperature, RecordedLog::Quantity::Charge}) {
            RecordedChart &chart = *viewer.chart(q);
            const QRectF plot = chart.chart()->plotArea();
            QVERIFY2(plot.height() > 0, qPrintable(chart.objectName()));
            QCategoryAxis &clock = *chart.clockAxis();
            const QFontMetricsF labels(clock.labelsFont());
            const QStringList ticks = clock.categoriesLabels();
            QVERIFY2(ticks.size() >= 2, qPrintable(chart.objectName()));
            for (qsizetype i = 1; i < ticks.size(); ++i) {
                // Pixels between neighbouring ticks must hold the wider of the two labels. For
                // example, ticks 300 s apart on a 1200 s axis over a 600-pixel plot are 150 pixels
                // apart.
                const double pitch = (clock.endValue(ticks[i]) - clock.endValue(ticks[i - 1])) /
                                     (clock.max() - clock.min()) * plot.width();
                QVERIFY(pitch >= std::max(labels.horizontalAdvance(ticks[i]),
                                          labels.horizontalAdvance(ticks[i - 1])));
            }
            // The value axis: its title along the plot's height, its labels a line apart.
            QValueAxis &value = *chart.valueAxis();
            // The value axis title runs along the plot's height, so its text width is compared
            // with the plot height.
            QVERIFY(QFontMetricsF(value.titleFont()).horizontalAdvance(value.titleText()) <=
                    plot.height());
            QVERIFY(value.tickCount() >= 3);
            // Each tick label needs at least one line height of room.
            QVERIFY(QFontMetricsF(value.labelsFont()).height() * value.tickCount() <=
                    plot.height());
            for (const QString &text : sceneTexts(*chart.scene()))
                QVERIFY2(!elided(text), qPrintable(chart.objectName() + QLatin1Char(' ') + text));
        }

        CycleAnalysisPanel *panel = viewer.cycleAnalysis();
        // Makes the cycle page and its chart tab current, then processes events and grabs so the
        // chart is laid out at the window's size.
        viewer.pages()->setCurrentWidget(panel);
        panel->findChild<QTabWidget *>(QStringLiteral("tabCycles"))
            ->setCurrentWidget(panel->cycleChart());
        QCoreApplication::processEvents();
        viewer.grab();
        QChart &cycles = *panel->cycleChart()->chart();
        const QRectF plot = cycles.plotArea();
        // Minimum size for the per-cycle plot; on failure the message prints the measured width
        // and height.
        QVERIFY2(plot.width() > 200 && plot.height() > 60,
                 qPrintable(QStringLiteral("%1 x %2").arg(plot.width()).arg(plot.height())));
        for (QAbstractAxis *axis : cycles.axes()) {
            // A horizontal axis title must fit the plot width, a vertical one the plot height.
            const double room =
                axis->orientation() == Qt::Horizontal ? plot.width() : plot.height();
            QVERIFY(QFontMetricsF(axis->titleFont()).horizontalAdvance(axis->titleText()) <= room);
        }
        // The legend must be shown, and none of the scene's texts may be elided.
        QVERIFY(cycles.legend()->isVisible());
        for (const QString &text : sceneTexts(*panel->cycleChart()->scene()))
            QVERIFY2(!elided(text), qPrintable(text));
    }
};

QTEST_MAIN(tst_Markers)
#include "tst_markers.moc"
