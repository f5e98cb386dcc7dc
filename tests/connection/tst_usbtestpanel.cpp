/*
 * Drives the adapter test panel only through its widgets, found by object name, against a scripted
 * adapter that records each library call as a string and replays scripted answers. The World
 * fixture builds the adapter, prompts, clock, USB object, port dialog launcher and panel;
 * bridgeBus scripts a bus with three ROMs, two of which answer with a name. Tests cover captions
 * and the initial form, the search list, loading, row selection, reset results, the exact calls
 * each button sends, how device numbers are parsed and refused, reading bytes, ROMs and speed, the
 * Change Port dialog and closing. takeCalls discards setup traffic, so each comparison sees only
 * the calls made by the action under test.
 */
#include "ManualClock.h"
#include "PortDialogLauncher.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"
#include "USB.h"
#include "USBTestPanel.h"
#include "hexeditbox.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The adapter test panel, driven through its form against a scripted adapter library.
class tst_usbtestpanel : public QObject
{
    Q_OBJECT

private:
    // Declaration order matters: usb takes the adapter, prompts and clock, and both the launcher
    // and the panel take usb, so each must follow what it is given.
    struct World
    {
        ScriptedAdapter adapter;
        ScriptedPrompts prompts;
        ManualClock clock;
        USB usb{adapter, prompts, clock};
        PortDialogLauncher portDialog{usb};
        USBTestPanel panel{usb};

        // A missing control stops the whole run with qFatal instead of returning null, so a wrong
        // object name fails loudly and never dereferences a null pointer.
        template <typename T> T *control(const char *name)
        {
            auto *widget = panel.findChild<T *>(QLatin1String(name));
            if (!widget)
                qFatal("no control %s", name);
            return widget;
        }
        void click(const char *button) { control<QPushButton>(button)->click(); }
        QString text(const char *label) { return control<QLabel>(label)->text(); }
        // Returns every row text of the FoundROM list in display order, header row included.
        QStringList rows()
        {
            QStringList texts;
            auto *list = control<QListWidget>("FoundROM");
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
            return texts;
        }
        // The adapter calls since the last look.
        QStringList takeCalls() { return std::exchange(adapter.calls, {}); }
    };

    // A monitor, a three-wire board and a two-wire board; both boards name themselves.
    static void bridgeBus(World &w)
    {
        // Each ROM is eight bytes in bus order; the panel lists them reversed as hex, so {0x51, 1,
        // 2, 3, 4, 5, 6, 7} shows as 0706050403020151.
        w.adapter.roms = {
            {0x51, 1, 2, 3, 4, 5, 6, 7}, {0x92, 1, 2, 3, 4, 5, 6, 8}, {0x12, 1, 2, 3, 4, 5, 6, 9}};
        // For each of the two names, three zero answers go first, then one touch answer per
        // character, all consumed in order by later reads.
        for (const char *text : {"MK58303W", "MK5830SD"}) {
            for (int i = 0; i < 3; ++i)
                w.adapter.touchAnswers.push_back(0);
            for (const char *c = text; *c; ++c)
                w.adapter.touchAnswers.push_back(static_cast<std::int16_t>(*c));
        }
    }

private slots:
    void init() { OpenSettingsStore(QStringLiteral("USB"))->clear(); }

