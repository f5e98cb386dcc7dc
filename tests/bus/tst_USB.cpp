/*
 * Exercises the USB class against a scripted adapter library, scripted prompts and a manual clock,
 * all bundled in a fresh World per test. Each test first sets the answers the script will give,
 * then calls USB methods or drives the port dialog by its object names. It then compares the
 * recorded library call strings, the shown messages and dialogs, and the port kept in the settings
 * store. The store is cleared before every test, so "-/-" from storedPort means nothing was saved.
 */
#include "DeviceIndexError.h"
#include "ManualClock.h"
#include "PortDialogLauncher.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "USB.h"
#include "USBPrefChoose.h"
#include "USBTestPanel.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

// The adapter object: connecting, polling, the port preference and its dialog, and the
// bus primitives, against a scripted adapter library.
class tst_USB : public QObject
{
    Q_OBJECT

private:
    // Members are constructed in declaration order, so usb receives an adapter, prompts and clock
    // that already exist, and portDialog receives the finished usb. Reordering them would hand out
    // unconstructed objects.
    struct World
    {
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        ManualClock clock;
        USB usb{adapter, prompts, clock};
        PortDialogLauncher portDialog{usb};
    };

    static void storePort(const QString &num, const QString &type)
    {
        // Writes the port as text under the Serial group of the USB store, in the same place
        // storedPort reads from.
        auto store = OpenSettingsStore(QStringLiteral("USB"));
        store->beginGroup(QStringLiteral("Serial"));
        store->setValue(QStringLiteral("PortNum"), num);
        store->setValue(QStringLiteral("PortType"), type);
    }
    static QString storedPort()
    {
        auto store = OpenSettingsStore(QStringLiteral("USB"));
        store->beginGroup(QStringLiteral("Serial"));
        // Joins number and type as "num/type", with "-" for a missing key.
        return store->value(QStringLiteral("PortNum"), QStringLiteral("-")).toString() +
               QLatin1Char('/') +
               store->value(QStringLiteral("PortType"), QStringLiteral("-")).toString();
    }
    static void pickPortAndOk(QDialog &dialog, const QString &num, const QString &type)
    {
        // Finds the controls by object name; it relies on the dialog naming its combos and OK
        // button this way.
        dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"))->setCurrentText(num);
        dialog.findChild<QComboBox *>(QStringLiteral("txtPortType"))->setCurrentText(type);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    }

private slots:
    // Clearing the store keeps one test's saved port from reaching OpenPref or storedPort in the
    // next.
    void init() { OpenSettingsStore(QStringLiteral("USB"))->clear(); }

