#include "FaceFrame.h"
#include "NeedleGeometry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace NeedleGeometry;

class TestNeedleGeometry : public QObject
{
    Q_OBJECT

private slots:
    void meterNeedleEnd_data();
    void meterNeedleEnd();
    void fractions_data();
    void fractions();
    void voltageFullScale_data();
    void voltageFullScale();
    void batteryMeter_data();
    void batteryMeter();
    void extremeInputsStayOnTheFace_data();
    void extremeInputsStayOnTheFace();
    void needleTipLandsOnTheDrawnArc_data();
    void needleTipLandsOnTheDrawnArc();
};

void TestNeedleGeometry::meterNeedleEnd_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    QTest::newRow("below scale rests left") << -0.1f << 366.0 << 1245.0;
    QTest::newRow("start") << 0.0f << 366.0 << 1245.0;
    QTest::newRow("quarter") << 0.25f << 553.45 << 792.45;
    QTest::newRow("mid scale points up") << 0.5f << 1006.0 << 605.0;
    QTest::newRow("three quarters") << 0.75f << 1458.55 << 792.45;
    QTest::newRow("full scale") << 1.0f << 1646.0 << 1245.0;
    QTest::newRow("beyond full scale rests right") << 1.25f << 1646.0 << 1245.0;
    QTest::newRow("infinity rests right") << inf << 1646.0 << 1245.0;
    QTest::newRow("NaN rests left") << nan << 366.0 << 1245.0;
}

void TestNeedleGeometry::meterNeedleEnd()
{
    QFETCH(float, fraction);
    QFETCH(double, x);
    QFETCH(double, y);
    const NeedleEnd end = NeedleGeometry::meterNeedleEnd(fraction);
    QVERIFY2(std::fabs(end.X1 - x) < 0.05, qPrintable(QString::number(end.X1)));
    QVERIFY2(std::fabs(end.Y1 - y) < 0.05, qPrintable(QString::number(end.Y1)));
}

void TestNeedleGeometry::fractions_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<float>("expected");
    QTest::newRow("1.0 V on the 2 V range") << voltFraction(1.0, 2.0f) << 0.5f;
    QTest::newRow("1.0 V on the 5 V range") << voltFraction(1.0, 5.0f) << 0.2f;
    QTest::newRow("2.5 V on the 2 V range") << voltFraction(2.5, 2.0f) << 1.25f;
    QTest::newRow("reverse polarity") << voltFraction(-0.3, 2.0f) << -0.15f;
    QTest::newRow("-1 A") << currentFraction(-1.0) << 0.5f;
    QTest::newRow("+0.5 A") << currentFraction(0.5) << 0.25f;
    QTest::newRow("1000 mAh, capacity not set") << chargeFraction(1000.0f, 0.0f) << 0.5f;
    QTest::newRow("1000 mAh of 500") << chargeFraction(1000.0f, 500.0f) << 2.0f;
    QTest::newRow("-125 C") << tempFraction(-125.0) << 0.0f;
    QTest::newRow("0 C") << tempFraction(0.0) << 0.5f;
    QTest::newRow("125 C") << tempFraction(125.0) << 1.0f;
}

void TestNeedleGeometry::fractions()
{
    QFETCH(float, fraction);
    QFETCH(float, expected);
    QCOMPARE(fraction, expected);
}

void TestNeedleGeometry::voltageFullScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("fullScale");
    QTest::newRow("5") << "5" << 5.0f;
    QTest::newRow("2") << "2" << 2.0f;
    QTest::newRow("leading blanks") << " \t5" << 5.0f;
    QTest::newRow("5.0 reads as 5") << "5.0" << 5.0f;
    QTest::newRow("unit after the number") << "5V" << 5.0f;
    QTest::newRow("50") << "50" << 2.0f;
    QTest::newRow("-5") << "-5" << 2.0f;
    QTest::newRow("empty") << "" << 2.0f;
    QTest::newRow("no number") << "abc" << 2.0f;
}

void TestNeedleGeometry::voltageFullScale()
{
    QFETCH(QString, text);
    QFETCH(float, fullScale);
    QCOMPARE(NeedleGeometry::voltageFullScale(text.toStdString()), fullScale);
}

