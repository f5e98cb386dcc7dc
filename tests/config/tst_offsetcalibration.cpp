/*
 * Checks the offset calibration run step by step against a scripted bus. After a yes to the
 * confirmation it reads the old offset at 0x33, writes 0 and stores block 0x30, waits 1 s, then
 * takes 32 readings of 0x0E with a 0.1 s wait after each. It writes the rounded mean, stores again
 * and shows the before and after figures. The World wires a SamplingBus and a HookClock to one
 * log, so bus traffic and waits compare as a single ordered list; tests inject failures by reset
 * number or as a run of failed resets from a wait hook, and check messages, the stored offset and
 * that the finish step restored the window.
 */
#include "CalibrationWorld.h"
#include "DeviceState.h"
#include "OffsetCalibration.h"
#include "PeriodicTimer.h"
#include "ScriptedPrompts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <cstdint>

namespace {

// Expected texts, compared whole; Caption is also the waiting label's resting text, to which the
// run appends its progress.
const QString Confirmation = QStringLiteral(
    "オフセットを実行する前にセンス抵抗に電流が流れていないことを確認してください。");
const QString Title = QStringLiteral("オフセットの校正");
const QString Caption = QStringLiteral("校正中です．．．少しお待ちください．．．");
const QString ZeroWriteError = QStringLiteral("オフセット校正のエラー");
const QString StoreError = QStringLiteral("オフセット校正エラー");
const QString GaveUp = QStringLiteral(
    "KR-7400から電流を読み取れません。校正を中止しました（オフセットは0になっています）。");
// Counts from 1: the old offset, the write of 0, the six steps of the store, the readings.
constexpr int FirstStoreRecall = 4;
// 1 + 1 + 6 + 32 + 1 + 2 = 43: the read and write of 0x33, the first store, the readings, the
// final write, and the final store's read and recall, making that recall the 43rd reset; likewise
// 4 is read 33, write 33, read 30, recall 30.
constexpr int FinalStoreRecall = 1 + 1 + 6 + 32 + 1 + 2;

// The six bus steps of one store to block 0x30, as the log writes them.
const QStringList StoreTraffic = {"read 30",  "recall 30", "read 30",
                                  "write 30", "copy 30",   "write 30"};

struct World
{
    DeviceState state;
    SamplingBus bus;
    ScriptedPrompts prompts;
    // The clock writes its waits into the bus's log, which is why "wait 1.0" entries sit between
    // bus entries.
    HookClock clock{bus.log};
    PeriodicTimer readTimer;
    PeriodicTimer logTimer;
    QWidget window;
    QTabWidget *mainTab = new QTabWidget(&window);
    QPushButton *menuStandIn = new QPushButton(QStringLiteral("menu"), &window);
    QFrame *framWaiting = new QFrame(mainTab);
    QLabel *lblWaiting = new QLabel(Caption, framWaiting);
    OffsetCalibration calibration{state, bus, prompts, clock,
                                  OffsetCalibration::Links{*framWaiting, *lblWaiting, *mainTab,
                                                           readTimer, &window, &logTimer}};

    // The device holds offset 3 in shadow and EEPROM; every reading is `samples` counts.
    World()
    {
        // 0x34 holds 0x5A and must come through calibration unchanged.
        bus.store(0x33, 0x03);
        bus.store(0x34, 0x5A);
        // A 25 mΩ sense resistor; with it the evidence reports 3 counts as 1.875 mA.
        state.SenseResistance = 0.025f;
        framWaiting->hide();
        // Both timers run beforehand so tests can see them stopped during the run and restarted
        // after it.
        readTimer.start(1000);
        logTimer.start(1000);
        window.show();
        // One yes for the confirmation that opens every run.
        prompts.confirmAnswers.push_back(true);
    }
    // Reads of +1 count (17) and 0 (15): a mean of 0.53125, stored as 1.
    void seventeenOfThirtyTwo()
    {
        // 0x00/0x08 reads as +1 count and 0x00/0x00 as 0.
        bus.addReadings(17, 0x00, 0x08);
        bus.addReadings(15, 0x00, 0x00);
    }
    // The finish step has run.
    void verifyIdle() const
    {
        // Everything the run changes must be back: frame hidden, caption without progress, tab
        // enabled, both timers active, no run flagged and no override cursor.
        QVERIFY(framWaiting->isHidden());
        QCOMPARE(lblWaiting->text(), Caption);
        QVERIFY(mainTab->isEnabled());
        QVERIFY(readTimer.isActive());
        QVERIFY(logTimer.isActive());
        QVERIFY(!calibration.running());
        QVERIFY(!QApplication::overrideCursor());
    }
};

// Concatenates entries the given number of times, e.g. {a, b} twice gives a, b, a, b.
QStringList repeated(const QStringList &entries, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all += entries;
    return all;
}

} // namespace

