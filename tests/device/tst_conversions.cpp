/*
 * Data-driven tests for the gauge's register conversions. Refresh rows put raw bytes into a
 * DeviceState, run ConvertMeasurements, and check both the physical value and its readout text.
 * Other slots cover the reverse path from charge to accumulated-current bytes, the sense-resistor
 * code in both directions, and the rounding and narrowing helpers. Several rows expect a
 * ConversionError instead of a result. Wherever the conversions divide, a sense resistance that is
 * zero, negative or NaN is expected to become 0.025 ohm first.
 */
#include "ConversionError.h"
#include "Conversions.h"
#include "DeviceState.h"
#include "NumberFormat.h"
#include "Rounding.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Tiny, the smallest denormal, is used as a resistance so that charge divided by it overflows
// float range.
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float Tiny = std::numeric_limits<float>::denorm_min();

// Uses a relative tolerance of 1e-12. Infinite expectations need exact equality because inf minus
// inf is NaN, and NaN fails the bound.
bool sameValue(double actual, double expected)
{
    if (std::isinf(expected) || expected == 0.0)
        return actual == expected;
    return std::fabs(actual - expected) <= 1e-12 * std::fabs(expected);
}

} // namespace

class tst_Conversions : public QObject
{
    Q_OBJECT

private slots:
    void signedAssembly_data();
    void signedAssembly();
    void refresh_data();
    void refresh();
    void voltageKeepsMaskedLsb();
    void guard_data();
    void guard();
    void inverse_data();
    void inverse();
    void inverseOutOfRange_data();
    void inverseOutOfRange();
    void senseResistorCode_data();
    void senseResistorCode();
    void resistanceFromCode_data();
    void resistanceFromCode();
    void rounding_data();
    void rounding();
    void narrowing();
};

void tst_Conversions::signedAssembly_data()
{
    QTest::addColumn<int>("msb");
    QTest::addColumn<int>("lsb");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("currentSteps");

    // The value is the two bytes read as signed 16 bits, MSB first. Current steps are that value
    // shifted right by 3, which rounds toward minus infinity: -8 gives -1, -9 gives -2 and 7 gives
    // 0.
    QTest::newRow("zero") << 0x00 << 0x00 << 0 << 0;
    QTest::newRow("largest") << 0x7F << 0xFF << 32767 << 4095;
    QTest::newRow("smallest") << 0x80 << 0x00 << -32768 << -4096;
    QTest::newRow("minus one") << 0xFF << 0xFF << -1 << -1;
    QTest::newRow("low bits dropped") << 0x00 << 0x07 << 7 << 0;
    QTest::newRow("one step") << 0x00 << 0x08 << 8 << 1;
    QTest::newRow("minus eight") << 0xFF << 0xF8 << -8 << -1;
    QTest::newRow("minus nine") << 0xFF << 0xF7 << -9 << -2;
}

void tst_Conversions::signedAssembly()
{
    QFETCH(int, msb);
    QFETCH(int, lsb);
    QFETCH(int, value);
    QFETCH(int, currentSteps);
    const auto m = static_cast<std::uint8_t>(msb);
    const auto l = static_cast<std::uint8_t>(lsb);
    QCOMPARE(int(SignedRegisterValue(m, l)), value);
    QCOMPARE(int(CurrentRegisterSteps(m, l)), currentSteps);
}

