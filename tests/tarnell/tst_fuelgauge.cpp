// The fuel-gauge computation on a gauge of its own, so every test starts from the zero
// state that a freshly loaded library has.
#include "FuelGauge.h"
#include "Interpolation.h"
#include "PackImage.h"

#include <QtTest>

#include <bit>
#include <cstring>
#include <limits>

using packimage::device;
using packimage::packImage;
using packimage::setCharge;
using tarnell::FuelGauge;
using tarnell::GaugeState;
using tarnell::Table;

namespace {

// Record element numbers.
enum Element
{
    // Slot numbers in TarnellRecord counted in 4-byte steps from its start, used with elementOf
    // and setElement; EnergyC is slot 1 and each later name one more, up to Scale at 9, so the
    // list must follow the record's layout.
    EnergyC = 1,
    EnergyB,
    PercentC,
    PercentB,
    RemainingC,
    RemainingB,
    AccumulatedDischarge,
    CurveValue,
    Scale,
};
// Maps a device address to its record slot, taking Device to be the last TARNELL_DEVICE_BYTES
// slots: address 0 lands on slot TARNELL_RECORD_ELEMENTS - TARNELL_DEVICE_BYTES.
constexpr int dev(int address)
{
    return TARNELL_RECORD_ELEMENTS - TARNELL_DEVICE_BYTES + address;
}

// Copies the four bytes at 4 * index, so every slot reads as a raw int32, Scale included; a float
// slot gives its bit pattern, which is why Scale values are written through scaleBits.
std::int32_t elementOf(const TarnellRecord &record, int index)
{
    std::int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + 4 * index, 4);
    return value;
}

// Writes raw bits into a slot whatever the field's own type; index must lie inside the record.
void setElement(TarnellRecord &record, int index, std::int32_t value)
{
    std::memcpy(reinterpret_cast<char *>(&record) + 4 * index, &value, 4);
}

// One slot write: configure applies these before configuring, runStep after the charge and before
// the mode.
struct Set
{
    int element;
    std::int32_t value;
};
// A slot value expected after a step, compared as a raw int32 by verifyChecks.
struct Check
{
    int element;
    std::int32_t value;
};
// One gauge call. Rows brace-initialise it in member order, e.g. {3, 0, {}, {...}} runs mode 3
// with the register at 0; members left out keep compute mode and 2403.
struct Step
{
    std::int32_t mode = TARNELL_MODE_COMPUTE;
    int charge = 2403; // accumulated-current register before the call
    QList<Set> sets;
    QList<Check> checks;
};

// With two ints this overload builds a Set for a device address, while packimage::device(record,
// address) returns the element itself for direct reads and writes.
Set device(int address, std::int32_t value)
{
    return {dev(address), value};
}

// The Scale slot takes whole int32 writes, so a float goes in as its bits.
std::int32_t scaleBits(float scale)
{
    return std::bit_cast<std::int32_t>(scale);
}

// Compares whole records byte for byte, so a refused or ignored call must leave every slot,
// Scale's bits included, as it was.
bool sameRecord(const TarnellRecord &a, const TarnellRecord &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Configures the gauge with the pack image (plus changes) and leaves the image in record.
void configure(FuelGauge &gauge, TarnellRecord &record, const QList<Set> &changes = {})
{
    // Rebuilds the image from scratch, discarding anything earlier calls left in record before the
    // changes go in.
    record = packImage();
    for (const Set &s : changes) {
        setElement(record, s.element, s.value);
    }
    record.Mode = TARNELL_MODE_CONFIGURE;
    QCOMPARE(gauge.call(record), TARNELL_DONE);
}

std::int32_t runStep(FuelGauge &gauge, TarnellRecord &record, const Step &step)
{
    // Charge first, so a Set on device 0x10 or 0x11 would override step.charge; e.g. 2403 is
    // 0x0963 and puts 9 and 0x63 in those bytes.
    setCharge(record, step.charge);
    for (const Set &s : step.sets) {
        setElement(record, s.element, s.value);
    }
    record.Mode = step.mode;
    return gauge.call(record);
}

// stepIndex only labels the message; QVERIFY2 returns from this helper at the first mismatch, so
// later checks in the same list go unreported.
void verifyChecks(const TarnellRecord &record, const QList<Check> &checks, int stepIndex)
{
    for (const Check &c : checks) {
        const QByteArray where = QByteArray("step ") + QByteArray::number(stepIndex) +
                                 ", element " + QByteArray::number(c.element);
        QVERIFY2(elementOf(record, c.element) == c.value,
                 where + ": got " + QByteArray::number(elementOf(record, c.element)) + ", want " +
                     QByteArray::number(c.value));
    }
}

} // namespace

