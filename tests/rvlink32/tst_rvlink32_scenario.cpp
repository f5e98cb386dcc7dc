// Scenario texts and files that describe the simulated buses, and the simulated clock.

#include "SimBus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <limits>

using namespace simbus;

namespace {

// Uses the keywords speed, port, monitor, away, foreign and bridge together. Device lines attach
// to the latest port line, so port serial 1 carries four devices and both USB ports carry none.
// completeExampleLoads checks the bus this text builds.
constexpr const char *Example = R"(# Two boards for a demonstration, time running ten times faster.
speed 10

# The usual board on serial port 1, a nearly empty cell being charged.
port serial 1 ready
monitor charge=15% cell=charge offset=-2
# A second monitor with a fixed ROM, resting, unplugged for a minute after 5 minutes.
monitor rom=51A1B2C3D4E5F6 cell=rest noise=off
away 300 360
# A sensor of another family and a three-wire bridge board.
foreign family=28
bridge wires=3 family=92

# A USB adapter whose bus is shorted, and one with nothing on its bus.
port usb 0 shorted
port usb 1 ready
)";

// Returns an empty string when the file cannot be opened, which callers check with isEmpty.
// Truncate matters because m_files is shared by every test and two tests both write bad.scenario.
// The QFile closes when the function returns, so the text is on disk before the path is used.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(text);
    return path;
}

// The Adapter is a local object, so it is gone once RvSetup has answered and each call stands
// alone.
int setupOn(std::int16_t port, std::int16_t type)
{
    const Adapter adapter(port, type);
    return RvSetup(adapter.handle);
}

// Turns the C API's 1-for-success result into an empty QString, and otherwise returns the text the
// simulator wrote. The buffer starts zeroed, so it reads as empty until the simulator writes into
// it.
QString reloadFromEnvironment()
{
    char error[512] = {};
    if (RvSimReloadFromEnvironment(error, sizeof error) == 1)
        return {};
    return QString::fromUtf8(error);
}

} // namespace

// m_dataFolder lives for the whole run and holds the private data folder. m_files holds the
// scenario files that the tests write.
class TestRvlink32Scenario : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataFolder;
    // Shared by all slots, so files with the same name replace each other rather than piling up.
    QTemporaryDir m_files;

private slots:
    // Runs once, before any test touches the simulator.
    void initTestCase() { usePrivateDataFolder(m_dataFolder); }
    // Runs before every test, so a scenario or clock state from one test does not leak into the
    // next.
    void init() { freshWorld(); }
    // Clears the variable after every test, so an environment test that stops halfway cannot steer
    // later reloads.
    void cleanup() { qputenv("RVLINK32_SCENARIO", ""); }

    void completeExampleLoads();
    void speedAloneKeepsTheDefaultBus();
    void malformedScenarioNamesTheLine_data();
    void malformedScenarioNamesTheLine();
    void fileErrorsNameTheFile();
    void environmentVariableChoosesTheScenario();
    void errorTextIsTruncatedSafely();
    void manualClockOnlyMovesWhenAdvanced();
    void speedFactorScalesTheRunningClock();
    // Last: it leaves the shared clock far in the future.
    void hugeClockStepsSaturateTheReading();
};

// Each port named in the scenario answers with its stated state. Serial port 0 is not in the
// scenario, so it answers RV_SETUP_NO_CONNECTION.
void TestRvlink32Scenario::completeExampleLoads()
{
    QCOMPARE(loadScenario(Example), QString());
    QCOMPARE(setupOn(1, RV_PORT_SERIAL), RV_SETUP_READY);
    QCOMPARE(setupOn(0, RV_PORT_USB), RV_SETUP_SHORTED);
    QCOMPARE(setupOn(1, RV_PORT_USB), RV_SETUP_READY);
    QCOMPARE(setupOn(0, RV_PORT_SERIAL), RV_SETUP_NO_CONNECTION);

    // Only port serial 1 has devices, so this default adapter's search returning 4 counts the two
    // monitors, the foreign sensor and the bridge.
    const Adapter board;
    QCOMPARE(board.searchAll().size(), std::size_t(4));
    const Rom fixed = rom(0x51A1B2C3D4E5F6);
    QCOMPARE(currentCount(board.readWord(0x0E, &fixed)), 3);
    // 301 seconds falls inside the away window from 300 to 360 on the fixed-ROM monitor, so the
    // next search finds one device fewer.
    advanceSeconds(301);
    QCOMPARE(board.searchAll().size(), std::size_t(3));
    // USB port 1 is ready but empty, so a reset finds no presence. USB port 0 already fails at
    // setup because it is shorted.
    const Adapter empty(1, RV_PORT_USB);
    QCOMPARE(empty.reset(), RV_RESET_NO_DEVICE);
}