// Each row puts two bytes into one register, runs the refresh conversion and checks the
// quantity (current in milliamperes) and its readout.
void tst_Conversions::refresh_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("msb");
    QTest::addColumn<int>("lsb");
    QTest::addColumn<float>("resistance");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // One current step is 15.625 µV across the resistor: 0.000015625 / 0.025 = 0.000625 A, which
    // is about 0.625 mA. The resistance is taken as a float, as DeviceState stores it.
    const double step = 0.000015625 / double(0.025f) * 1000; // one current step, mA
    // Voltage drops the low 5 bits. 0x7FFF becomes 0x7FE0 = 32736, which is 1023 steps of 4.88 mV,
    // or 4.99224 V. 0x8000 gives -1024 steps, -4.99712 V.
    QTest::newRow("voltage top") << "V" << 0x7F << 0xFF << 0.025f << 4.99224 << "4.99 ボルト";
    QTest::newRow("voltage bottom") << "V" << 0x80 << 0x00 << 0.025f << -4.99712 << "-5.00 ボルト";
    QTest::newRow("voltage low bits masked")
        << "V" << 0x00 << 0x1F << 0.025f << 0.0 << "0.00 ボルト";
    // Temperature is the signed register divided by 256. 0x1900 is 25.0 and 0xFF80 is -0.5. 0xFFFF
    // is -0.00390625, which reads "0.0" with no minus sign.
    QTest::newRow("temperature 25") << "T" << 0x19 << 0x00 << 0.025f << 25.0 << "25.0 ℃";
    QTest::newRow("temperature -0.5") << "T" << 0xFF << 0x80 << 0.025f << -0.5 << "-0.5 ℃";
    QTest::newRow("temperature just below 0")
        << "T" << 0xFF << 0xFF << 0.025f << -0.00390625 << "0.0 ℃";
    QTest::newRow("current -1 step")
        << "I" << 0xFF << 0xFF << 0.025f << -step << "-0.62 ミリアンペア";
    QTest::newRow("current below one step")
        << "I" << 0x00 << 0x07 << 0.025f << 0.0 << "0.00 ミリアンペア";
    QTest::newRow("current +1 step")
        << "I" << 0x00 << 0x08 << 0.025f << step << "0.62 ミリアンペア";
    // The bottom register is -4096 steps, -2560 mA. At 50 mOhm the step halves to about 0.3125 mA.
    QTest::newRow("current bottom")
        << "I" << 0x80 << 0x00 << 0.025f << -4096 * step << "-2560.00 ミリアンペア";
    QTest::newRow("current at 50 mOhm")
        << "I" << 0x00 << 0x08 << 0.05f << 0.000015625 / double(0.05f) * 1000
        << "0.31 ミリアンペア";
    // Zero and NaN fall back to 0.025 ohm and so give the ordinary step. An infinite resistance is
    // kept and divides any current down to 0.
    QTest::newRow("current, resistance 0")
        << "I" << 0x00 << 0x08 << 0.0f << step << "0.62 ミリアンペア";
    QTest::newRow("current, resistance NaN")
        << "I" << 0x00 << 0x08 << NotANumber << step << "0.62 ミリアンペア";
    QTest::newRow("current, resistance infinite")
        << "I" << 0x7F << 0xFF << Infinity << 0.0 << "0.00 ミリアンペア";
    // At 25 mOhm each count is 0.25 mAh. 0x6568 is 25960 counts, 6490 mAh, which is reported as
    // 2000, while 6489 mAh stays. The same register at 50 mOhm gives 3245 and is left alone.
    QTest::newRow("charge at 6490 becomes 2000")
        << "Q" << 0x65 << 0x68 << 0.025f << 2000.0 << "2000.0 ミリアンペア時";
    QTest::newRow("charge 6489 stays")
        << "Q" << 0x65 << 0x64 << 0.025f << 6489.0 << "6489.0 ミリアンペア時";
    QTest::newRow("charge bottom")
        << "Q" << 0x80 << 0x00 << 0.025f << -8192.0 << "-8192.0 ミリアンペア時";
    QTest::newRow("charge 6490 register at 50 mOhm")
        << "Q" << 0x65 << 0x68 << 0.05f << 3245.0 << "3245.0 ミリアンペア時";
    // A negative resistance falls back to 0.025 ohm, so one count is 0.25 mAh and reads as "0.3"
    // with one decimal.
    QTest::newRow("charge, resistance negative")
        << "Q" << 0x00 << 0x01 << -1.0f << 0.25 << "0.3 ミリアンペア時";
    // Past float range, a positive charge is expected to read 2000 and a negative one minus
    // infinity.
    QTest::newRow("charge overflowing single")
        << "Q" << 0x7F << 0xFF << Tiny << 2000.0 << "2000.0 ミリアンペア時";
    QTest::newRow("charge overflowing single, negative")
        << "Q" << 0x80 << 0x00 << Tiny << -double(Infinity) << "-∞ ミリアンペア時";
}