// Required before QTest::addColumn and QFETCH can carry these list types.
Q_DECLARE_METATYPE(QList<Set>)
Q_DECLARE_METATYPE(QList<Step>)

class TestFuelGauge : public QObject
{
    Q_OBJECT

private slots:
    void interpolateSegment_data();
    void interpolateSegment();
    void edgeCases_data();
    void edgeCases();
    void packThroughAllModes();
    void refusals_data();
    void refusals();
    void callsThatChangeNothing_data();
    void callsThatChangeNothing();
    void setLevelIgnoresTheVoltageFlag_data();
    void setLevelIgnoresTheVoltageFlag();
    void deviceElementsUseTheirLowByte();
};

// Rows call InterpolateSegment directly; expected is a qint64 because results may lie outside the
// int range, as the last row shows.
void TestFuelGauge::interpolateSegment_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("d");
    QTest::addColumn<qint64>("expected");

    QTest::newRow("at the upper breakpoint") << 100 << 200 << 80 << 10 << qint64(200);
    QTest::newRow("midway, 5 C") << 100 << 200 << 40 << 10 << qint64(150);
    QTest::newRow("extrapolated, 15 C") << 100 << 200 << 120 << 10 << qint64(250);
    // These two rows share t and d and differ in the sign of upper - lower, so together they pin
    // the direction of truncation for both signs.
    QTest::newRow("negative quotient truncates up") << 848 << 865 << 204 << 30 << qint64(858);
    QTest::newRow("positive quotient truncates down") << 25 << 8 << 204 << 30 << qint64(15);
    QTest::newRow("less than one step is dropped") << 0 << 1 << 79 << 10 << qint64(1);
    // The product leaves 32 bits by far; the result is still exact.
    QTest::newRow("widest arguments")
        << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << -1024 << 40
        << qint64(-70007966909);
}

void TestFuelGauge::interpolateSegment()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, t);
    QFETCH(int, d);
    QFETCH(qint64, expected);
    QCOMPARE(tarnell::InterpolateSegment(lower, upper, t, d), expected);
}