// A scenario without any port line keeps the default bus, which answers ready on serial port 1
// with one device.
void TestRvlink32Scenario::speedAloneKeepsTheDefaultBus()
{
    QCOMPARE(loadScenario("# only faster\nspeed 60\n"), QString());
    const Adapter adapter;
    QCOMPARE(RvSetup(adapter.handle), RV_SETUP_READY);
    QCOMPARE(adapter.searchAll().size(), std::size_t(1));
}

// Each row gives a scenario text, the 1-based line the error must name, and a fragment the message
// must contain.
void TestRvlink32Scenario::malformedScenarioNamesTheLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("hint");

    QTest::newRow("unknown keyword") << QByteArray("prot serial 1") << 1 << "prot";
    QTest::newRow("device before any port") << QByteArray("\nmonitor") << 2 << "port";
    QTest::newRow("port number") << QByteArray("port serial 16") << 1 << "15";
    QTest::newRow("port type") << QByteArray("port com 1") << 1 << "com";
    QTest::newRow("port state") << QByteArray("port serial 1 broken") << 1 << "broken";
    QTest::newRow("presence") << QByteArray("port usb 1 presence=maybe") << 1 << "maybe";
    QTest::newRow("port twice") << QByteArray("port usb 1\nport 6 1") << 2 << "usb 1";
    QTest::newRow("speed zero") << QByteArray("speed 0") << 1 << "0.001";
    QTest::newRow("speed text") << QByteArray("speed fast") << 1 << "fast";
    QTest::newRow("speed twice") << QByteArray("speed 2\nspeed 3") << 2 << "speed";
    QTest::newRow("charge above 100")
        << QByteArray("port usb 0\nmonitor charge=150%") << 2 << "150";
    QTest::newRow("cell mode") << QByteArray("port usb 0\nmonitor cell=boil") << 2 << "boil";
    QTest::newRow("cell and current")
        << QByteArray("port usb 0\nmonitor cell=rest current=5") << 2 << "current";
    QTest::newRow("test cell option without the test cell")
        << QByteArray("port usb 0\nmonitor capacity=2000") << 2 << "capacity";
    QTest::newRow("test cell cutoff")
        << QByteArray("port usb 0\nmonitor cell=test cutoff=3.7") << 2 << "3.7";
    QTest::newRow("offset range") << QByteArray("port usb 0\nmonitor offset=40") << 2 << "40";
    QTest::newRow("rom length") << QByteArray("port usb 0\nmonitor rom=5101") << 2 << "5101";
    QTest::newRow("rom digits") << QByteArray("port usb 0\nmonitor rom=51ZZ0000000000") << 2
                                << "51ZZ";
    QTest::newRow("rom crc") << QByteArray("port usb 0\nmonitor rom=5100000000000100") << 2
                             << "CRC";
    QTest::newRow("rom used twice")
        << QByteArray("port usb 0\nmonitor rom=51000000000001\nport usb 1\n"
                      "foreign family=51 rom=51000000000001")
        << 4 << "51";
    QTest::newRow("foreign without family") << QByteArray("port usb 0\nforeign") << 2 << "family";
    QTest::newRow("bridge family") << QByteArray("port usb 0\nbridge family=28") << 2 << "28";
    QTest::newRow("bridge wires") << QByteArray("port usb 0\nbridge wires=4") << 2 << "4";
    QTest::newRow("unknown option")
        << QByteArray("port usb 0\nmonitor colour=red") << 2 << "colour";
    QTest::newRow("option twice") << QByteArray("port usb 0\nmonitor alarm alarm") << 2 << "alarm";
    QTest::newRow("monitor option on foreign")
        << QByteArray("port usb 0\nforeign family=28 charge=5") << 2 << "charge";
    QTest::newRow("away without device") << QByteArray("port usb 0\naway 5") << 2 << "away";
    // An away window whose end comes before its start is refused, and the message quotes the
    // start.
    QTest::newRow("away backwards") << QByteArray("port usb 0\nmonitor\naway 20 10") << 3 << "20";
    QTest::newRow("blank and comment lines count")
        << QByteArray("port usb 0\r\nmonitor\r\n\r\n# note\r\naway x\r\n") << 5 << "x";
    QByteArray crowded = "port usb 0\n";
    for (int i = 0; i < 101; ++i)
        crowded += "foreign family=28\n";
    QTest::newRow("too many devices") << crowded << 102 << "100";
}

