#include "CopyBytestoEEPROM.h"
#include "DeviceIndexError.h"
#include "DeviceState.h"
#include "EepromBus.h"
#include "ScriptedPrompts.h"

#include <QTest>

#include <array>
#include <cstdint>

namespace {

using Block = std::array<std::uint8_t, 16>;

Block blockOf(const std::array<std::uint8_t, 256> &memory)
{
    Block block{};
    for (std::size_t j = 0; j < 16; ++j)
        block.at(j) = memory.at(0x30 + j);
    return block;
}

// EEPROM holds 0xA0..0xAF; the shadow holds those too, except a new 0x34 about to be stored
// and an unstored change at 0x33 that must stay in the shadow only.
void prepare(EepromBus &bus)
{
    for (int j = 0; j < 16; ++j)
        bus.store(0x30 + j, static_cast<std::uint8_t>(0xA0 + j));
    bus.shadow.at(0x34) = 0x64;
    bus.shadow.at(0x33) = 0x11;
}

} // namespace

class tst_CopyBytestoEEPROM : public QObject
{
    Q_OBJECT

private slots:
    void storesOnlyTheChosenBytes()
    {
        DeviceState state;
        EepromBus bus;
        prepare(bus);
        const Block shadowBefore = blockOf(bus.shadow);
        ScriptedPrompts prompts;

        QVERIFY(CopyBytestoEEPROM(state, bus, 0x30, {0x34},
                                  CopyPolicy::ReportAndStop(prompts, nullptr, "failed")));

        QCOMPARE(bus.log, QStringList({"read 30", "recall 30", "read 30", "write 30", "copy 30",
                                       "write 30"}));
        Block expectedEeprom{};
        for (std::size_t j = 0; j < 16; ++j)
            expectedEeprom.at(j) = static_cast<std::uint8_t>(0xA0 + j);
        expectedEeprom.at(4) = 0x64;
        QCOMPARE(blockOf(bus.eeprom), expectedEeprom);
        QCOMPARE(blockOf(bus.shadow), shadowBefore);
        QVERIFY(prompts.messages.isEmpty());
    }

    void storesSeveralBytes()
    {
        DeviceState state;
        EepromBus bus;
        prepare(bus);
        QVERIFY(CopyBytestoEEPROM(state, bus, 0x30, {0x33, 0x34}, CopyPolicy::Continue()));
        QCOMPARE(bus.eeprom.at(0x33), std::uint8_t{0x11});
        QCOMPARE(bus.eeprom.at(0x34), std::uint8_t{0x64});
        QCOMPARE(bus.eeprom.at(0x35), std::uint8_t{0xA5});
    }

    void addressOutsideTheBlockSendsNothing()
    {
        DeviceState state;
        EepromBus bus;
        QVERIFY_THROWS_EXCEPTION(
            DeviceIndexError, CopyBytestoEEPROM(state, bus, 0x30, {0x40}, CopyPolicy::Continue()));
        QCOMPARE(bus.resets, 0);
    }

    // Transactions in order: 1 read, 2 recall, 3 read, 4 write, 5 copy, 6 restoring write.
    void failedStep_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<int>("failingStep");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("shadowKept");

        const QStringList none;
        QTest::newRow("report: first read") << true << 1 << none << false << true;
        QTest::newRow("report: recall") << true << 2 << QStringList{"read 30"} << false << true;
        QTest::newRow("report: copy")
            << true << 5 << QStringList{"read 30", "recall 30", "read 30", "write 30"} << false
            << false;
        QTest::newRow("report: restore")
            << true << 6 << QStringList{"read 30", "recall 30", "read 30", "write 30", "copy 30"}
            << true << false;
        // Stale buffer contents must never reach EEPROM: a failed read ends the store.
        QTest::newRow("continue: first read") << false << 1 << none << false << true;
        QTest::newRow("continue: second read")
            << false << 3 << QStringList{"read 30", "recall 30", "write 30"} << false << true;
        QTest::newRow("continue: write")
            << false << 4 << QStringList{"read 30", "recall 30", "read 30", "copy 30", "write 30"}
            << false << true;
        QTest::newRow("continue: copy")
            << false << 5 << QStringList{"read 30", "recall 30", "read 30", "write 30", "write 30"}
            << false << true;
    }

    void failedStep()
    {
        QFETCH(bool, report);
        QFETCH(int, failingStep);
        QFETCH(QStringList, log);
        QFETCH(bool, stored);
        QFETCH(bool, shadowKept);

        DeviceState state;
        EepromBus bus;
        prepare(bus);
        bus.failingResets = {failingStep};
        const Block shadowBefore = blockOf(bus.shadow);
        ScriptedPrompts prompts;
        const CopyPolicy policy =
            report ? CopyPolicy::ReportAndStop(prompts, nullptr, QStringLiteral("格納エラー"))
                   : CopyPolicy::Continue();

        QVERIFY(!CopyBytestoEEPROM(state, bus, 0x30, {0x34}, policy));

        QCOMPARE(bus.log, log);
        QCOMPARE(prompts.messageTexts(),
                 report ? QStringList{QStringLiteral("格納エラー")} : QStringList{});
        QCOMPARE(bus.eeprom.at(0x34), stored ? std::uint8_t{0x64} : std::uint8_t{0xA4});
        // The unstored change never reaches EEPROM, whatever failed.
        QCOMPARE(bus.eeprom.at(0x33), std::uint8_t{0xA3});
        if (shadowKept)
            QCOMPARE(blockOf(bus.shadow), shadowBefore);
    }
};

QTEST_GUILESS_MAIN(tst_CopyBytestoEEPROM)
#include "tst_copybytestoeeprom.moc"
