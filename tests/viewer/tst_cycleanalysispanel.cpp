/*
 * Exercises CycleAnalysisPanel on synthetic logs built from hold steps of constant current and
 * voltage. The panel analyses in the background: every setLog, threshold change or setRules must
 * be followed by waitForAnalysis before the table, the capacity series or totals are read. The
 * table holds one row per cycle with its phases as children. Clicking a row emits rangeChosen with
 * a padded time span. Exports ask ScriptedPrompts for a path and report failures through its
 * messages.
 */
#include "CycleAnalysisPanel.h"
#include "ScriptedPrompts.h"

#include <QDoubleSpinBox>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>

namespace {

// Two cycles at one sample a second from 10:00:00 (a resting sample): 1 h charging at 360 mA
// and 1.3 V, 10 min rest, 54 min discharging at -360 mA and 1.1 V (then 48 min the second time), 10
// min rest.
RecordedLog twoCycles()
{
    RecordedLog log;
    // Starts one second early, so the first sample falls on 36000 s, which is 10:00:00.
    double t = 35999.0;
    double charge = 0.0;
    const auto hold = [&](int seconds, double current, double volts) {
        for (int i = 0; i < seconds; ++i) {
            t += 1.0;
            // The fourth value is a running charge counter in mAh: 360 mA for 3600 s adds 360.
            charge += current / 3600.0;
            // Values are volts, current, temperature and charge, in that order.
            log.append(t, "stamp", {volts, current, 24.0, charge});
        }
    };
    // A single resting sample, so charging starts at 36001 s.
    hold(1, 0, 1.2);
    // Discharges of 3240 s and 2880 s at 360 mA take out 324 and 288 mAh.
    for (int discharge : {3240, 2880}) {
        hold(3600, 360, 1.3);
        hold(600, 0, 1.2);
        hold(discharge, -360, 1.1);
        hold(600, 0, 1.2);
    }
    return log;
}

QList<QByteArray> csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // A missing byte-order mark or final CRLF returns an empty list, so the line-count check
    // fails.
    if (!bytes.startsWith("\xef\xbb\xbf"))
        return {};
    bytes.remove(0, 3);
    if (!bytes.endsWith("\r\n"))
        return {};
    // Removes only the final '\n', so every line keeps its '\r' and the split leaves no empty last
    // piece.
    bytes.chop(1);
    return bytes.split('\n');
}

} // namespace

class tst_CycleAnalysisPanel : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsCyclesAndTheirPhases();
    void clickingARowAsksForItsRange();
    void rulesAreAdjustable();
    void exportsTheTable();
    void exportFailureIsReported();
    void partialCyclesAreMarkedAndLeftOutOfTheChart();

private:
    // Built once for the test object; each test analyses the same log.
    RecordedLog m_log = twoCycles();
    QTemporaryDir m_dir;
};

void tst_CycleAnalysisPanel::tableHoldsCyclesAndTheirPhases()
{
    ScriptedPrompts prompts;
    CycleAnalysisPanel panel(prompts);
    panel.setLog(&m_log);
    panel.waitForAnalysis();
    QTreeWidget *table = panel.table();
    // Two cycles, each with charge, rest, discharge and rest as children.
    QCOMPARE(table->topLevelItemCount(), 2);
    QCOMPARE(table->topLevelItem(0)->childCount(), 4);
    QCOMPARE(table->topLevelItem(0)->text(0), QStringLiteral("サイクル 1"));
    QCOMPARE(table->topLevelItem(0)->text(1), QStringLiteral("10:00:00"));
    QCOMPARE(table->topLevelItem(0)->text(4), QStringLiteral("360.00")); // charged mAh
    QCOMPARE(table->topLevelItem(0)->text(6), QStringLiteral("324.00")); // discharged mAh
    // 324 of 360 mAh is 90.0 %.
    QCOMPARE(table->topLevelItem(0)->text(8), QStringLiteral("90.0"));   // coulombic %
    // 288 of the first cycle's 324 mAh is 88.9 %.
    QCOMPARE(table->topLevelItem(1)->text(10), QStringLiteral("88.9"));  // of the first
    QCOMPARE(table->topLevelItem(1)->child(2)->text(0), QStringLiteral("放電"));
    QCOMPARE(table->topLevelItem(1)->child(2)->text(6), QStringLiteral("288.00"));
    // The chart shows each cycle's discharge capacity.
    QCOMPARE(panel.capacitySeries()->count(), 2);
    // x is the cycle number, y the discharged mAh.
    QCOMPARE(panel.capacitySeries()->at(1), QPointF(2, 288.0));
    QVERIFY(panel.findChild<QPushButton *>(QStringLiteral("cmdExportTable"))->isEnabled());

    // A null log empties the table, and totals then yields nothing.
    panel.setLog(nullptr);
    QCOMPARE(table->topLevelItemCount(), 0);
    QVERIFY(!panel.totals(0, 1e9));
}

