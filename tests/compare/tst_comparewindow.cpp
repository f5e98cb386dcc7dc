// The comparison window on three synthetic cells written as Pelgrin logs: the table, the
// overlays in a colour per cell, the alignment, renaming, matching and the CSV files.

#include "CompareWindow.h"
#include "ComparisonTable.h"
#include "LogWriter.h"
#include "MatchingPanel.h"
#include "OverlayChart.h"
#include "ReportDialog.h"
#include "ScriptedPrompts.h"

#include <QChart>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

namespace {

// A cell cycled at 3.6 A, one sample a second (1 mAh a sample): a charge 10 mAh larger than
// each discharge, rests of 40 s, the voltage 1.2 V plus the current times the resistance.
QString writeCell(const QString &path, const QList<int> &discharges, double milliohm)
{
    RecordedLog log;
    double seconds = 9 * 3600.0;
    double counter = 0.0;
    const auto hold = [&](int count, double currentMa) {
        const double volts = 1.2 + currentMa * milliohm / 1e6;
        for (int i = 0; i < count; ++i) {
            counter += currentMa / 3600.0;
            log.append(seconds, {}, {volts, currentMa, 24.0, counter});
            seconds += 1.0;
        }
    };
    hold(40, 0.0);
    for (int mah : discharges) {
        hold(mah + 10, 3600.0);
        hold(40, 0.0);
        hold(mah, -3600.0);
        hold(40, 0.0);
    }
    QString reason;
    if (!LogWriter::write(log, path, &reason))
        return reason;
    return {};
}

QList<QLineSeries *> lines(OverlayChart *chart)
{
    QList<QLineSeries *> result;
    for (QAbstractSeries *series : chart->chart()->series())
        result.append(qobject_cast<QLineSeries *>(series));
    return result;
}

QStringList csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QChar(0xFEFF));
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

class tst_CompareWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeCellsSideBySide();
    void sortingRenamingAndAlignment();
    void curvesOfTheChosenCycle();
    void exportsAndDrop();
    void unreadableFileIsToldAndTheOthersKept();
    void reportOfTheChosenCellHoldsTheComparison();

private:
    void addThree(CompareWindow &window, ScriptedPrompts &prompts);
    QTemporaryDir m_dir;
    QString m_a, m_b, m_c;
};

void tst_CompareWindow::initTestCase()
{
    m_a = m_dir.filePath(QStringLiteral("cellA.txt"));
    m_b = m_dir.filePath(QStringLiteral("cellB.txt"));
    m_c = m_dir.filePath(QStringLiteral("cellC.txt"));
    QCOMPARE(writeCell(m_a, {300, 294, 288}, 50.0), QString());
    QCOMPARE(writeCell(m_b, {300, 296, 292}, 52.0), QString());
    QCOMPARE(writeCell(m_c, {270, 267, 264}, 80.0), QString());
}

void tst_CompareWindow::addThree(CompareWindow &window, ScriptedPrompts &prompts)
{
    for (const QString &path : {m_a, m_b, m_c}) {
        prompts.fileAnswers.push_back(path);
        window.cmdAdd_Click();
    }
}

void tst_CompareWindow::threeCellsSideBySide()
{
    ScriptedPrompts prompts;
    CompareWindow window(prompts, m_dir.path());
    window.show();
    addThree(window, prompts);
    QVERIFY2(prompts.messages.isEmpty(), qPrintable(prompts.messageTexts().join('\n')));
    QCOMPARE(window.cellCount(), std::size_t(3));
    QTableWidget *table = window.table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, ComparisonTable::Name)->text(), QStringLiteral("cellA"));
    QCOMPARE(table->item(0, ComparisonTable::FirstCapacity)->text(), QStringLiteral("300.00"));
    QCOMPARE(table->item(0, ComparisonTable::LastCapacity)->text(), QStringLiteral("288.00"));
    QCOMPARE(table->item(0, ComparisonTable::Retention)->text(), QStringLiteral("96.0"));
    QCOMPARE(table->item(2, ComparisonTable::LastCapacity)->text(), QStringLiteral("264.00"));
    QCOMPARE(table->item(2, ComparisonTable::FullCycles)->text(), QStringLiteral("3"));

    // One line per cell in the cell's colour, named as the table names it.
    const QList<QLineSeries *> series = lines(window.capacityChart());
    QCOMPARE(series.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(series.at(i)->name(), table->item(i, 0)->text());
        QCOMPARE(series.at(i)->pen().color(), OverlayChart::colour(std::size_t(i)));
        QCOMPARE(series.at(i)->count(), 3);
    }
    QCOMPARE(series.at(1)->at(2), QPointF(3, 292));
    QVERIFY(window.capacityChart()->chart()->legend()->isVisible());

    // A pack of two: A and B within 2 % and 10 %, C left over.
    const CellMatcher::Result &result = window.matching()->result();
    QCOMPARE(result.groups, (std::vector<std::vector<std::size_t>>{{0, 1}}));
    QCOMPARE(result.leftOver, std::vector<std::size_t>{2});
    QTreeWidget *groups = window.matching()->groups();
    QCOMPARE(groups->topLevelItemCount(), 2);
    QCOMPARE(groups->topLevelItem(0)->childCount(), 2);
    QCOMPARE(groups->topLevelItem(0)->child(0)->text(0), QStringLiteral("cellA"));
    QCOMPARE(groups->topLevelItem(1)->child(0)->text(0), QStringLiteral("cellC"));
    // Tolerances wide enough take C in with A; B is left.
    window.matching()->capacityToleranceBox()->setValue(10.0);
    window.matching()->resistanceToleranceBox()->setValue(70.0);
    QCOMPARE(window.matching()->result().groups, (std::vector<std::vector<std::size_t>>{{2, 0}}));
}

