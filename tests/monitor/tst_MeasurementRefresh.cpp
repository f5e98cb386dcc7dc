/*
 * Drives MeasurementRefresh::ReadTimer_Timer against a scripted MemoryBus, a ManualClock and the
 * two real pages. It then checks what each tick left behind: the bus log, label and button texts,
 * needle ends, and the counts the hooks keep. Each test builds a fresh World, changes a few of its
 * fields (answering, presence, the selection, the fastest flag, the clock) and ticks one or more
 * times. Ticks on one World share its state, so a later tick sees what an earlier one recorded,
 * such as a missing device.
 */
#include "BatteryCheckPage.h"
#include "ChargeDischargePage.h"
#include "DeviceState.h"
#include "ManualClock.h"
#include "MeasurementRefresh.h"
#include "MemoryBus.h"
#include "Needle.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// The refresh tick's branches: a valid read, the device going away once and twice, its
// return, no presence at all, the fastest mode and the quiet seconds after midnight.
class tst_MeasurementRefresh : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so refresh, declared last, is handed a state, bus,
    // clock and pages that already exist. Moving it above them would pass references to objects
    // not yet built.
    struct World
    {
        World()
        {
            // A 1.2 V cell at 1.0004 V, +0.625 mA, 25.0 C, 512 mAh, PIO high, POR set.
            bus.memory[0x07] = 0x00;
            // Sets both 0x40 and 0x80, so both toggle buttons show their clear captions.
            bus.memory[0x08] = 0xC0;
            bus.setWord(0x0C, 0x19, 0xA0);
            bus.setWord(0x0E, 0x00, 0x08);
            bus.setWord(0x10, 0x08, 0x00);
            bus.setWord(0x18, 0x19, 0x00);
        }
        DeviceState state;
        MemoryBus bus;
        ManualClock clock;
        ChargeDischargePage meters;
        BatteryCheckPage battery;
        bool fastest = false;
        bool skipRom = false;
        int discoveries = 0;
        int senseRereads = 0;
        QList<bool> warnings;
        // The hooks are, in order: the fastest-mode query, a discovery counter, a sense-reread
        // counter, a recorder of each warning shown or hidden, a capacity of 1024 (so 512 mAh sits
        // straight up), an empty sixth hook and the skip-ROM query. The lambdas read fastest and
        // skipRom when called, so a test may set them after construction.
        MeasurementRefresh refresh{
            state,
            bus,
            clock,
            meters,
            battery,
            MeasurementRefresh::Hooks{[this] { return fastest; },
                                      [this] { ++discoveries; },
                                      [this] { ++senseRereads; },
                                      [this](bool shown) { warnings << shown; },
                                      [] { return 1024.0f; },
                                      {},
                                      [this] { return skipRom; }}};

        // Each helper looks its child up by object name and dereferences it, so the name must
        // exist.
        QString text(const char *name) const
        {
            return meters.findChild<QLabel *>(QLatin1String(name))->text();
        }
        QString caption(const char *name) const
        {
            return meters.findChild<QPushButton *>(QLatin1String(name))->text();
        }
        QPointF needle(QObject &page, const char *name) const
        {
            auto *n = page.findChild<Needle *>(QLatin1String(name));
            // Reads the needle's moving end through its X1 and Y1 properties.
            return {n->property("X1").toDouble(), n->property("Y1").toDouble()};
        }
    };

