/*
 * Tests for the pack information part of the main window: its fields, the save, load and defaults
 * buttons, the keyboard order of its four pages and the signal the device setup page sends. Each
 * test builds a fresh World, which wires a scripted adapter, prompts and a manual clock into a
 * real frmKR7400, and works the window through its named child widgets. The scripted prompts stand
 * in for the file dialog and message boxes: a test sets fileAnswers before a click and afterwards
 * reads what was shown. The pack file and the instance lock both live in one temporary folder, and
 * init() deletes the pack file before each test.
 */
#include "InstanceLock.h"
#include "ManualClock.h"
#include "PackInfoControls.h"
#include "PortDialogLauncher.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "USB.h"
#include "frmKR7400.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

// The pack information as the main window holds it: its controls on four pages, the three
// buttons under them and the keyboard order of each page.
class tst_PackInfoControls : public QObject
{
    Q_OBJECT

private:
    // One window with all it depends on. The members are built in the order they are declared, so
    // usb must come after adapter, prompts and clock, and window must come last, after everything
    // it is given. They are destroyed in the reverse order.
    struct World
    {
        explicit World(const QString &lockPath) : lock(lockPath) {}
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        ManualClock clock;
        InstanceLock lock;
        USB usb{adapter, prompts, clock};
        PortDialogLauncher portDialog{usb};
        frmKR7400 window{usb, prompts, clock, lock};

        // The pack information controls that the window owns.
        PackInfoControls &pack() { return window.packInfo(); }
        // Clicks the push button with this object name; a wrong name dereferences a null pointer.
        void click(const QString &button) { window.findChild<QPushButton *>(button)->click(); }
    };

    // Shared by all tests; the folder and its files are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString lockPath() const { return m_dir.filePath(QStringLiteral("pelgrin.lock")); }
    QString packPath() const { return m_dir.filePath(QStringLiteral("pack.txt")); }