    void initializeAnswers_data()
    {
        // setupAnswer is what RvSetup returns for port type 5, number 1, which is the default port
        // when nothing is stored.
        QTest::addColumn<int>("setupAnswer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("sessionEnded");
        const QString noConnection = QStringLiteral("Vemlink接続を確立できません。");
        // Only an answer of 1 succeeds. An answer of 2 shows the shorted message without a dialog;
        // 0, 3, 4 and negatives show the no-connection message, open the port dialog and end the
        // session; 5 and above fail silently.
        QTest::newRow("ready") << 1 << true << QString() << false << false;
        QTest::newRow("shorted") << 2 << false
                                 << QStringLiteral(
                                        "Vemlinkネットーワークはショートしているようです。")
                                 << false << false;
        QTest::newRow("no connection 0") << 0 << false << noConnection << true << true;
        QTest::newRow("no connection 3") << 3 << false << noConnection << true << true;
        QTest::newRow("no connection 4") << 4 << false << noConnection << true << true;
        QTest::newRow("negative") << -7 << false << noConnection << true << true;
        QTest::newRow("5 or more: silent") << 5 << false << QString() << false << false;
    }
    void initializeAnswers()
    {
        QFETCH(int, setupAnswer);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QFETCH(bool, dialogShown);
        QFETCH(bool, sessionEnded);
        World w;
        w.adapter.setupAnswers[{5, 1}] = static_cast<std::int16_t>(setupAnswer);
        QCOMPARE(w.usb.Initialize(), result);
        QCOMPARE(w.prompts.messageTexts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(!w.prompts.dialogsShown.isEmpty(), dialogShown);
        QCOMPARE(!w.adapter.callsStartingWith(QStringLiteral("RvEndSession")).isEmpty(),
                 sessionEnded);
        // RvFirst is reached only after a successful setup.
        QCOMPARE(!w.adapter.callsStartingWith(QStringLiteral("RvFirst")).isEmpty(), result);
        QVERIFY(!w.usb.PrefDisplayed);
    }

    void initializeUsesStoredDefaultsAndWaitsFourSeconds()
    {
        World w;
        w.adapter.setupAnswers[{5, 1}] = 1;
        w.usb.ROMGPIO = 3;
        w.usb.ROM2Wire = 4;
        QVERIFY(w.usb.Initialize());
        // The session opens as (number 1, type 5) and returns handle 100, which the following
        // RvSetup then uses.
        const QStringList expected = {QStringLiteral("RvSetup(0)=0"),
                                      QStringLiteral("RvExtendedStartSession(1,5)=100"),
                                      QStringLiteral("RvSetup(100)=1"), QStringLiteral("RvFirst")};
        QCOMPARE(w.adapter.calls.mid(0, 4), expected);
        // Initialize waits on the manual clock, and this bounds the wait to just over four
        // seconds.
        QVERIFY(w.clock.totalWaited >= 4.0 && w.clock.totalWaited < 4.1);
        // Bridge board indices preset before Initialize are cleared, and the found list holds only
        // its selection row.
        QCOMPARE(w.usb.ROMGPIO, 0);
        QCOMPARE(w.usb.ROM2Wire, 0);
        QCOMPARE(USBTestPanel::foundRomRows(w.usb), QStringList{QStringLiteral("選択デバイス")});
    }

    void initializeDialogPicksWorkingPort()
    {
        World w;
        // The default port is not ready, so Initialize opens the dialog. The script picks port 3
        // by type "USB", which ends up as type 6 and is saved as "3/6".
        w.adapter.setupAnswers[{6, 3}] = 1;
        w.prompts.dialogScripts.push_back(
            [](QDialog &d) { pickPortAndOk(d, QStringLiteral("3"), QStringLiteral("USB")); });
        QVERIFY(w.usb.Initialize());
        QCOMPARE(w.usb.Ruvo.PortNum, 3);
        QCOMPARE(w.usb.Ruvo.PortType, 6);
        QCOMPARE(storedPort(), QStringLiteral("3/6"));
        // The dialog's own Initialize never opens a second dialog.
        QCOMPARE(w.prompts.dialogsShown.size(), 1);
    }

    void missingLibraryIsReportedNotFatal()
    {
        World w;
        // With the library unloadable, the one message names the library file and no library call
        // is made.
        w.adapter.loadable = false;
        QVERIFY(!w.usb.Initialize());
        QCOMPARE(w.prompts.messages.size(), 1);
        QVERIFY(w.prompts.messages.first().text.contains(QStringLiteral("librvlink32.so")));
        QVERIFY(w.adapter.calls.isEmpty());
    }

    void pollPorts_data()
    {
        QTest::addColumn<int>("readyType");
        QTest::addColumn<int>("readyPort");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("portType");
        QTest::addColumn<int>("portNum");
        // Type 5 ports 0..15 are scanned before type 6 ports 0..15, stopping at the first ready
        // one. For example, usb 2 is the 16+2+1 = 19th session tried. When none is ready, all 32
        // are tried and Ruvo is left at type 7, port 16.
        QTest::newRow("serial 0") << 5 << 0 << true << 5 << 0;
        QTest::newRow("usb 2") << 6 << 2 << true << 6 << 2;
        QTest::newRow("nothing") << 9 << 9 << false << 7 << 16;
    }
    void pollPorts()
    {
        QFETCH(int, readyType);
        QFETCH(int, readyPort);
        QFETCH(bool, found);
        QFETCH(int, portType);
        QFETCH(int, portNum);
        World w;
        w.adapter.setupAnswers[{readyType, readyPort}] = 1;
        QCOMPARE(w.usb.PollPorts(), found);
        QCOMPARE(w.usb.Ruvo.PortType, portType);
        QCOMPARE(w.usb.Ruvo.PortNum, portNum);
        const int tried =
            w.adapter.callsStartingWith(QStringLiteral("RvExtendedStartSession")).size();
        QCOMPARE(tried, found ? (readyType - 5) * 16 + readyPort + 1 : 32);
        // Every tried port but a ready one is closed again (plus the initial end).
        QCOMPARE(w.adapter.callsStartingWith(QStringLiteral("RvEndSession")).size(),
                 found ? tried : tried + 1);
        // Polling alone saves no port.
        QCOMPARE(storedPort(), QStringLiteral("-/-"));
    }

    void openPref_data()
    {
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("portNum");
        QTest::addColumn<int>("portType");
        QTest::addColumn<bool>("dialog");
        // A stored number is used only if it parses as a whole number within 16 bits; otherwise
        // both fall back to port 1, type 5, even if the type was valid. A stored 0 is taken but
        // opens the dialog.
        QTest::newRow("nothing stored") << QString() << QString() << 1 << 5 << false;
        QTest::newRow("usb 4") << QStringLiteral("4") << QStringLiteral("6") << 4 << 6 << false;
        QTest::newRow("not a number")
            << QStringLiteral("abc") << QStringLiteral("x") << 1 << 5 << false;
        QTest::newRow("beyond 16 bits")
            << QStringLiteral("70000") << QStringLiteral("5") << 1 << 5 << false;
        QTest::newRow("fraction") << QStringLiteral("2.5") << QStringLiteral("5") << 1 << 5
                                  << false;
        QTest::newRow("zero asks") << QStringLiteral("0") << QStringLiteral("5") << 0 << 5 << true;
    }
    void openPref()
    {
        QFETCH(QString, num);
        QFETCH(QString, type);
        QFETCH(int, portNum);
        QFETCH(int, portType);
        QFETCH(bool, dialog);
        if (!num.isNull())
            storePort(num, type);
        World w;
        w.usb.OpenPref();
        QCOMPARE(w.usb.Ruvo.PortNum, portNum);
        QCOMPARE(w.usb.Ruvo.PortType, portType);
        QCOMPARE(w.prompts.dialogsShown.size(), dialog ? 1 : 0);
    }

    void dialogShowsCurrentPort()
    {
        World w;
        w.usb.Ruvo.PortNum = 7;
        w.usb.Ruvo.PortType = 6;
        // Building the dialog sets PrefDisplayed. The combos show port 7 and type 6 as "USB", the
        // number list has 15 entries, and rejecting clears the flag.
        USBPrefChoose dialog(w.usb, nullptr);
        QVERIFY(w.usb.PrefDisplayed);
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"))->currentText(),
                 QStringLiteral("7"));
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("txtPortType"))->currentText(),
                 QStringLiteral("USB"));
        QCOMPARE(dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"))->count(), 15);
        dialog.reject();
        QVERIFY(!w.usb.PrefDisplayed);
    }

