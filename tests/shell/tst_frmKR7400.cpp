/*
 * Drives the main window through start-up, the adapter retry loop, instance and port locking, its
 * menus and dialogs, and shutdown. Each test builds a World that wires a scripted adapter,
 * scripted prompts and a hook clock into real USB, splash, gauge library and window objects. The
 * test then scripts setup answers and queued dialog, confirm and file answers, calls Form_Load or
 * clicks widgets, and checks the recorded adapter calls, prompts, timers and stored settings. init
 * clears the USB and KIV settings groups and the lock file before every test, so no test sees
 * another's saved values or lock. HookClock lets a test act from inside a long handler, because
 * the window's waits pass through the clock and each wait calls back with its running count.
 */
#include "GaugeLibrary.h"
#include "InstanceLock.h"
#include "ManualClock.h"
#include "PortDialogLauncher.h"
#include "PortLock.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "USB.h"
#include "USBTestPanel.h"
#include "frmKR7400.h"
#include "frmSplash.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// A manual clock that calls back at every wait, to act while a long handler runs.
class HookClock : public ManualClock
{
public:
    // Called with the running wait count before the base wait runs; when empty, the wait is only
    // counted, which is why tests set it to nullptr once they are done with it.
    std::function<void(int wait)> onWait;
    // Tests reset this to 0 just before the action they hook, so a wait number such as 3 counts
    // from that action and not from Form_Load's earlier waits.
    int waits = 0;

    // Counts first, then calls the hook, then waits, so a hook that closes a window or triggers a
    // menu runs while the handler that asked for the wait is still on the stack.
    void waitWithEvents(double maxSeconds) override
    {
        ++waits;
        if (onWait)
            onWait(waits);
        ManualClock::waitWithEvents(maxSeconds);
    }
};

} // namespace

// Start-up, the adapter retry loop, single instance and shutdown of the main window.
class tst_frmKR7400 : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so adapter, prompts and clock exist before usb takes
    // them, and window, declared last, is built after everything it uses and destroyed before any
    // of it.
    struct World
    {
        // The gauge file defaults to the library's own file name; missingGaugeLibraryLeavesOneLine
        // passes a path under a folder that cannot exist.
        explicit World(const QString &lockPath,
                       const QString &gaugeFile = GaugeLibrary::defaultFileName())
            : lock(lockPath), gaugeLibrary(gaugeFile)
        {
        }
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        HookClock clock;
        InstanceLock lock;
        USB usb{adapter, prompts, clock};
        PortDialogLauncher portDialog{usb};
        frmSplash splash;
        GaugeLibrary gaugeLibrary;
        frmKR7400 window{usb, prompts, clock, lock, &splash, &gaugeLibrary};
    };

    // Lives as long as the test object; every World's lock file and the logging test's output sit
    // inside it.
    QTemporaryDir m_dir;
    // Every test uses this same path, which is why init removes the file before each one.
    QString lockPath() const { return m_dir.filePath(QStringLiteral("pelgrin.lock")); }

    // Keys under the USB group; an empty list means start-up stored nothing there.
    static QStringList storedKeys() { return OpenSettingsStore(QStringLiteral("USB"))->allKeys(); }
    // Sets the dialog's port number and type boxes, then presses OK; each findChild result is used
    // unchecked, so the dialog must contain all three named widgets.
    static void chooseAndOk(QDialog &dialog, const QString &num, const QString &type)
    {
        dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"))->setCurrentText(num);
        dialog.findChild<QComboBox *>(QStringLiteral("txtPortType"))->setCurrentText(type);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }

