/*
 * Tests GaugeSettings, which encodes level tables and related values into the gauge's EEPROM image
 * and decodes them back. Encode takes the wanted settings and the current image, and returns new
 * bytes, the settings as they will actually be stored, and an optional error. Decode of those
 * bytes must reproduce the stored settings. Other slots check the defaults derived from a rated
 * capacity, the ceiling HighestCounterLevel takes from the sense-resistor code, and LevelAt's
 * interpolation. Eeprom arrays are indexed by address minus FirstAddress.
 */
#include "GaugeSettings.h"

#include <QTest>

#include <cstdlib>

using namespace GaugeSettings;

// The gauge's EEPROM encoding, checked against the gauge library's own arithmetic.
class tst_GaugeSettings : public QObject
{
    Q_OBJECT

private slots:
    void encodedSettingsDecodeToWhatWasStored_data()
    {
        QTest::addColumn<int>("scaleRaw");
        // scaleRaw is in units of 1/4096: 5324/4096 ≈ 1.3 and 3072/4096 = 0.75. These rows force
        // rounding, and 4096 does not.
        QTest::newRow("scale 1.0") << 4096;
        QTest::newRow("scale 1.3") << 5324;
        QTest::newRow("scale 0.75") << 3072;
    }
    void encodedSettingsDecodeToWhatWasStored()
    {
        QFETCH(int, scaleRaw);
        Settings wanted;
        wanted.full = {1900, 1950, 2000, 2040, 2060};
        wanted.emptyB = {120, 80, 40, 10, 0};
        wanted.emptyC = {210, 190, 170, 160, 150};
        wanted.scaleRaw = scaleRaw;
        wanted.curveG = {1, 2, 3};
        wanted.curveH = {4, 5, 6};
        wanted.thresholdJ = 7;
        Eeprom current{};
        // Nonzero bytes at two addresses outside the settings let the test see whether Encode
        // carries them over from the current image.
        current.at(0x31 - FirstAddress) = 0x28;
        current.at(0x26 - FirstAddress) = 0x12;
        const Encoding encoding = Encode(wanted, current);
        QVERIFY(!encoding.error);
        QCOMPARE(Decode(encoding.bytes), encoding.stored);
        // Bytes of the counter and of other features are carried over untouched.
        QCOMPARE(encoding.bytes.at(0x31 - FirstAddress), std::uint8_t{0x28});
        QCOMPARE(encoding.bytes.at(0x26 - FirstAddress), std::uint8_t{0x12});
        // Rounded to the scale's steps, never further than one step away.
        for (std::size_t k = 0; k < 5; ++k) {
            QVERIFY(std::abs(encoding.stored.full.at(k) - wanted.full.at(k)) <= wanted.scale());
            QVERIFY(std::abs(encoding.stored.emptyC.at(k) - wanted.emptyC.at(k)) <= wanted.scale());
        }
        // Only at scale 1.0 must every value survive exactly.
        if (scaleRaw == ScaleOne)
            QCOMPARE(encoding.stored, wanted);
    }

    // Always writable: C is 10 % up to 255 mAh (one byte at 40 degrees, steps of 0 above),
    // the full level at most what the counter holds.
    void defaultsFollowTheRatedCapacity_data()
    {
        QTest::addColumn<int>("rated");
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("reserve");
        // Full levels equal the rated capacity, capped at the counter ceiling of 8191 mAh for a
        // zeroed image. C is a tenth, capped at 255: 520 gives 52, and 3000 gives 255, not 300.
        QTest::newRow("520 mAh") << 520 << 520 << 52;
        QTest::newRow("2550 mAh") << 2550 << 2550 << 255;
        QTest::newRow("3000 mAh: C no longer 10 %") << 3000 << 3000 << 255;
        QTest::newRow("5110 mAh") << 5110 << 5110 << 255;
        QTest::newRow("10000 mAh: beyond the counter") << 10000 << 8191 << 255;
    }
    void defaultsFollowTheRatedCapacity()
    {
        QFETCH(int, rated);
        QFETCH(int, full);
        QFETCH(int, reserve);
        const Settings defaults = Defaults(rated, HighestCounterLevel({}));
        QCOMPARE(defaults.full, (Table{full, full, full, full, full}));
        QCOMPARE(defaults.emptyB, (Table{0, 0, 0, 0, 0}));
        QCOMPARE(defaults.emptyC, (Table{reserve, reserve, reserve, reserve, reserve}));
        QCOMPARE(defaults.scaleRaw, ScaleOne);
        QVERIFY(IsConfigured(defaults));
        // Defaults must encode with no error and no rounding, while a blank image decodes as not
        // configured.
        const Encoding encoding = Encode(defaults, {});
        QVERIFY(!encoding.error);
        QCOMPARE(encoding.stored, defaults);
        QVERIFY(!IsConfigured(Decode(Eeprom{})));
    }