    void dialogOk_data()
    {
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        // Both accepted ports are made ready, so acceptance also connects. "2.5" rounds half to
        // even, down to port 2, and the row asking for "Serial" with port 3 expects type 6 to be
        // saved. Ports 16, -1 and "COM1" are refused with one message and nothing saved.
        QTest::newRow("serial 2") << QStringLiteral("2") << QStringLiteral("RS-232") << true
                                  << QStringLiteral("2/5");
        QTest::newRow("half to even")
            << QStringLiteral("2.5") << QStringLiteral("RS-232") << true << QStringLiteral("2/5");
        QTest::newRow("initial text is usb")
            << QStringLiteral("3") << QStringLiteral("Serial") << true << QStringLiteral("3/6");
        QTest::newRow("16 refused")
            << QStringLiteral("16") << QStringLiteral("RS-232") << false << QStringLiteral("-/-");
        QTest::newRow("negative refused")
            << QStringLiteral("-1") << QStringLiteral("USB") << false << QStringLiteral("-/-");
        QTest::newRow("text refused")
            << QStringLiteral("COM1") << QStringLiteral("USB") << false << QStringLiteral("-/-");
    }
    void dialogOk()
    {
        QFETCH(QString, num);
        QFETCH(QString, type);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        World w;
        w.adapter.setupAnswers[{5, 2}] = 1;
        w.adapter.setupAnswers[{6, 3}] = 1;
        w.usb.PrefDisplayed = false;
        USBPrefChoose dialog(w.usb, nullptr);
        pickPortAndOk(dialog, num, type);
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(storedPort(), stored);
        QCOMPARE(dialog.connected(), accepted);
        QCOMPARE(w.prompts.messages.size(), accepted ? 0 : 1);
    }