private slots:
    void validReadShowsEverything()
    {
        World w;
        w.refresh.ReadTimer_Timer();
        // With the World's default selection, a tick resets the bus, skips the ROM and reads from
        // address 00 first.
        QCOMPARE(w.bus.log.mid(0, 3), (QStringList{"reset", "skip", "read 00"}));
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("1.00 ボルト"));
        QCOMPARE(w.text("txtRoundTemp"), QStringLiteral("25.0 ℃"));
        QCOMPARE(w.text("txtRoundCurrent"), QStringLiteral("0.62 ミリアンペア"));
        QCOMPARE(w.text("txtICA"), QStringLiteral("512.0 ミリアンペア時"));
        QCOMPARE(w.caption("cmdTogglePIO"), QStringLiteral("PIOビットのクリア"));
        QCOMPARE(w.caption("cmdTogglePOR"), QStringLiteral("PORビットのクリア"));
        // 1.0004 V on the 2 V scale: just past straight up.
        const QPointF volt = w.needle(w.meters, "VoltNeedle");
        QVERIFY(qAbs(volt.x() - 1006.0) < 2.0 && qAbs(volt.y() - 605.0) < 1.0);
        // 512 of 1024 mAh: straight up; 25 C: 150/250 of the sweep.
        QVERIFY(qAbs(w.needle(w.meters, "AccNeedle").x() - 1006.0) < 0.5);
        QVERIFY(w.needle(w.meters, "TempNeedle").x() > 1006.0);
        // The battery needle follows 1.0 V: f = 0.2426 -> (791, 958).
        const QPointF battery = w.needle(w.battery, "BatteryNeedle");
        QVERIFY(qAbs(battery.x() - 791.0) < 2.0 && qAbs(battery.y() - 958.0) < 2.0);
        // A valid read reports the warning as hidden exactly once and starts no search.
        QCOMPARE(w.warnings, QList<bool>{false});
        QCOMPARE(w.discoveries, 0);
        QVERIFY(!w.refresh.DeviceMissing());
    }

    void clearedBitsNameTheSetAction()
    {
        World w;
        w.bus.memory[0x08] = 0x00;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.caption("cmdTogglePIO"), QStringLiteral("PIOビットの設定"));
        QCOMPARE(w.caption("cmdTogglePOR"), QStringLiteral("PORビットの設定"));
    }

    void missingDeviceWarnsOnSecondTickAndRecovers()
    {
        World w;
        // With the device silent, each tick searches again and zeroes the texts, but the warning
        // appears only on the second miss. The first answer afterwards hides it and rereads the
        // sense setting once; the fourth tick shows that the reread is not repeated.
        w.bus.answering = false;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.discoveries, 1);
        QVERIFY(w.warnings.isEmpty());
        QVERIFY(w.refresh.DeviceMissing());
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("0.00 ボルト"));

        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.discoveries, 2);
        QCOMPARE(w.warnings, QList<bool>{true});

        w.bus.answering = true;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.senseRereads, 1);
        QCOMPARE(w.warnings, (QList<bool>{true, false}));
        QVERIFY(!w.refresh.DeviceMissing());
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("1.00 ボルト"));

        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.senseRereads, 1);
    }

    void noPresenceHoldsEverything()
    {
        World w;
        w.refresh.ReadTimer_Timer();
        const QPointF before = w.needle(w.meters, "VoltNeedle");
        // Without a presence pulse the tick changes nothing: the new word at 0x0C reaches neither
        // the text nor the needle, and no search starts.
        w.bus.presence = false;
        w.bus.setWord(0x0C, 0x30, 0x00);
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("1.00 ボルト"));
        QCOMPARE(w.needle(w.meters, "VoltNeedle"), before);
        QCOMPARE(w.discoveries, 0);
        QCOMPARE(w.warnings, QList<bool>{false});
    }

    void unidentifiedAddressCountsAsValid()
    {
        World w;
        // Selection 10 is addressed with match 0 and starts no search even though nothing answers;
        // the texts keep their zero values.
        w.state.SelectedDevice = 10;
        w.bus.answering = false;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.discoveries, 0);
        QCOMPARE(w.bus.log.at(1), QStringLiteral("match 0"));
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("0.00 ボルト"));
    }

    void staleSelectionCountsAsAMissingDevice()
    {
        World w;
        // Device 1 chosen, but its place in the found list is gone (searched again since).
        w.state.SelectedDevice = 1;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.discoveries, 1);
        QVERIFY(w.refresh.DeviceMissing());
        QCOMPARE(w.bus.log, QStringList{"reset"});
    }

    // The fastest mode skips the ROM only when told the bus holds that one device; either way
    // the selection is left as it was for every other read.
    void fastestModeAddressing_data()
    {
        QTest::addColumn<bool>("skipRom");
        QTest::addColumn<QString>("addressed");
        QTest::newRow("one device on the bus") << true << "skip";
        QTest::newRow("several devices") << false << "match 1";
    }
    void fastestModeAddressing()
    {
        QFETCH(bool, skipRom);
        QFETCH(QString, addressed);
        World w;
        w.state.SelectedDevice = 1;
        // Gives selection 1 a place in the found list, which the stale-selection test leaves out.
        w.state.DeviceROMIndex(1) = 1;
        w.fastest = true;
        w.skipRom = skipRom;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.bus.log.mid(0, 3), (QStringList{"reset", addressed, "read 0C"}));
        QCOMPARE(w.state.SelectedDevice, qint16(1));
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("1.00 ボルト"));
    }

    void fastestModeReadsMeasurementsOnly()
    {
        World w;
        w.refresh.ReadTimer_Timer();
        w.fastest = true;
        w.bus.log.clear();
        // Only the first tick read this byte into RegEEPROM, so 0x00 surviving shows the fastest
        // tick skipped it.
        w.bus.memory[0x07] = 0xFF; // not re-read in this mode
        w.bus.setWord(0x0C, 0x26, 0x80);
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.bus.log.mid(0, 3), (QStringList{"reset", "skip", "read 0C"}));
        QCOMPARE(w.state.RegEEPROM, std::uint8_t{0x00});
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("1.50 ボルト"));
    }

    void quietSecondsAfterMidnightOnlyDiscover()
    {
        World w;
        // 9.5 s falls in the quiet window, so the tick only searches and touches neither the bus
        // nor the texts. At 10.0 s it reads normally.
        w.clock.now = 9.5;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.discoveries, 1);
        QVERIFY(w.bus.log.isEmpty());
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("0.00 ボルト"));
        w.clock.now = 10.0;
        w.refresh.ReadTimer_Timer();
        QCOMPARE(w.text("txtRoundVoltage"), QStringLiteral("1.00 ボルト"));
    }
};

QTEST_MAIN(tst_MeasurementRefresh)
#include "tst_MeasurementRefresh.moc"