void tst_Conversions::refresh()
{
    QFETCH(QString, quantity);
    QFETCH(int, msb);
    QFETCH(int, lsb);
    QFETCH(float, resistance);
    QFETCH(double, value);
    QFETCH(QString, text);
    DeviceState state;
    state.SenseResistance = resistance;
    const auto m = static_cast<std::uint8_t>(msb);
    const auto l = static_cast<std::uint8_t>(lsb);
    const QChar which = quantity.at(0);
    if (which == 'V') {
        state.RegVoltageMSB = m;
        state.RegVoltageLSB = l;
    } else if (which == 'T') {
        state.RegTempMSB = m;
        state.RegTempLSB = l;
    } else if (which == 'I') {
        state.RegCurrentMSB = m;
        state.RegCurrentLSB = l;
    } else {
        state.RegAccumMSB = m;
        state.RegAccumLSB = l;
    }

    ConvertMeasurements(state);

    double actual = 0;
    std::string readout;
    if (which == 'V') {
        actual = state.MeasuredVoltage;
        readout = VoltageText(actual);
    } else if (which == 'T') {
        actual = state.MeasuredTemperature;
        readout = TemperatureText(actual);
    } else if (which == 'I') {
        // MeasuredCurrent is in amperes. It is scaled to mA to match the table, while CurrentText
        // receives the amperes.
        actual = state.MeasuredCurrent * 1000;
        readout = CurrentText(state.MeasuredCurrent);
    } else {
        actual = state.AccumulatedCharge;
        readout = AccumulatedChargeText(state.AccumulatedCharge);
    }
    QVERIFY2(sameValue(actual, value), qPrintable(QString::number(actual, 'g', 17)));
    QCOMPARE(QString::fromStdString(readout), text);
}

void tst_Conversions::voltageKeepsMaskedLsb()
{
    DeviceState state;
    state.RegVoltageMSB = 0x7F;
    state.RegVoltageLSB = 0xFF;
    ConvertVoltage(state);
    // The mask is written back into the register itself, so 0xFF keeps only its top three bits,
    // 0xE0.
    QCOMPARE(int(state.RegVoltageLSB), 0xE0);
}

void tst_Conversions::guard_data()
{
    QTest::addColumn<float>("before");
    QTest::addColumn<float>("after");

    // Zero, negative zero, negatives, minus infinity and NaN become 0.025. Every positive value is
    // kept, from the smallest denormal up to infinity.
    QTest::newRow("zero") << 0.0f << 0.025f;
    QTest::newRow("negative zero") << -0.0f << 0.025f;
    QTest::newRow("negative") << -0.01f << 0.025f;
    QTest::newRow("minus infinity") << -Infinity << 0.025f;
    QTest::newRow("not a number") << NotANumber << 0.025f;
    QTest::newRow("positive stays") << 0.05f << 0.05f;
    QTest::newRow("tiny positive stays") << Tiny << Tiny;
    QTest::newRow("infinity stays") << Infinity << Infinity;
}

// Each conversion that divides guards on its own as well as in the refresh.
void tst_Conversions::guard()
{
    QFETCH(float, before);
    QFETCH(float, after);
    // Each conversion gets a fresh state, so a guard applied by one cannot cover for another.
    for (auto convert : {&ConvertMeasurements, &ConvertCurrent, &ConvertAccumulatedCharge}) {
        DeviceState state;
        state.SenseResistance = before;
        convert(state);
        QCOMPARE(state.SenseResistance, after);
    }
}