    void dialogPoll_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << true;
        QTest::newRow("nothing") << false;
    }
    void dialogPoll()
    {
        QFETCH(bool, found);
        World w;
        // Pressing Poll finds type 6, port 4 when it is ready, shows it in the combos and saves
        // "4/6". Otherwise the combos show port 1, "Serial", one connection message is shown and
        // nothing is saved.
        if (found)
            w.adapter.setupAnswers[{6, 4}] = 1;
        USBPrefChoose dialog(w.usb, nullptr);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdPoll"))->click();
        const auto *num = dialog.findChild<QComboBox *>(QStringLiteral("txtPortNum"));
        const auto *type = dialog.findChild<QComboBox *>(QStringLiteral("txtPortType"));
        if (found) {
            QCOMPARE(num->currentText(), QStringLiteral("4"));
            QCOMPARE(type->currentText(), QStringLiteral("USB"));
            QCOMPARE(storedPort(), QStringLiteral("4/6"));
            QVERIFY(w.prompts.messages.isEmpty());
        } else {
            QCOMPARE(num->currentText(), QStringLiteral("1"));
            QCOMPARE(type->currentText(), QStringLiteral("Serial"));
            QCOMPARE(storedPort(), QStringLiteral("-/-"));
            QCOMPARE(w.prompts.messageTexts(),
                     QStringList{QStringLiteral("接続を確立できません。\r\n"
                                                "コネクタの接続を確認して再接続してください。")});
        }
    }

    void delayRunsAcrossMidnight()
    {
        World w;
        // One second before the end of the day, a 2 s delay must wait its full time even though
        // the clock wraps to under 10 s. Zero and negative delays do not wait at all.
        w.clock.now = 86399.0;
        w.usb.Delay(2.0f);
        QVERIFY(w.clock.totalWaited >= 2.0);
        QVERIFY(w.clock.now < 10.0);
        const double before = w.clock.totalWaited;
        w.usb.Delay(0.0f);
        w.usb.Delay(-1.0f);
        QCOMPARE(w.clock.totalWaited, before);
    }

    void reset_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("presence");
        QTest::addColumn<QString>("text");
        // Reset answers 1 and 2 both count as presence; 0, 3 and -1 do not, and each maps to its
        // own panel text.
        QTest::newRow("none") << 0 << false << QStringLiteral("No Device");
        QTest::newRow("presence") << 1 << true << QStringLiteral("存在を検出");
        QTest::newRow("alarming presence") << 2 << true << QStringLiteral("存在を検出");
        QTest::newRow("shorted") << 3 << false << QStringLiteral("Vemlinkはショートしています。");
        QTest::newRow("error") << -1 << false << QStringLiteral("Error");
    }
    void reset()
    {
        QFETCH(int, answer);
        QFETCH(bool, presence);
        QFETCH(QString, text);
        World w;
        w.adapter.resetAnswer = static_cast<std::int16_t>(answer);
        QCOMPARE(w.usb.VemlinkReset(), presence);
        QCOMPARE(USBTestPanel::resetText(w.usb.lastResetAnswer()), text);
    }

    void searchLists()
    {
        World w;
        // Even with no devices, the list holds the selection record at index 0 and an empty record
        // at index 1.
        QCOMPARE(w.usb.SearchROM().size(), std::size_t{2});
        QCOMPARE(w.usb.FoundROMs.at(1), RomRecord{});

        w.adapter.roms = {{0x28, 1, 2, 3, 4, 5, 6, 0x0A},
                          {0x51, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xC7},
                          {0x10, 0, 0, 0, 0, 0, 0, 1}};
        w.usb.cmdSearch_Click();
        // Each ROM row shows its eight bytes last-first in hex, so 28 01 .. 06 0A reads
        // "0A06050403020128".
        QCOMPARE(w.usb.FoundROMs.size(), std::size_t{4});
        QCOMPARE(
            USBTestPanel::foundRomRows(w.usb),
            (QStringList{QStringLiteral("選択デバイス"), QStringLiteral("0A06050403020128"),
                         QStringLiteral("C766554433221151"), QStringLiteral("0100000000000010")}));

        w.adapter.endlessSearch = true;
        // An endless search is capped at 102 records: the selection row plus 101 found.
        QCOMPARE(w.usb.SearchROM().size(), std::size_t{102}); // records 1..101
        QCOMPARE(w.usb.AlarmSearch().size(), std::size_t{102});
    }

    void bridgeBoardsAreIdentified()
    {
        World w;
        // The search reads memory text from the boards at indices 2 and 3. The first text queued
        // marks index 2 as ROMGPIO, the second marks index 3 as ROM2Wire, and each row gets the
        // board's name appended.
        w.adapter.roms = {
            {0x51, 1, 2, 3, 4, 5, 6, 7}, {0x92, 1, 2, 3, 4, 5, 6, 8}, {0x12, 1, 2, 3, 4, 5, 6, 9}};
        // For each bridge: three command bytes echo, then the eight memory bytes.
        auto queue = [&](const char *text) {
            for (int i = 0; i < 3; ++i)
                w.adapter.touchAnswers.push_back(0);
            for (const char *c = text; *c; ++c)
                w.adapter.touchAnswers.push_back(static_cast<std::int16_t>(*c));
        };
        queue("MK58303W");
        queue("MK5830SD");
        w.usb.cmdSearch_Click();
        QCOMPARE(w.usb.ROMGPIO, 2);
        QCOMPARE(w.usb.ROM2Wire, 3);
        const QStringList rows = USBTestPanel::foundRomRows(w.usb);
        QCOMPARE(rows.at(2), QStringLiteral("0806050403020192 ROMGPIO"));
        QCOMPARE(rows.at(3), QStringLiteral("0906050403020112 ROM2Wire"));
    }

    void primitivesTouchTheLibraryAsExpected()
    {
        World w;
        w.adapter.roms = {{0x51, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xC7}};
        w.usb.SearchROM();
        w.adapter.calls.clear();
        // ReadData touches FF and keeps the low byte of 0x1234, giving 0x34. MatchROM(0) selects
        // the all-FF selection record, and once RvRom answers 0, no RvAccess follows.
        w.adapter.touchAnswers = {0x1234, 0x00AB};
        QCOMPARE(w.usb.ReadData(), std::uint8_t{0x34});
        QCOMPARE(w.usb.SendReadData(0x55), std::uint8_t{0xAB});
        w.usb.SkipROM();
        w.usb.MatchROM(0);
        w.usb.MatchROM(1);
        w.adapter.romSetAnswer = 0;
        w.usb.MatchROM(1);
        w.usb.SetSpeed(1);
        w.adapter.speedAnswer = 2;
        QCOMPARE(w.usb.ReadSpeed(), std::int16_t{2});
        w.usb.StrongPullUp();
        const QStringList expected = {QStringLiteral("RvTouchByte(FF)"),
                                      QStringLiteral("RvTouchByte(55)"),
                                      QStringLiteral("RvTouchByte(CC)"),
                                      QStringLiteral("RvRom(set FF FF FF FF FF FF FF FF)=1"),
                                      QStringLiteral("RvAccess"),
                                      QStringLiteral("RvRom(set 51 11 22 33 44 55 66 C7)=1"),
                                      QStringLiteral("RvAccess"),
                                      QStringLiteral("RvRom(set 51 11 22 33 44 55 66 C7)=0"),
                                      QStringLiteral("RvVemlinkCom(0,1)"),
                                      QStringLiteral("RvVemlinkCom(1,0)"),
                                      QStringLiteral("RvVemlinkLevel(0,2,2)")};
        QCOMPARE(w.adapter.calls, expected);
        // Only indices 0 and 1 exist after this search, so 2 and -1 throw.
        QVERIFY_THROWS_EXCEPTION(DeviceIndexError, w.usb.MatchROM(2));
        QVERIFY_THROWS_EXCEPTION(DeviceIndexError, w.usb.MatchROM(-1));
    }

    void bridgeOperationsSelectTheirBoards()
    {
        World w;
        w.adapter.roms = {
            {0x51, 1, 2, 3, 4, 5, 6, 7}, {0x92, 1, 2, 3, 4, 5, 6, 8}, {0x12, 1, 2, 3, 4, 5, 6, 9}};
        // AccessGP1 and Access2Wire select the ROMs at the ROMGPIO and ROM2Wire indices, and
        // ProgramPulse is the last call made.
        w.usb.SearchROM();
        w.usb.ROMGPIO = 2;
        w.usb.ROM2Wire = 3;
        w.adapter.calls.clear();
        QVERIFY(w.usb.AccessGP1());
        QVERIFY(w.usb.Access2Wire());
        w.usb.ProgramPulse();
        QCOMPARE(w.adapter.callsStartingWith(QStringLiteral("RvRom")),
                 (QStringList{QStringLiteral("RvRom(set 92 01 02 03 04 05 06 08)=1"),
                              QStringLiteral("RvRom(set 12 01 02 03 04 05 06 09)=1")}));
        QCOMPARE(w.adapter.calls.last(), QStringLiteral("RvProgramPulse"));
        // Mirror reverses the bit order: 0x12 = 00010010 becomes 01001000 = 0x48.
        QCOMPARE(USB::Mirror(0x12), std::uint8_t{0x48});
    }

    void readRom()
    {
        World w;
        // The first answer goes to the initial touch and the next eight are the ROM bytes, with
        // command 33 as the second call. ReadROM39h yields nothing when the reset finds no device.
        w.adapter.touchAnswers = {0, 0x51, 1, 2, 3, 4, 5, 6, 0x0A};
        const auto block = w.usb.ReadROM();
        QVERIFY(block.has_value());
        QCOMPARE(ByteBlockText(*block), QStringLiteral("0A06050403020151"));
        QCOMPARE(w.adapter.calls.at(1), QStringLiteral("RvTouchByte(33)"));
        w.adapter.resetAnswer = 0;
        QVERIFY(!w.usb.ReadROM39h().has_value());
    }

    void unloadEndsTheSessionAndClosesTheDialog()
    {
        World w;
        w.usb.Ruvo.handle = 42;
        bool dialogClosedByUnload = false;
        // Unload runs while the dialog is open; it must reject the dialog, clear PrefDisplayed and
        // end session 42 exactly once.
        w.prompts.dialogScripts.push_back([&](QDialog &d) {
            w.usb.Unload();
            dialogClosedByUnload = d.result() == QDialog::Rejected && !w.usb.PrefDisplayed;
        });
        w.usb.ShowPrefChoose(nullptr);
        QVERIFY(dialogClosedByUnload);
        QCOMPARE(w.adapter.callsStartingWith(QStringLiteral("RvEndSession")),
                 QStringList{QStringLiteral("RvEndSession(42)")});
    }
};

// A full application object is needed because the tests create widgets.
QTEST_MAIN(tst_USB)
#include "tst_USB.moc"
