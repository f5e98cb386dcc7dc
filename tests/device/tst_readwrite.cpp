/*
 * Qt tests drive the Read_Write bus operations against a RecordingBus. That bus answers reads from
 * a scripted byte list, can withhold the presence pulse, and logs each reset, selection, sent byte
 * and read slot as text. Each test builds a fresh DeviceState, runs one operation, then compares
 * the logged traffic and the state's read buffer, write buffer and register copies. The rows fix
 * the order the operations keep: the address check comes before any traffic, then the reset and
 * presence check, then selection checking, selection, command byte, address and data.
 */
#include "Conversions.h"
#include "DeviceState.h"
#include "Read_Write.h"
#include "RecordingBus.h"

#include <QTest>

#include <functional>

namespace {

// "reset, skip, send 69" plus `reads` read slots.
QStringList traffic(const QString &head, int reads = 0)
{
    // Splitting on comma-space turns the readable head into one expected log entry per bus step,
    // and SkipEmptyParts lets an empty head give an empty list.
    QStringList list = head.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (int i = 0; i < reads; ++i)
        list << QStringLiteral("read");
    return list;
}

using Operation = std::function<bool(DeviceState &, VemlinkBus &)>;

} // namespace

// Registering the std::function alias lets QTest columns and QFETCH carry one operation per row.
Q_DECLARE_METATYPE(Operation)

class tst_ReadWrite : public QObject
{
    Q_OBJECT

private slots:
    void selection_data();
    void selection();
    void invalidSelection_data();
    void invalidSelection();
    void commandTraffic_data();
    void commandTraffic();
    void noPresence_data();
    void noPresence();
    void bufferEdge();
    void addressNotOneByte_data();
    void addressNotOneByte();
    void readAllRegisters();
    void readMeasurements();
    void writeAccumulatedCurrent_data();
    void writeAccumulatedCurrent();
};

// Device 0 selects with skip ROM, and devices 1 to 8 match the ROM index stored for them in
// DeviceROMIndex. Device 10 matches index 0.
void tst_ReadWrite::selection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("selection");

    QTest::newRow("skip rom") << 0 << "skip";
    QTest::newRow("first device") << 1 << "match 3";
    QTest::newRow("eighth device") << 8 << "match 12";
    QTest::newRow("unidentified address") << 10 << "match 0";
}

void tst_ReadWrite::selection()
{
    QFETCH(int, selected);
    QFETCH(QString, selection);
    DeviceState state;
    state.SelectedDevice = static_cast<std::int16_t>(selected);
    state.DeviceROMIndex(1) = 3;
    state.DeviceROMIndex(8) = 12;
    RecordingBus bus;
    bus.script = {0x11, 0x22, 0x33};

    // Reading three bytes at 0x0C fills ReadBuffer 0x0C to 0x0E in script order and leaves the
    // neighbouring entries alone.
    QVERIFY(Read_Write::ReadMemory(state, bus, 0x0C, 3));

    QCOMPARE(bus.traffic, traffic("reset, " + selection + ", send 69, send 0C", 3));
    QCOMPARE(int(state.ReadBuffer(0x0C)), 0x11);
    QCOMPARE(int(state.ReadBuffer(0x0E)), 0x33);
    QCOMPARE(int(state.ReadBuffer(0x0B)), 0); // neighbours untouched
    QCOMPARE(int(state.ReadBuffer(0x0F)), 0);
}

// 9, 11, a negative number and the largest int16 all lie outside the accepted device numbers.
void tst_ReadWrite::invalidSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("nine") << 9;
    QTest::newRow("eleven") << 11;
    QTest::newRow("negative") << -1;
    QTest::newRow("largest") << 32767;
    // A device number whose table entry is empty would silently address the all-ones ROM.
    QTest::newRow("empty table entry") << 5;
}

void tst_ReadWrite::invalidSelection()
{
    QFETCH(int, selected);
    DeviceState state;
    state.SelectedDevice = static_cast<std::int16_t>(selected);
    RecordingBus bus;

    QVERIFY_THROWS_EXCEPTION(DeviceIndexError, Read_Write::ReadMemory(state, bus, 0, 1));
    // The reset has already gone out when the selection is rejected, so selection checking sits
    // between presence detection and selection.
    QCOMPARE(bus.traffic, traffic("reset"));
}

void tst_ReadWrite::commandTraffic_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QStringList>("expected");

    // Only the low byte of each WriteBuffer entry is sent. 0x1234 sends 34, -1 sends FF, and the
    // never-assigned 0x32 sends 00.
    QTest::newRow("write sends low bytes, unassigned as 00")
        << Operation([](DeviceState &s, VemlinkBus &b) {
               s.WriteBuffer(0x31) = 0x1234;
               s.WriteBuffer(0x33) = -1;
               return Read_Write::WriteMemory(s, b, 0x31, 3);
           })
        << traffic("reset, skip, send 6C, send 31, send 34, send 00, send FF");
    QTest::newRow("copy") << Operation([](DeviceState &s, VemlinkBus &b) {
        return Read_Write::CopyEEPROM(s, b, 0x30);
    }) << traffic("reset, skip, send 48, send 30");
    QTest::newRow("recall") << Operation([](DeviceState &s, VemlinkBus &b) {
        return Read_Write::RecallEEPROM(s, b, 0x30);
    }) << traffic("reset, skip, send B8, send 30");
    // A zero-length read still sends the command and the address but takes no read slots.
    QTest::newRow("read of nothing still sends the address")
        << Operation(
               [](DeviceState &s, VemlinkBus &b) { return Read_Write::ReadMemory(s, b, 0x07, 0); })
        << traffic("reset, skip, send 69, send 07");
}