void tst_Conversions::inverse_data()
{
    QTest::addColumn<float>("charge");
    QTest::addColumn<float>("resistance");
    QTest::addColumn<int>("msb");
    QTest::addColumn<int>("lsb");

    // Counts are charge in mAh times resistance divided by 0.00625. At 25 mOhm, -1 mAh is -4,
    // 0xFFFC. At 1 ohm, 0.015625 gives 2.5, which rounds to even 2, and 0.046875 gives 7.5, which
    // rounds to 8.
    QTest::newRow("zero") << 0.0f << 0.025f << 0x00 << 0x00;
    QTest::newRow("minus one mAh") << -1.0f << 0.025f << 0xFF << 0xFC;
    // At 1 ohm these charges are exact binary fractions giving raw 2.5 and 7.5.
    QTest::newRow("tie to even, down") << 0.015625f << 1.0f << 0x00 << 0x02;
    QTest::newRow("tie to even, up") << 0.046875f << 1.0f << 0x00 << 0x08;
    // 100000 mAh is 400000 counts, 0x61A80. Only the low 16 bits remain: 0x1A80, and 0xE580 for
    // -400000.
    QTest::newRow("beyond 16 bits") << 100000.0f << 0.025f << 0x1A << 0x80;
    QTest::newRow("beyond 16 bits, negative") << -100000.0f << 0.025f << 0xE5 << 0x80;
}

void tst_Conversions::inverse()
{
    QFETCH(float, charge);
    QFETCH(float, resistance);
    QFETCH(int, msb);
    QFETCH(int, lsb);
    const AccumulatedRegisterBytes bytes = AccumulatedCurrentRegister(charge, resistance);
    QCOMPARE(int(bytes.msb), msb);
    QCOMPARE(int(bytes.lsb), lsb);
}

void tst_Conversions::inverseOutOfRange_data()
{
    QTest::addColumn<float>("charge");
    QTest::addColumn<float>("resistance");

    // Counts beyond 32 bits throw, and so do non-finite inputs. Unlike the refresh, a NaN
    // resistance throws here instead of falling back.
    QTest::newRow("beyond 32 bits") << 1e30f << 0.025f;
    QTest::newRow("infinite charge") << Infinity << 0.025f;
    QTest::newRow("charge not a number") << NotANumber << 0.025f;
    QTest::newRow("resistance not a number") << 1.0f << NotANumber;
}

void tst_Conversions::inverseOutOfRange()
{
    QFETCH(float, charge);
    QFETCH(float, resistance);
    QVERIFY_THROWS_EXCEPTION(ConversionError, AccumulatedCurrentRegister(charge, resistance));
}

void tst_Conversions::senseResistorCode_data()
{
    QTest::addColumn<double>("milliohms");
    QTest::addColumn<int>("code");

    // The code is milliohms × 4, rounded half to even, keeping the low 8 bits. 64 gives 256, which
    // wraps to 0. 0.375 gives 1.5, which rounds to 2. -0.25 gives -1, which is 0xFF.
    QTest::newRow("25 mOhm") << 25.0 << 100;
    QTest::newRow("largest") << 63.75 << 255;
    QTest::newRow("64 keeps low 8 bits") << 64.0 << 0;
    QTest::newRow("half step to even, down") << 0.125 << 0;
    QTest::newRow("half step to even, up") << 0.375 << 2;
    QTest::newRow("negative keeps low 8 bits") << -0.25 << 0xFF;
}