    // Eleven texts, one for each field in field order. The tenth text, "1300", is the one the save
    // format writes twice.
    static PackInfo sample()
    {
        PackInfo info;
        const QStringList texts = {"非稼働", "33h", "稼働", "東芝", "Li+ 3.7 V", "50.0",
                                   "12",     "31",  "2024", "1300", "250"};
        for (qsizetype i = 0; i < texts.size(); ++i)
            info.texts.at(static_cast<std::size_t>(i)) = texts.at(i);
        return info;
    }
    void writePack(const QByteArray &bytes) const
    {
        // Writes the raw bytes as given, with no encoding or line ending added.
        QFile file(packPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readPack() const
    {
        QFile file(packPath());
        // An empty array means no file, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The listed controls that Tab reaches from the page tabs, in the order it reaches them.
    static QStringList tabbedControls(frmKR7400 &window)
    {
        QStringList reached;
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("PackInfoTab"));
        tabs->tabBar()->setFocus();
        // Sixty presses is far more than one page has stops, so focus can make a full round. The
        // loop stops early if no widget holds the focus.
        for (int press = 0; press < 60; ++press) {
            if (!QApplication::focusWidget())
                break;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focused = QApplication::focusWidget();
            if (!focused)
                break;
            // An editable combo box takes the focus in its line edit.
            if (qobject_cast<QComboBox *>(focused->parentWidget()))
                focused = focused->parentWidget();
            const QString name = focused->objectName();
            // Only the first visit to each listed control is recorded, so a focus cycle that wraps
            // round adds nothing new.
            if (allTabStops().contains(name) && !reached.contains(name))
                reached << name;
        }
        return reached;
    }
    // The keyboard order of each page of PackInfoTab, in the pages' order.
    static QList<QStringList> tabOrders()
    {
        return {{"cmdFindKIV"},
                {"cmbPMOD", "cmbRNAOP", "cmbUVEN"},
                {"cmdReadRSense", "cmdWriteRSense", "cmdFindSenseResistor"},
                {"cmbManufacturer", "cmbChemistry", "txtMonth", "txtDay", "txtYear",
                 "txtAccumulatedDischarge", "txtScaler"}};
    }
    // The resistor option buttons are stops in no page's order. Listing them here means that Tab
    // reaching one of them shows up in the compared list and fails the test.
    static QStringList allTabStops()
    {
        QStringList all;
        for (const QStringList &order : tabOrders())
            all << order;
        return all << QStringLiteral("optInternalResistor")
                   << QStringLiteral("optExternalResistor");
    }

private slots:
    // Tests that only read the file, or that check it does not exist, rely on this clean start.
    void init() { QFile::remove(packPath()); }

    void startsWithTheDefaults()
    {
        World w(lockPath());
        PackInfo expected = PackInfo::Defaults();
        // The sense resistor text comes from the device state, not from the defaults, so the test
        // copies it over and compares only the other fields.
        expected[PackInfo::txtSenseResistor] = w.pack().current()[PackInfo::txtSenseResistor];
        QCOMPARE(w.pack().current(), expected);
        QCOMPARE(expected[PackInfo::txtMonth], QStringLiteral("01"));
        QCOMPARE(expected[PackInfo::txtYear], QStringLiteral("2005"));
        QVERIFY(expected[PackInfo::cmbManufacturer].isEmpty());
    }

    void saveWritesTheWindowAndLoadBringsItBack()
    {
        World w(lockPath());
        w.pack().show(sample());
        QCOMPARE(w.pack().current(), sample());
        w.prompts.fileAnswers = {packPath()};
        w.click(QStringLiteral("cmdSaveSetup"));
        // The save writes two leading zero fields, then the eleven texts quoted, with the tenth
        // written twice ("1300","1300"). That makes fourteen fields, encoded as Shift_JIS and
        // ending in CRLF.
        QCOMPARE(readPack(), QStringEncoder("Shift_JIS")
                                 .encode(QStringLiteral(
                                     "0,0,\"非稼働\",\"33h\",\"稼働\",\"東芝\",\"Li+ 3.7 V\","
                                     "\"50.0\",\"12\",\"31\",\"2024\",\"1300\",\"1300\","
                                     "\"250\"\r\n")));
        w.click(QStringLiteral("cmdLoadDefaults"));
        // Defaults must differ from the sample, or the load below would prove nothing.
        QVERIFY(w.pack().current() != sample());
        w.prompts.fileAnswers = {packPath()};
        w.click(QStringLiteral("cmdLoadSetup"));
        QCOMPARE(w.pack().current(), sample());
        QVERIFY(w.prompts.messages.isEmpty());
        // Loading puts texts in the window only.
        QVERIFY(w.adapter.calls.isEmpty());
    }

    // Each text of the pack goes to the control of its own name and comes back from it.
    void eachFieldIsItsNamedControl()
    {
        World w(lockPath());
        w.pack().show(sample());
        for (std::size_t i = 0; i < PackInfo::FieldCount; ++i) {
            const auto field = static_cast<PackInfo::Field>(i);
            const QString name = PackInfo::controlName(field);
            QWidget *control = w.window.findChild<QWidget *>(name);
            QVERIFY2(control, qPrintable(name));
            const auto *box = qobject_cast<QComboBox *>(control);
            const QString shown =
                box ? box->currentText() : qobject_cast<QLineEdit *>(control)->text();
            QCOMPARE(shown, sample()[field]);
        }
    }

    void loadedTextsNotInTheListsAreKept()
    {
        World w(lockPath());
        // These fourteen fields are loaded. The two leading fields and the first copy of the
        // doubled value ("a") are dropped, and the second copy ("b") becomes the tenth text. None
        // of these texts is in a combo box's list, and the boxes still keep them as typed.
        writePack("0,0,on,41h,off,Acme,NiZn 1.6 V,12.5,13,32,99,a,b,c\r\n");
        w.prompts.fileAnswers = {packPath()};
        w.click(QStringLiteral("cmdLoadSetup"));
        const QStringList expected = {"on", "41h", "off", "Acme", "NiZn 1.6 V", "12.5",
                                      "13", "32",  "99",  "b",    "c"};
        const PackInfo loaded = w.pack().current();
        QCOMPARE(QStringList(loaded.texts.begin(), loaded.texts.end()), expected);
    }

    void refusedOrCancelledLoadChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QStringList>("messages");
        // With no file answer queued, the load is cancelled, so the file is never read and no
        // message is shown.
        QTest::newRow("cancel") << QByteArray("0,0,1,2,3,4,5,6,7,8,9,10,11,12") << false
                                << QStringList();
        // One field short of the fourteen a save writes. It is refused with the format message,
        // and the sample stays shown.
        QTest::newRow("13 fields")
            << QByteArray("0,0,1,2,3,4,5,6,7,8,9,10,11\r\n") << true
            << QStringList{
                   QStringLiteral("選択されたファイルは正しいフォーマットではありません。")};
    }
    void refusedOrCancelledLoadChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, answered);
        QFETCH(QStringList, messages);
        World w(lockPath());
        w.pack().show(sample());
        writePack(bytes);
        if (answered)
            w.prompts.fileAnswers = {packPath()};
        w.click(QStringLiteral("cmdLoadSetup"));
        QCOMPARE(w.prompts.messageTexts(), messages);
        QCOMPARE(w.pack().current(), sample());
    }

    void cancelledSaveWritesNothing()
    {
        World w(lockPath());
        // No file answer is queued, so the save dialog returns nothing and no file is created.
        w.click(QStringLiteral("cmdSaveSetup"));
        QVERIFY(!QFile::exists(packPath()));
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void emptyFileEmptiesEveryField()
    {
        World w(lockPath());
        w.pack().show(sample());
        // An empty file is accepted without a message and clears every field, unlike a file with
        // thirteen fields.
        writePack({});
        w.prompts.fileAnswers = {packPath()};
        w.click(QStringLiteral("cmdLoadSetup"));
        QVERIFY(w.prompts.messages.isEmpty());
        QCOMPARE(w.pack().current(), PackInfo());
    }

    void defaultsTakeTheDeviceSenseResistor()
    {
        World w(lockPath());
        // 0.05 is shown as "50.00", i.e. the value times 1000 with two decimals. The "99" typed
        // below must not survive the defaults.
        w.window.state().SenseResistance = 0.05f;
        w.pack().show(sample());
        w.window.findChild<QLineEdit *>(QStringLiteral("txtSenseResistor"))
            ->setText(QStringLiteral("99"));
        w.click(QStringLiteral("cmdLoadDefaults"));
        PackInfo expected = PackInfo::Defaults();
        expected[PackInfo::txtSenseResistor] = QStringLiteral("50.00");
        QCOMPARE(w.pack().current(), expected);
        // The defaults use the state the window already holds and do not touch the device.
        QVERIFY(w.adapter.calls.isEmpty());
    }

    // The power-on selectors go back to what the device last reported, not to empty boxes.
    void defaultsTakeThePowerOnCopyTheDeviceReported()
    {
        World w(lockPath());
        // Selecting the page reads the device; the scripted bus answers 0xFF to every read.
        w.window.findChild<QTabWidget *>(QStringLiteral("PackInfoTab"))->setCurrentIndex(1);
        PackInfo expected = PackInfo::Defaults();
        expected[PackInfo::cmbPMOD] = QStringLiteral("稼働");
        // These are the texts the window shows for the all-0xFF reply from the page read above.
        expected[PackInfo::cmbRNAOP] = QStringLiteral("39h");
        expected[PackInfo::cmbUVEN] = QStringLiteral("稼働");
        expected[PackInfo::txtSenseResistor] = QStringLiteral("50.00");
        // Set after the page read, so it is the state held at the moment defaults are loaded that
        // counts.
        w.window.state().SenseResistance = 0.05f;
        QCOMPARE(w.pack().current()[PackInfo::cmbRNAOP], expected[PackInfo::cmbRNAOP]);
        w.pack().show(sample());
        // Forgets the page read, so that only bus traffic caused by the defaults button would
        // show.
        w.adapter.calls.clear();
        w.click(QStringLiteral("cmdLoadDefaults"));
        QCOMPARE(w.pack().current(), expected);
        QVERIFY(w.adapter.calls.isEmpty());
    }

    void tabOrderFollowsThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        // Used only as row names, in the same order as tabOrders().
        const std::array<const char *, 4> pages = {"デバイス選択", "デバイス設定", "センス抵抗",
                                                   "電池データ"};
        for (std::size_t page = 0; page < pages.size(); ++page)
            QTest::newRow(pages.at(page))
                << static_cast<int>(page) << tabOrders().at(static_cast<qsizetype>(page));
    }
    void tabOrderFollowsThePage()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        World w(lockPath());
        // The pack information tab must be current in the main window for its pages to take focus.
        w.window.findChild<QTabWidget *>(QStringLiteral("MainTab"))
            ->setCurrentWidget(w.window.findChild<QWidget *>(QStringLiteral("tabPackInfo")));
        auto *tabs = w.window.findChild<QTabWidget *>(QStringLiteral("PackInfoTab"));
        // Every page once before the one under test, so each order is set over another.
        for (int other = 3; other >= 0; --other)
            tabs->setCurrentIndex(other);
        // Visits every page, last one first, before the one under test.
        tabs->setCurrentIndex(page);
        // As with an external resistor, whose buttons the sense resistor page shows.
        for (const QString &name : order)
            w.window.findChild<QWidget *>(name)->setVisible(true);
        w.window.show();
        // Key clicks only move the focus inside an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QCOMPARE(tabbedControls(w.window), order);
    }

    void deviceSetupPageAsksForThePowerOnDefaults()
    {
        World w(lockPath());
        QSignalSpy selected(&w.pack(), &PackInfoControls::deviceSetupSelected);
        auto *tabs = w.window.findChild<QTabWidget *>(QStringLiteral("PackInfoTab"));
        // Selecting the other pages, or moving away from page 1, does not send the signal.
        tabs->setCurrentIndex(3);
        tabs->setCurrentIndex(2);
        QCOMPARE(selected.count(), 0);
        tabs->setCurrentIndex(1);
        // Exactly one signal for each time page 1 is selected.
        QCOMPARE(selected.count(), 1);
    }
};

QTEST_MAIN(tst_PackInfoControls)
#include "tst_packinfocontrols.moc"