void tst_CycleAnalysisPanel::clickingARowAsksForItsRange()
{
    ScriptedPrompts prompts;
    CycleAnalysisPanel panel(prompts);
    panel.resize(900, 400);
    panel.show();
    // The click is routed only once the window is actually shown.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.setLog(&m_log);
    panel.waitForAnalysis();
    QSignalSpy chosen(&panel, &CycleAnalysisPanel::rangeChosen);
    QTreeWidget *table = panel.table();
    table->expandAll();
    QTreeWidgetItem *discharge = table->topLevelItem(0)->child(2);
    // On its name: the row runs far beyond the view.
    const QRect row = table->visualItemRect(discharge);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() + 8, row.center().y()));
    QCOMPARE(chosen.count(), 1);
    // The discharge of the first cycle, from 11:10:00 for 54 min, with 2 % either side.
    const double from = 36000 + 4200;
    const double to = from + 3240;
    QCOMPARE(chosen.at(0).at(0).toDouble(), from - 64.8);
    QCOMPARE(chosen.at(0).at(1).toDouble(), to + 64.8);
}

void tst_CycleAnalysisPanel::rulesAreAdjustable()
{
    ScriptedPrompts prompts;
    CycleAnalysisPanel panel(prompts);
    panel.setLog(&m_log);
    // Above the currents everything rests: one cycle of one phase.
    panel.findChild<QDoubleSpinBox *>(QStringLiteral("txtThreshold"))->setValue(400);
    panel.waitForAnalysis();
    QCOMPARE(panel.table()->topLevelItemCount(), 1);
    QCOMPARE(panel.table()->topLevelItem(0)->childCount(), 1);
    // The totals keep to the counter whatever the rules.
    const auto totals = panel.totals(36000, 36000 + 3601);
    QVERIFY(totals);
    QCOMPARE(qRound(totals->chargedMah * 1000), 360000);
    QCOMPARE(qRound(totals->chargedMwh * 1000), 467995); // the first step from 1.2 V
    // With these rules the two cycles are found again.
    panel.setRules(5, 30);
    panel.waitForAnalysis();
    QCOMPARE(panel.table()->topLevelItemCount(), 2);
}

void tst_CycleAnalysisPanel::exportsTheTable()
{
    ScriptedPrompts prompts;
    CycleAnalysisPanel panel(prompts);
    // The folder and base name are what the file prompt is given.
    panel.setLog(&m_log, m_dir.path(), QStringLiteral("cell"));
    panel.waitForAnalysis();
    const QString path = m_dir.filePath(QStringLiteral("table.csv"));
    prompts.fileAnswers.push_back(path);
    panel.cmdExportTable_Click();
    QVERIFY(prompts.messages.isEmpty());
    const QList<QByteArray> lines = csvLines(path);
    // A header, two cycle rows and eight phase rows.
    QCOMPARE(lines.size(), 1 + 2 + 8);
    for (const QByteArray &line : lines) {
        QVERIFY(line.endsWith('\r'));
        // Each line has one field more than CycleReport::headers: the leading cycle number column,
        // which the header line names too.
        QCOMPARE(line.count(','), CycleReport::headers().size());
    }
    QVERIFY(lines[0].startsWith(QStringLiteral("サイクル,サイクル / 相,開始").toUtf8()));
    QVERIFY(lines[1].startsWith(QStringLiteral("1,サイクル 1,10:00:00,").toUtf8()));
    // The last line is cycle 2's final rest phase.
    QVERIFY(lines[10].startsWith(QStringLiteral("2,休止,").toUtf8()));
    // The integrals of a cycle row are two numbers, a column each.
    const QStringList header = QString::fromUtf8(lines[0]).trimmed().split(QLatin1Char(','));
    const QStringList cycle = QString::fromUtf8(lines[1]).trimmed().split(QLatin1Char(','));
    const qsizetype in = header.indexOf(QStringLiteral("充電の電流積分 (mAh)"));
    const qsizetype out = header.indexOf(QStringLiteral("放電の電流積分 (mAh)"));
    // The charge and discharge integrals sit in adjacent columns after the first.
    QVERIFY(in > 0 && out == in + 1);
    bool inIsNumber = false;
    bool outIsNumber = false;
    QVERIFY(std::abs(cycle.value(in).toDouble(&inIsNumber) - 360.0) < 0.1);
    QVERIFY(std::abs(cycle.value(out).toDouble(&outIsNumber) - 324.0) < 0.1);
    QVERIFY(inIsNumber && outIsNumber);
    // A whole cycle leaves the partial-cycle cell empty.
    QCOMPARE(cycle.value(header.indexOf(QStringLiteral("部分サイクル"))), QString());
}