void tst_Conversions::senseResistorCode()
{
    QFETCH(double, milliohms);
    QFETCH(int, code);
    QCOMPARE(int(SenseResistorCode(milliohms)), code);
    // NaN and a value too large to round into 32 bits throw instead of wrapping.
    QVERIFY_THROWS_EXCEPTION(ConversionError, SenseResistorCode(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, SenseResistorCode(1e12));
}

void tst_Conversions::resistanceFromCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<float>("ohms");

    // Code 0 means the built-in 25 mOhm. Other codes are quarter milliohms: 1 is 0.25 mOhm and 255
    // is 63.75 mOhm.
    QTest::newRow("built in") << 0 << 0.025f;
    QTest::newRow("25 mOhm external") << 100 << 0.025f;
    QTest::newRow("50 mOhm") << 200 << 0.05f;
    QTest::newRow("smallest") << 1 << 0.00025f;
    QTest::newRow("largest") << 255 << 0.06375f;
}

void tst_Conversions::resistanceFromCode()
{
    QFETCH(int, code);
    QFETCH(float, ohms);
    QCOMPARE(SenseResistanceFromCode(static_cast<std::uint8_t>(code)), ohms);
}

void tst_Conversions::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits32");
    QTest::addColumn<int>("rounded32");
    QTest::addColumn<bool>("fits16");

    // Ties go to the even neighbour on both sides of zero, and the range check applies after
    // rounding. 32767.5 becomes 32768, past int16, while -32768.5 becomes -32768 and fits.
    // 2147483647.5 rounds past int32 and throws.
    QTest::newRow("2.5 to even") << 2.5 << true << 2 << true;
    QTest::newRow("3.5 to even") << 3.5 << true << 4 << true;
    QTest::newRow("-2.5 to even") << -2.5 << true << -2 << true;
    QTest::newRow("-3.5 to even") << -3.5 << true << -4 << true;
    // The largest double below 0.5 must give 0. Adding 0.5 and flooring would give 1, because that
    // sum rounds to 1.0.
    QTest::newRow("just below a half") << 0.49999999999999994 << true << 0 << true;
    QTest::newRow("-0.7") << -0.7 << true << -1 << true;
    QTest::newRow("16-bit top tie") << 32767.5 << true << 32768 << false;
    QTest::newRow("16-bit bottom tie") << -32768.5 << true << -32768 << true;
    QTest::newRow("32-bit top") << 2147483647.4 << true << 2147483647 << false;
    QTest::newRow("32-bit top tie") << 2147483647.5 << false << 0 << false;
    QTest::newRow("32-bit bottom tie") << -2147483648.5 << true << int(-2147483648LL) << false;
    QTest::newRow("below 32 bits") << -2147483649.0 << false << 0 << false;
    QTest::newRow("infinite") << double(Infinity) << false << 0 << false;
    QTest::newRow("not a number") << std::nan("") << false << 0 << false;
}

void tst_Conversions::rounding()
{
    QFETCH(double, value);
    QFETCH(bool, fits32);
    QFETCH(int, rounded32);
    QFETCH(bool, fits16);
    // rounded32 also serves as the 16-bit expectation, so any row that fits 16 bits rounds the
    // same way at both widths.
    if (fits32)
        QCOMPARE(RoundToInt32(value), rounded32);
    else
        QVERIFY_THROWS_EXCEPTION(ConversionError, RoundToInt32(value));
    if (fits16)
        QCOMPARE(int(RoundToInt16(value)), rounded32);
    else
        QVERIFY_THROWS_EXCEPTION(ConversionError, RoundToInt16(value));
}

void tst_Conversions::narrowing()
{
    // Values past float range become signed infinities instead of throwing, and NaN stays NaN.
    QCOMPARE(NarrowToSingle(1e300), Infinity);
    QCOMPARE(NarrowToSingle(-1e300), -Infinity);
    QCOMPARE(NarrowToSingle(0.1), 0.1f);
    QVERIFY(std::isnan(NarrowToSingle(std::nan(""))));
}

QTEST_APPLESS_MAIN(tst_Conversions)
#include "tst_conversions.moc"
