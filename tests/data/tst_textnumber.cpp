/*
 * Data-driven Qt tests for the TextNumber parsers, which turn instrument text into numbers:
 * decimals with a caller-chosen decimal mark, whole numbers, civil date-times as seconds since
 * 1970, and durations as seconds. Each *_data slot builds rows of input text, expected success and
 * expected value. Its paired slot fetches one row, calls the parser with an output pointer, and
 * compares the value only when parsing is meant to succeed. Rows that must fail carry 0.0, which
 * is never compared.
 */
#include "TextNumber.h"

#include <QtTest>

// Numbers, durations and dates as instruments write them.
class tst_TextNumber : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void durations_data();
    void durations();
};

void tst_TextNumber::numbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("decimal");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // The separator argument decides which of '.' and ',' is the decimal mark. The other character
    // makes the whole text invalid, so "3,712" under '.' is refused rather than read as 3712.
    QTest::newRow("point") << QByteArray("-0.125") << '.' << true << -0.125;
    QTest::newRow("plus and exponent") << QByteArray("+1.5E+003") << '.' << true << 1500.0;
    QTest::newRow("comma") << QByteArray("3,712") << ',' << true << 3.712;
    QTest::newRow("comma exponent") << QByteArray("1,000000E+000") << ',' << true << 1.0;
    QTest::newRow("point where a comma belongs") << QByteArray("3.712") << ',' << false << 0.0;
    QTest::newRow("comma where a point belongs") << QByteArray("3,712") << '.' << false << 0.0;
    QTest::newRow("empty") << QByteArray("") << '.' << false << 0.0;
    // Non-finite spellings are refused, and so is text with a trailing unit such as "V"; it is not
    // partly read.
    QTest::newRow("nan") << QByteArray("nan") << '.' << false << 0.0;
    QTest::newRow("inf") << QByteArray("inf") << '.' << false << 0.0;
    QTest::newRow("trailing text") << QByteArray("3.7V") << '.' << false << 0.0;
}

void tst_TextNumber::numbers()
{
    QFETCH(QByteArray, text);
    QFETCH(char, decimal);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double parsed = 0.0;
    // The view takes constData with an explicit size, so the parser sees exactly the row's bytes,
    // and the empty row passes length zero.
    QCOMPARE(TextNumber::parseDouble(std::string_view(text.constData(), std::size_t(text.size())),
                                     decimal, &parsed),
             ok);
    if (ok)
        QCOMPARE(parsed, value);
    // parseWhole accepts a decimal only when it is an exact integer within int64. "2.0" gives 2,
    // "2.5" fails on its fraction and "1e300" fails on range. These checks run again for every
    // row.
    std::int64_t whole = 0;
    QCOMPARE(TextNumber::parseWhole("2.0", '.', &whole), true);
    QCOMPARE(whole, std::int64_t(2));
    QVERIFY(!TextNumber::parseWhole("2.5", '.', &whole));
    QVERIFY(!TextNumber::parseWhole("1e300", '.', &whole));
}

void tst_TextNumber::dates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("seconds");     // since 1970 of the same calendar
    // Worked example: 09:05:07 adds 9*3600 + 5*60 + 7 = 32707 seconds to this midnight.
    const double march1 = 20513.0 * 86400.0; // 2026-03-01
    QTest::newRow("ISO") << QByteArray("2026-03-01 09:05:07") << true << march1 + 32707;
    QTest::newRow("ISO with T and fraction")
        << QByteArray("2026-03-01T09:05:07.250") << true << march1 + 32707.25;
    QTest::newRow("slashes, year first")
        << QByteArray("2026/03/01 09:05:07") << true << march1 + 32707;
    QTest::newRow("month first") << QByteArray("03/01/2026 9:05:07") << true << march1 + 32707;
    // 13 cannot be a month, so the first field becomes the day: 13 March is 12 days after march1.
    // "03/01/2026" above reads month first.
    QTest::newRow("day first where it must be")
        << QByteArray("13/03/2026 00:00:00") << true << march1 + 12 * 86400.0;
    // PM adds 43200 seconds, and 12 AM maps hour 12 to 0, so 12:00:01 AM is one second past
    // midnight.
    QTest::newRow("PM") << QByteArray("3/1/2026 9:05:07 PM") << true << march1 + 32707 + 43200;
    QTest::newRow("12 AM is midnight") << QByteArray("3/1/2026 12:00:01 AM") << true << march1 + 1;
    // A date without a time, an out-of-range field and dot separators are all refused.
    QTest::newRow("no time") << QByteArray("2026-03-01") << false << 0.0;
    QTest::newRow("month 13") << QByteArray("2026-13-01 00:00:00") << false << 0.0;
    QTest::newRow("minute 60") << QByteArray("2026-03-01 09:60:00") << false << 0.0;
    QTest::newRow("dots") << QByteArray("01.03.2026 09:00:00") << false << 0.0;
}

void tst_TextNumber::dates()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, seconds);
    double parsed = 0.0;
    QCOMPARE(TextNumber::parseCivilDateTime(
                 std::string_view(text.constData(), std::size_t(text.size())), &parsed),
             ok);
    if (ok)
        QCOMPARE(parsed, seconds);
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    // Round trip on the 2024 leap day: both day-count conversions must agree on February 29.
    TextNumber::civilFromDays(TextNumber::daysFromCivil(2024, 2, 29), &y, &m, &d);
    QCOMPARE(y, std::int64_t(2024));
    QCOMPARE(m, 2u);
    QCOMPARE(d, 29u);
}

void tst_TextNumber::durations_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("seconds");
    // 1:02:03 is 3600 + 120 + 3 = 3723. Hours may pass 23, and "2-01:00:00" is 2*86400 + 3600 =
    // 176400.
    QTest::newRow("h:mm:ss") << QByteArray("1:02:03") << true << 3723.0;
    QTest::newRow("fraction") << QByteArray("00:00:10.500") << true << 10.5;
    QTest::newRow("hours past a day") << QByteArray("30:00:00") << true << 108000.0;
    QTest::newRow("days with a dash") << QByteArray("2-01:00:00") << true << 176400.0;
    // Minutes above 59 are refused, and a bare number without colons is not a duration.
    QTest::newRow("minutes 75") << QByteArray("1:75:00") << false << 0.0;
    QTest::newRow("plain number") << QByteArray("12.5") << false << 0.0;
}

void tst_TextNumber::durations()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(double, seconds);
    double parsed = 0.0;
    QCOMPARE(TextNumber::parseDuration(std::string_view(text.constData(), std::size_t(text.size())),
                                       '.', &parsed),
             ok);
    if (ok)
        QCOMPARE(parsed, seconds);
}

QTEST_GUILESS_MAIN(tst_TextNumber)
#include "tst_textnumber.moc"