void tst_CycleAnalysisPanel::exportFailureIsReported()
{
    ScriptedPrompts prompts;
    CycleAnalysisPanel panel(prompts);
    panel.setLog(&m_log);
    panel.waitForAnalysis();
    // The "missing" folder does not exist, so the write must fail.
    prompts.fileAnswers.push_back(m_dir.filePath(QStringLiteral("missing/table.csv")));
    panel.cmdExportTable_Click();
    QCOMPARE(prompts.messages.size(), 1);
    // The error message opens with a quoted path and says the file cannot be written.
    QVERIFY(prompts.messages[0].text.startsWith(QStringLiteral("「")));
    QVERIFY(prompts.messages[0].text.contains(QStringLiteral("に書き出せません。")));
    QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
}

void tst_CycleAnalysisPanel::partialCyclesAreMarkedAndLeftOutOfTheChart()
{
    // Starts in the middle of a charge and stops in the middle of a discharge, with one whole
    // cycle between: only that one is plotted and it is the capacity reference.
    RecordedLog log;
    // Starts at 36000, so the first sample falls at 36001 s.
    double t = 36000.0;
    double charge = 0.0;
    const auto hold = [&](int seconds, double current, double volts) {
        for (int i = 0; i < seconds; ++i) {
            t += 1.0;
            charge += current / 3600.0;
            log.append(t, "stamp", {volts, current, 24.0, charge});
        }
    };
    // The recording opens halfway through a charge, so the first cycle is partial.
    hold(1800, 360, 1.3);
    hold(600, 0, 1.2);
    for (int discharge : {3240, 2880}) {
        hold(discharge, -360, 1.1);
        hold(600, 0, 1.2);
        hold(3600, 360, 1.3);
        hold(600, 0, 1.2);
    }
    // The recording ends halfway through a discharge, so the last cycle is partial.
    hold(1800, -360, 1.1);
    ScriptedPrompts prompts;
    CycleAnalysisPanel panel(prompts);
    panel.setLog(&log);
    panel.waitForAnalysis();
    QTreeWidget *table = panel.table();
    // A partial first cycle, one whole cycle, and a partial last cycle.
    QCOMPARE(table->topLevelItemCount(), 3);
    const int partial = CycleReport::headers().indexOf(QStringLiteral("部分サイクル"));
    const int notes = CycleReport::headers().size() - 1;
    // Column 10 holds the capacity percentage, as in tableHoldsCyclesAndTheirPhases.
    const int capacity = 10;
    QCOMPARE(table->topLevelItem(0)->text(partial), QStringLiteral("はい"));
    QVERIFY(table->topLevelItem(0)->text(notes).contains(QStringLiteral("記録の開始で途中から")));
    QCOMPARE(table->topLevelItem(1)->text(partial), QString());
    // The whole cycle is the reference, so it reads 100 %.
    QCOMPARE(table->topLevelItem(1)->text(capacity), QStringLiteral("100.0"));
    QCOMPARE(table->topLevelItem(0)->text(capacity), QStringLiteral("112.5")); // 324 of 288
    QCOMPARE(table->topLevelItem(2)->text(partial), QStringLiteral("はい"));
    QVERIFY(table->topLevelItem(2)->text(notes).contains(QStringLiteral("記録の終了で途中で")));
    // Only the whole cycle is plotted, at x = 2 with its 288 mAh.
    QCOMPARE(panel.capacitySeries()->count(), 1);
    QCOMPARE(panel.capacitySeries()->at(0), QPointF(2, 288.0));
}

QTEST_MAIN(tst_CycleAnalysisPanel)
#include "tst_cycleanalysispanel.moc"
