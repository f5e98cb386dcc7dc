// The battery monitor behind the simulated adapter: memory functions, EEPROM, measurements.

#include "SimBus.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace simbus;

namespace {

constexpr double MilliampsPerCount = 0.625; // 15.625 uV across 25 mOhm
constexpr double MahPerAccumulatedCount = 0.25;

double volts(std::int16_t raw)
{
    return (raw & ~0x1F) / 32 * 0.00488;
}

double celsius(std::int16_t raw)
{
    return raw / 32 * 0.125;
}

QString storedFile()
{
    const Adapter adapter;
    RvFirst(adapter.handle, 0);
    Rom bytes = adapter.currentRom();
    std::reverse(bytes.begin(), bytes.end());
    return eepromFolder() + QLatin1Char('/') + romHex(bytes) + QStringLiteral(".eeprom");
}

} // namespace

class TestRvlink32Monitor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataFolder;

private slots:
    void initTestCase() { usePrivateDataFolder(m_dataFolder); }
    void init() { freshWorld(); }

    void memoryMapAtPowerOn();
    void readStreamsPastTheEndOfTheMap();
    void writeHonoursEachRegister_data();
    void writeHonoursEachRegister();
    void measurementRegistersIgnoreWrites();
    void unknownFunctionLeavesTheBusSilent();
    void copyAndRecallMoveWholeBlocks();
    void lockedBlockIgnoresCopyAndWrites();
    void powerCycleRestoresRegistersAndKeepsEeprom();
    void eepromPersistsAcrossAFreshLoad();
    void damagedOrMissingStoreGivesDefaults_data();
    void damagedOrMissingStoreGivesDefaults();
    void currentFollowsTheChargeCycle();
    void voltageFollowsTheStateOfCharge_data();
    void voltageFollowsTheStateOfCharge();
    void accumulatedRegisterIntegratesTheCurrent_data();
    void accumulatedRegisterIntegratesTheCurrent();
    void offsetRegisterIsTakenFromTheCurrent();
    void readingsCarryALittleNoise();
};

void TestRvlink32Monitor::memoryMapAtPowerOn()
{
    const Adapter adapter;
    const Bytes map = adapter.read(0x00, 0x40);
    QCOMPARE(map.size(), std::size_t(0x40));
    QCOMPARE(int(map[0x01]), 0x28); // status from its power-on copy: PMOD, UVEN
    QCOMPARE(int(map[0x07]), 0x00);
    QCOMPARE(int(map[0x08]), 0xC0); // POR set, PIO released high
    QCOMPARE(int(map[0x31]), 0x28);
    QCOMPARE(int(map[0x33]), 0x00);
    QCOMPARE(int(map[0x34]), 0x00);
    for (int address : {0x00, 0x02, 0x06, 0x09, 0x0B, 0x12, 0x17, 0x1A, 0x1F})
        QCOMPARE(int(map[std::size_t(address)]), 0x00);
    QCOMPARE(int(map[0x10]) << 8 | map[0x11], 0);
    QVERIFY(celsius(std::int16_t(map[0x18] << 8 | map[0x19])) > 20.0);
}

