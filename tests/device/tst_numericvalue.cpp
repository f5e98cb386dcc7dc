/*
 * One data-driven Qt test fixes how NumericValue turns a byte string into a double by lenient
 * parsing: it reads the leading number text, ignores the rest, and gives 0 when nothing parses.
 * Spaces, tabs and newlines are skipped anywhere. A carriage return, comma, second point or any
 * other stray character ends the number. One sign may precede the digits, an E or D exponent may
 * carry its own sign, and &H or &O prefixes read unsigned hex or octal. Results too large clamp to
 * plus or minus the largest double, and underflow gives 0.
 */
#include "NumericValue.h"

#include <QTest>

#include <limits>

class tst_NumericValue : public QObject
{
    Q_OBJECT

private slots:
    void value_data();
    void value();
};

// Input whose start is not a number, such as two signs or a sign before &H, gives 0 rather than
// failing.
void tst_NumericValue::value_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("value");

    const double largest = std::numeric_limits<double>::max();
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("no number") << QByteArray("abc") << 0.0;
    QTest::newRow("integer") << QByteArray("25") << 25.0;
    QTest::newRow("decimal") << QByteArray("63.75") << 63.75;
    QTest::newRow("blanks anywhere") << QByteArray(" 1 2\t3\n") << 123.0;
    QTest::newRow("sign apart from digits") << QByteArray("- 5") << -5.0;
    QTest::newRow("plus sign") << QByteArray("+7") << 7.0;
    QTest::newRow("two signs") << QByteArray("--5") << 0.0;
    QTest::newRow("carriage return ends") << QByteArray("12\r3") << 12.0;
    QTest::newRow("trailing text") << QByteArray("100mA") << 100.0;
    QTest::newRow("second point ends") << QByteArray("1.5.6") << 1.5;
    QTest::newRow("comma ends") << QByteArray("25,5") << 25.0;
    QTest::newRow("leading point") << QByteArray(".5") << 0.5;
    QTest::newRow("negative leading point") << QByteArray("-.5") << -0.5;
    QTest::newRow("trailing point") << QByteArray("5.") << 5.0;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    QTest::newRow("exponent") << QByteArray("1E3") << 1000.0;
    QTest::newRow("exponent with sign") << QByteArray("1e+3") << 1000.0;
    QTest::newRow("D exponent") << QByteArray("2.5d-1") << 0.25;
    QTest::newRow("blanks in exponent") << QByteArray("1 e 3") << 1000.0;
    // An exponent marker with no digits after it is ignored, so 1e and 1e+x both read as 1.
    QTest::newRow("exponent without digits") << QByteArray("1e") << 1.0;
    QTest::newRow("exponent sign without digits") << QByteArray("1e+x") << 1.0;
    QTest::newRow("hex") << QByteArray("&H1F") << 31.0;
    QTest::newRow("hex lower case") << QByteArray("&hff") << 255.0;
    QTest::newRow("hex is unsigned") << QByteArray("&HFFFF") << 65535.0;
    QTest::newRow("hex stops at non-digit") << QByteArray("&H1G") << 1.0;
    QTest::newRow("hex without digits") << QByteArray("&H") << 0.0;
    QTest::newRow("octal") << QByteArray("&O17") << 15.0;
    QTest::newRow("octal stops at 8") << QByteArray("&o78") << 7.0;
    QTest::newRow("sign before prefix") << QByteArray("-&H10") << 0.0;
    QTest::newRow("overflow clamps") << QByteArray("1e400") << largest;
    QTest::newRow("negative overflow clamps") << QByteArray("-1e400") << -largest;
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999") << largest;
    // Four hundred nines overflow through the mantissa alone, without any exponent, and still
    // clamp.
    QTest::newRow("long digits overflow") << QByteArray(400, '9') << largest;
    QTest::newRow("underflow is zero") << QByteArray("1e-400") << 0.0;
    // A zero mantissa stays 0 even when its exponent would overflow.
    QTest::newRow("zero with huge exponent") << QByteArray("0e99999") << 0.0;
    QTest::newRow("long hex clamps") << "&H" + QByteArray(300, 'F') << largest;
    // Only ASCII digits count; the UTF-8 bytes of full-width digits end the number at once.
    QTest::newRow("full-width digits are not digits") << QByteArray("１２") << 0.0;
}

void tst_NumericValue::value()
{
    QFETCH(QByteArray, text);
    QFETCH(double, value);
    // The string_view takes the array's explicit size, so the empty row and every byte are passed
    // exactly.
    QCOMPARE(NumericValue(std::string_view(text.constData(), text.size())), value);
}

QTEST_APPLESS_MAIN(tst_NumericValue)
#include "tst_numericvalue.moc"