void tst_CompareWindow::sortingRenamingAndAlignment()
{
    ScriptedPrompts prompts;
    CompareWindow window(prompts, m_dir.path());
    window.show();
    addThree(window, prompts);
    QTableWidget *table = window.table();
    // Sorted by the last capacity, descending: B, A, C.
    table->sortByColumn(ComparisonTable::LastCapacity, Qt::DescendingOrder);
    QStringList order;
    for (int r = 0; r < 3; ++r)
        order.append(table->item(r, 0)->text());
    QCOMPARE(order, (QStringList{QStringLiteral("cellB"), QStringLiteral("cellA"),
                                 QStringLiteral("cellC")}));

    // The user's name replaces the file's in the table, the legend and the groups.
    table->item(0, 0)->setText(QStringLiteral("B-17"));
    QTRY_COMPARE(window.cell(1).name, QStringLiteral("B-17"));
    QCOMPARE(lines(window.capacityChart()).at(1)->name(), QStringLiteral("B-17"));
    QCOMPARE(window.matching()->groups()->topLevelItem(0)->child(1)->text(0),
             QStringLiteral("B-17"));
    // An empty name keeps the one before.
    window.renameCell(1, QStringLiteral("  "));
    QCOMPARE(window.cell(1).name, QStringLiteral("B-17"));

    // Throughput: each point at the ampere-hours discharged by the end of its cycle.
    window.alignmentBox()->setCurrentIndex(
        window.alignmentBox()->findData(int(CycleAlignment::Axis::ThroughputAh)));
    QLineSeries *a = lines(window.capacityChart()).at(0);
    QCOMPARE(a->count(), 3);
    QVERIFY(qAbs(a->at(0).x() - 0.300) < 1e-9);
    QVERIFY(qAbs(a->at(2).x() - 0.882) < 1e-9);
    QVERIFY(window.capacityChart()->xAxis()->titleText().contains(QStringLiteral("Ah")));
}

void tst_CompareWindow::curvesOfTheChosenCycle()
{
    ScriptedPrompts prompts;
    CompareWindow window(prompts, m_dir.path());
    window.show();
    addThree(window, prompts);
    const auto lastPoint = [](OverlayChart *chart, int cell) {
        const QLineSeries *series = lines(chart).at(cell);
        return series->count() > 0 ? series->at(series->count() - 1) : QPointF(-1, -1);
    };
    // The first full cycle's discharge: A gives 300 mAh at its loaded voltage.
    QCOMPARE(lines(window.voltageChart()).size(), 3);
    QVERIFY(qAbs(lastPoint(window.voltageChart(), 0).x() - 300.0) < 1.5);
    QVERIFY(qAbs(lastPoint(window.voltageChart(), 0).y() - 1.02) < 0.002);
    QCOMPARE(lines(window.dqdvChart()).size(), 3);
    QVERIFY(lines(window.dqdvChart()).at(2)->count() > 0);
    QVERIFY(window.curveNote()->text().isEmpty());

    window.cycleBox()->setCurrentIndex(
        window.cycleBox()->findData(int(CompareWindow::CycleChoice::LastFull)));
    QVERIFY(qAbs(lastPoint(window.voltageChart(), 0).x() - 288.0) < 1.5);
    QVERIFY(qAbs(lastPoint(window.voltageChart(), 2).x() - 264.0) < 1.5);
    QCOMPARE(lines(window.voltageChart()).at(1)->name(), QStringLiteral("cellB"));

    // A cycle no cell has: nothing drawn, and the note names them all.
    window.cycleBox()->setCurrentIndex(
        window.cycleBox()->findData(int(CompareWindow::CycleChoice::Number)));
    QVERIFY(window.cycleNumberBox()->isEnabled());
    window.cycleNumberBox()->setValue(2);
    QVERIFY(qAbs(lastPoint(window.voltageChart(), 1).x() - 296.0) < 1.5);
    window.cycleNumberBox()->setValue(9);
    QVERIFY(lines(window.voltageChart()).isEmpty());
    QVERIFY(window.curveNote()->text().contains(QStringLiteral("cellA")));
    QVERIFY(window.curveNote()->text().contains(QStringLiteral("cellC")));
}

