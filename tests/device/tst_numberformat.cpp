/*
 * Data-driven Qt tests pin down the number formatters. FormatNumber writes a double in fixed
 * notation with a given count of decimals, and FormatSingle does the same for a float. FormatPlain
 * writes a double with no exponent and no trailing zeros, and the readout helpers add a unit to
 * such text. Each _data slot fills a table, and its partner slot fetches one row at a time and
 * compares the returned std::string, as a QString, with the expected text.
 */
#include "NumberFormat.h"

#include <QTest>

#include <limits>
#include <stdexcept>

class tst_NumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void fixed_data();
    void fixed();
    void single_data();
    void single();
    void plain_data();
    void plain();
    void readouts();
    void decimalsOutOfRange();
};

// The rows expect rounding half away from zero on the value's 15-significant-digit decimal form,
// not on its binary value. For example, 2.675 is stored as 2.67499999..., which is
// 2.67500000000000 at 15 digits, so two decimals give 2.68.
void tst_NumberFormat::fixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("plain") << 3.71 << 2 << "3.71";
    QTest::newRow("zero gets one integer digit") << 0.0 << 2 << "0.00";
    QTest::newRow("fraction gets one integer digit") << 0.5 << 3 << "0.500";
    QTest::newRow("no decimal point at #0") << 123.456 << 0 << "123";
    QTest::newRow("half up at #0") << 2.5 << 0 << "3";
    QTest::newRow("half away from zero, negative") << -0.5 << 0 << "-1";
    QTest::newRow("decimal half although binary below") << 2.675 << 2 << "2.68";
    QTest::newRow("1.005") << 1.005 << 2 << "1.01";
    QTest::newRow("arithmetic noise hidden") << 0.1 + 0.2 << 3 << "0.300";
    QTest::newRow("carry into a new digit") << 999.995 << 2 << "1000.00";
    QTest::newRow("carry at #0.0") << 9.96 << 1 << "10.0";
    QTest::newRow("negative") << -125.625 << 2 << "-125.63";
    // A result that rounds to zero loses its minus sign, so -0.004 gives 0.00 while -0.005 still
    // rounds away to -0.01.
    QTest::newRow("negative rounding to zero") << -0.004 << 2 << "0.00";
    QTest::newRow("negative rounding away from zero") << -0.005 << 2 << "-0.01";
    QTest::newRow("negative zero") << -0.0 << 1 << "0.0";
    QTest::newRow("tiny negative") << -1e-300 << 3 << "0.000";
    QTest::newRow("five decimals") << 0.000015625 << 5 << "0.00002";
    QTest::newRow("five decimals, negative") << -0.0001234 << 5 << "-0.00012";
    QTest::newRow("no thousands separator") << 1234567.891 << 2 << "1234567.89";
    QTest::newRow("large") << 1e20 << 0 << "100000000000000000000";
    // Only 15 significant digits are kept, so the largest double prints as 179769313486232
    // followed by zeros, 309 digits in all.
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << 0 << "17976931348623200" + QString(292, '0');
    QTest::newRow("infinity") << inf << 2 << "∞";
    QTest::newRow("minus infinity") << -inf << 2 << "-∞";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2 << "NaN";
}

void tst_NumberFormat::fixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatNumber(value, decimals)), text);
}

void tst_NumberFormat::single_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    // 1.15f is 1.14999997..., written as the 1.15 it stands for.
    QTest::newRow("decimal half of a float") << 1.15f << 1 << "1.2";
    QTest::newRow("readout") << 512.3f << 1 << "512.3";
    // -0.25f is an exact quarter, so its half rounds away from zero to -0.3.
    QTest::newRow("negative quarter") << -0.25f << 1 << "-0.3";
    QTest::newRow("whole") << 6489.0f << 2 << "6489.00";
    QTest::newRow("negative to zero") << -0.04f << 1 << "0.0";
}

void tst_NumberFormat::single()
{
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatSingle(value, decimals)), text);
}

// FormatPlain keeps up to 15 significant digits, drops trailing zeros and the point of whole
// numbers, never uses an exponent, and writes negative zero as 0.
void tst_NumberFormat::plain_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("charge limit") << 8191.75 << "8191.75";
    QTest::newRow("negative limit") << -8191.75 << "-8191.75";
    // 204.79375 / 0.01 is not exact in binary; at 15 significant digits the noise disappears and
    // 20479.375 remains.
    QTest::newRow("10 mOhm limit") << 204.79375 / 0.01 << "20479.375";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 2000.0 << "2000";
    QTest::newRow("15 significant digits") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("small, no exponent") << 1e-7 << "0.0000001";
    QTest::newRow("large, no exponent") << 1.5e20 << "150000000000000000000";
}

void tst_NumberFormat::plain()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatPlain(value)), text);
}

// Each readout picks its own decimals and unit text. Voltage gets two decimals and temperature
// one. Current is scaled by 1000 with two decimals, so -0.125625 becomes -125.63, and accumulated
// charge takes a float with one decimal.
void tst_NumberFormat::readouts()
{
    QCOMPARE(QString::fromStdString(VoltageText(3.714)), "3.71 ボルト");
    QCOMPARE(QString::fromStdString(TemperatureText(24.45)), "24.5 ℃");
    QCOMPARE(QString::fromStdString(CurrentText(-0.125625)), "-125.63 ミリアンペア");
    QCOMPARE(QString::fromStdString(AccumulatedChargeText(512.3f)), "512.3 ミリアンペア時");
}

// Decimal counts of -1 and 16 must throw std::invalid_argument from both formatters, while 15 is
// still accepted.
void tst_NumberFormat::decimalsOutOfRange()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FormatNumber(1.0, -1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FormatNumber(1.0, 16));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, FormatSingle(1.0f, 16));
    QCOMPARE(QString::fromStdString(FormatNumber(1.0 / 3, 15)), "0.333333333333333");
}

// No application object is created, as the formatters need no event loop.
QTEST_APPLESS_MAIN(tst_NumberFormat)
#include "tst_numberformat.moc"
