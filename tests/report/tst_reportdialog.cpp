/*
 * Drives the report dialog through the log viewer with scripted prompts. Each test opens the
 * fixture logs, waits for reading and cycle analysis, then clicks the report button, and a queued
 * dialog script fills the fields, reads the preview and may press a save button. The checks
 * compare the preview with the viewer's own cycle figures and marker readout, and the saved file
 * with the expected format or error message.
 */
#include "ChartMarkers.h"
#include "CycleAnalysisPanel.h"
#include "CycleReport.h"
#include "CycleRulesSettings.h"
#include "LogViewer.h"
#include "MarkerPanel.h"
#include "ReportDialog.h"
#include "ReportFixture.h"
#include "ScriptedPrompts.h"
#include "SpanReport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

class TestReportDialog : public QObject
{
    Q_OBJECT

private slots:
    // Stored cycle rules are reset to defaults before each test, so rules saved elsewhere cannot
    // change the cycles.
    void init() { CycleRulesSettings::save(PhaseRules()); }
    void fieldsPreviewAndSaving_data();
    void fieldsPreviewAndSaving();
    void markersGoIntoTheReport();
};

void TestReportDialog::fieldsPreviewAndSaving_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("starts");
    QTest::addColumn<bool>("written");
    QTest::newRow("pdf") << QStringLiteral("cmdSavePdf") << QStringLiteral("r.pdf")
                         << QByteArray("%PDF-") << true;
    QTest::newRow("html") << QStringLiteral("cmdSaveHtml") << QStringLiteral("r.html")
                          << QByteArray("<!DOCTYPE html>") << true;
    // A path in a missing folder must fail with a message; an empty name stands for a cancelled
    // file question and must leave no message.
    QTest::newRow("no such folder")
        << QStringLiteral("cmdSavePdf") << QStringLiteral("gone/r.pdf") << QByteArray() << false;
    QTest::newRow("cancelled") << QStringLiteral("cmdSaveHtml") << QString() << QByteArray()
                               << false;
}

void TestReportDialog::fieldsPreviewAndSaving()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QByteArray, starts);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QStringList logs = ReportFixture::writeLogs(dir.path());
    ScriptedPrompts prompts;
    LogViewer viewer(prompts, dir.path());
    viewer.openFiles(logs);
    viewer.waitForReading();
    viewer.cycleAnalysis()->waitForAnalysis();
    // Messages raised while opening are dropped, so only the save's own messages are checked.
    prompts.messages.clear();
    const QString target = name.isEmpty() ? QString() : dir.filePath(name);
    // The answer is queued before the dialog opens; an empty one answers as a cancel.
    prompts.fileAnswers.push_back(target);
    QString previewText;
    QString askedFor;
    prompts.dialogScripts.push_back([&](QDialog &dialog) {
        auto *report = qobject_cast<ReportDialog *>(&dialog);
        QVERIFY(report != nullptr);
        // A fixed clock makes the preview's creation time 2026-12-13 22:00.
        report->setNow([] { return QDateTime(QDate(2026, 12, 13), QTime(22, 0)); });
        report->cellBox()->setText(QStringLiteral("Cell-7"));
        report->operatorBox()->setText(QStringLiteral("Sato"));
        report->noteBox()->setPlainText(QStringLiteral("25 ℃"));
        // The preview is refreshed after the fields are set, so it holds them.
        QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("cmdRefresh")),
                          Qt::LeftButton);
        previewText = report->preview()->toPlainText();
        QTest::mouseClick(report->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    QTest::mouseClick(viewer.findChild<QPushButton *>(QStringLiteral("cmdReport")), Qt::LeftButton);
    QCOMPARE(prompts.dialogsShown, QStringList{QStringLiteral("frmReport")});
    // The preview is the report: the fields and the viewer's own cycle figures.
    QVERIFY(previewText.contains(QStringLiteral("Cell-7")));
    QVERIFY(previewText.contains(QStringLiteral("Sato")));
    QVERIFY(previewText.contains(QStringLiteral("2026-12-13 22:00")));
    for (const CycleReport::Row &row : viewer.cycleAnalysis()->rows())
        if (row.isCycle)
            QVERIFY(previewText.contains(row.cells.value(CycleReport::DischargedMah)));
    QFile file(target);
    // Opening fails for a missing file, and an empty target skips opening, so this compares
    // whether a file exists against the row's expectation.
    QCOMPARE(!target.isEmpty() && file.open(QIODevice::ReadOnly), written);
    if (written) {
        // The file must begin with its format's signature: %PDF- or the HTML doctype.
        QVERIFY(file.read(starts.size()) == starts);
        QVERIFY(prompts.messages.isEmpty());
    } else if (!target.isEmpty()) {
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.first().text.contains(target));
        QCOMPARE(prompts.messages.first().icon, Prompts::Icon::Critical);
    } else {
        QVERIFY(prompts.messages.isEmpty());
    }
}

void TestReportDialog::markersGoIntoTheReport()
{
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    LogViewer viewer(prompts, dir.path());
    viewer.openFiles(ReportFixture::writeLogs(dir.path()));
    viewer.waitForReading();
    viewer.cycleAnalysis()->waitForAnalysis();
    QString without;
    QString with;
    // The loop opens the report twice: first with no markers, then with a marker pair from one
    // hour to ninety minutes after the first sample.
    for (QString *preview : {&without, &with}) {
        if (preview == &with) {
            const double start = viewer.log().times().front();
            viewer.markers()->setPair(start + 3600.0, start + 5400.0);
            QVERIFY(viewer.markerPanel()->statistics().has_value());
        }
        // The script only copies the preview; nothing is saved.
        prompts.dialogScripts.push_back([preview](QDialog &dialog) {
            *preview = static_cast<ReportDialog &>(dialog).preview()->toPlainText();
        });
        QTest::mouseClick(viewer.findChild<QPushButton *>(QStringLiteral("cmdReport")),
                          Qt::LeftButton);
    }
    QVERIFY(!without.contains(QStringLiteral("マーカー間の値")));
    QVERIFY(with.contains(QStringLiteral("マーカー間の値")));
    for (const QStringList &row :
         SpanReport::quantityRows(*viewer.markerPanel()->statistics(), true))
        QVERIFY2(with.contains(row.value(4)), qPrintable(row.join(' ')));
}

QTEST_MAIN(TestReportDialog)
#include "tst_reportdialog.moc"
