// The adapter library's sessions, bus primitives, search and selection.

#include "SimBus.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace simbus;

namespace {

bool romBit(const Rom &bytes, int bit)
{
    return ((bytes[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1) != 0;
}

// A bit-wise search takes 0 before 1 at the lowest bit where ROMs differ: that is the
// order of the ROMs read as numbers from bit 0 (most significant) to bit 63.
std::uint64_t searchKey(const Rom &bytes)
{
    std::uint64_t key = 0;
    for (int bit = 0; bit < 64; ++bit)
        key = key << 1 | (romBit(bytes, bit) ? 1u : 0u);
    return key;
}

} // namespace

class TestRvlink32Bus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataFolder;

private slots:
    void initTestCase() { usePrivateDataFolder(m_dataFolder); }
    void init() { freshWorld(); }

    void portAnswers_data();
    void portAnswers();
    void defaultBusHoldsOneMonitorOnSerialOne();
    void sessionsOnOnePortShareItsBus();
    void badHandlesAnswerNegative_data();
    void badHandlesAnswerNegative();
    void handlesAreNotReusedSoon();
    void startSessionRejectsUnknownPorts_data();
    void startSessionRejectsUnknownPorts();
    void searchFindsEveryRomInBitOrder();
    void readRomStreamsTheRomAndSelects();
    void selectionSilencesTheOthers();
    void alarmSearchFindsOnlyAlarmingDevices();
    void shortedBusAnswersNothing();
    void speedLevelAndPulseAreHarmless();
    void romBufferIsChecked();
    void deviceLeavesAndReturns();
    void bridgeBoardsIdentifyThemselves_data();
    void bridgeBoardsIdentifyThemselves();
};

void TestRvlink32Bus::portAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("reset");
    QTest::addColumn<int>("idleByte");

    QTest::newRow("ready with a device") << 5 << 1 << 1 << 1 << 0xFF;
    QTest::newRow("shorted") << 5 << 2 << 2 << 3 << 0x00;
    QTest::newRow("ready, empty bus") << 6 << 0 << 1 << 0 << 0xFF;
    QTest::newRow("adapter absent") << 6 << 3 << 0 << RV_ERROR_NO_ADAPTER << 0xFF;
    QTest::newRow("presence off") << 5 << 4 << 1 << 0 << 0xFF;
    QTest::newRow("port not listed") << 5 << 0 << 0 << RV_ERROR_NO_ADAPTER << 0xFF;
    QTest::newRow("last usb port") << 6 << 15 << 0 << RV_ERROR_NO_ADAPTER << 0xFF;
}

void TestRvlink32Bus::portAnswers()
{
    QFETCH(int, type);
    QFETCH(int, port);
    QFETCH(int, setup);
    QFETCH(int, reset);
    QFETCH(int, idleByte);
    QCOMPARE(loadScenario("port serial 1 ready\nmonitor\n"
                          "port serial 2 shorted\nmonitor\n"
                          "port usb 0 ready\n"
                          "port usb 3 absent\nmonitor\n"
                          "port serial 4 presence=off\nmonitor\n"),
             QString());

    const Adapter adapter(static_cast<std::int16_t>(port), static_cast<std::int16_t>(type));
    QVERIFY(adapter.handle > 0);
    QCOMPARE(RvSetup(adapter.handle), setup);
    QCOMPARE(adapter.reset(), reset);
    QCOMPARE(int(adapter.touch(0xFF)), idleByte);
    QCOMPARE(RvFirst(adapter.handle, 0), reset == 1 ? 1 : 0);
}