// Errors from loadScenario carry the name "test" followed by the line number.
void TestRvlink32Scenario::malformedScenarioNamesTheLine()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, hint);
    const QString error = loadScenario(text.constData());
    QVERIFY2(error.startsWith(QStringLiteral("test:%1: ").arg(line)), qPrintable(error));
    QVERIFY2(error.contains(hint), qPrintable(error));
    // A broken scenario leaves no adapter on any port, not half a bus.
    QCOMPARE(setupOn(1, RV_PORT_SERIAL), RV_SETUP_NO_CONNECTION);
    QCOMPARE(setupOn(0, RV_PORT_USB), RV_SETUP_NO_CONNECTION);
    // A null text loads the default bus again. The next line confirms this, so every data row ends
    // with a usable world.
    QCOMPARE(loadScenario(nullptr), QString());
    QCOMPARE(setupOn(1, RV_PORT_SERIAL), RV_SETUP_READY);
}

void TestRvlink32Scenario::fileErrorsNameTheFile()
{
    const QString path =
        writeFile(m_files, QStringLiteral("bad.scenario"), "port usb 2\nmonitor\nmonitr\n");
    QVERIFY(!path.isEmpty());
    char error[512] = {};
    QCOMPARE(RvSimLoadScenarioFile(path.toLocal8Bit().constData(), error, sizeof error), 0);
    QVERIFY2(QString::fromUtf8(error).startsWith(path + QStringLiteral(":3: ")), error);

    // A missing file gives a message that starts with its path. The failed loads also remove the
    // default bus, as the serial check below shows.
    const QString missing = m_files.filePath(QStringLiteral("missing.scenario"));
    QCOMPARE(RvSimLoadScenarioFile(missing.toLocal8Bit().constData(), error, sizeof error), 0);
    QVERIFY2(QString::fromUtf8(error).startsWith(missing), error);
    QCOMPARE(setupOn(1, RV_PORT_SERIAL), RV_SETUP_NO_CONNECTION);
}

void TestRvlink32Scenario::environmentVariableChoosesTheScenario()
{
    const QString good =
        writeFile(m_files, QStringLiteral("good.scenario"), "port usb 5\nmonitor\nmonitor\n");
    const QString bad = writeFile(m_files, QStringLiteral("bad.scenario"), "port usb 5 on\n");

    qputenv("RVLINK32_SCENARIO", good.toLocal8Bit());
    QCOMPARE(reloadFromEnvironment(), QString());
    QCOMPARE(setupOn(5, RV_PORT_USB), RV_SETUP_READY);
    QCOMPARE(setupOn(1, RV_PORT_SERIAL), RV_SETUP_NO_CONNECTION);
    const Adapter adapter(5, RV_PORT_USB);
    QCOMPARE(adapter.searchAll().size(), std::size_t(2));

    qputenv("RVLINK32_SCENARIO", bad.toLocal8Bit());
    const QString error = reloadFromEnvironment();
    QVERIFY2(error.startsWith(bad + QStringLiteral(":1: ")), qPrintable(error));
    QCOMPARE(setupOn(5, RV_PORT_USB), RV_SETUP_NO_CONNECTION);

    // An empty variable means no scenario file, and the default bus comes back.
    qputenv("RVLINK32_SCENARIO", "");
    QCOMPARE(reloadFromEnvironment(), QString());
    QCOMPARE(setupOn(1, RV_PORT_SERIAL), RV_SETUP_READY);
}