class tst_OffsetCalibration : public QObject
{
    Q_OBJECT

private slots:
    void runsInOrderWithItsWaits()
    {
        World w;
        // 32 readings of 0x00/0x18, three times 0x08, so 3 counts each; the mean 3.00 leaves the
        // offset at 3.
        w.bus.addReadings(32, 0x00, 0x18);
        w.calibration.cmdCalibrateOffset_Click();

        QStringList expected = {"read 33", "write 33"};
        expected += StoreTraffic;
        expected << "wait 1.0";
        expected += repeated({"read 0e", "wait 0.1"}, 32);
        expected << "write 33";
        expected += StoreTraffic;
        QCOMPARE(w.bus.log, expected);
        // 1.0 s before the readings plus 32 × 0.1 s = 4.2 s.
        QVERIFY(qAbs(w.clock.totalWaited - 4.2) < 0.05);
        QCOMPARE(int(w.bus.shadow.at(0x33)), 3);
        // The stores must not disturb the neighbouring byte.
        QCOMPARE(int(w.bus.eeprom.at(0x33)), 3);
        QCOMPARE(int(w.bus.eeprom.at(0x34)), 0x5A);

        QCOMPARE(w.prompts.messages.size(), 2);
        QCOMPARE(w.prompts.messages.at(0).text, Confirmation);
        QCOMPARE(w.prompts.messages.at(0).title, Title);
        const auto evidence = w.prompts.messages.at(1);
        QCOMPARE(evidence.title, Title);
        QCOMPARE(evidence.icon, Prompts::Icon::Information);
        QVERIFY(
            evidence.text.contains(QStringLiteral("校正前のオフセット: 3 カウント (1.875 mA)")));
        QVERIFY(
            evidence.text.contains(QStringLiteral("校正後のオフセット: 3 カウント (1.875 mA)")));
        QVERIFY(evidence.text.contains(QStringLiteral("平均: 3.00 カウント")));
        w.verifyIdle();
    }

    void storesTheRoundedMean_data()
    {
        QTest::addColumn<QList<int>>("lows");
        QTest::addColumn<int>("highByte");
        QTest::addColumn<int>("stored");

        // 0xFF/0xF8 must store as the byte 0xFF, the signed count -1.
        QTest::newRow("0xFF/0xF8 is -1") << QList<int>(32, 0xF8) << 0xFF << 0xFF;
        QList<int> alternating;
        for (int i = 0; i < 32; ++i)
            alternating << (i % 2 == 0 ? 0x00 : 0x08);
        // Exact halves in either direction store 0, while 0.53125 rounds up to 1.
        QTest::newRow("a mean of 0.5 stays 0") << alternating << 0x00 << 0x00;
        QList<int> seventeen(17, 0x08);
        seventeen += QList<int>(15, 0x00);
        QTest::newRow("0.53125 is 1") << seventeen << 0x00 << 0x01;
        // The low byte's count decides this value: 0x10 gives +2, where reading the pair as 0x0110
        // >> 3 would give 34.
        QTest::newRow("0x01/0x10 is +2, not +34") << QList<int>(32, 0x10) << 0x01 << 0x02;
        QList<int> minusHalf(16, 0xF8);
        minusHalf += QList<int>(16, 0x00);
        QTest::newRow("-0.5 stays 0") << minusHalf << 0xFF << 0x00;
    }
    void storesTheRoundedMean()
    {
        QFETCH(QList<int>, lows);
        QFETCH(int, highByte);
        QFETCH(int, stored);
        World w;
        // The high byte is sent only when the low byte has a bit of 0xF8 set, otherwise 0, e.g.
        // the -0.5 row is sixteen 0xFF/0xF8 and sixteen 0x00/0x00.
        for (const int low : lows)
            w.bus.addReadings(1, static_cast<std::uint8_t>(low & 0xF8 ? highByte : 0),
                              static_cast<std::uint8_t>(low));
        w.calibration.cmdCalibrateOffset_Click();
        QCOMPARE(int(w.bus.shadow.at(0x33)), stored);
        QCOMPARE(int(w.bus.eeprom.at(0x33)), stored);
    }