void TestRvlink32Bus::defaultBusHoldsOneMonitorOnSerialOne()
{
    for (std::int16_t type : {RV_PORT_SERIAL, RV_PORT_USB}) {
        for (std::int16_t port = 0; port < 16; ++port) {
            const Adapter adapter(port, type);
            const bool theBoard = type == RV_PORT_SERIAL && port == 1;
            QCOMPARE(RvSetup(adapter.handle), theBoard ? RV_SETUP_READY : RV_SETUP_NO_CONNECTION);
        }
    }
    const Adapter adapter;
    const std::vector<Rom> found = adapter.searchAll();
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(int(found[0][0]), 0x51);
    QCOMPARE(crc8(found[0].data(), 7), found[0][7]);
    QCOMPARE(RvNext(adapter.handle, 0), 0);
    QCOMPARE(adapter.reset(), RV_RESET_PRESENCE);
}

void TestRvlink32Bus::sessionsOnOnePortShareItsBus()
{
    auto first = std::make_unique<Adapter>();
    const Adapter second;
    QVERIFY(first->handle != second.handle);
    QCOMPARE(RvSetup(first->handle), RV_SETUP_READY);
    QCOMPARE(RvSetup(second.handle), RV_SETUP_READY);

    // One handle starts the transaction, the other finishes it: there is one bus.
    QVERIFY(first->select());
    first->touch(ReadData);
    second.touch(0x31);
    QCOMPARE(int(second.touch(0xFF)), 0x28);

    const std::int32_t ended = first->handle;
    first.reset();
    QVERIFY(RvSetup(ended) < 0);
    QCOMPARE(int(second.readByte(0x31)), 0x28);
}

void TestRvlink32Bus::badHandlesAnswerNegative_data()
{
    QTest::addColumn<int>("handle");
    QTest::newRow("zero, before any session") << 0;
    QTest::newRow("negative") << -7;
    QTest::newRow("never issued") << 0x7654321;
    const std::int32_t ended = RvExtendedStartSession(1, RV_PORT_SERIAL, 0);
    RvEndSession(ended);
    QTest::newRow("ended") << int(ended);
}

void TestRvlink32Bus::badHandlesAnswerNegative()
{
    QFETCH(int, handle);
    std::int16_t rom[8] = {};
    QVERIFY(RvSetup(handle) < 0);
    QVERIFY(RvEndSession(handle) < 0);
    QVERIFY(RvTouchReset(handle) < 0);
    const std::int16_t touched = RvTouchByte(handle, 0x00);
    QVERIFY(touched < 0);
    QCOMPARE(touched & 0xFF, 0xFF); // a careless caller sees a silent bus
    QVERIFY(RvVemlinkCom(handle, RV_COM_READ, 0) < 0);
    QVERIFY(RvVemlinkLevel(handle, 0, 2, 2) < 0);
    QVERIFY(RvFirst(handle, 0) < 0);
    QVERIFY(RvNext(handle, 0) < 0);
    QVERIFY(RvFirstAlarm(handle, 0) < 0);
    QVERIFY(RvNextAlarm(handle, 0) < 0);
    QVERIFY(RvRom(handle, 0, rom) < 0);
    QVERIFY(RvAccess(handle, 0) < 0);
    QVERIFY(RvProgramPulse(handle) < 0);
}

void TestRvlink32Bus::handlesAreNotReusedSoon()
{
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t handle = RvExtendedStartSession(1, RV_PORT_SERIAL, 0);
        QVERIFY(handle > 0);
        QVERIFY2(seen.insert(handle).second, "a handle came back");
        RvEndSession(handle);
    }
    // Sessions that are never ended do not stop new ones from working.
    std::vector<std::int32_t> leaked;
    for (int i = 0; i < 1100; ++i)
        leaked.push_back(RvExtendedStartSession(1, RV_PORT_SERIAL, 0));
    QCOMPARE(RvSetup(leaked.back()), RV_SETUP_READY);
    QVERIFY(RvSetup(leaked.front()) < 0);
    for (std::int32_t handle : leaked)
        RvEndSession(handle);
}

void TestRvlink32Bus::startSessionRejectsUnknownPorts_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("type");
    QTest::newRow("port 16") << 16 << 5;
    QTest::newRow("port -1") << -1 << 6;
    QTest::newRow("type 7") << 1 << 7;
    QTest::newRow("type 0") << 1 << 0;
}