private slots:
    // Runs before every test, so each one starts with empty USB and KIV groups and no lock file
    // left by an earlier test.
    void init()
    {
        OpenSettingsStore(QStringLiteral("USB"))->clear();
        OpenSettingsStore(QStringLiteral("KIV"))->clear();
        QFile::remove(lockPath());
    }

    // With the adapter answering 1 for the pair {5, 1}, start-up raises no prompt, starts both
    // timers at 1000 ms and fills the selectors and title.
    void loadWithReadyAdapter()
    {
        World w(lockPath());
        // Only this pair is scripted; with no pair at all, start-up gives up, as
        // givingUpEndsWithoutTouchingSettings shows.
        w.adapter.setupAnswers[{5, 1}] = 1;
        // Both timers are checked idle first, so the later checks prove that Form_Load started
        // them.
        QVERIFY(!w.window.ReadTimer.isActive());
        QVERIFY(!w.window.LogTimer.isActive());
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        QVERIFY(w.prompts.messages.isEmpty());
        QCOMPARE(w.splash.status(), QStringLiteral("KR-7400 を初期化しています．．．"));
        QVERIFY(w.window.ReadTimer.isActive());
        QVERIFY(w.window.LogTimer.isActive());
        QCOMPARE(w.window.ReadTimer.interval(), 1000);
        QCOMPARE(w.window.LogTimer.interval(), 1000);
        QVERIFY(w.window.settingsLoaded());
        auto *interval = w.window.findChild<QComboBox *>(QStringLiteral("cmbInterval"));
        // Thirteen entries, so the last one sits at index 12.
        QCOMPARE(interval->count(), 13);
        QCOMPARE(interval->currentText(), QStringLiteral("1 秒"));
        QCOMPARE(interval->itemText(12), QStringLiteral("最高速"));
        QCOMPARE(w.window.findChild<QComboBox *>(QStringLiteral("cmbChemistry"))->itemText(2),
                 QStringLiteral("Li+ RCR-3V  3.0 V"));
        QCOMPARE(w.window.findChild<QComboBox *>(QStringLiteral("cmbRNAOP"))->count(), 2);
        // After a successful load this frame stays hidden.
        QVERIFY(w.window.findChild<QWidget *>(QStringLiteral("framNoKIV"))->isHidden());
        QCOMPARE(w.window.windowTitle(), QStringLiteral("ペルグリン KR-7400"));
    }

    // Each row gives a combo box, its fixed item count, whether its current text is checked, and
    // that text; only the interval row has a known starting text.
    void selectorsKeepTheirItemsWhateverIsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("items");
        // The power-on selectors show what the device holds once it has been found.
        QTest::addColumn<bool>("startKnown");
        QTest::addColumn<QString>("startText");
        QTest::newRow("interval") << QStringLiteral("cmbInterval") << 13 << true
                                  << QStringLiteral("1 秒");
        QTest::newRow("maker") << QStringLiteral("cmbManufacturer") << 5 << true << QString();
        QTest::newRow("chemistry") << QStringLiteral("cmbChemistry") << 4 << true << QString();
        QTest::newRow("PMOD") << QStringLiteral("cmbPMOD") << 2 << false << QString();
        QTest::newRow("RNAOP") << QStringLiteral("cmbRNAOP") << 2 << false << QString();
        QTest::newRow("UVEN") << QStringLiteral("cmbUVEN") << 2 << false << QString();
    }
    // Types text that matches no item and presses Return; an editable QComboBox inserts such text
    // by default, so an unchanged count and findText returning -1 show that the window stops
    // insertion.
    void selectorsKeepTheirItemsWhateverIsTyped()
    {
        QFETCH(QString, name);
        QFETCH(int, items);
        QFETCH(bool, startKnown);
        QFETCH(QString, startText);
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        auto *box = w.window.findChild<QComboBox *>(name);
        QCOMPARE(box->count(), items);
        if (startKnown)
            QCOMPARE(box->currentText(), startText);
        QVERIFY(box->isEditable());
        // Clearing first makes the typed text exactly the test string instead of being added to
        // the current item.
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("7 s"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->count(), items);
        QCOMPARE(box->findText(QStringLiteral("7 s")), -1);
    }

    // Label object names paired with the exact captions the pack page must show.
    void packLabelsNameTheFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label6") << QStringLiteral("Label6") << QStringLiteral("電池メーカー");
        QTest::newRow("Label8") << QStringLiteral("Label8") << QStringLiteral("電池材料");
        QTest::newRow("Label10") << QStringLiteral("Label10")
                                 << QStringLiteral("月・日・年(mm/dd/yyyy)");
        QTest::newRow("Label11") << QStringLiteral("Label11") << QStringLiteral("100%の容量");
        QTest::newRow("Label13") << QStringLiteral("Label13")
                                 << QStringLiteral("積算放電量（mA時）");
        QTest::newRow("Label18") << QStringLiteral("Label18") << QStringLiteral("/");
        QTest::newRow("Label19") << QStringLiteral("Label19") << QStringLiteral("/");
    }
    void packLabelsNameTheFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // No Form_Load is called: the captions must exist as soon as the window is constructed.
        World w(lockPath());
        auto *label = w.window.findChild<QLabel *>(name);
        // Stops the test here if the label is missing, before text() would be called on a null
        // pointer.
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    }

    // The adapter answers only for {5, 2}, so the first attempt on the default pair fails; after
    // two failures the second queued dialog picks port 2 and setup then succeeds.
    void retryLoopContinuesWithAWorkingPort()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 2}] = 1;
        // The connection's own dialog is closed; the start-up dialog picks port 2.
        w.prompts.dialogScripts.push_back([](QDialog &) {});
        w.prompts.dialogScripts.push_back(
            [](QDialog &d) { chooseAndOk(d, QStringLiteral("2"), QStringLiteral("RS-232")); });
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        const QStringList expected = {
            QStringLiteral("Vemlink接続を確立できません。"),
            QStringLiteral("USBを初期化できません。\r\n接続を確認しOKをクリックしてください。")};
        // Exactly two messages, in this order, before the working port is reached.
        QCOMPARE(w.prompts.messageTexts(), expected);
        // The port chosen in the start-up dialog ends up in the live connection state.
        QCOMPARE(w.usb.Ruvo.PortNum, 2);
        QVERIFY(w.window.ReadTimer.isActive());
    }

    // With no setup pair scripted, no port works; start-up must end after two dialogs, having
    // stored no key in either group and never started the refresh.
    void givingUpEndsWithoutTouchingSettings()
    {
        World w(lockPath());
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Ended);
        // The same two dialogs as in the retry test, where the second dialog's choice decided the
        // outcome.
        QCOMPARE(w.prompts.dialogsShown.size(), 2);
        QVERIFY(storedKeys().isEmpty());
        QVERIFY(OpenSettingsStore(QStringLiteral("KIV"))->allKeys().isEmpty());
        QVERIFY(!w.window.settingsLoaded());
        QVERIFY(!w.window.ReadTimer.isActive());
    }

    // This process takes the lock first, so the window's lock on the same path must fail even
    // though both holders share a process.
    void secondInstanceIsRefused()
    {
        InstanceLock first(lockPath());
        QVERIFY(first.acquire());
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Ended);
        QCOMPARE(w.prompts.messages.size(), 1);
        QCOMPARE(w.prompts.messages.first().text,
                 QStringLiteral("プログラムを二度ロードできません。"));
        QCOMPARE(w.prompts.messages.first().title, QStringLiteral("KR-7400 は既に開いています。"));
        QCOMPARE(w.prompts.messages.first().icon, Prompts::Icon::Warning);
        // No adapter call at all: the instance check comes before the adapter is touched.
        QVERIFY(w.adapter.calls.isEmpty());
        QVERIFY(storedKeys().isEmpty());
    }

    void portHeldByTheRecorderIsRefused()
    {
        // Another program holds the stored port (serial 1): the window says who and ends
        // before it sends anything to the adapter.
        PortLock recorder;
        // Takes the pair {5, 1}, the same pair start-up uses when nothing is stored.
        QVERIFY(recorder.acquire(5, 1));
        {
            // Scoped so this World, and any lock it took, is gone before the second start-up
            // below.
            World w(lockPath());
            w.adapter.setupAnswers[{5, 1}] = 1;
            QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Ended);
            QCOMPARE(w.prompts.messages.size(), 1);
            const QString text = w.prompts.messages.first().text;
            // The message must name the port and the holder's PID; the recorder lives in this test
            // process, so that PID is this process's own, and QVERIFY2 prints the text if the
            // check fails.
            QVERIFY2(text.contains(QStringLiteral("serial:1")) &&
                         text.contains(
                             QStringLiteral("(PID %1").arg(QCoreApplication::applicationPid())),
                     qPrintable(text));
            QCOMPARE(w.prompts.messages.first().icon, Prompts::Icon::Warning);
            QVERIFY(w.adapter.calls.isEmpty());
        }
        // Once the port is free, the window starts.
        recorder.release();
        // A fresh World after release shows that the refusal above came only from the port lock.
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
    }

    void staleLockFromACrashIsTakenOver()
    {
        // A lock file whose process is gone, as a crash leaves it.
        QFile file(lockPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes a PID far above those normally in use, a program name and this machine's host
        // name, one per line, then acquire must still succeed.
        file.write("999999999\nPelgrin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        file.close();
        InstanceLock lock(lockPath());
        QVERIFY(lock.acquire());
    }

    void unusableLockFolderDoesNotBlockStartUp()
    {
        // No lock can be made there at all: that is not a second copy.
        InstanceLock lock(QStringLiteral("/proc/pelgrin-no-such-folder/pelgrin.lock"));
        // acquire reports success even though no lock file could be made.
        QVERIFY(lock.acquire());
    }

    // Closing must end the session opened by Form_Load, stop both timers and write the loaded
    // settings back; 520 is the rated capacity stored after a load that started from an empty
    // store.
    void closingEndsTheAdapterSession()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        // The handle is read before closing so that the expected call text matches exactly.
        const std::int32_t handle = w.usb.Ruvo.handle;
        w.window.show();
        w.window.close();
        QVERIFY(w.adapter.calls.contains(QStringLiteral("RvEndSession(%1)").arg(handle)));
        QVERIFY(!w.window.ReadTimer.isActive());
        QVERIFY(!w.window.LogTimer.isActive());
        // The settings loaded at start-up are written back.
        QCOMPARE(OpenSettingsStore(QStringLiteral("KIV"))
                     ->value(QStringLiteral("Settings/RatedCapacity"))
                     .toString(),
                 QStringLiteral("520"));
    }

    // Starts logging to a base path, forces two log ticks by calling LogTimer_Timer directly
    // instead of waiting, then closes; the file is the base path plus .txt.
    void closingWhileRecordingKeepsEveryLine()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        // The test never creates the log subfolder, and the base name contains a space, so opening
        // the file afterwards also shows that the folder was created and the name kept as given.
        const QString base = m_dir.filePath(QStringLiteral("log/battery data"));
        w.window.findChild<QLineEdit *>(QStringLiteral("txtLogFile"))->setText(base);
        w.window.findChild<QPushButton *>(QStringLiteral("cmdStartLogging"))->click();
        w.window.LogTimer_Timer();
        w.window.LogTimer_Timer();
        w.window.show();
        w.window.close();
        QFile file(base + QStringLiteral(".txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file must begin and end with a quote followed by CRLF, so closing wrote the closing
        // line after the sampled lines.
        QVERIFY(bytes.startsWith("\"\r\n"));
        QVERIFY(bytes.endsWith("\"\r\n"));
        // One line break each before the header, the start line and the two sampled lines,
        // and one after the closing quote.
        QCOMPARE(bytes.count("\r\n"), 5);
    }

    // The queued script reads the version label before pressing OK, and frmAbout must be the only
    // dialog recorded.
    void aboutBoxShowsVersion()
    {
        World w(lockPath());
        QString version;
        // Captures by reference so that version is filled while mnuHelpAbout_Click is still
        // running.
        w.prompts.dialogScripts.push_back([&](QDialog &d) {
            version = d.findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
            d.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        w.window.mnuHelpAbout_Click();
        QCOMPARE(version, QStringLiteral("Version 1.0"));
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("frmAbout")});
    }

    void fileMenuOpensRecordedLogBeforeExit()
    {
        World w(lockPath());
        auto *menu = w.window.findChild<QMenu *>(QStringLiteral("mnuFile"));
        QStringList names;
        // Separators are skipped so the list holds only named entries, in menu order.
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                names.append(action->objectName());
        QCOMPARE(names,
                 (QStringList{QStringLiteral("mnuFileOpenLog"), QStringLiteral("mnuFileCompare"),
                              QStringLiteral("mnuFileAlarms"), QStringLiteral("mnuFileMqtt"),
                              QStringLiteral("mnuFileExit")}));
        // The alarms' dialog opens from the menu; cancelled, it changes nothing.
        menu->actions().at(3)->trigger();
        // The index 3 just above counts separators, unlike names, so it reaches the alarms entry
        // only while exactly one separator sits between the compare and alarms entries.
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("frmAlarms")});
        // Cleared so the later checks cover only what the next entries open.
        w.prompts.dialogsShown.clear();
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("記録ファイルを開く..."));
        // Cancelling the file dialog leaves an empty viewer open.
        w.prompts.fileAnswers.push_back(QString());
        // The empty string queued just before stands for a cancelled file choice; an empty queue
        // afterwards shows that exactly one file was asked for.
        menu->actions().first()->trigger();
        auto *viewer = w.window.findChild<QWidget *>(QStringLiteral("frmLogViewer"));
        QVERIFY(viewer != nullptr);
        QVERIFY(viewer->isVisible());
        QVERIFY(w.prompts.fileAnswers.empty());
        // The comparison window opens empty, asking for nothing.
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("記録を比較..."));
        // Index 1 needs no separator correction, because the first two actions are both named
        // entries.
        menu->actions().at(1)->trigger();
        auto *compare = w.window.findChild<QWidget *>(QStringLiteral("CompareWindow"));
        QVERIFY(compare != nullptr);
        QVERIFY(compare->isVisible());
        // Opening the comparison window must raise no message.
        QVERIFY(w.prompts.messages.isEmpty());
    }

    // While the preferences dialog is open the refresh is stopped; afterwards it runs again, the
    // bus is searched again and SelectedDevice returns to 0.
    void preferencesMenuPausesTheRefresh()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        bool pausedWhileOpen = false;
        w.prompts.dialogScripts.push_back(
            [&](QDialog &) { pausedWhileOpen = !w.window.ReadTimer.isActive(); });
        w.adapter.calls.clear();
        // A nonzero selection, so reading 0 afterwards proves the search reset it.
        w.window.state().SelectedDevice = 3;
        w.window.mnuPreferences_Click();
        QVERIFY(pausedWhileOpen);
        QVERIFY(w.window.ReadTimer.isActive());
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("USBPrefChoose")});
        // The bus is searched again, so no selection points into a list that is gone.
        QVERIFY(!w.adapter.callsStartingWith(QStringLiteral("RvFirst")).isEmpty());
        QCOMPARE(w.window.state().SelectedDevice, 0);
    }

    void closingDuringCalibrationWaitsForItsFinish()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        // A yes answer queued for the confirmation expected when calibration starts.
        w.prompts.confirmAnswers.push_back(true);
        bool openAfterClose = false;
        // Reset so that wait 3 counts from the calibration click.
        w.clock.waits = 0;
        // On the third wait the calibration is still running; the window is closed from inside it.
        w.clock.onWait = [&](int wait) {
            if (wait != 3)
                return;
            w.window.close();
            // Read right after close returns, still inside the calibration: the window must still
            // be visible and no session may have ended yet.
            openAfterClose = w.window.isVisible() &&
                             w.adapter.callsStartingWith(QStringLiteral("RvEndSession")).isEmpty();
        };
        w.adapter.calls.clear();
        w.window.findChild<QPushButton *>(QStringLiteral("cmdCalibrateOffset"))->click();

        QVERIFY(openAfterClose);
        // Once the click returns, the deferred close has run: the window is hidden and the session
        // ended exactly once.
        QVERIFY(!w.window.isVisible());
        QCOMPARE(w.adapter.callsStartingWith(QStringLiteral("RvEndSession")).size(), 1);
        // The run went to its end: 32 readings of 0x0E, then the result written (6C 33).
        QCOMPARE(w.adapter.calls.count(QStringLiteral("RvTouchByte(0E)")), 32);
        const auto lastOffsetWrite = w.adapter.calls.lastIndexOf(QStringLiteral("RvTouchByte(33)"));
        // The byte just before the last 33 must be 6C, and that write must follow the last 0E
        // reading.
        QCOMPARE(w.adapter.calls.at(lastOffsetWrite - 1), QStringLiteral("RvTouchByte(6C)"));
        QVERIFY(lastOffsetWrite > w.adapter.calls.lastIndexOf(QStringLiteral("RvTouchByte(0E)")));
    }

    // Triggering the test panel on the third wait of a running calibration must be refused with a
    // message, and no panel window may exist afterwards.
    void adapterTestPanelWaitsForTheCalibration()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        w.prompts.confirmAnswers.push_back(true);
        w.clock.waits = 0;
        w.clock.onWait = [&](int wait) {
            if (wait == 3)
                w.window.findChild<QAction *>(QStringLiteral("mnuAdapterTestPanel"))->trigger();
        };
        w.window.findChild<QPushButton *>(QStringLiteral("cmdCalibrateOffset"))->click();
        QVERIFY(!w.window.findChild<QMainWindow *>(QStringLiteral("USBTestPanel")));
        QVERIFY(w.prompts.messageTexts().contains(
            QStringLiteral("オフセット校正の実行中は、アダプタ・テストパネルを開けません。")));
    }

    // The charge dialog enters 1000 and 1200; the write to the device starts with 6C then 10, and
    // after close the stored capacity is 1200 instead of the 520 a plain load leaves.
    void chargeDialogCapacityIsKeptAtExit()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        bool pausedWhileOpen = false;
        w.prompts.dialogScripts.push_back([&](QDialog &d) {
            pausedWhileOpen = !w.window.ReadTimer.isActive();
            d.findChild<QLineEdit *>(QStringLiteral("txtNewICA"))->setText(QStringLiteral("1000"));
            d.findChild<QLineEdit *>(QStringLiteral("txtBatteryCapacity"))
                ->setText(QStringLiteral("1200"));
            d.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        // Cleared so the first 6C found below belongs to this dialog's write.
        w.adapter.calls.clear();
        w.window.findChild<QPushButton *>(QStringLiteral("cmdSetICA"))->click();
        QCOMPARE(w.prompts.dialogsShown.last(), QStringLiteral("frmUpdateACR"));
        QVERIFY(pausedWhileOpen);
        QVERIFY(w.window.ReadTimer.isActive());
        const auto write = w.adapter.calls.indexOf(QStringLiteral("RvTouchByte(6C)"));
        QVERIFY(write >= 0);
        QCOMPARE(w.adapter.calls.at(write + 1), QStringLiteral("RvTouchByte(10)"));
        w.window.show();
        w.window.close();
        QCOMPARE(OpenSettingsStore(QStringLiteral("KIV"))
                     ->value(QStringLiteral("Settings/RatedCapacity"))
                     .toString(),
                 QStringLiteral("1200"));
    }

    // Each row gives an action's object name, its menu text and the dialog name the prompts must
    // record.
    void registerMenuOpensTheDialogs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("status") << "mnuStatusRegister"
                                << "ステータス・レジスタ..."
                                << "frmStatusRegister";
        QTest::newRow("special feature") << "mnuSpecialFeatureRegister"
                                         << "特別機能レジスタ..."
                                         << "frmSpecialFeatureRegister";
        QTest::newRow("fuel gauge") << "mnuFuelGauge"
                                    << "残量計の設定..."
                                    << "frmFuelGauge";
    }

    // Without the gauge library the program runs as before; the gauge's tab says why in a line.
    void missingGaugeLibraryLeavesOneLine()
    {
        // A path under a folder that does not exist, so the gauge library cannot load.
        World w(lockPath(), QStringLiteral("/nonexistent/") + GaugeLibrary::defaultFileName());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        // One refresh tick, called directly, must run without any message and leave the timer
        // going.
        w.window.ReadTimer_Timer();
        QCOMPARE(w.prompts.messages.size(), 0);
        QVERIFY(w.window.ReadTimer.isActive());
        auto *tabs = w.window.findChild<QTabWidget *>(QStringLiteral("MainTab"));
        // The gauge tab is taken as the one right after tabChargeDischarge.
        const int gaugeTab =
            tabs->indexOf(w.window.findChild<QWidget *>(QStringLiteral("tabChargeDischarge"))) + 1;
        QCOMPARE(tabs->tabText(gaugeTab), QStringLiteral("残量計"));
        const QString note = w.window.findChild<QLabel *>(QStringLiteral("lblGaugeNote"))->text();
        QVERIFY2(note.contains(QStringLiteral("tarnell2_1 を読み込めない")), qPrintable(note));
        // The note must fit on a single line.
        QVERIFY(!note.contains(QLatin1Char('\n')));
    }

    void registerMenuOpensTheDialogs()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, dialog);

        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        auto *entry = w.window.findChild<QAction *>(action);
        QCOMPARE(entry->text(), text);
        // The action must belong to the registers menu, not just exist somewhere in the window.
        QVERIFY(
            w.window.findChild<QMenu *>(QStringLiteral("mnuRegisters"))->actions().contains(entry));
        // Each register dialog must run with the refresh paused, and the refresh must restart
        // after it.
        bool pausedWhileOpen = false;
        w.prompts.dialogScripts.push_back(
            [&](QDialog &) { pausedWhileOpen = !w.window.ReadTimer.isActive(); });
        entry->trigger();
        QCOMPARE(w.prompts.dialogsShown, QStringList{dialog});
        QVERIFY(pausedWhileOpen);
        QVERIFY(w.window.ReadTimer.isActive());
    }

    // Discovery at start-up and selecting the page both show the power-on defaults.
    void deviceSetupPageFollowsTheDevice()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        auto *pmod = w.window.findChild<QLabel *>(QStringLiteral("lblPMOD"));
        // The scripted bus reads all ones.
        QCOMPARE(pmod->text(), QStringLiteral("組み込み"));
        QCOMPARE(w.window.findChild<QComboBox *>(QStringLiteral("cmbPMOD"))->currentText(),
                 QStringLiteral("稼働"));

        // Overwrites the label with a marker: switching to another page keeps the marker, while
        // coming back to the setup page reads the device again and restores the value.
        pmod->setText(QStringLiteral("xx"));
        auto *tabs = w.window.findChild<QTabWidget *>(QStringLiteral("PackInfoTab"));
        tabs->setCurrentWidget(w.window.findChild<QWidget *>(QStringLiteral("tabSenseResistor")));
        QCOMPARE(pmod->text(), QStringLiteral("xx"));
        tabs->setCurrentWidget(w.window.findChild<QWidget *>(QStringLiteral("tabDeviceSetup")));
        QCOMPARE(pmod->text(), QStringLiteral("組み込み"));
    }

    // Each row gives a toggle button and the last byte its click must write.
    void toggleButtonsWriteTheSpecialFeatureRegister_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("written");
        QTest::newRow("PIO") << "cmdTogglePIO"
                             << "RvTouchByte(40)";
        QTest::newRow("POR") << "cmdTogglePOR"
                             << "RvTouchByte(80)";
    }

    void toggleButtonsWriteTheSpecialFeatureRegister()
    {
        QFETCH(QString, button);
        QFETCH(QString, written);

        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        // With the register at 0x00, the value written is the byte the row expects.
        w.window.state().RegSpecialFeature = 0x00;
        w.adapter.calls.clear();
        w.window.findChild<QPushButton *>(button)->click();
        // The whole byte sequence in order: CC, 6C, 08, then the new value; other kinds of call
        // are filtered out.
        QCOMPARE(w.adapter.callsStartingWith(QStringLiteral("RvTouchByte")),
                 QStringList({"RvTouchByte(CC)", "RvTouchByte(6C)", "RvTouchByte(08)", written}));
    }

    // Opening the panel stops the refresh and reconnects; closing only hides it, restarts the
    // refresh and resets SelectedDevice; reopening reuses the same window without reconnecting.
    void adapterTestPanelPausesTheRefreshAndOnlyHides()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        auto *menuEntry = w.window.findChild<QAction *>(QStringLiteral("mnuAdapterTestPanel"));
        QVERIFY(menuEntry);
        QCOMPARE(menuEntry->text(), QStringLiteral("アダプタ・テストパネル..."));
        QVERIFY(w.window.findChild<QMenu *>(QStringLiteral("mnuPreferences"))
                    ->actions()
                    .contains(menuEntry));
        w.adapter.calls.clear();
        menuEntry->trigger();
        auto *panel = w.window.findChild<QMainWindow *>(QStringLiteral("USBTestPanel"));
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->windowTitle(), QStringLiteral("RUVO Serial/USB to Vemlink"));
        QVERIFY(!w.window.ReadTimer.isActive());
        // Opening the panel connects afresh and lists the bus.
        QVERIFY(!w.adapter.callsStartingWith(QStringLiteral("RvExtendedStartSession")).isEmpty());
        // The scripted bus lists one device.
        QCOMPARE(panel->findChild<QListWidget *>(QStringLiteral("FoundROM"))->count(), 1);

        w.window.state().SelectedDevice = 3;
        // close returns true even though the panel is only hidden, not destroyed.
        QVERIFY(panel->close());
        QVERIFY(panel->isHidden());
        QVERIFY(w.window.isVisible());
        QVERIFY(w.window.ReadTimer.isActive());
        QCOMPARE(w.window.state().SelectedDevice, 0);

        // Opened again, it is the same window, shown as it was left.
        w.adapter.calls.clear();
        menuEntry->trigger();
        // Still a single panel child, so the second trigger reused the first window.
        QCOMPARE(w.window.findChildren<QMainWindow *>(QStringLiteral("USBTestPanel")).size(), 1);
        QVERIFY(panel->isVisible());
        QVERIFY(!w.window.ReadTimer.isActive());
        // No new session was started on reopening, so the panel kept its connection.
        QVERIFY(w.adapter.callsStartingWith(QStringLiteral("RvExtendedStartSession")).isEmpty());

        // Closing the main window closes the panel without starting the refresh again.
        w.window.close();
        QVERIFY(panel->isHidden());
        // Closing the main window hides the panel but must not restart the refresh the panel had
        // paused.
        QVERIFY(!w.window.ReadTimer.isActive());
    }

    // The panel's connection waits twice with events running. Meanwhile what the user does
    // reaches no window, the panel says it is connecting, and a close waits for the end.
    void adapterTestPanelTakesNoInputWhileItConnects()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        auto *search = w.window.findChild<QPushButton *>(QStringLiteral("cmdFindKIV"));
        int mainClicks = 0;
        // Connected before the trigger, so any click on the search button that got through would
        // be counted.
        connect(search, &QPushButton::clicked, this, [&] { ++mainClicks; });
        int panelClicks = 0;
        int waitsDuringLoad = 0;
        QStringList shownStatus;
        bool shownThroughout = true;
        bool refreshDuringLoad = false;
        bool mainClosedDuringLoad = false;
        USBTestPanel *panel = nullptr;
        // Runs at every clock wait, but acts only while the panel exists and reports loading, so
        // waits outside its connection are ignored.
        w.clock.onWait = [&](int) {
            panel = w.window.findChild<USBTestPanel *>();
            if (!panel || !panel->loading())
                return;
            // The panel's button can be connected only at the first loading wait, since the panel
            // does not exist before the trigger.
            if (waitsDuringLoad++ == 0) {
                connect(panel->findChild<QPushButton *>(QStringLiteral("cmdVLR")),
                        &QPushButton::clicked, this, [&] { ++panelClicks; });
            }
            shownStatus << panel->statusBar()->currentMessage();
            // A click, typed text, a click on the main window and two close requests, sent each
            // time the panel waits while loading.
            QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("cmdVLR")),
                              Qt::LeftButton);
            QTest::keyClicks(panel->findChild<QLineEdit *>(QStringLiteral("txtDeviceNumber")),
                             QStringLiteral("7"));
            QTest::mouseClick(search, Qt::LeftButton);
            panel->close();
            w.window.close();
            // The flags build up across all loading waits, so one wait where a close went through
            // is enough to fail the test.
            shownThroughout = shownThroughout && panel->isVisible();
            mainClosedDuringLoad = mainClosedDuringLoad || !w.window.isVisible();
            refreshDuringLoad = refreshDuringLoad || w.window.ReadTimer.isActive();
        };
        w.window.findChild<QAction *>(QStringLiteral("mnuAdapterTestPanel"))->trigger();
        // Cleared because the hook captures locals by reference, and those locals are destroyed
        // before the World, whose teardown could still wait.
        w.clock.onWait = nullptr;

        QVERIFY(panel);
        QVERIFY(waitsDuringLoad >= 2);
        // One status reading per loading wait, each being the connecting message.
        QCOMPARE(shownStatus,
                 QStringList(waitsDuringLoad, QStringLiteral("アダプタに接続しています．．．")));
        QCOMPARE(panelClicks, 0);
        QCOMPARE(mainClicks, 0);
        // Still the default 1, so the typed 7 never reached the box.
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("txtDeviceNumber"))->text(),
                 QStringLiteral("1"));
        QVERIFY(shownThroughout);
        QVERIFY(!mainClosedDuringLoad);
        QVERIFY(!refreshDuringLoad);
        // Both closes are carried out once the connection has finished.
        QVERIFY(panel->isHidden());
        QVERIFY(!w.window.isVisible());
        // The connecting message is gone once loading has finished.
        QVERIFY(panel->statusBar()->currentMessage().isEmpty());
    }

    // After its load the panel takes input again.
    void adapterTestPanelTakesInputOnceConnected()
    {
        World w(lockPath());
        w.adapter.setupAnswers[{5, 1}] = 1;
        QCOMPARE(w.window.Form_Load(), frmKR7400::LoadResult::Running);
        w.window.show();
        w.window.findChild<QAction *>(QStringLiteral("mnuAdapterTestPanel"))->trigger();
        auto *panel = w.window.findChild<USBTestPanel *>();
        // loading is already false when trigger returns, so the panel takes input straight away.
        QVERIFY(panel && panel->isVisible() && !panel->loading());
        auto *box = panel->findChild<QLineEdit *>(QStringLiteral("txtDeviceNumber"));
        // Selecting all first makes the typed 2 replace the default text.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("2"));
        QCOMPARE(box->text(), QStringLiteral("2"));
        QVERIFY(panel->close());
        // Closing the panel after input restarts the main window's refresh.
        QVERIFY(w.window.ReadTimer.isActive());
    }
};

// Creates the application object and runs every private slot as a test, with init before each one.
QTEST_MAIN(tst_frmKR7400)
#include "tst_frmKR7400.moc"
