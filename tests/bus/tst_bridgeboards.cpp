#include "AdapterLibrary.h"
#include "ManualClock.h"
#include "ScriptedPrompts.h"
#include "USB.h"
#include "USBTestPanel.h"
#include "rvlink32_sim.h"

#include <QtTest>

#include <vector>

// The bridge operations of the adapter object against the simulated bridge boards, through
// the real adapter library: the boards are found and marked, and a serial memory behind the
// two-wire board keeps what was written.
class tst_bridgeboards : public QObject
{
    Q_OBJECT

private:
    struct World
    {
        AdapterLibrary library;
        ScriptedPrompts prompts;
        ManualClock clock;
        USB usb{library, prompts, clock};
    };

    static constexpr std::uint8_t kWrite = 0xA0;
    static constexpr std::uint8_t kRead = 0xA1;

    // Start, then each byte; false as soon as one is not acknowledged.
    static bool startAndSend(USB &usb, std::initializer_list<std::uint8_t> bytes)
    {
        usb.Start2Wire();
        for (const std::uint8_t byte : bytes) {
            if (!usb.SendByte_2Wire(byte))
                return false;
        }
        return true;
    }

    static bool writeMemory(USB &usb, std::uint8_t address, const std::vector<std::uint8_t> &data)
    {
        if (!usb.Access2Wire() || !startAndSend(usb, {kWrite, address}))
            return false;
        for (const std::uint8_t byte : data) {
            if (!usb.SendByte_2Wire(byte))
                return false;
        }
        usb.Stop2Wire();
        return true;
    }

    static std::vector<std::uint8_t> readMemory(USB &usb, std::uint8_t address, int count)
    {
        std::vector<std::uint8_t> data;
        if (!usb.Access2Wire() || !startAndSend(usb, {kWrite, address}) ||
            !startAndSend(usb, {kRead}))
            return data;
        for (int i = 0; i < count; ++i)
            data.push_back(usb.ReadByte_2Wire(i + 1 < count ? -1 : 0));
        usb.Stop2Wire();
        return data;
    }

private slots:
    void init()
    {
        RvSimSetManualClock(1);
        char error[256] = {};
        QCOMPARE(RvSimLoadScenarioText("port serial 1 ready\n"
                                       "monitor\n"
                                       "bridge wires=3 family=92\n"
                                       "bridge wires=2 family=12\n",
                                       "bridges", error, sizeof error),
                 1);
    }

    void searchMarksBothBoards()
    {
        World w;
        QVERIFY(w.usb.Initialize());
        const QStringList rows = USBTestPanel::foundRomRows(w.usb);
        QCOMPARE(rows.size(), 4);
        QVERIFY(w.usb.ROMGPIO != 0);
        QVERIFY(w.usb.ROM2Wire != 0);
        QVERIFY(rows.at(w.usb.ROMGPIO).endsWith(QStringLiteral(" ROMGPIO")));
        QVERIFY(rows.at(w.usb.ROM2Wire).endsWith(QStringLiteral(" ROM2Wire")));
        QVERIFY(w.usb.AccessGP1());
        QCOMPARE(USBTestPanel::resetText(w.usb.lastResetAnswer()), QStringLiteral("存在を検出"));
    }

    void serialMemoryRoundTrip_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("one byte") << 0x10 << QByteArray("\x5A", 1);
        QTest::newRow("three bytes") << 0x40 << QByteArray("\xC3\x00\xFF", 3);
        QTest::newRow("across the end") << 0xFF << QByteArray("\x12\x34", 2);
    }
    void serialMemoryRoundTrip()
    {
        QFETCH(int, address);
        QFETCH(QByteArray, data);
        World w;
        QVERIFY(w.usb.Initialize());
        const std::vector<std::uint8_t> bytes(data.begin(), data.end());
        QVERIFY(writeMemory(w.usb, static_cast<std::uint8_t>(address), bytes));
        QCOMPARE(readMemory(w.usb, static_cast<std::uint8_t>(address), data.size()), bytes);
        // The byte after the written ones is still erased.
        const std::uint8_t next = static_cast<std::uint8_t>(address + data.size());
        QCOMPARE(readMemory(w.usb, next, 1), std::vector<std::uint8_t>{0xFF});
    }

    void nothingAnswersOtherAddressesOrChannels()
    {
        World w;
        QVERIFY(w.usb.Initialize());
        QVERIFY(w.usb.Access2Wire());
        QVERIFY(!startAndSend(w.usb, {0xB0}));
        w.usb.Stop2Wire();
        // The general-purpose channel and the three-wire board have nothing behind them:
        // the lines read back as written, and released lines read as ones.
        QVERIFY(w.usb.AccessGP2());
        QVERIFY(!startAndSend(w.usb, {kWrite}));
        QVERIFY(w.usb.Access3Wire());
        w.usb.SendByte_3Wire(0x5A);
        QCOMPARE(w.usb.ReadByte_3Wire(), std::uint8_t{0xFF});
    }
};

QTEST_MAIN(tst_bridgeboards)
#include "tst_bridgeboards.moc"