void TestRvlink32Bus::startSessionRejectsUnknownPorts()
{
    QFETCH(int, port);
    QFETCH(int, type);
    const std::int32_t handle =
        RvExtendedStartSession(static_cast<std::int16_t>(port), static_cast<std::int16_t>(type), 0);
    QCOMPARE(handle, RV_ERROR_BAD_ARGUMENT);
    QVERIFY(RvSetup(handle) < 0);
}

void TestRvlink32Bus::searchFindsEveryRomInBitOrder()
{
    QCOMPARE(loadScenario("port usb 2\n"
                          "monitor rom=51000000000001\n"
                          "monitor rom=51000000000002\n"
                          "foreign family=28 rom=28AA0000000000\n"
                          "monitor rom=51800000000000\n"
                          "bridge family=12 rom=12010000000000\n"
                          "monitor rom=D1010000000000\n"),
             QString());
    std::vector<Rom> expected = {rom(0x51000000000001), rom(0x51000000000002),
                                 rom(0x28AA0000000000), rom(0x51800000000000),
                                 rom(0x12010000000000), rom(0xD1010000000000)};
    const std::vector<Rom> listed = expected;
    std::sort(expected.begin(), expected.end(),
              [](const Rom &a, const Rom &b) { return searchKey(a) < searchKey(b); });
    QVERIFY(expected != listed);

    const Adapter adapter(2, RV_PORT_USB);
    const std::vector<Rom> found = adapter.searchAll();
    QCOMPARE(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        QCOMPARE(romHex(found[i]), romHex(expected[i]));
    QCOMPARE(RvNext(adapter.handle, 0), 0);
    // A new search starts over.
    QCOMPARE(adapter.searchAll().size(), expected.size());
}

void TestRvlink32Bus::readRomStreamsTheRomAndSelects()
{
    const Adapter adapter;
    QCOMPARE(RvFirst(adapter.handle, 0), 1);
    const Rom searched = adapter.currentRom();
    for (std::uint8_t command : {0x33, 0x39}) {
        QCOMPARE(adapter.reset(), RV_RESET_PRESENCE);
        adapter.touch(command);
        const Bytes bytes = adapter.readBytes(8);
        QCOMPARE(romHex(Rom{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6],
                            bytes[7]}),
                 romHex(searched));
        // Read ROM selects the device for a function command.
        adapter.touch(ReadData);
        adapter.touch(0x31);
        QCOMPARE(int(adapter.touch(0xFF)), 0x28);
    }

    QCOMPARE(loadScenario("port serial 1\nmonitor rom=51F00F00000000\nforeign family=28 "
                          "rom=283C3C00000000\n"),
             QString());
    QCOMPARE(adapter.reset(), RV_RESET_PRESENCE);
    adapter.touch(0x33);
    const Bytes anded = adapter.readBytes(8);
    const Rom a = rom(0x51F00F00000000);
    const Rom b = rom(0x283C3C00000000);
    for (std::size_t i = 0; i < 8; ++i)
        QCOMPARE(int(anded[i]), a[i] & b[i]);
}

