/*
 * Tests how LogViewer opens files. It detects cyclers' formats by their content and compares the
 * resulting cycles with its reading of cycles.txt. It hides the temperature chart for a file that
 * has none, opens a file dropped on it, and asks a chooser to map columns for a table with no
 * known layout. It also covers ColumnMappingDialog's preview and saved profiles, and a stored
 * recent-files list capped at ten. ScriptedPrompts answers file prompts from fileAnswers and
 * collects shown messages in messageTexts. init clears the stored recent list and the mappings
 * before each test.
 */
#include "ColumnMappingDialog.h"
#include "CycleAnalysisPanel.h"
#include "LogViewer.h"
#include "MappingProfiles.h"
#include "RecentFiles.h"
#include "RecordedChart.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// The viewer on the data side's formats: cyclers' exports and BDF files open by content,
// files dropped on the window open, and the last ten files stay at hand.
class tst_ViewerFormats : public QObject
{
    Q_OBJECT

private:
    static QString fixture(const char *name)
    {
        // Fixture paths are built from the PELGRIN_FIXTURES macro, which must expand to a string
        // literal for QStringLiteral to join it with "/".
        return QStringLiteral(PELGRIN_FIXTURES "/") + QLatin1String(name);
    }
    static QStringList cycleNames(LogViewer &viewer)
    {
        // The rows are read only after the analysis has finished, so the names belong to the log
        // just read.
        viewer.cycleAnalysis()->waitForAnalysis();
        QStringList names;
        for (const auto &row : viewer.cycleAnalysis()->rows())
            names.append(row.cells.value(0) + QLatin1Char(' ') + row.cells.value(4));
        return names;
    }

private slots:
    void init()
    {
        // The zone is fixed to UTC so that times in the status text do not depend on the host.
        qputenv("TZ", "UTC");
        RecentFiles::save({});
        auto settings = OpenSettingsStore(QStringLiteral("KIV"));
        // With the saved mappings removed, the profile test can expect exactly one profile after
        // it saves its own.
        settings->remove(QStringLiteral("ColumnMappings"));
    }