void tst_ReadWrite::commandTraffic()
{
    QFETCH(Operation, operation);
    QFETCH(QStringList, expected);
    DeviceState state;
    RecordingBus bus;

    QVERIFY(operation(state, bus));
    QCOMPARE(bus.traffic, expected);
}

void tst_ReadWrite::noPresence_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("read") << Operation(
        [](DeviceState &s, VemlinkBus &b) { return Read_Write::ReadMemory(s, b, 0x00, 4); });
    QTest::newRow("write") << Operation(
        [](DeviceState &s, VemlinkBus &b) { return Read_Write::WriteMemory(s, b, 0x30, 16); });
    QTest::newRow("copy") << Operation(
        [](DeviceState &s, VemlinkBus &b) { return Read_Write::CopyEEPROM(s, b, 0x30); });
    QTest::newRow("recall") << Operation(
        [](DeviceState &s, VemlinkBus &b) { return Read_Write::RecallEEPROM(s, b, 0x30); });
    QTest::newRow("all registers") << Operation(Read_Write::ReadAllRegisters);
    QTest::newRow("measurements") << Operation(Read_Write::ReadMeasurements);
    QTest::newRow("accumulated current") << Operation([](DeviceState &s, VemlinkBus &b) {
        return Read_Write::WriteAccumulatedCurrent(s, b, 100.0f);
    });
    // Even an invalid selection is never reached without a presence pulse.
    QTest::newRow("invalid selection") << Operation([](DeviceState &s, VemlinkBus &b) {
        s.SelectedDevice = 9;
        return Read_Write::ReadMemory(s, b, 0x00, 1);
    });
}

void tst_ReadWrite::noPresence()
{
    QFETCH(Operation, operation);
    DeviceState state;
    // These values show that nothing from the script is stored when no device answers.
    state.ReadBuffer(0x07) = 0x5A;
    state.RegEEPROM = 0x5A;
    state.RegVoltageMSB = 0x12;
    RecordingBus bus;
    bus.presence = false;
    bus.script = {1, 2, 3, 4};

    // Without a presence pulse every operation returns false after the reset alone, including one
    // with an invalid selection, which then never throws.
    QVERIFY(!operation(state, bus));
    QCOMPARE(bus.traffic, traffic("reset"));
    QCOMPARE(int(state.ReadBuffer(0x07)), 0x5A);
    QCOMPARE(int(state.RegEEPROM), 0x5A);
    QCOMPARE(int(state.RegVoltageMSB), 0x12);
}

void tst_ReadWrite::bufferEdge()
{
    DeviceState state;
    RecordingBus bus;
    bus.script = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    // 250..256 exist; index 257 stops the read before its slot is spent.
    QVERIFY_THROWS_EXCEPTION(DeviceIndexError, Read_Write::ReadMemory(state, bus, 250, 10));
    QCOMPARE(bus.traffic, traffic("reset, skip, send 69, send FA", 7));
    // ReadBuffer(256) received the seventh script byte, so data read before the out-of-range index
    // is kept.
    QCOMPARE(int(state.ReadBuffer(256)), 7);

    bus.traffic.clear();
    state.WriteBuffer(255) = 0xAB;
    state.WriteBuffer(256) = 0xCD;
    // The write sends address FF and the bytes for 255 and 256, then throws at 257 before a third
    // data byte goes out.
    QVERIFY_THROWS_EXCEPTION(DeviceIndexError, Read_Write::WriteMemory(state, bus, 255, 3));
    QCOMPARE(bus.traffic, traffic("reset, skip, send 6C, send FF, send AB, send CD"));
}

void tst_ReadWrite::addressNotOneByte_data()
{
    QTest::addColumn<int>("address");
    QTest::newRow("256") << 256;
    QTest::newRow("negative") << -1;
}

void tst_ReadWrite::addressNotOneByte()
{
    QFETCH(int, address);
    DeviceState state;
    RecordingBus bus;

    // A start address outside 0 to 255 throws before even the reset, for read, write and copy
    // alike, and even for a zero-length read.
    QVERIFY_THROWS_EXCEPTION(DeviceIndexError, Read_Write::ReadMemory(state, bus, address, 0));
    QVERIFY_THROWS_EXCEPTION(DeviceIndexError, Read_Write::WriteMemory(state, bus, address, 1));
    QVERIFY_THROWS_EXCEPTION(DeviceIndexError, Read_Write::CopyEEPROM(state, bus, address));
    QVERIFY(bus.traffic.isEmpty());
}