void TestRvlink32Bus::selectionSilencesTheOthers()
{
    QCOMPARE(loadScenario("port serial 1\nmonitor rom=51000000000001\nmonitor "
                          "rom=51000000000002\nforeign family=28\n"),
             QString());
    const Rom first = rom(0x51000000000001);
    const Rom second = rom(0x51000000000002);
    const Adapter adapter;
    const std::vector<Rom> found = adapter.searchAll();
    QCOMPARE(found.size(), std::size_t(3));
    const Rom foreign = found[0][0] == 0x28 ? found[0] : found[2];

    adapter.write(0x20, {0xF0}, &first);
    adapter.write(0x20, {0x3C}, &second);
    QCOMPARE(int(adapter.readByte(0x20, &first)), 0xF0);
    QCOMPARE(int(adapter.readByte(0x20, &second)), 0x3C);
    QCOMPARE(int(adapter.readByte(0x20)), 0xF0 & 0x3C); // Skip ROM: both answer at once
    QCOMPARE(int(adapter.readByte(0x20, &foreign)), 0xFF);

    const Rom nobody{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The reset saw presence, so the access succeeds, but nobody answers afterwards.
    QCOMPARE(int(adapter.readByte(0x20, &nobody)), 0xFF);
    QCOMPARE(RvAccess(adapter.handle, 0), 1);
}

void TestRvlink32Bus::alarmSearchFindsOnlyAlarmingDevices()
{
    const Adapter adapter;
    QCOMPARE(adapter.reset(), RV_RESET_PRESENCE);
    QCOMPARE(RvFirstAlarm(adapter.handle, 0), 0);

    QCOMPARE(loadScenario("port serial 1\nmonitor\nforeign family=28 alarm\nmonitor alarm\n"),
             QString());
    QCOMPARE(adapter.reset(), RV_RESET_ALARMING_PRESENCE);
    const std::vector<Rom> alarming = adapter.searchAll(true);
    QCOMPARE(alarming.size(), std::size_t(2));
    QCOMPARE(adapter.searchAll(false).size(), std::size_t(3));
    QCOMPARE(RvNextAlarm(adapter.handle, 0), 0);
}

void TestRvlink32Bus::shortedBusAnswersNothing()
{
    QCOMPARE(loadScenario("port serial 1 shorted\nmonitor\n"), QString());
    const Adapter adapter;
    QCOMPARE(RvSetup(adapter.handle), RV_SETUP_SHORTED);
    QCOMPARE(adapter.reset(), RV_RESET_SHORTED);
    QCOMPARE(int(adapter.touch(0xFF)), 0x00);
    QCOMPARE(RvFirst(adapter.handle, 0), 0);
    QCOMPARE(RvAccess(adapter.handle, 0), 0);
}

void TestRvlink32Bus::speedLevelAndPulseAreHarmless()
{
    const Adapter adapter;
    QCOMPARE(RvVemlinkCom(adapter.handle, RV_COM_READ, 0), RV_SPEED_REGULAR);
    QCOMPARE(RvVemlinkCom(adapter.handle, RV_COM_SET, RV_SPEED_OVERDRIVE), RV_SPEED_OVERDRIVE);
    QCOMPARE(RvVemlinkCom(adapter.handle, RV_COM_SET, 3), RV_ERROR_BAD_ARGUMENT);
    QCOMPARE(RvVemlinkCom(adapter.handle, 5, 0), RV_ERROR_BAD_ARGUMENT);
    QCOMPARE(RvVemlinkCom(adapter.handle, RV_COM_READ, 0), RV_SPEED_OVERDRIVE);
    QCOMPARE(RvVemlinkCom(adapter.handle, RV_COM_SET, RV_SPEED_LOW), RV_SPEED_LOW);
    QCOMPARE(RvVemlinkLevel(adapter.handle, 0, 2, 2), 2);
    QCOMPARE(RvVemlinkLevel(adapter.handle, 1, 0, 0), 2);
    QCOMPARE(RvProgramPulse(adapter.handle), 0);
    QCOMPARE(int(adapter.readByte(0x31)), 0x28);

    const Adapter absent(3, RV_PORT_SERIAL);
    QCOMPARE(RvVemlinkCom(absent.handle, RV_COM_READ, 0), RV_ERROR_NO_ADAPTER);
    QCOMPARE(RvProgramPulse(absent.handle), RV_ERROR_NO_ADAPTER);
}

void TestRvlink32Bus::romBufferIsChecked()
{
    const Adapter adapter;
    QCOMPARE(RvRom(adapter.handle, 0, nullptr), RV_ERROR_BAD_ARGUMENT);
    QCOMPARE(RvFirst(adapter.handle, 0), 1);
    const Rom found = adapter.currentRom();

    std::int16_t outOfRange[8] = {0x51, 300, 0, 0, 0, 0, 0, 0};
    QCOMPARE(RvRom(adapter.handle, 0, outOfRange), 0);
    QCOMPARE(romHex(adapter.currentRom()), romHex(found));

    std::int16_t allOnes[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    QCOMPARE(RvRom(adapter.handle, 0, allOnes), 1); // no CRC check: the program matches it
    QCOMPARE(romHex(adapter.currentRom()), QStringLiteral("FFFFFFFFFFFFFFFF"));
}

void TestRvlink32Bus::deviceLeavesAndReturns()
{
    QCOMPARE(loadScenario("port serial 1\nmonitor rom=51000000000001\naway 60 120\n"
                          "foreign family=28\n"),
             QString());
    const Rom monitor = rom(0x51000000000001);
    const Adapter adapter;
    adapter.write(0x20, {0x5A}, &monitor);
    QCOMPARE(adapter.searchAll().size(), std::size_t(2));

    // Gone in the middle of a read: the rest of the transaction is silence.
    advanceSeconds(59.5);
    QVERIFY(adapter.select(&monitor));
    adapter.touch(ReadData);
    adapter.touch(0x20);
    advanceSeconds(1.0);
    QCOMPARE(int(adapter.touch(0xFF)), 0xFF);
    QCOMPARE(adapter.searchAll().size(), std::size_t(1));
    QCOMPARE(int(adapter.readByte(0x20, &monitor)), 0xFF);

    advanceSeconds(60.0);
    const std::vector<Rom> back = adapter.searchAll();
    QCOMPARE(back.size(), std::size_t(2));
    QCOMPARE(int(adapter.readByte(0x20, &monitor)), 0x5A);

    QCOMPARE(loadScenario("port serial 1\nmonitor\naway 10\n"), QString());
    advanceSeconds(10.0);
    QCOMPARE(adapter.reset(), RV_RESET_NO_DEVICE);
    advanceSeconds(1.0e6);
    QCOMPARE(adapter.reset(), RV_RESET_NO_DEVICE);
}

void TestRvlink32Bus::bridgeBoardsIdentifyThemselves_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("two-wire") << QByteArray("bridge wires=2 family=12") << QByteArray("MK5830SD");
    QTest::newRow("three-wire") << QByteArray("bridge wires=3 family=92") << QByteArray("MK58303W");
}

void TestRvlink32Bus::bridgeBoardsIdentifyThemselves()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, text);
    QCOMPARE(loadScenario(("port serial 1\nmonitor\n" + line + "\n").constData()), QString());
    const Adapter adapter;
    const std::vector<Rom> found = adapter.searchAll();
    QCOMPARE(found.size(), std::size_t(2));
    const Rom bridge = (found[0][0] & 0x7F) == 0x12 ? found[0] : found[1];

    QVERIFY(adapter.select(&bridge));
    for (std::uint8_t b : {0xF0, 0x00, 0x00})
        adapter.touch(b);
    const Bytes memory = adapter.readBytes(9);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(memory.data()), 8), text);
    QCOMPARE(int(memory[8]), 0xFF);

    QVERIFY(adapter.select(&bridge));
    for (std::uint8_t b : {0xF5, 0x2C, 0xFF})
        adapter.touch(b);
    QCOMPARE(int(adapter.touch(0xFF)), 0x2C);
    // Write and read slots alternate; a read samples the lines as the write left them.
    QCOMPARE(int(adapter.touch(0x55)), 0x55);
    QCOMPARE(int(adapter.touch(0xFF)), 0x55);
    QCOMPARE(int(adapter.touch(0xFF)), 0xFF);
    QCOMPARE(int(adapter.touch(0xFF)), 0xFF);
}

QTEST_GUILESS_MAIN(TestRvlink32Bus)
#include "tst_rvlink32_bus.moc"