void TestNeedleGeometry::batteryMeter_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("fraction");
    // Needle ends to the nearest twip.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("overload");
    QTest::newRow("0 V") << 0.0 << 0.0 << 516.0 << 1644.0 << false;
    QTest::newRow("1.0 V") << 1.0 << 0.2426 << 791.0 << 958.0 << false;
    QTest::newRow("1.2 V") << 1.2 << 0.4826 << 1456.0 << 652.0 << false;
    QTest::newRow("1.5 V") << 1.5 << 0.8672 << 2419.0 << 1241.0 << false;
    QTest::newRow("1.745 V full deflection") << 1.745 << 1.0 << 2504.0 << 1644.0 << false;
    QTest::newRow("1.8 V still a battery") << 1.8 << 0.993 << 2504.0 << 1622.0 << false;
    QTest::newRow("1.81 V refused") << 1.81 << 0.0 << 516.0 << 1644.0 << true;
    QTest::newRow("-1.2 V reads like 1.2 V") << -1.2 << 0.4826 << 1456.0 << 652.0 << false;
}

void TestNeedleGeometry::batteryMeter()
{
    QFETCH(double, volts);
    QFETCH(double, fraction);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, overload);
    const BatteryReading reading = batteryReading(volts);
    QVERIFY2(std::fabs(reading.fraction - fraction) < 5e-4,
             qPrintable(QString::number(reading.fraction)));
    QCOMPARE(reading.overload, overload);
    const NeedleEnd end = batteryNeedleEnd(reading.fraction);
    QVERIFY2(std::fabs(end.X1 - x) <= 0.55, qPrintable(QString::number(end.X1)));
    QVERIFY2(std::fabs(end.Y1 - y) <= 0.55, qPrintable(QString::number(end.Y1)));
    QCOMPARE(QString::fromUtf8(batteryModeLine(reading.overload)),
             overload ? QStringLiteral("このメーターは電池チェック専用です。")
                      : QStringLiteral("メーター：　電池チェックモード"));
}

void TestNeedleGeometry::extremeInputsStayOnTheFace_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<double>("x");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("huge voltage") << voltFraction(1e300, 2.0f) << 1646.0;
    QTest::newRow("huge negative voltage") << voltFraction(-1e300, 2.0f) << 366.0;
    QTest::newRow("NaN voltage") << voltFraction(nan, 2.0f) << 366.0;
    QTest::newRow("huge current") << currentFraction(-1e300) << 1646.0;
    QTest::newRow("huge temperature") << tempFraction(1e300) << 1646.0;
    QTest::newRow("negative capacity") << chargeFraction(100.0f, -500.0f) << 366.0;
}

void TestNeedleGeometry::extremeInputsStayOnTheFace()
{
    QFETCH(float, fraction);
    QFETCH(double, x);
    const NeedleEnd end = NeedleGeometry::meterNeedleEnd(fraction);
    QCOMPARE(end.X1, static_cast<float>(x));
    QCOMPARE(end.Y1, MeterPivotY);
}

void TestNeedleGeometry::needleTipLandsOnTheDrawnArc_data()
{
    QTest::addColumn<bool>("battery");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("fraction");
    for (double side : {240.0, 360.0, 720.0}) {
        for (double f : {0.0, 0.3, 0.5, 0.8, 1.0}) {
            QTest::addRow("meter %g px f=%g", side, f) << false << side << f;
        }
    }
    for (double side : {427.0, 854.0}) {
        for (double f : {0.0, 0.2426, 0.5, 0.8672, 1.0}) {
            QTest::addRow("battery %g px f=%g", side, f) << true << side << f;
        }
    }
}

// The face draws its scale with onArc; the needle is placed in twips. Both must meet.
void TestNeedleGeometry::needleTipLandsOnTheDrawnArc()
{
    QFETCH(bool, battery);
    QFETCH(double, side);
    QFETCH(double, fraction);
    const FaceFrame frame = battery ? FaceFrame::batteryMeter() : FaceFrame::needleMeter();
    const float f = static_cast<float>(fraction);
    const NeedleEnd end = battery ? batteryNeedleEnd(f) : NeedleGeometry::meterNeedleEnd(f);
    const FacePoint tip = frame.toPixels(side, end.X1, end.Y1);
    const FacePoint mark = frame.onArc(side, fraction, 1.0);
    QVERIFY2(
        std::fabs(tip.x - mark.x) < 0.01 && std::fabs(tip.y - mark.y) < 0.01,
        qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(tip.x).arg(tip.y).arg(mark.x).arg(mark.y)));
    const FacePoint pivot = battery ? frame.toPixels(side, BatteryPivotX, BatteryPivotY)
                                    : frame.toPixels(side, MeterPivotX, MeterPivotY);
    QVERIFY(std::fabs(pivot.x - frame.pivot(side).x) < 1e-9);
    QVERIFY(std::fabs(pivot.y - frame.pivot(side).y) < 1e-9);
    // The whole sweep stays inside the square face.
    QVERIFY(tip.x >= 0.0 && tip.x <= side && tip.y >= 0.0 && tip.y <= side);
}

QTEST_APPLESS_MAIN(TestNeedleGeometry)
#include "tst_needlegeometry.moc"