    void opensEveryLayoutByContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::newRow("BDF") << fixture("cycles.bdf.csv") << QStringLiteral("Battery Data Format");
        QTest::newRow("Arbin") << fixture("arbin.csv") << QStringLiteral("Arbin CSV");
        QTest::newRow("EC-Lab") << fixture("biologic.mpt") << QStringLiteral("EC-Lab .mpt");
    }

    void opensEveryLayoutByContent()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        ScriptedPrompts prompts;
        LogViewer ours(prompts, QString());
        // This viewer reads cycles.txt, and its cycle list is the baseline that every other format
        // must reproduce.
        ours.openPath(fixture("cycles.txt"));
        ours.waitForReading();
        LogViewer viewer(prompts, QString());
        // The queued path is the answer to the open-file prompt that cmdOpen_Click raises.
        prompts.fileAnswers.push_back(file);
        viewer.cmdOpen_Click();
        viewer.waitForReading();
        QVERIFY2(prompts.messageTexts().isEmpty(), qPrintable(prompts.messageTexts().join('\n')));
        // Every fixture holds the same 389 records.
        QCOMPARE(viewer.log().size(), std::size_t(389));
        QVERIFY(viewer.statusText().contains(format));
        // mid(0, 7) keeps only "9:00:00", so only the start time is checked.
        QVERIFY(viewer.statusText().contains(QStringLiteral("9:00:00 ～ 1:04:40").mid(0, 7)));
        QCOMPARE(cycleNames(viewer), cycleNames(ours));
        QCOMPARE(cycleNames(viewer).size(), 11);
    }

    void fileWithoutTemperatureHasNoTemperatureChart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bare.bdf.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The header has time, voltage and current but no temperature column, with CRLF line ends.
        file.write("Test Time / s,Voltage / V,Current / A\r\n0,3.7,0.1\r\n10,3.71,0.1\r\n");
        file.close();
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, QString());
        viewer.openPath(path);
        viewer.waitForReading();
        QCOMPARE(viewer.log().size(), std::size_t(2));
        QVERIFY(viewer.chart(RecordedLog::Quantity::Temperature)->isHidden());
        QVERIFY(!viewer.chart(RecordedLog::Quantity::Voltage)->isHidden());
        QVERIFY(!viewer.statusText().contains(QStringLiteral("周囲温度")));
        // Opening a file that has temperature shows the chart again, so the hiding applies to each
        // file rather than sticking.
        viewer.openPath(fixture("arbin.csv"));
        viewer.waitForReading();
        QVERIFY(!viewer.chart(RecordedLog::Quantity::Temperature)->isHidden());
    }

    void droppedFileOpens()
    {
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, QString());
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(fixture("maccor.txt"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&viewer, &enter);
        // The drag-enter event must be accepted before the drop is sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&viewer, &drop);
        viewer.waitForReading();
        QCOMPARE(viewer.log().size(), std::size_t(389));
        // files() lists only the dropped path.
        QCOMPARE(viewer.files(), QStringList{fixture("maccor.txt")});
    }

    void tableWithoutLayoutIsReadByTheChosenMapping()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lab.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file uses a semicolon delimiter and a decimal comma, and no known layout.
        file.write("t;U;I\r\n0;3,7;0,1\r\n10;3,8;0,1\r\n");
        file.close();
        ScriptedPrompts prompts;
        LogViewer viewer(prompts, QString());
        QStringList asked;
        std::optional<ColumnMapping> answer;
        // The chooser returns no mapping when the detection is wrong, so a wrong detection also
        // reads as a cancel.
        viewer.setMappingChooser([&](const QString &file, const ColumnMapping &start) {
            asked.append(file);
            // The detected delimiter and decimal separator are offered.
            if (start.delimiter != ';' || start.decimal != ',')
                return std::optional<ColumnMapping>();
            // On the first open, answer is still empty, which acts as a cancel.
            return answer;
        });
        // Cancelled: nothing read, nothing to say.
        viewer.openPath(path);
        viewer.waitForReading();
        QCOMPARE(asked, QStringList{path});
        QVERIFY(viewer.log().empty());
        QVERIFY(prompts.messageTexts().isEmpty());

        ColumnMapping m;
        m.delimiter = ';';
        m.decimal = ',';
        m.time = QStringLiteral("t");
        m.voltage = QStringLiteral("U");
        m.current = QStringLiteral("I");
        // Current is given in amperes here, so 0.1 A × 1000 gives the 100 mA checked below.
        m.currentToMilliamperes = 1000.0;
        answer = m;
        viewer.openPath(path);
        viewer.waitForReading();
        viewer.waitForReading();
        QCOMPARE(viewer.log().size(), std::size_t(2));
        QCOMPARE(viewer.log().values(RecordedLog::Quantity::Current).front(), 100.0);
        QVERIFY(prompts.messageTexts().isEmpty());
    }

    void mappingDialogPreviewsAndKeepsProfiles()
    {
        // A title line comes before the header, which is why headerLine is 2.
        const QByteArray head = "Labor 7\r\nZeit;Spannung;Strom\r\n0;3,7;0,1\r\n1;3,8;0,2\r\n";
        ColumnMapping start;
        start.delimiter = ';';
        start.decimal = ',';
        start.headerLine = 2;
        ColumnMappingDialog dialog(head, QStringLiteral("lab.txt"), start);
        // The preview shows the two data rows below the header.
        QCOMPARE(dialog.preview()->rowCount(), 2);
        QCOMPARE(dialog.preview()->horizontalHeaderItem(1)->text(), QStringLiteral("Spannung"));
        // The cell at (1, 2), the second row's third column, shows the raw text "0,2".
        QCOMPARE(dialog.preview()->item(1, 2)->text(), QStringLiteral("0,2"));
        auto *voltage = dialog.findChild<QComboBox *>(QStringLiteral("cboVoltage"));
        voltage->setCurrentIndex(voltage->findText(QStringLiteral("Spannung")));
        auto *current = dialog.findChild<QComboBox *>(QStringLiteral("cboCurrent"));
        current->setCurrentIndex(current->findText(QStringLiteral("Strom")));
        auto *time = dialog.findChild<QComboBox *>(QStringLiteral("cboTime"));
        time->setCurrentIndex(time->findText(QStringLiteral("Zeit")));
        dialog.findChild<QLineEdit *>(QStringLiteral("txtProfileName"))
            ->setText(QStringLiteral("Labor 7"));
        const ColumnMapping chosen = dialog.mapping();
        QCOMPARE(chosen.voltage, QStringLiteral("Spannung"));
        QCOMPARE(chosen.current, QStringLiteral("Strom"));
        QCOMPARE(chosen.currentToMilliamperes, 1.0); // mA, as the start mapping had it
        QCOMPARE(chosen.headerLine, 2);
        // Saving stores the mapping, and because init removed earlier mappings, load returns just
        // this one.
        dialog.cmdSaveProfile_Click();
        const auto profiles = MappingProfiles::load();
        QCOMPARE(profiles.size(), std::size_t(1));
        QCOMPARE(profiles.front(), chosen);
        // A new dialog offers it, and choosing it sets every control.
        ColumnMappingDialog next(head, QStringLiteral("lab2.txt"), ColumnMapping{});
        auto *box = next.findChild<QComboBox *>(QStringLiteral("cboProfile"));
        // The saved profile sits at index 1, after one other entry.
        QCOMPARE(box->count(), 2);
        box->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user pick
        // would.
        emit box->activated(1);
        QCOMPARE(next.mapping(), chosen);
    }

    void lastTenFilesStay()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        {
            LogViewer viewer(prompts, QString());
            // After twelve opens, only run2 to run11 fit in the ten places.
            for (int i = 0; i < 12; ++i) {
                const QString path = dir.filePath(QStringLiteral("run%1.bdf.csv").arg(i));
                QVERIFY(QFile::copy(fixture("cycles.bdf.csv"), path));
                viewer.openPath(path);
                viewer.waitForReading();
            }
            // Opening one again moves it to the front instead of listing it twice.
            viewer.openPath(dir.filePath(QStringLiteral("run5.bdf.csv")));
            viewer.waitForReading();
            QCOMPARE(viewer.recentFiles().size(), 10);
            QCOMPARE(viewer.recentFiles().first(), dir.filePath(QStringLiteral("run5.bdf.csv")));
            QCOMPARE(viewer.recentFiles().at(1), dir.filePath(QStringLiteral("run11.bdf.csv")));
            QVERIFY(!viewer.recentFiles().contains(dir.filePath(QStringLiteral("run1.bdf.csv"))));
        }
        // The next viewer (and session) starts with the same list, in its menu.
        LogViewer next(prompts, QString());
        QCOMPARE(next.recentFiles().size(), 10);
        auto *menu = next.findChild<QMenu *>(QStringLiteral("mnuRecent"));
        QCOMPARE(menu->actions().size(), 10);
        // Menu entries show only the file name, not the full path.
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("run5.bdf.csv"));
        // A file gone since is said so and leaves the list.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("run11.bdf.csv"))));
        // The second entry is run11, which was removed just above.
        menu->actions().at(1)->trigger();
        // Exactly one message names the missing file, and the entry is dropped both in the viewer
        // and in storage.
        QCOMPARE(prompts.messageTexts().size(), 1);
        QVERIFY(prompts.messageTexts().first().contains(QStringLiteral("run11.bdf.csv")));
        QCOMPARE(next.recentFiles().size(), 9);
        QCOMPARE(RecentFiles::load().size(), 9);
        // The first entry, run5, still exists and opens as usual.
        menu->actions().first()->trigger();
        next.waitForReading();
        QCOMPARE(next.log().size(), std::size_t(389));
    }
};

QTEST_MAIN(tst_ViewerFormats)
#include "tst_viewerformats.moc"