// The ten register copies, in map order.
QList<int> registerCopies(const DeviceState &state)
{
    return {state.RegEEPROM,     state.RegSpecialFeature, state.RegVoltageMSB, state.RegVoltageLSB,
            state.RegCurrentMSB, state.RegCurrentLSB,     state.RegAccumMSB,   state.RegAccumLSB,
            state.RegTempMSB,    state.RegTempLSB};
}

void tst_ReadWrite::readAllRegisters()
{
    DeviceState state;
    RecordingBus bus;
    for (int address = 0; address < 26; ++address)
        bus.script.push_back(static_cast<std::uint8_t>(0xA0 + address));

    QVERIFY(Read_Write::ReadAllRegisters(state, bus));

    // ReadAllRegisters reads 26 bytes from address 0, filling ReadBuffer 0x00 to 0x19 and leaving
    // 0x1A untouched.
    QCOMPARE(bus.traffic, traffic("reset, skip, send 69, send 00", 26));
    QCOMPARE(int(state.ReadBuffer(0x19)), 0xB9);
    QCOMPARE(int(state.ReadBuffer(0x1A)), 0);
    const QList<int> copies = registerCopies(state);
    // These values show where each copied register sits: EEPROM at 0x07, special feature at 0x08,
    // voltage at 0x0C/0x0D, current at 0x0E/0x0F, accumulated charge at 0x10/0x11 and temperature
    // at 0x18/0x19.
    const QList<int> expected = {0xA7, 0xA8, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB8, 0xB9};
    QCOMPARE(copies, expected);
}

void tst_ReadWrite::readMeasurements()
{
    DeviceState state;
    state.RegEEPROM = 0x11;
    state.RegSpecialFeature = 0x22;
    RecordingBus bus;
    for (int address = 0x0C; address <= 0x19; ++address)
        bus.script.push_back(static_cast<std::uint8_t>(address));

    QVERIFY(Read_Write::ReadMeasurements(state, bus));

    // ReadMeasurements reads only 0x0C to 0x19 as one 14-byte read. The EEPROM and special-feature
    // copies keep their earlier values, while the eight measurement copies take the new bytes.
    QCOMPARE(bus.traffic, traffic("reset, skip, send 69, send 0C", 14));
    QCOMPARE(int(state.ReadBuffer(0x0B)), 0);
    QCOMPARE(int(state.ReadBuffer(0x1A)), 0);
    const QList<int> copies = registerCopies(state);
    const QList<int> expected = {0x11, 0x22, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x18, 0x19};
    QCOMPARE(copies, expected);
}

// The rows match sending charge × SenseResistance × 160 as a 16-bit two's complement word, high
// byte first. For example, 100 at 0.01 gives 160 = 00 A0, -1 at 0.025 gives -4 = FF FC, and 9000
// at 0.025 gives 36000, which wraps to 8C A0.
void tst_ReadWrite::writeAccumulatedCurrent_data()
{
    QTest::addColumn<float>("charge");
    QTest::addColumn<float>("resistance");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("zero") << 0.0f << 0.025f << "send 00, send 00";
    QTest::newRow("minus one mAh") << -1.0f << 0.025f << "send FF, send FC";
    QTest::newRow("upper limit") << 8191.75f << 0.025f << "send 7F, send FF";
    QTest::newRow("lower limit") << -8191.75f << 0.025f << "send 80, send 01";
    QTest::newRow("beyond 16 bits wraps") << 9000.0f << 0.025f << "send 8C, send A0";
    QTest::newRow("10 mOhm") << 100.0f << 0.01f << "send 00, send A0";
    // A zero SenseResistance yields the same bytes as 0.025 would, so zero is not used as the
    // multiplier.
    QTest::newRow("resistance never read") << 1.0f << 0.0f << "send 00, send 04";
}

void tst_ReadWrite::writeAccumulatedCurrent()
{
    QFETCH(float, charge);
    QFETCH(float, resistance);
    QFETCH(QString, bytes);
    DeviceState state;
    state.SenseResistance = resistance;
    RecordingBus bus;

    QVERIFY(Read_Write::WriteAccumulatedCurrent(state, bus, charge));

    QCOMPARE(bus.traffic, traffic("reset, skip, send 6C, send 10, " + bytes));
    // mid(4) skips the reset, skip, command and address entries. mid(5) strips the "send " prefix,
    // so each logged hex byte can be compared with WriteBuffer 0x10 and 0x11, which must hold
    // exactly what was sent.
    const auto sent = bus.traffic.mid(4);
    QCOMPARE(state.WriteBuffer(0x10), sent[0].mid(5).toInt(nullptr, 16));
    QCOMPARE(state.WriteBuffer(0x11), sent[1].mid(5).toInt(nullptr, 16));
}

QTEST_APPLESS_MAIN(tst_ReadWrite)
#include "tst_readwrite.moc"