    void failedReadingsDoNotShortenTheSeries()
    {
        World w;
        // Zeros first: had the failures counted as readings, fewer +1 would be averaged.
        w.bus.addReadings(15, 0x00, 0x00);
        w.bus.addReadings(17, 0x00, 0x08);
        // onWait receives the wait's number counting from 1; wait 1 is the 1.0 s pause, so wait n
        // + 1 follows reading n.
        w.clock.onWait = [&w](int wait) {
            if (wait == 6) // after the fifth reading
                w.bus.failNextResets = 3;
        };
        w.calibration.cmdCalibrateOffset_Click();
        // All 32 readings still happen, and 17 of 32 still store 1.
        QCOMPARE(w.bus.count("read 0e"), 32);
        QCOMPARE(w.bus.count("no presence"), 3);
        QCOMPARE(int(w.bus.eeprom.at(0x33)), 1);
        // A failed reading is tried again at once, with no wait after it.
        const auto first = w.bus.log.indexOf("no presence");
        QCOMPARE(w.bus.log.mid(first - 2, 6),
                 QStringList({"read 0e", "wait 0.1", "no presence", "no presence", "no presence",
                              "read 0e"}));
        // Retries add no waits, so the total stays 4.2 s.
        QVERIFY(qAbs(w.clock.totalWaited - 4.2) < 0.05);
        QCOMPARE(w.prompts.messages.size(), 2);
    }

    void givesUpAfterTenFailedReadingsInARow_data()
    {
        // Nine failures in a row are survived, ten end the run.
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("gaveUp");
        QTest::newRow("nine") << 9 << false;
        QTest::newRow("ten") << 10 << true;
    }
    void givesUpAfterTenFailedReadingsInARow()
    {
        QFETCH(int, failures);
        QFETCH(bool, gaveUp);
        World w;
        w.seventeenOfThirtyTwo();
        // Wait 13 follows the twelfth reading.
        w.clock.onWait = [&w, failures](int wait) {
            if (wait == 13)
                w.bus.failNextResets = failures;
        };
        bool idleWhenTold = false;
        // Records whether the finish step had already run when the give-up message appeared.
        w.prompts.onMessage = [&](const ScriptedPrompts::Shown &shown) {
            if (shown.text == GaveUp)
                idleWhenTold = w.framWaiting->isHidden() && w.readTimer.isActive();
        };
        w.calibration.cmdCalibrateOffset_Click();

        QCOMPARE(w.prompts.messageTexts().contains(GaveUp), gaveUp);
        QCOMPARE(idleWhenTold, gaveUp);
        if (gaveUp) {
            // Nothing is written after the readings stop: the device keeps offset 0.
            QCOMPARE(w.bus.log.last(), QStringLiteral("no presence"));
            // Twelve readings, then the ten failures end the log; only the confirmation and the
            // give-up message are shown.
            QCOMPARE(w.bus.count("read 0e"), 12);
            QCOMPARE(int(w.bus.shadow.at(0x33)), 0);
            QCOMPARE(int(w.bus.eeprom.at(0x33)), 0);
            QCOMPARE(w.prompts.messages.size(), 2);
        } else {
            QCOMPARE(int(w.bus.eeprom.at(0x33)), 1);
        }
        w.verifyIdle();
    }

    void cancelChangesNothing()
    {
        World w;
        // The confirmation is answered no, so nothing touches the bus or the clock.
        w.prompts.confirmAnswers = {false};
        w.calibration.cmdCalibrateOffset_Click();
        QVERIFY(w.bus.log.isEmpty());
        QCOMPARE(w.prompts.messageTexts(), QStringList{Confirmation});
        QCOMPARE(w.clock.delays, 0);
        w.verifyIdle();
    }

    void zeroWriteFailureEndsTheRun()
    {
        World w;
        // The second reset is the write of 0 to 0x33.
        w.bus.failingResets = {2};
        bool runningWhenTold = false;
        w.prompts.onMessage = [&](const ScriptedPrompts::Shown &shown) {
            // The error must appear while the waiting frame is still visible, before the finish
            // step.
            if (shown.text == ZeroWriteError)
                runningWhenTold = !w.framWaiting->isHidden();
        };
        w.calibration.cmdCalibrateOffset_Click();
        QCOMPARE(w.prompts.messageTexts(), QStringList({Confirmation, ZeroWriteError}));
        QVERIFY(w.prompts.messages.last().title.isEmpty()); // the application title
        QVERIFY(runningWhenTold);
        // The failed write leaves no log entry, and the run ends before any store or wait.
        QCOMPARE(w.bus.log, QStringList{"read 33"});
        QCOMPARE(w.clock.delays, 0);
        QCOMPARE(int(w.bus.eeprom.at(0x33)), 3);
        w.verifyIdle();
    }