    // The accumulated current register holds 32767 counts: 8191 mAh across 25 mOhm.
    void fullLevelsBeyondTheCounterAreRefused_data()
    {
        QTest::addColumn<int>("resistorCode");
        QTest::addColumn<int>("highest");
        QTest::newRow("built-in 25 mOhm") << 0 << 8191;
        // The ceiling is 32767 counts at 0.25 mAh per count, scaled by 25 mOhm over the resistance
        // and truncated. At 50 mOhm that is 4095.875, giving 4095. At 10 mOhm it is 20479.375,
        // giving 20479.
        QTest::newRow("50 mOhm") << 200 << 4095;
        QTest::newRow("10 mOhm") << 40 << 20479;
    }
    void fullLevelsBeyondTheCounterAreRefused()
    {
        QFETCH(int, resistorCode);
        QFETCH(int, highest);
        Eeprom current{};
        // Address 0x34 holds the sense-resistor code, in quarter milliohms, with 0 for the
        // built-in 25 mOhm.
        current.at(0x34 - FirstAddress) = static_cast<std::uint8_t>(resistorCode);
        QCOMPARE(HighestCounterLevel(current), highest);
        Settings settings = Defaults(highest, highest);
        QVERIFY(!Encode(settings, current).error);
        // Entries 3 and 4 both exceed the ceiling. The error reports only the first, index 3, with
        // its value and the ceiling.
        settings.full.at(3) = highest + 1;
        settings.full.at(4) = highest + 1;
        const Encoding encoding = Encode(settings, current);
        QVERIFY(encoding.error);
        QVERIFY(encoding.error->beyondCounter);
        QCOMPARE(encoding.error->table, EncodeError::Table::Full);
        QCOMPARE(encoding.error->index, 3);
        QCOMPARE(encoding.error->value, highest + 1);
        QCOMPARE(encoding.error->highest, highest);
    }

    // The interpolation's edge cases as the library states them.
    void levelAtInterpolatesAsTheLibrary_data()
    {
        QTest::addColumn<int>("temperatureRegister");
        QTest::addColumn<int>("level");
        // Table entries sit at 0, 10, 20, 30 and 40 degrees, and the register counts 1/256 degree.
        // 5 degrees lies halfway between 100 and 200, giving 150. 35 lies halfway between 400 and
        // 600, giving 500.
        QTest::newRow("10 degrees exactly") << (10 << 8) << 200;
        QTest::newRow("5 degrees") << (5 << 8) << 150;
        QTest::newRow("35 degrees") << (35 << 8) << 500;
        // Beyond the table the end segments extend. -5 degrees continues 100 to 200 downward to
        // 50, and 45 degrees continues 400 to 600 upward to 700.
        QTest::newRow("-5 degrees, extrapolated") << static_cast<int>(std::int16_t(-5 * 256)) << 50;
        QTest::newRow("45 degrees, extrapolated") << (45 << 8) << 700;
    }
    void levelAtInterpolatesAsTheLibrary()
    {
        QFETCH(int, temperatureRegister);
        QFETCH(int, level);
        const Table table{100, 200, 300, 400, 600};
        QCOMPARE(LevelAt(table, static_cast<std::int16_t>(temperatureRegister)), level);
    }
};

QTEST_APPLESS_MAIN(tst_GaugeSettings)
#include "tst_gaugesettings.moc"