void TestRvlink32Monitor::readStreamsPastTheEndOfTheMap()
{
    const Adapter adapter;
    const Bytes tail = adapter.read(0x3E, 4);
    QCOMPARE(tail, (Bytes{0x00, 0x00, 0xFF, 0xFF}));
    const Bytes wrapped = adapter.read(0xFE, 4);
    QCOMPARE(wrapped, (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

void TestRvlink32Monitor::writeHonoursEachRegister_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("readBack");

    QTest::newRow("status: PMOD RNAOP UVEN only") << 0x01 << 0xFF << 0x38;
    QTest::newRow("status cleared") << 0x01 << 0x00 << 0x00;
    QTest::newRow("EEPROM register: LOCK only") << 0x07 << 0xFF << 0x40;
    QTest::newRow("POR cleared, PIO driven low") << 0x08 << 0x00 << 0x00;
    QTest::newRow("POR cleared, PIO released") << 0x08 << 0x40 << 0x40;
    QTest::newRow("POR kept, PIO low") << 0x08 << 0x80 << 0x80;
    QTest::newRow("accumulated MSB") << 0x10 << 0x12 << 0x12;
    QTest::newRow("accumulated LSB") << 0x11 << 0x34 << 0x34;
    QTest::newRow("shadow block 0") << 0x20 << 0xA5 << 0xA5;
    QTest::newRow("shadow block 1 end") << 0x3F << 0x5A << 0x5A;
    QTest::newRow("unused register") << 0x02 << 0x77 << 0x00;
    QTest::newRow("past the map") << 0x40 << 0x00 << 0xFF;
}

void TestRvlink32Monitor::writeHonoursEachRegister()
{
    QFETCH(int, address);
    QFETCH(int, value);
    QFETCH(int, readBack);
    const Adapter adapter;
    adapter.write(std::uint8_t(address), {std::uint8_t(value)});
    QCOMPARE(int(adapter.readByte(std::uint8_t(address))), readBack);
}

void TestRvlink32Monitor::measurementRegistersIgnoreWrites()
{
    QCOMPARE(loadScenario("port serial 1\nmonitor noise=off cell=rest offset=0\n"), QString());
    const Adapter adapter;
    const Bytes before = adapter.read(0x0C, 14);
    adapter.write(0x0C, Bytes(4, 0x55));
    adapter.write(0x18, Bytes(2, 0x55));
    const Bytes after = adapter.read(0x0C, 14);
    QCOMPARE(after, before);
    // Auto-increment: one write command fills consecutive bytes.
    adapter.write(0x30, {1, 2, 3, 4});
    QCOMPARE(adapter.read(0x30, 4), (Bytes{1, 2, 3, 4}));
}

void TestRvlink32Monitor::unknownFunctionLeavesTheBusSilent()
{
    const Adapter adapter;
    QVERIFY(adapter.select());
    adapter.touch(0x99);
    adapter.touch(0x31);
    QCOMPARE(adapter.readBytes(3), (Bytes{0xFF, 0xFF, 0xFF}));
    // Without a reset first, no ROM command was expected: the bus stays silent too.
    adapter.touch(ReadData);
    adapter.touch(0x31);
    QCOMPARE(int(adapter.touch(0xFF)), 0xFF);
}

void TestRvlink32Monitor::copyAndRecallMoveWholeBlocks()
{
    const Adapter adapter;
    adapter.write(0x30, Bytes(16, 0x11));
    adapter.write(0x20, Bytes(16, 0x22));
    adapter.command(RecallData, 0x30);
    QCOMPARE(adapter.read(0x30, 2), (Bytes{0x00, 0x28})); // EEPROM untouched by writes
    QCOMPARE(adapter.read(0x20, 2), (Bytes{0x22, 0x22})); // other block not recalled

    adapter.write(0x30, Bytes(16, 0x11));
    adapter.command(CopyData, 0x30);
    adapter.write(0x30, Bytes(16, 0x33));
    adapter.command(RecallData, 0x30);
    QCOMPARE(adapter.read(0x30, 16), Bytes(16, 0x11));

    adapter.command(CopyData, 0x20);
    adapter.write(0x20, Bytes(16, 0x44));
    adapter.command(RecallData, 0x20);
    QCOMPARE(adapter.read(0x20, 16), Bytes(16, 0x22));
}

void TestRvlink32Monitor::lockedBlockIgnoresCopyAndWrites()
{
    const Adapter adapter;
    adapter.write(0x30, {0x11});
    adapter.write(0x07, {0x40}); // LOCK: the next copy locks its block for good
    adapter.command(CopyData, 0x30);
    QCOMPARE(int(adapter.readByte(0x07)), 0x02); // BL1 set, LOCK consumed

    adapter.write(0x30, {0x99});
    QCOMPARE(int(adapter.readByte(0x30)), 0x11);
    adapter.command(CopyData, 0x30);
    adapter.command(RecallData, 0x30);
    QCOMPARE(int(adapter.readByte(0x30)), 0x11);

    adapter.write(0x20, {0x77}); // block 0 stays open
    adapter.command(CopyData, 0x20);
    adapter.command(RecallData, 0x20);
    QCOMPARE(int(adapter.readByte(0x20)), 0x77);

    QCOMPARE(loadScenario(nullptr), QString()); // locks are kept like EEPROM
    QCOMPARE(int(adapter.readByte(0x07)), 0x02);
    adapter.write(0x30, {0x99});
    QCOMPARE(int(adapter.readByte(0x30)), 0x11);
}

void TestRvlink32Monitor::powerCycleRestoresRegistersAndKeepsEeprom()
{
    const Adapter adapter;
    adapter.write(0x31, {0x18});
    adapter.command(CopyData, 0x30);
    adapter.write(0x32, {0xEE}); // shadow only: lost at power-off
    adapter.write(0x01, {0x00});
    adapter.write(0x08, {0x00});
    adapter.write(0x10, {0x01, 0x02});

    QCOMPARE(RvSimPowerCycle(), 1);
    QCOMPARE(int(adapter.readByte(0x01)), 0x18);
    QCOMPARE(int(adapter.readByte(0x08)), 0xC0);
    QCOMPARE(adapter.read(0x10, 2), (Bytes{0x00, 0x00}));
    QCOMPARE(adapter.read(0x31, 2), (Bytes{0x18, 0x00}));
}

void TestRvlink32Monitor::eepromPersistsAcrossAFreshLoad()
{
    const Adapter adapter;
    adapter.write(0x33, {0xFD, 0x64});
    adapter.command(CopyData, 0x30);
    adapter.write(0x20, {0xAB}); // never copied
    QVERIFY(QFile::exists(storedFile()));

    QCOMPARE(loadScenario(nullptr), QString());
    QCOMPARE(adapter.read(0x33, 2), (Bytes{0xFD, 0x64}));
    QCOMPARE(int(adapter.readByte(0x20)), 0x00);

    // Another board keeps its own EEPROM.
    QCOMPARE(loadScenario("port serial 1\nmonitor rom=51000000000009\n"), QString());
    QCOMPARE(adapter.read(0x33, 2), (Bytes{0x00, 0x00}));
}

void TestRvlink32Monitor::damagedOrMissingStoreGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("garbage") << QByteArray("\x01\x02 not an eeprom");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short block") << QByteArray("rvlink32-eeprom 1\nlock 00\n20 00 00\n");
    QTest::newRow("bad lock bits") << QByteArray("rvlink32-eeprom 1\nlock FF\n");
}

void TestRvlink32Monitor::damagedOrMissingStoreGivesDefaults()
{
    QFETCH(QByteArray, content);
    const Adapter adapter;
    adapter.write(0x31, {0x00});
    adapter.command(CopyData, 0x30);
    QFile file(storedFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    QCOMPARE(loadScenario(nullptr), QString());
    QCOMPARE(int(adapter.readByte(0x31)), 0x28);
    QCOMPARE(int(adapter.readByte(0x01)), 0x28);
    QCOMPARE(int(adapter.readByte(0x07)), 0x00);
}

void TestRvlink32Monitor::currentFollowsTheChargeCycle()
{
    const Adapter adapter;
    advanceSeconds(10);
    const double charging = currentCount(adapter.readWord(0x0E)) * MilliampsPerCount;
    QVERIFY2(charging > 240 && charging < 265, qPrintable(QString::number(charging)));

    advanceSeconds(240); // into the discharge phase
    const double discharging = currentCount(adapter.readWord(0x0E)) * MilliampsPerCount;
    QVERIFY2(discharging < -185 && discharging > -210, qPrintable(QString::number(discharging)));

    advanceSeconds(300); // charging again
    QVERIFY(currentCount(adapter.readWord(0x0E)) * MilliampsPerCount > 240);
}

void TestRvlink32Monitor::voltageFollowsTheStateOfCharge_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("rises");
    QTest::newRow("charging") << QByteArray("cell=charge charge=10") << true;
    QTest::newRow("discharging") << QByteArray("cell=discharge charge=90") << false;
}

void TestRvlink32Monitor::voltageFollowsTheStateOfCharge()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, rises);
    QCOMPARE(loadScenario(("port serial 1\nmonitor " + cell + "\n").constData()), QString());
    const Adapter adapter;
    double last = volts(adapter.readWord(0x0C));
    const double first = last;
    for (int step = 0; step < 8; ++step) {
        advanceSeconds(900);
        const double now = volts(adapter.readWord(0x0C));
        QVERIFY2(now >= 0.99 && now <= 1.46, qPrintable(QString::number(now)));
        QVERIFY(rises ? now >= last - 0.006 : now <= last + 0.006);
        last = now;
    }
    QVERIFY(std::abs(last - first) > 0.08);
    const double temperature = celsius(adapter.readWord(0x18));
    QVERIFY(temperature > 22.5 && temperature < 25.5);
}

