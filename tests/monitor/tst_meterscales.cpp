#include "BatteryZones.h"
#include "MeterScale.h"
#include "NeedleGeometry.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(MeterScaleKind)
Q_DECLARE_METATYPE(BatteryRing)
Q_DECLARE_METATYPE(ZoneColour)

namespace {

// "1/4" reads as a fraction of the scale; anything else as a number.
double valueOf(const std::string &text)
{
    const auto slash = text.find('/');
    if (slash != std::string::npos) {
        return std::stod(text.substr(0, slash)) / std::stod(text.substr(slash + 1));
    }
    return std::stod(text);
}

} // namespace

class TestMeterScales : public QObject
{
    Q_OBJECT

private slots:
    void faceAgreesWithItsLabels_data();
    void faceAgreesWithItsLabels();
    void zoneUnderTheNeedle_data();
    void zoneUnderTheNeedle();
    void zonesCoverTheWholeScale();
};

void TestMeterScales::faceAgreesWithItsLabels_data()
{
    QTest::addColumn<MeterScaleKind>("kind");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("voltage 1.2 V range")
        << MeterScaleKind::Volt2 << 0.0 << 2.0 << QStringList{"0", "1.0", "2"};
    QTest::newRow("voltage 3.0/3.6 V range")
        << MeterScaleKind::Volt5 << 0.0 << 5.0 << QStringList{"0", "2.5", "5"};
    QTest::newRow("charging current")
        << MeterScaleKind::CurrentPositive << 0.0 << 2.0 << QStringList{"0", "1", "2"};
    QTest::newRow("discharging current")
        << MeterScaleKind::CurrentNegative << 0.0 << -2.0 << QStringList{"0", "-1", "-2"};
    QTest::newRow("charge") << MeterScaleKind::Charge << 0.0 << 1.0 << QStringList{"E", "1/2", "F"};
    QTest::newRow("temperature") << MeterScaleKind::Temperature << -125.0 << 125.0
                                 << QStringList{"-125", "0", "125"};
}

void TestMeterScales::faceAgreesWithItsLabels()
{
    QFETCH(MeterScaleKind, kind);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, labels);
    const MeterScale scale = MeterScale::of(kind);
    QCOMPARE(scale.kind(), kind);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(QString::fromStdString(scale.labels().at(static_cast<std::size_t>(i))),
                 labels.at(i));
    }
    int numbers = 0;
    bool marked[3] = {false, false, false};
    for (const ScaleTick &tick : scale.ticks()) {
        QVERIFY(tick.fraction >= 0.0 && tick.fraction <= 1.0);
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(tick.fraction - i * 0.5) < 1e-9) {
                // The label sits here: a long tick, and no number of the face's own.
                QVERIFY(tick.major);
                QVERIFY(tick.text.empty());
                marked[i] = true;
            }
        }
        if (!tick.text.empty()) {
            QVERIFY2(tick.major, tick.text.c_str());
            QVERIFY2(std::fabs(valueOf(tick.text) - (low + tick.fraction * (high - low))) < 1e-9,
                     tick.text.c_str());
            ++numbers;
        }
    }
    QVERIFY(marked[0] && marked[1] && marked[2]);
    QVERIFY(numbers >= 2);
}

void TestMeterScales::zoneUnderTheNeedle_data()
{
    QTest::addColumn<BatteryRing>("ring");
    QTest::addColumn<double>("volts");
    QTest::addColumn<ZoneColour>("colour");
    const auto nimh = BatteryRing::Rechargeable;
    const auto dry = BatteryRing::DryCell;
    const auto button = BatteryRing::ButtonCell;
    QTest::newRow("NiMH exhausted 0.9 V") << nimh << 0.9 << ZoneColour::Red;
    QTest::newRow("NiMH 1.05 V") << nimh << 1.05 << ZoneColour::Yellow;
    QTest::newRow("NiMH 1.18 V") << nimh << 1.18 << ZoneColour::Yellow;
    QTest::newRow("NiMH charged 1.25 V") << nimh << 1.25 << ZoneColour::Green;
    QTest::newRow("NiMH 1.8 V") << nimh << 1.8 << ZoneColour::Green;
    QTest::newRow("dry cell 1.05 V") << dry << 1.05 << ZoneColour::Red;
    QTest::newRow("dry cell 1.2 V") << dry << 1.2 << ZoneColour::Yellow;
    QTest::newRow("dry cell fresh 1.45 V") << dry << 1.45 << ZoneColour::Green;
    QTest::newRow("button cell 1.05 V") << button << 1.05 << ZoneColour::Red;
    QTest::newRow("button cell 1.2 V") << button << 1.2 << ZoneColour::Yellow;
    QTest::newRow("button cell 1.5 V") << button << 1.5 << ZoneColour::Green;
    QTest::newRow("over 1.8 V falls back to E") << nimh << 2.5 << ZoneColour::Red;
}

// The zones are drawn where the needle points for their voltages.
void TestMeterScales::zoneUnderTheNeedle()
{
    QFETCH(BatteryRing, ring);
    QFETCH(double, volts);
    QFETCH(ZoneColour, colour);
    const BatteryReading reading = NeedleGeometry::batteryReading(volts);
    QCOMPARE(BatteryZones::colourAt(ring, reading.fraction), colour);
}

void TestMeterScales::zonesCoverTheWholeScale()
{
    for (BatteryRing ring : BatteryZones::rings) {
        const std::vector<BatteryZone> zones = BatteryZones::zones(ring);
        QCOMPARE(zones.size(), std::size_t{3});
        QCOMPARE(zones.front().fromFraction, 0.0);
        QCOMPARE(zones.back().toFraction, 1.0);
        for (std::size_t i = 0; i < zones.size(); ++i) {
            QVERIFY(zones.at(i).fromFraction < zones.at(i).toFraction);
            if (i > 0) {
                QCOMPARE(zones.at(i).fromFraction, zones.at(i - 1).toFraction);
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestMeterScales)
#include "tst_meterscales.moc"