    // One row per button: its object name and the caption it must show; the two Send buttons share
    // one caption, as do the two Read buttons.
    void controlsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<std::pair<const char *, const char *>> buttons = {
            {"cmdVLR", "VLR"},
            {"cmdSearch", "Search ROM"},
            {"cmdReadRom", "ReadROM 33h"},
            {"cmdReadRom39h", "ReadROM 39h"},
            {"cmdSkipROM", "SkipROM"},
            {"cmdMatchROM", "MatchROM"},
            {"cmdVLR_Skip_Command", "VLR Skip Command"},
            {"cmdVLRMatchCommand", "VLR Match Command"},
            {"cmdSend1", "Send"},
            {"cmdSend2", "Send"},
            {"cmdRead1", "Read"},
            {"cmdRead2", "Read"},
            {"cmdSetSpeed", "Set Speed"},
            {"cmdReadSpeed", "Read Speed"},
            {"cmdStrongPullUp", "StrongPullUp"},
            {"Command1", "Access GP1"}};
        for (const auto &[name, caption] : buttons)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption);
    }
    void controlsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        World w;
        // Uses findChild instead of control, so a missing button fails only this data row and does
        // not end the run.
        auto *button = w.panel.findChild<QPushButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
    }

    void initialForm()
    {
        World w;
        QCOMPARE(w.panel.windowTitle(), QStringLiteral("RUVO Serial/USB to Vemlink"));
        // All six hex boxes start at 00h and show two digits.
        for (const char *name :
             {"hxSendCommand", "hxSendCommand2", "hxSend1", "hxSend2", "hxRead1", "hxRead2"}) {
            auto *box = w.control<HexEditBox>(name);
            QCOMPARE(box->Text(), QStringLiteral("00h"));
            QCOMPARE(box->DigitsToDisplay(), 2);
        }
        QCOMPARE(w.control<QLineEdit>("txtDeviceNumber")->text(), QStringLiteral("1"));
        QCOMPARE(w.control<QLineEdit>("txtDeviceNumber2")->text(), QStringLiteral("1"));
        QCOMPARE(w.control<QLineEdit>("txtSetSpeed")->text(), QString());
        for (const char *name : {"lblVLR", "lblReadRom", "lblReadROM39", "lblSpeed"})
            QCOMPARE(w.text(name), QString());
        QCOMPARE(w.text("Label1"), QStringLiteral("Device"));
        QCOMPARE(w.text("Label2"), QStringLiteral("Device"));
        QVERIFY(w.control<QFrame>("Frame1"));
        QCOMPARE(w.control<QMenu>("mnuPort")->title(), QStringLiteral("Port"));
        QCOMPARE(w.control<QAction>("mnuChangePort")->text(), QStringLiteral("Change Port"));
        QVERIFY(w.rows().isEmpty());
    }

    void searchListsTheBus()
    {
        World w;
        w.click("cmdSearch");
        // With no ROMs scripted, a search still leaves the header row.
        QCOMPARE(w.rows(), QStringList{QStringLiteral("選択デバイス")});

        bridgeBus(w);
        w.click("cmdSearch");
        // Header first, then one row per ROM in search order; the two boards that named themselves
        // carry ROMGPIO and ROM2Wire.
        QCOMPARE(w.rows(),
                 (QStringList{QStringLiteral("選択デバイス"), QStringLiteral("0706050403020151"),
                              QStringLiteral("0806050403020192 ROMGPIO"),
                              QStringLiteral("0906050403020112 ROM2Wire")}));
        // The reset that ends each board's identification is shown.
        QCOMPARE(w.text("lblVLR"), QStringLiteral("存在を検出"));
        // A search of the program's own (discovery) empties the list, as it empties the
        // adapter object's.
        w.usb.SearchROM();
        // The list is fully empty here, header row included, unlike a search made from the panel's
        // own button.
        QVERIFY(w.rows().isEmpty());
    }

    void loadConnectsAndSearches()
    {
        World w;
        // The adapter answers a session on port 1, so Form_Load can connect before it searches.
        w.adapter.setupAnswers[{5, 1}] = 1;
        bridgeBus(w);
        w.usb.PrefDisplayed = true;
        w.panel.Form_Load();
        QVERIFY(!w.adapter.callsStartingWith(QStringLiteral("RvExtendedStartSession")).isEmpty());
        // Four rows are the header plus three ROMs; ROMGPIO equals 2, the index of the row tagged
        // ROMGPIO.
        QCOMPARE(w.rows().size(), 4);
        QCOMPARE(w.usb.ROMGPIO, 2);
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void clickingARowFillsBothDeviceNumbers()
    {
        World w;
        bridgeBus(w);
        w.click("cmdSearch");
        auto *list = w.control<QListWidget>("FoundROM");
        // The panel must be shown and exposed before visualItemRect gives real geometry for the
        // mouse click.
        w.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.panel));
        const QRect row = list->visualItemRect(list->item(2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(w.control<QLineEdit>("txtDeviceNumber")->text(), QStringLiteral("2"));
        QCOMPARE(w.control<QLineEdit>("txtDeviceNumber2")->text(), QStringLiteral("2"));
    }

    void resetShowsItsResult_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        // Reset answers 1, 0 and 3 each map to their own label text; the reset must also be the
        // only call made.
        QTest::newRow("presence") << 1 << QStringLiteral("存在を検出");
        QTest::newRow("nothing") << 0 << QStringLiteral("No Device");
        QTest::newRow("shorted") << 3 << QStringLiteral("Vemlinkはショートしています。");
    }
    void resetShowsItsResult()
    {
        QFETCH(int, answer);
        QFETCH(QString, text);
        World w;
        w.adapter.resetAnswer = static_cast<std::int16_t>(answer);
        w.click("cmdVLR");
        QCOMPARE(w.text("lblVLR"), text);
        QCOMPARE(w.adapter.calls, QStringList{QStringLiteral("RvTouchReset")});
    }

    // Each row gives a button, the reset answer to script, and the exact calls the click must send
    // after the search traffic is discarded.
    void buttonTraffic_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("reset");
        QTest::addColumn<QStringList>("calls");
        // The match call carries the single searched ROM, the one device number 1 selects by
        // default.
        const QString matchOne = QStringLiteral("RvRom(set 51 01 02 03 04 05 06 07)=1");
        const QString access = QStringLiteral("RvAccess");
        const QString reset = QStringLiteral("RvTouchReset");
        QTest::newRow("SkipROM") << "cmdSkipROM" << 1
                                 << QStringList{QStringLiteral("RvTouchByte(CC)")};
        QTest::newRow("MatchROM") << "cmdMatchROM" << 1 << QStringList{matchOne, access};
        QTest::newRow("VLR Skip Command") << "cmdVLR_Skip_Command" << 1
                                          << QStringList{reset, QStringLiteral("RvTouchByte(CC)"),
                                                         QStringLiteral("RvTouchByte(69)")};
        // A reset answer of 0 stops the command right after the reset, with nothing further on the
        // bus.
        QTest::newRow("VLR Skip Command without presence")
            << "cmdVLR_Skip_Command" << 0 << QStringList{reset};
        QTest::newRow("VLR Match Command")
            << "cmdVLRMatchCommand" << 1
            << QStringList{reset, matchOne, access, QStringLiteral("RvTouchByte(F0)")};
        QTest::newRow("VLR Match Command without presence")
            << "cmdVLRMatchCommand" << 0 << QStringList{reset};
        // The box was set to lower-case a5, yet the byte goes out as A5.
        QTest::newRow("Send 1") << "cmdSend1" << 1
                                << QStringList{QStringLiteral("RvTouchByte(A5)")};
        QTest::newRow("Send 2") << "cmdSend2" << 1
                                << QStringList{QStringLiteral("RvTouchByte(3C)")};
        // The speed box holds 2.4, which reaches the adapter as 2.
        QTest::newRow("Set Speed")
            << "cmdSetSpeed" << 1 << QStringList{QStringLiteral("RvVemlinkCom(0,2)")};
        QTest::newRow("StrongPullUp")
            << "cmdStrongPullUp" << 1 << QStringList{QStringLiteral("RvVemlinkLevel(0,2,2)")};
        // This command addresses the all-FF ROM, then sends F5, 6C and two FF bytes.
        QTest::newRow("Access GP1")
            << "Command1" << 1
            << QStringList{reset,
                           QStringLiteral("RvRom(set FF FF FF FF FF FF FF FF)=1"),
                           access,
                           QStringLiteral("RvTouchByte(F5)"),
                           QStringLiteral("RvTouchByte(6C)"),
                           QStringLiteral("RvTouchByte(FF)"),
                           QStringLiteral("RvTouchByte(FF)")};
        QTest::newRow("Access GP1 without presence") << "Command1" << 0 << QStringList{reset};
    }
    void buttonTraffic()
    {
        QFETCH(QString, button);
        QFETCH(int, reset);
        QFETCH(QStringList, calls);
        World w;
        w.adapter.roms = {{0x51, 1, 2, 3, 4, 5, 6, 7}};
        w.click("cmdSearch");
        // Gives each hex box and the speed box a distinct value, so any byte sent from the wrong
        // box shows in the expected calls.
        w.control<HexEditBox>("hxSendCommand")->setText(QStringLiteral("69"));
        w.control<HexEditBox>("hxSendCommand2")->setText(QStringLiteral("F0"));
        w.control<HexEditBox>("hxSend1")->setText(QStringLiteral("a5"));
        w.control<HexEditBox>("hxSend2")->setText(QStringLiteral("3C"));
        w.control<QLineEdit>("txtSetSpeed")->setText(QStringLiteral("2.4"));
        w.takeCalls();
        w.adapter.resetAnswer = static_cast<std::int16_t>(reset);
        w.click(button.toLatin1().constData());
        QCOMPARE(w.takeCalls(), calls);
        QVERIFY(w.prompts.messages.isEmpty());
    }

    // Device number 0 is the header row and selects the all-FF ROM; 2.5 rounds to 2, selecting the
    // second ROM, not 3; a leading number after a space is used; text with no number counts as 0.
    void deviceNumbersAreRoundedHalfToEven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rom");
        QTest::newRow("row 0 is the all-ones ROM") << "0"
                                                   << "FF FF FF FF FF FF FF FF";
        QTest::newRow("2.5 is 2") << "2.5"
                                  << "28 0A 0B 0C 0D 0E 0F 10";
        QTest::newRow("leading number") << " 1 x"
                                        << "51 01 02 03 04 05 06 07";
        QTest::newRow("no number is 0") << "abc"
                                        << "FF FF FF FF FF FF FF FF";
    }
    void deviceNumbersAreRoundedHalfToEven()
    {
        QFETCH(QString, text);
        QFETCH(QString, rom);
        World w;
        w.adapter.roms = {{0x51, 1, 2, 3, 4, 5, 6, 7},
                          {0x28, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}};
        w.click("cmdSearch");
        w.takeCalls();
        w.control<QLineEdit>("txtDeviceNumber")->setText(text);
        w.click("cmdMatchROM");
        // value(0) yields an empty string when no call was made, so the comparison fails without
        // indexing an empty list.
        QCOMPARE(w.takeCalls().value(0), QStringLiteral("RvRom(set %1)=1").arg(rom));
    }

    void unusableDeviceNumbersAreReported_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        // Only the header and one ROM are listed, so row 5 does not exist; 70000 and 1e9 are out
        // of 16-bit range, and the speed is echoed as 1e+09.
        QTest::newRow("beyond the list") << "cmdMatchROM"
                                         << "txtDeviceNumber"
                                         << "5"
                                         << "5";
        QTest::newRow("negative") << "cmdVLRMatchCommand"
                                  << "txtDeviceNumber2"
                                  << "-1"
                                  << "-1";
        QTest::newRow("beyond 16 bits") << "cmdMatchROM"
                                        << "txtDeviceNumber"
                                        << "70000"
                                        << "70000";
        QTest::newRow("speed beyond 16 bits") << "cmdSetSpeed"
                                              << "txtSetSpeed"
                                              << "1e9"
                                              << "1e+09";
    }
    void unusableDeviceNumbersAreReported()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, said);
        World w;
        w.adapter.roms = {{0x51, 1, 2, 3, 4, 5, 6, 7}};
        w.click("cmdSearch");
        w.takeCalls();
        w.control<QLineEdit>(box.toLatin1().constData())->setText(text);
        w.click(button.toLatin1().constData());
        QCOMPARE(w.prompts.messages.size(), 1);
        // The message must quote the refused value as given in said.
        QVERIFY2(w.prompts.messages.first().text.contains(said),
                 qPrintable(w.prompts.messages.first().text));
        // The number is checked first: not even a reset goes on the bus.
        QCOMPARE(w.adapter.calls, QStringList());
    }

    // The bridge board was found by an earlier search; the list has been searched again
    // since, without it.
    void staleBridgeEntrySendsNothing()
    {
        World w;
        bridgeBus(w);
        w.click("cmdSearch");
        // ROMGPIO is 2 after the first search; the second search leaves only the header and one
        // ROM, so row 2 no longer exists.
        QCOMPARE(w.usb.ROMGPIO, 2);
        w.adapter.roms = {{0x51, 1, 2, 3, 4, 5, 6, 7}};
        w.click("cmdSearch");
        w.takeCalls();
        w.click("Command1");
        QCOMPARE(w.adapter.calls, QStringList());
        // Nothing is sent, and a single message names the missing row 2.
        QCOMPARE(w.prompts.messages.size(), 1);
        QVERIFY2(w.prompts.messages.first().text.contains(QStringLiteral("2")),
                 qPrintable(w.prompts.messages.first().text));
    }

    void readShowsTheByte_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("0A") << "cmdRead1"
                            << "hxRead1" << 0x0A << "0Ah";
        // The answer 0x12C5 shows as C5h: only the low byte is kept.
        QTest::newRow("high byte dropped") << "cmdRead2"
                                           << "hxRead2" << 0x12C5 << "C5h";
        QTest::newRow("zero") << "cmdRead1"
                              << "hxRead1" << 0x00 << "00h";
    }
    void readShowsTheByte()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(int, answer);
        QFETCH(QString, text);
        World w;
        // The box starts at 77, so a read that failed to update the box would be caught.
        w.control<HexEditBox>(box.toLatin1().constData())->setText(QStringLiteral("77"));
        w.adapter.touchAnswers = {static_cast<std::int16_t>(answer)};
        w.click(button.toLatin1().constData());
        // A read sends FF and takes the answer as the byte read.
        QCOMPARE(w.adapter.calls, QStringList{QStringLiteral("RvTouchByte(FF)")});
        QCOMPARE(w.control<HexEditBox>(box.toLatin1().constData())->Text(), text);
    }

    void readRomShowsTheBlock()
    {
        World w;
        // Each ROM read takes a leading 0 answer, then eight bytes shown reversed: 51 01 02 03 04
        // 05 06 0A becomes 0A06050403020151, and 28 then six 09 then C1 becomes C109090909090928.
        w.adapter.touchAnswers = {0, 0x51, 1, 2, 3, 4, 5, 6, 0x0A, 0, 0x28, 9, 9, 9, 9, 9, 9, 0xC1};
        w.click("cmdReadRom");
        w.click("cmdReadRom39h");
        QCOMPARE(w.text("lblReadRom"), QStringLiteral("0A06050403020151"));
        QCOMPARE(w.text("lblReadROM39"), QStringLiteral("C109090909090928"));
        QVERIFY(w.adapter.calls.contains(QStringLiteral("RvTouchByte(39)")));
        // Nothing answers: the old number does not stay beside "No Device".
        w.adapter.resetAnswer = 0;
        w.click("cmdReadRom");
        QCOMPARE(w.text("lblReadRom"), QString());
        QCOMPARE(w.text("lblVLR"), QStringLiteral("No Device"));
    }

    // Answers 0, 1 and 2 each name a speed; 3 and -1 leave the text of the previous read.
    void readSpeedNamesTheSpeed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("regular") << 0 << QStringLiteral("レギュラー速度");
        QTest::newRow("overdrive") << 1 << QStringLiteral("オーバードライブ速度");
        QTest::newRow("low") << 2 << QStringLiteral("低速");
        QTest::newRow("3 leaves the text") << 3 << QStringLiteral("低速");
        QTest::newRow("-1 leaves the text") << -1 << QStringLiteral("低速");
    }
    void readSpeedNamesTheSpeed()
    {
        QFETCH(int, answer);
        QFETCH(QString, text);
        World w;
        // The first read with answer 2 sets the low-speed text, so unnamed answers can be seen to
        // keep it.
        w.adapter.speedAnswer = 2;
        w.click("cmdReadSpeed");
        w.adapter.speedAnswer = static_cast<std::int16_t>(answer);
        w.click("cmdReadSpeed");
        QCOMPARE(w.text("lblSpeed"), text);
    }

    void changePortShowsTheDialogOwnedByThePanel()
    {
        World w;
        QWidget *owner = nullptr;
        // The script runs when the dialog is shown and records the widget that owns it.
        w.prompts.dialogScripts.push_back([&](QDialog &d) { owner = d.parentWidget(); });
        w.control<QAction>("mnuChangePort")->trigger();
        QCOMPARE(w.prompts.dialogsShown, QStringList{QStringLiteral("USBPrefChoose")});
        QCOMPARE(owner, &w.panel);
    }

    void closingOnlyHides()
    {
        World w;
        w.adapter.setupAnswers[{5, 1}] = 1;
        // The adapter answers on port 1, so Initialize opens a real session before the panel is
        // closed.
        QVERIFY(w.usb.Initialize());
        w.panel.show();
        QSignalSpy closed(&w.panel, &USBTestPanel::closed);
        // Drops the connection traffic, so the check for RvEndSession sees only what closing sent.
        w.takeCalls();
        // close returns true and emits closed once, yet the panel is only hidden, not destroyed.
        QVERIFY(w.panel.close());
        QCOMPARE(closed.size(), 1);
        QVERIFY(w.panel.isHidden());
        // The connection belongs to the program and stays open.
        QVERIFY(w.adapter.callsStartingWith(QStringLiteral("RvEndSession")).isEmpty());
        w.panel.show();
        // After showing the panel again, a reset still reaches the open session and shows the
        // presence text.
        w.click("cmdVLR");
        QCOMPARE(w.text("lblVLR"), QStringLiteral("存在を検出"));
    }
};

QTEST_MAIN(tst_usbtestpanel)
#include "tst_usbtestpanel.moc"