void TestRvlink32Monitor::accumulatedRegisterIntegratesTheCurrent_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<double>("hours");
    QTest::addColumn<int>("expected");

    QTest::newRow("charging 250 mA, 1 h") << QByteArray("cell=charge") << 1.0 << 1000;
    QTest::newRow("discharging 200 mA, 1 h") << QByteArray("cell=discharge") << 1.0 << -800;
    QTest::newRow("one charge cycle nets zero") << QByteArray("cell=cycle") << 540.0 / 3600.0 << 0;
    QTest::newRow("2500 mA for 7 h wraps at 16 bits")
        << QByteArray("current=2500") << 7.0 << 70000 - 65536;
    QTest::newRow("a resting cell integrates its offset")
        << QByteArray("cell=rest offset=4") << 2.0 << 20;
}

void TestRvlink32Monitor::accumulatedRegisterIntegratesTheCurrent()
{
    QFETCH(QByteArray, cell);
    QFETCH(double, hours);
    QFETCH(int, expected);
    const QByteArray offset = cell.contains("offset") ? "" : " offset=0";
    QCOMPARE(loadScenario(("port serial 1\nmonitor noise=off " + cell + offset + "\n").constData()),
             QString());
    const Adapter adapter;
    adapter.write(0x10, {0x00, 0x00});
    // Many small steps must add up to the same as one long one.
    const int steps = 97;
    for (int i = 0; i < steps; ++i)
        advanceSeconds(hours * 3600.0 / steps);
    advanceSeconds(0.5);
    const int accumulated = adapter.readWord(0x10);
    QVERIFY2(std::abs(accumulated - expected) <= 1,
             qPrintable(QStringLiteral("%1 counts = %2 mAh")
                            .arg(accumulated)
                            .arg(accumulated * MahPerAccumulatedCount)));
}

