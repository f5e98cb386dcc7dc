// Random entries through ValidateHex, checked against the rules the box promises.
#include "hexeditbox.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

constexpr quint32 Seed = 0x7400u;
constexpr int EntriesPerSetting = 400;

// Characters users mistype or paste, with hexadecimal digits and "h" the most common.
const QString Alphabet = QStringLiteral("0123456789ABCDEFabcdef0123456789hHhHgGzZxX -+.&\t\r\n") +
                         QChar(0x3000) + QChar(0xFF21) + QChar(0x00E9) + QChar(0) +
                         QStringLiteral("\U0001F600");

QString randomEntry(QRandomGenerator &random, int digits)
{
    const int longest = random.bounded(8) == 0 ? 40 : digits + 4;
    const int length = random.bounded(longest + 1);
    QString entry;
    for (int i = 0; i < length; ++i)
        entry += Alphabet.at(random.bounded(int(Alphabet.size())));
    return entry;
}

QString validEntry(QRandomGenerator &random, int digits, bool displayh)
{
    const QString hexDigits = QStringLiteral("0123456789ABCDEF");
    QString entry;
    for (int i = 0; i < digits; ++i)
        entry += hexDigits.at(random.bounded(16));
    return displayh ? entry + QLatin1Char('h') : entry;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

struct Expected
{
    QString text;
    bool error = false;
};

// The rules stated plainly: every character stands for one digit (invalid ones for "0"), a
// last "h" or "H" only marks the end when Displayh is set, and the digits are right-aligned in
// a field of D.
Expected expectedNormalisation(const QString &entry, int digits, bool displayh)
{
    Expected expected;
    QString body = entry;
    if (displayh && !body.isEmpty() && (body.back() == u'h' || body.back() == u'H'))
        body.chop(1);
    QString mapped;
    for (const QChar c : body) {
        if (isHexDigit(c)) {
            mapped += c.toUpper();
        } else {
            mapped += QLatin1Char('0');
            expected.error = true;
        }
    }
    if (mapped.size() > digits)
        expected.error = true;
    const QString padded = QString(digits, QLatin1Char('0')) + mapped;
    expected.text = padded.right(digits) + (displayh ? QStringLiteral("h") : QString());
    return expected;
}

QString shown(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7F
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

} // namespace

class TestHexEditBoxRandom : public QObject
{
    Q_OBJECT

private slots:
    void randomEntriesFollowTheRules_data();
    void randomEntriesFollowTheRules();
};

void TestHexEditBoxRandom::randomEntriesFollowTheRules_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("displayh");
    for (int digits = HexEditBox::MinDigits; digits <= HexEditBox::MaxDigits; ++digits) {
        QTest::addRow("%d digits, h", digits) << digits << true;
        QTest::addRow("%d digits, no h", digits) << digits << false;
    }
}

void TestHexEditBoxRandom::randomEntriesFollowTheRules()
{
    QFETCH(int, digits);
    QFETCH(bool, displayh);
    QRandomGenerator random(Seed + quint32(digits) * 2u + (displayh ? 1u : 0u));
    const QRegularExpression form(displayh ? QStringLiteral("^[0-9A-F]*h$")
                                           : QStringLiteral("^[0-9A-F]*$"));
    HexEditBox box;
    box.setDigitsToDisplay(digits);
    box.setDisplayh(displayh);
    auto *inner = box.findChild<QLineEdit *>(QStringLiteral("HexText"));

    for (int n = 0; n < EntriesPerSetting; ++n) {
        const QString entry = randomEntry(random, digits);
        const QByteArray context = "entry \"" + shown(entry).toUtf8() + '"';
        box.setError(false);
        inner->setText(entry);
        box.ValidateHex();
        const QString result = box.Text();

        QVERIFY2(form.match(result).hasMatch(), context.constData());
        QVERIFY2(result.size() <= digits + 1, context.constData());
        const Expected expected = expectedNormalisation(entry, digits, displayh);
        QVERIFY2(result == expected.text, (context + " gave " + result.toUtf8()).constData());
        QVERIFY2(box.Error() == expected.error, context.constData());

        // A normalised text is a valid entry, and a valid entry is left as it is.
        box.setError(false);
        box.ValidateHex();
        QVERIFY2(box.Text() == result, context.constData());
        QVERIFY2(!box.Error(), context.constData());

        const QString valid = validEntry(random, digits, displayh);
        inner->setText(valid);
        box.ValidateHex();
        QVERIFY2(box.Text() == valid && !box.Error(), valid.toUtf8().constData());
    }
}

QTEST_MAIN(TestHexEditBoxRandom)
#include "tst_hexeditboxrandom.moc"