// The buffer is first filled with 'x' and holds no terminator, so reading it as a C string proves
// the function wrote one. Eight bytes keep 7 characters of "a-long-scenario-name:1: …" plus the
// NUL, which gives "a-long-".
void TestRvlink32Scenario::errorTextIsTruncatedSafely()
{
    char error[8];
    std::fill(std::begin(error), std::end(error), 'x');
    QCOMPARE(RvSimLoadScenarioText("nonsense", "a-long-scenario-name", error, sizeof error), 0);
    QCOMPARE(QByteArray(error), QByteArray("a-long-"));
    // With no buffer and a size of 0, the load still reports failure without writing anything.
    QCOMPARE(RvSimLoadScenarioText("nonsense", nullptr, nullptr, 0), 0);
}

// Right after freshWorld the clock is manual: two readings agree, a step of 1500 adds exactly
// 1500, and a negative step is refused without moving it.
void TestRvlink32Scenario::manualClockOnlyMovesWhenAdvanced()
{
    const std::int64_t start = RvSimClockMilliseconds();
    QCOMPARE(RvSimClockMilliseconds(), start);
    QCOMPARE(RvSimAdvanceClock(1500), 1);
    QCOMPARE(RvSimClockMilliseconds(), start + 1500);
    QCOMPARE(RvSimAdvanceClock(-1), 0);
    QCOMPARE(RvSimClockMilliseconds(), start + 1500);

    // Switching to the running clock succeeds, after which manual steps are refused and the
    // reading never falls below its manual value. The clock is made manual again so later tests
    // find it as they expect.
    QCOMPARE(RvSimSetManualClock(0), 1);
    QCOMPARE(RvSimAdvanceClock(1000), 0);
    QVERIFY(RvSimClockMilliseconds() >= start + 1500);
    RvSimSetManualClock(1);
}

void TestRvlink32Scenario::speedFactorScalesTheRunningClock()
{
    // The speed is loaded before the clock starts running, so every real millisecond counts as 100
    // simulated seconds.
    QCOMPARE(loadScenario("speed 100000\n"), QString());
    RvSimSetManualClock(0);
    const std::int64_t start = RvSimClockMilliseconds();
    // A tenth of a millisecond of real time is ten simulated seconds at this speed; the
    // bound only stops a broken clock from hanging the test.
    QElapsedTimer guard;
    guard.start();
    while (RvSimClockMilliseconds() < start + 10000 && guard.elapsed() < 5000) {
    }
    QVERIFY(RvSimClockMilliseconds() >= start + 10000);
    RvSimSetManualClock(1);
}

// From whatever time earlier tests left, adding INT64_MAX would overflow. Instead the reading
// stops at INT64_MAX, and a second step is still accepted and keeps it there.
void TestRvlink32Scenario::hugeClockStepsSaturateTheReading()
{
    QCOMPARE(RvSimSetManualClock(1), 1);
    QCOMPARE(RvSimAdvanceClock(std::numeric_limits<std::int64_t>::max()), 1);
    QCOMPARE(RvSimClockMilliseconds(), std::numeric_limits<std::int64_t>::max());
    QCOMPARE(RvSimAdvanceClock(std::numeric_limits<std::int64_t>::max()), 1);
    QCOMPARE(RvSimClockMilliseconds(), std::numeric_limits<std::int64_t>::max());
}

QTEST_GUILESS_MAIN(TestRvlink32Scenario)
#include "tst_rvlink32_scenario.moc"