void TestRvlink32Monitor::offsetRegisterIsTakenFromTheCurrent()
{
    QCOMPARE(loadScenario("port serial 1\nmonitor cell=rest offset=3 noise=off\n"), QString());
    const Adapter adapter;
    QCOMPARE(currentCount(adapter.readWord(0x0E)), 3);
    adapter.write(0x33, {0x03}); // the calibrated offset cancels the raw one
    QCOMPARE(currentCount(adapter.readWord(0x0E)), 0);
    adapter.write(0x33, {0xFB}); // -5
    QCOMPARE(currentCount(adapter.readWord(0x0E)), 8);
}

void TestRvlink32Monitor::readingsCarryALittleNoise()
{
    QCOMPARE(loadScenario("port serial 1\nmonitor cell=rest offset=0\n"), QString());
    const Adapter adapter;
    std::set<int> voltages;
    std::set<int> currents;
    std::set<int> lowBits;
    for (int i = 0; i < 40; ++i) {
        const Bytes bytes = adapter.read(0x0C, 4);
        voltages.insert((bytes[0] << 8 | bytes[1]) >> 5);
        const auto raw = std::int16_t(bytes[2] << 8 | bytes[3]);
        currents.insert(currentCount(raw));
        lowBits.insert(raw & 7);
    }
    QVERIFY(voltages.size() > 1);
    QVERIFY(*voltages.rbegin() - *voltages.begin() <= 2);
    QVERIFY(currents.size() > 1);
    QVERIFY(*currents.begin() >= -2 && *currents.rbegin() <= 2);
    QVERIFY(lowBits.size() > 1);
}

QTEST_GUILESS_MAIN(TestRvlink32Monitor)
#include "tst_rvlink32_monitor.moc"
