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
        if (scaleRaw == ScaleOne)
            QCOMPARE(encoding.stored, wanted);
    }

    void defaultsFollowTheRatedCapacity()
    {
        const Settings small = Defaults(520);
        QCOMPARE(small.full, (Table{520, 520, 520, 520, 520}));
        QCOMPARE(small.emptyB, (Table{0, 0, 0, 0, 0}));
        QCOMPARE(small.emptyC, (Table{52, 52, 52, 52, 52}));
        QCOMPARE(small.scaleRaw, ScaleOne);
        QVERIFY(IsConfigured(small));
        // At 40 degrees C is one byte; the step above carries the rest.
        const Settings large = Defaults(3000);
        QCOMPARE(large.emptyC, (Table{300, 300, 300, 300, 255}));
        QVERIFY(!Encode(large, {}).error);
        QVERIFY(!IsConfigured(Decode(Eeprom{})));
    }

    // The interpolation's edge cases as the library states them.
    void levelAtInterpolatesAsTheLibrary_data()
    {
        QTest::addColumn<int>("temperatureRegister");
        QTest::addColumn<int>("level");
        QTest::newRow("10 degrees exactly") << (10 << 8) << 200;
        QTest::newRow("5 degrees") << (5 << 8) << 150;
        QTest::newRow("35 degrees") << (35 << 8) << 500;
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