    void storeFailureIsShownAndTheRunGoesOn_data()
    {
        // Which resets fail, the messages after the confirmation, and the offset the EEPROM ends
        // with; with both stores failing it keeps the original 3.
        QTest::addColumn<QList<int>>("failingResets");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("stored");

        // A failed first store still lets the final store write 1 and the evidence appear.
        QTest::newRow("storing 0")
            << QList<int>{FirstStoreRecall} << QStringList{StoreError, "evidence"} << 1;
        // A failed final store leaves the 0 stored earlier and shows no evidence.
        QTest::newRow("storing the result")
            << QList<int>{FinalStoreRecall} << QStringList{StoreError} << 0;
        // The first store ends at its recall, so everything after comes four resets earlier.
        QTest::newRow("both") << QList<int>{FirstStoreRecall, FinalStoreRecall - 4}
                              << QStringList{StoreError, StoreError} << 3;
    }
    void storeFailureIsShownAndTheRunGoesOn()
    {
        QFETCH(QList<int>, failingResets);
        QFETCH(QStringList, after);
        QFETCH(int, stored);
        World w;
        w.seventeenOfThirtyTwo();
        w.bus.failingResets = std::set<int>(failingResets.begin(), failingResets.end());
        w.calibration.cmdCalibrateOffset_Click();

        // The first message is the confirmation; the evidence is matched by its opening words, so
        // rows list only which messages came and in what order.
        QStringList shown = w.prompts.messageTexts().mid(1);
        for (QString &text : shown) {
            if (text.startsWith(QStringLiteral("オフセットの校正が終わりました。")))
                text = QStringLiteral("evidence");
        }
        QCOMPARE(shown, after);
        QCOMPARE(w.bus.count("read 0e"), 32);
        // The shadow gets 1 in every row; only the EEPROM depends on which store failed.
        QCOMPARE(int(w.bus.shadow.at(0x33)), 1);
        QCOMPARE(int(w.bus.eeprom.at(0x33)), stored);
        w.verifyIdle();
    }

    void duringTheRunNothingElseHappens()
    {
        World w;
        w.seventeenOfThirtyTwo();
        QSignalSpy clicks(w.menuStandIn, &QPushButton::clicked);
        QStringList seen;
        // Checked at wait 1, before the first reading, and wait 13, after the twelfth.
        w.clock.onWait = [&](int wait) {
            if (wait != 1 && wait != 13)
                return;
            seen << w.lblWaiting->text();
            QVERIFY(!w.framWaiting->isHidden());
            QVERIFY(!w.mainTab->isEnabled());
            QVERIFY(!w.readTimer.isActive());
            QVERIFY(!w.logTimer.isActive());
            QVERIFY(w.calibration.running());
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QTest::mouseClick(w.menuStandIn, Qt::LeftButton);
            QTest::keyClick(w.menuStandIn, Qt::Key_Space);
            // A second press while running is no second run.
            w.calibration.cmdCalibrateOffset_Click();
        };
        w.calibration.cmdCalibrateOffset_Click();

        // The label carried progress as readings done out of 32.
        QCOMPARE(seen, QStringList({Caption + " (0/32)", Caption + " (12/32)"}));
        // None of those clicks counted, and the nested cmdCalibrateOffset_Click calls added no
        // messages.
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(w.prompts.messages.size(), 2);
        w.verifyIdle();
        // After the run the same button clicks normally again.
        QTest::mouseClick(w.menuStandIn, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void samplingThatWasOffStaysOff()
    {
        World w;
        w.seventeenOfThirtyTwo();
        // Sampling switched off before the run must stay off after the finish step, while
        // readTimer is restarted.
        w.logTimer.stop();
        w.calibration.cmdCalibrateOffset_Click();
        QVERIFY(w.readTimer.isActive());
        QVERIFY(!w.logTimer.isActive());
    }

    void internalErrorIsShownAfterTheFinish()
    {
        World w;
        // With no device at index 5 the run fails before any bus traffic.
        w.state.SelectedDevice = 5; // no device found at that place
        w.calibration.cmdCalibrateOffset_Click();
        QCOMPARE(w.prompts.messages.size(), 2);
        // The critical message comes second, after the confirmation, and the window is idle again.
        QCOMPARE(w.prompts.messages.last().icon, Prompts::Icon::Critical);
        QVERIFY(w.bus.log.isEmpty());
        w.verifyIdle();
    }
};

// QApplication is needed here for the widgets and the override cursor.
QTEST_MAIN(tst_OffsetCalibration)
#include "tst_offsetcalibration.moc"