void TestFuelGauge::edgeCases_data()
{
    QTest::addColumn<QList<Set>>("config");
    QTest::addColumn<QList<Step>>("steps");

    // Each row configures a fresh gauge with its Set list, then runs its steps in order on the
    // same record; a check names a slot via dev() for device bytes or an Element.
    QTest::newRow("35 C interpolates between 30 and 40 C")
        << QList<Set>{}
        << QList<Step>{{0,
                        2403,
                        {device(0x18, 35), device(0x19, 0)},
                        {{dev(0x15), 3}, {dev(0x16), 101}, {dev(0x12), 47}}}};
    // This row and the next write the same temperature as the byte 0xFB and as the int -5, and
    // both expect 146 in device 0x12, so the gauge must read that byte as signed either way.
    QTest::newRow("-5 C extrapolates below 0 C")
        << QList<Set>{}
        << QList<Step>{{0,
                        2403,
                        {device(0x18, 0xFB), device(0x19, 0)},
                        {{dev(0x15), 3},
                         {dev(0x16), 2},
                         {dev(0x12), 146},
                         {dev(0x1B), 105},
                         {dev(0x1A), 45}}}};
    QTest::newRow("-5 C written as a negative element")
        << QList<Set>{}
        << QList<Step>{{0, 2403, {device(0x18, -5), device(0x19, 0)}, {{dev(0x12), 146}}}};
    // Device 0x13 and 0x14 are read as a high/low pair: 1 and 0xF4 make 500 at charge 2000 with R
    // taken as 100, while the next row's 0 and 250 make 250 with R 200.
    QTest::newRow("R 0 counts as 100")
        << QList<Set>{device(0x34, 0)}
        << QList<Step>{{0, 2000, {}, {{dev(0x13), 1}, {dev(0x14), 0xF4}}}};
    QTest::newRow("R 200 halves the charge")
        << QList<Set>{device(0x34, 200)}
        << QList<Step>{{0, 2000, {}, {{dev(0x13), 0}, {dev(0x14), 250}}}};
    QTest::newRow("0x0F00 is 0 V, energy factor 1.5")
        << QList<Set>{}
        << QList<Step>{{0,
                        2403,
                        {device(0x0C, 0x0F), device(0x0D, 0x00)},
                        {{EnergyC, 2926}, {EnergyB, 3159}}}};
    QTest::newRow("0x7FE0 is 4 V, energy factor 3.5")
        << QList<Set>{}
        << QList<Step>{{0,
                        2403,
                        {device(0x0C, 0x7F), device(0x0D, 0xE0)},
                        {{EnergyC, 6829}, {EnergyB, 7371}}}};
    // 2403 to 2322 is a drop of 81, counted as 20 (100 to 120); the pack run counts 25 for a drop
    // of 100, a quarter truncated.
    QTest::newRow("a drop of 81 units counts 20")
        << QList<Set>{}
        << QList<Step>{{0, 2403, {}, {{AccumulatedDischarge, 100}}},
                       {0, 2322, {}, {{AccumulatedDischarge, 120}}}};
    // 2403 to 2323 is exactly 80 and counts nothing; the reference stays at 2403, so 2322 is then
    // 81 below it and counts 20.
    QTest::newRow("a drop of exactly 80 leaves the reference")
        << QList<Set>{}
        << QList<Step>{{0, 2403, {}, {{AccumulatedDischarge, 100}}},
                       {0, 2323, {}, {{AccumulatedDischarge, 100}}},
                       {0, 2322, {}, {{AccumulatedDischarge, 120}}}};
    // Rising to 2600 counts nothing but moves the reference, so 2519 is 81 below 2600 and counts
    // 20.
    QTest::newRow("the reference follows the charge upward")
        << QList<Set>{}
        << QList<Step>{{0, 2403, {}, {{AccumulatedDischarge, 100}}},
                       {0, 2600, {}, {{AccumulatedDischarge, 100}}},
                       {0, 2519, {}, {{AccumulatedDischarge, 120}}}};
    // The first step sets the reference at 2403; the 100-unit drop adds 25 to max - 25, landing
    // exactly on INT_MAX. The refusal row with max - 24 lands one past it.
    QTest::newRow("the counter may reach the 32-bit limit")
        << QList<Set>{}
        << QList<Step>{{0, 2403, {}, {}},
                       {0,
                        2303,
                        {{AccumulatedDischarge, std::numeric_limits<int>::max() - 25}},
                        {{AccumulatedDischarge, std::numeric_limits<int>::max()}}}};
    // Mode 3 writes 13 * 256 + 104 = 3432 into the register; computing at that charge puts 3 * 256
    // + 90 = 858 into 0x13/0x14.
    QTest::newRow("set full then compute gives Q = At")
        << QList<Set>{}
        << QList<Step>{{0, 2403, {}, {}},
                       {3, 0, {}, {{dev(0x10), 13}, {dev(0x11), 104}}},
                       {0,
                        3432,
                        {},
                        {{dev(0x13), 3},
                         {dev(0x14), 90},
                         {PercentC, 100},
                         {PercentB, 100},
                         {CurveValue, 0},
                         {dev(0x1A), 32},
                         {dev(0x1B), 92}}}};
    QTest::newRow("within J the curve is g / J * used in floating point")
        << QList<Set>{}
        << QList<Step>{{0, 3272, {}, {{RemainingC, 760}, {CurveValue, 73}, {dev(0x1A), 32}}}};
    // Zeroes both A bytes and every B and C step byte; the remaining values still come out at 600
    // from the charge alone.
    QTest::newRow("flat tables give 0 percent")
        << QList<Set>{device(0x20, 0), device(0x21, 0), device(0x22, 0), device(0x23, 0),
                      device(0x24, 0), device(0x25, 0), device(0x37, 0), device(0x38, 0),
                      device(0x39, 0), device(0x3A, 0), device(0x3B, 0), device(0x3C, 0),
                      device(0x3D, 0), device(0x3E, 0), device(0x3F, 0)}
        << QList<Step>{{0,
                        2403,
                        {},
                        {{RemainingC, 600},
                         {RemainingB, 600},
                         {PercentC, 0},
                         {PercentB, 0},
                         {CurveValue, 0}}}};
    // 0xFF and 0xE7 form 0xFFE7, -25 as a 16-bit value, a quarter of -100 just as 500 is of 2000
    // at R 100.
    QTest::newRow("a negative charge leaves nothing") << QList<Set>{}
                                                      << QList<Step>{{0,
                                                                      -100,
                                                                      {},
                                                                      {{RemainingC, 0},
                                                                       {RemainingB, 0},
                                                                       {EnergyC, 0},
                                                                       {PercentC, 0},
                                                                       {dev(0x13), 0xFF},
                                                                       {dev(0x14), 0xE7}}}};
}