void tst_CompareWindow::exportsAndDrop()
{
    ScriptedPrompts prompts;
    CompareWindow window(prompts, m_dir.path());
    window.show();
    // Dropped files are added like chosen ones.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(m_c), QUrl::fromLocalFile(m_a), QUrl::fromLocalFile(m_b)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.cellCount(), std::size_t(3));
    QCOMPARE(window.cell(0).name, QStringLiteral("cellC"));

    const QString table = m_dir.filePath(QStringLiteral("table.csv"));
    prompts.fileAnswers.push_back(table);
    window.cmdExportTable_Click();
    QStringList rows = csvLines(table);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0), ComparisonTable::headers().join(QLatin1Char(',')));
    QVERIFY2(rows.at(1).startsWith(QStringLiteral("cellC,270.00,")), qPrintable(rows.at(1)));

    const QString groups = m_dir.filePath(QStringLiteral("groups.csv"));
    prompts.fileAnswers.push_back(groups);
    window.matching()->cmdExportGroups_Click();
    rows = csvLines(groups);
    QCOMPARE(rows.size(), 4);
    QVERIFY(rows.at(0).startsWith(QStringLiteral("組,セル,")));
    QVERIFY2(rows.at(1).startsWith(QStringLiteral("1,cellA,")), qPrintable(rows.at(1)));
    QVERIFY2(rows.at(2).startsWith(QStringLiteral("1,cellB,")), qPrintable(rows.at(2)));
    QVERIFY2(rows.at(3).startsWith(QStringLiteral("残り,cellC,")), qPrintable(rows.at(3)));

    // A folder that cannot be written is told, nothing else changes.
    prompts.fileAnswers.push_back(QStringLiteral("/nonexistent/x.csv"));
    window.cmdExportTable_Click();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().icon, Prompts::Icon::Warning);
    QCOMPARE(window.cellCount(), std::size_t(3));
}

void tst_CompareWindow::unreadableFileIsToldAndTheOthersKept()
{
    ScriptedPrompts prompts;
    CompareWindow window(prompts, m_dir.path());
    window.addFiles({m_a, m_dir.filePath(QStringLiteral("missing.txt")), m_b, m_a});
    QCOMPARE(window.cellCount(), std::size_t(2));
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("missing.txt")));
    // The same file again is no second cell.
    QVERIFY(prompts.messages.first().text.contains(QStringLiteral("「cellA.txt」")));
    window.table()->selectRow(0);
    window.cmdRemove_Click();
    QCOMPARE(window.cellCount(), std::size_t(1));
    QCOMPARE(window.cell(0).name, QStringLiteral("cellB"));
    QCOMPARE(lines(window.capacityChart()).size(), 1);
}

void tst_CompareWindow::reportOfTheChosenCellHoldsTheComparison()
{
    ScriptedPrompts prompts;
    CompareWindow window(prompts, m_dir.path());
    window.show();
    auto *report = window.findChild<QPushButton *>(QStringLiteral("cmdReport"));
    QVERIFY(report != nullptr);
    QVERIFY(!report->isEnabled());
    addThree(window, prompts);
    QVERIFY(report->isEnabled());
    window.table()->selectRow(1);
    QString cellName;
    QString preview;
    std::optional<ReportTable> comparison;
    prompts.dialogScripts.push_back([&](QDialog &dialog) {
        auto *reportDialog = qobject_cast<ReportDialog *>(&dialog);
        QVERIFY(reportDialog != nullptr);
        cellName = reportDialog->cellBox()->text();
        comparison = reportDialog->options().comparison;
        reportDialog->refreshPreview();
        preview = reportDialog->preview()->toPlainText();
    });
    QTest::mouseClick(report, Qt::LeftButton);
    QCOMPARE(prompts.dialogsShown, QStringList{QStringLiteral("frmReport")});
    // The chosen row's recording, named as the table names it, with every cell's row.
    QCOMPARE(cellName, QStringLiteral("cellB"));
    QVERIFY(comparison.has_value());
    QCOMPARE(comparison->rows.size(), std::size_t(3));
    for (const QString &name :
         {QStringLiteral("cellA"), QStringLiteral("cellB"), QStringLiteral("cellC")})
        QVERIFY2(preview.contains(name), qPrintable(name));
    QVERIFY(preview.contains(window.table()->item(2, ComparisonTable::LastCapacity)->text()));
}

QTEST_MAIN(tst_CompareWindow)
#include "tst_comparewindow.moc"