// A fresh gauge per row; step numbers in failure messages count from 0 here.
void TestFuelGauge::edgeCases()
{
    QFETCH(QList<Set>, config);
    QFETCH(QList<Step>, steps);
    FuelGauge gauge;
    TarnellRecord record;
    configure(gauge, record, config);
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(runStep(gauge, record, steps.at(i)), TARNELL_DONE);
        verifyChecks(record, steps.at(i).checks, i);
    }
}

// One gauge through configure, compute, a further drop, set empty, set full, learn and compute
// again, each step starting from the record and state the previous one left, so a step cannot be
// moved without new expectations.
void TestFuelGauge::packThroughAllModes()
{
    FuelGauge gauge;
    TarnellRecord record;
    configure(gauge, record);
    QCOMPARE(record.AccumulatedDischarge, 100);
    QCOMPARE(record.Scale, 0.875f);
    QCOMPARE(gauge.state().TableA, (Table{787, 822, 848, 865, 873}));
    QCOMPARE(gauge.state().TableB, (Table{86, 51, 25, 8, 0}));
    QCOMPARE(gauge.state().TableC, (Table{129, 94, 68, 51, 43}));
    QCOMPARE(gauge.state().ThresholdJ, 50);
    QCOMPARE(gauge.state().DivisorR, 100);

    // 25.5 C: segment 20..30 C; At 858, Bt 15, Ct 58; Q 600; 3 V.
    QCOMPARE(runStep(gauge, record, {0, 2403, {}, {}}), TARNELL_DONE);
    verifyChecks(record,
                 {{EnergyC, 5853},
                  {EnergyB, 6318},
                  {PercentC, 67},
                  {PercentB, 69},
                  {RemainingC, 542},
                  {RemainingB, 585},
                  {AccumulatedDischarge, 100},
                  {CurveValue, 75},
                  {dev(0x12), 58},
                  {dev(0x13), 2},
                  {dev(0x14), 88},
                  {dev(0x15), 3},
                  {dev(0x16), 90},
                  {dev(0x1A), 32},
                  {dev(0x1B), 92}},
                 1);
    // The reference takes the charge of the compute call, ready for the next step's drop.
    QCOMPARE(gauge.state().ChargeReference, 2403);

    // 100 units down: 25 counted.
    QCOMPARE(runStep(gauge, record, {0, 2303, {}, {}}), TARNELL_DONE);
    verifyChecks(record,
                 {{EnergyC, 5583},
                  {EnergyB, 6048},
                  {PercentC, 64},
                  {PercentB, 66},
                  {RemainingC, 517},
                  {RemainingB, 560},
                  {AccumulatedDischarge, 125},
                  {CurveValue, 73},
                  {dev(0x13), 2},
                  {dev(0x14), 63}},
                 2);

    // Set empty: Bt 15 mAh is 60 units; discharge 125 / 20 = 6.
    QCOMPARE(runStep(gauge, record, {2, 2303, {}, {}}), TARNELL_DONE);
    verifyChecks(record,
                 {{dev(0x10), 0}, {dev(0x11), 60}, {dev(0x26), 0}, {dev(0x27), 6}, {dev(0x1C), 15}},
                 3);
    // After set empty the reference is the 60 units just written, not the earlier 2303.
    QCOMPARE(gauge.state().ChargeReference, 60);

    // Set full: At 858 mAh is 3432 units.
    QCOMPARE(runStep(gauge, record, {3, 60, {}, {}}), TARNELL_DONE);
    verifyChecks(record,
                 {{dev(0x10), 13},
                  {dev(0x11), 104},
                  {dev(0x1A), 3},
                  {dev(0x1B), 90},
                  {dev(0x26), 0},
                  {dev(0x27), 6}},
                 4);

    // Learn at 800 mAh: unscaled levels 980 and 17, Scale (800 - 15) / (980 - 17).
    QCOMPARE(runStep(gauge, record, {4, 3200, {}, {}}), TARNELL_DONE);
    // The learned Scale is checked as a float and as device bytes: 13 * 256 + 10 = 3338, the whole
    // part of 4096 * 785 / 963, about 3338.9.
    QCOMPARE(record.Scale, static_cast<float>(785.0 / 963.0));
    verifyChecks(record,
                 {{dev(0x12), 15},
                  {dev(0x13), 3},
                  {dev(0x14), 32},
                  {dev(0x15), 3},
                  {dev(0x16), 90},
                  {dev(0x28), 13},
                  {dev(0x29), 10},
                  {dev(0x26), 0},
                  {dev(0x27), 6}},
                 5);
    QCOMPARE(gauge.state().TableA, (Table{732, 765, 789, 805, 812}));
    QCOMPARE(gauge.state().TableB, (Table{79, 47, 22, 7, 0}));
    QCOMPARE(gauge.state().TableC, (Table{119, 87, 62, 47, 39}));

    // The learned tables are in use; 3432 - 3200 = 232 units are counted (58).
    QCOMPARE(runStep(gauge, record, {0, 3200, {}, {}}), TARNELL_DONE);
    // The 232-unit drop is measured from the 3432 set full wrote, not from the learn call's
    // charge.
    verifyChecks(record,
                 {{RemainingC, 747},
                  {RemainingB, 787},
                  {PercentC, 100},
                  {PercentB, 100},
                  {AccumulatedDischarge, 183},
                  {dev(0x12), 53},
                  {dev(0x16), 30}},
                 6);
}

// Rows choose whether the gauge is configured first, the mode, and slot writes made just before
// the refused call.
void TestFuelGauge::refusals_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<Set>>("sets");

    QTest::newRow("compute before configure") << false << 0 << QList<Set>{};
    QTest::newRow("set empty before configure") << false << 2 << QList<Set>{};
    QTest::newRow("set full before configure") << false << 3 << QList<Set>{};
    QTest::newRow("learn before configure") << false << 4 << QList<Set>{};
    QTest::newRow("learn with Scale 0") << true << 4 << QList<Set>{{Scale, scaleBits(0.0f)}};
    QTest::newRow("learn with Scale -0") << true << 4 << QList<Set>{{Scale, scaleBits(-0.0f)}};
    QTest::newRow("learn with Scale NaN")
        << true << 4 << QList<Set>{{Scale, scaleBits(std::numeric_limits<float>::quiet_NaN())}};
    QTest::newRow("learn with a Scale whose tables leave 32 bits")
        << true << 4 << QList<Set>{{Scale, scaleBits(1e-9f)}};
    QTest::newRow("learn with a Scale beyond Scale * 4096")
        << true << 4 << QList<Set>{{Scale, scaleBits(1e30f)}};
    // Compute at 2303 after a reference of 2403 adds 25, taking max - 24 one past INT_MAX.
    QTest::newRow("discharge counter beyond 32 bits")
        << true << 0 << QList<Set>{{AccumulatedDischarge, std::numeric_limits<int>::max() - 24}};
}

// The snapshots are taken after every write, so only the refused call itself is checked; 2303 is
// 100 units below the reference the earlier compute set.
void TestFuelGauge::refusals()
{
    QFETCH(bool, configured);
    QFETCH(int, mode);
    QFETCH(QList<Set>, sets);
    FuelGauge gauge;
    TarnellRecord record = packImage();
    if (configured) {
        configure(gauge, record);
        QCOMPARE(runStep(gauge, record, {0, 2403, {}, {}}), TARNELL_DONE);
    }
    setCharge(record, 2303);
    for (const Set &s : sets) {
        setElement(record, s.element, s.value);
    }
    record.Mode = mode;
    const TarnellRecord before = record;
    const GaugeState stateBefore = gauge.state();

    QCOMPARE(gauge.call(record), TARNELL_REFUSED);
    QVERIFY(sameRecord(record, before));
    QVERIFY(gauge.state() == stateBefore);
}

// voltageHigh goes into device 0x0C; every NO_VOLTAGE row has bit 7 set in the low byte (-1 gives
// 0xFF), and every DONE row uses 0x63 with a mode outside 0 to 4.
void TestFuelGauge::callsThatChangeNothing_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("voltageHigh");
    QTest::addColumn<int>("expected");

    QTest::newRow("compute, voltage bit 7") << true << 0 << 0x80 << TARNELL_NO_VOLTAGE;
    QTest::newRow("compute, bit 7, before configure") << false << 0 << 0xE3 << TARNELL_NO_VOLTAGE;
    QTest::newRow("configure, voltage bit 7") << false << 1 << 0x80 << TARNELL_NO_VOLTAGE;
    QTest::newRow("reconfigure, voltage bit 7") << true << 1 << 0xFF << TARNELL_NO_VOLTAGE;
    QTest::newRow("learn, voltage bit 7") << true << 4 << 0x9F << TARNELL_NO_VOLTAGE;
    QTest::newRow("voltage byte written as -1") << true << 0 << -1 << TARNELL_NO_VOLTAGE;
    QTest::newRow("mode 5") << true << 5 << 0x63 << TARNELL_DONE;
    QTest::newRow("mode -1") << true << -1 << 0x63 << TARNELL_DONE;
    QTest::newRow("lowest mode") << true << std::numeric_limits<int>::min() << 0x63 << TARNELL_DONE;
    QTest::newRow("highest mode, unconfigured")
        << false << std::numeric_limits<int>::max() << 0x63 << TARNELL_DONE;
}

void TestFuelGauge::callsThatChangeNothing()
{
    QFETCH(bool, configured);
    QFETCH(int, mode);
    QFETCH(int, voltageHigh);
    QFETCH(int, expected);
    FuelGauge gauge;
    TarnellRecord record = packImage();
    if (configured) {
        configure(gauge, record);
        QCOMPARE(runStep(gauge, record, {0, 2403, {}, {}}), TARNELL_DONE);
    }
    // 2000 differs from the 2403 reference, so any computation would have changed the record.
    setCharge(record, 2000);
    device(record, 0x0C) = voltageHigh;
    record.Mode = mode;
    const TarnellRecord before = record;
    const GaugeState stateBefore = gauge.state();

    QCOMPARE(gauge.call(record), expected);
    QVERIFY(sameRecord(record, before));
    QVERIFY(gauge.state() == stateBefore);
}

void TestFuelGauge::setLevelIgnoresTheVoltageFlag_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chargeHigh");
    QTest::addColumn<int>("chargeLow");

    QTest::newRow("set empty") << 2 << 0 << 60;
    QTest::newRow("set full") << 3 << 13 << 104;
}

// Expects the same register bytes as set empty and set full in packThroughAllModes (60 and 3432
// units), though 0x0C has bit 7 set, which makes compute change nothing.
void TestFuelGauge::setLevelIgnoresTheVoltageFlag()
{
    QFETCH(int, mode);
    QFETCH(int, chargeHigh);
    QFETCH(int, chargeLow);
    FuelGauge gauge;
    TarnellRecord record;
    configure(gauge, record);
    QCOMPARE(runStep(gauge, record, {0, 2403, {}, {}}), TARNELL_DONE);

    QCOMPARE(runStep(gauge, record, {mode, 2403, {device(0x0C, 0x80)}, {}}), TARNELL_DONE);
    QCOMPARE(device(record, 0x10), chargeHigh);
    QCOMPARE(device(record, 0x11), chargeLow);
}

void TestFuelGauge::deviceElementsUseTheirLowByte()
{
    FuelGauge plain;
    TarnellRecord plainRecord;
    configure(plain, plainRecord);

    // The same bytes with junk in the upper bits of every element.
    FuelGauge noisy;
    TarnellRecord noisyRecord = packImage();
    for (int address = 0; address < TARNELL_DEVICE_BYTES; ++address) {
        // 0x5A00 and -0x10000 both have a zero low byte, so each element keeps its low byte: 0x84
        // at 0x21 becomes 0x5A84 on an odd address and 0x84 - 0x10000 on an even one.
        device(noisyRecord, address) += (address % 2 == 0) ? 0x5A00 : -0x10000;
    }
    noisyRecord.Mode = TARNELL_MODE_CONFIGURE;
    QCOMPARE(noisy.call(noisyRecord), TARNELL_DONE);
    // Equal gauge state and written slots show that configure and compute read only each element's
    // low byte.
    QVERIFY(noisy.state() == plain.state());
    QCOMPARE(noisyRecord.Scale, plainRecord.Scale);
    QCOMPARE(noisyRecord.AccumulatedDischarge, plainRecord.AccumulatedDischarge);

    plainRecord.Mode = noisyRecord.Mode = TARNELL_MODE_COMPUTE;
    QCOMPARE(plain.call(plainRecord), TARNELL_DONE);
    QCOMPARE(noisy.call(noisyRecord), TARNELL_DONE);
    QCOMPARE(noisyRecord.CurveValue, plainRecord.CurveValue);
    QCOMPARE(noisyRecord.EnergyB, plainRecord.EnergyB);
    QVERIFY(noisy.state() == plain.state());
}

QTEST_APPLESS_MAIN(TestFuelGauge)
#include "tst_fuelgauge.moc"
