/*
 * Checks BatteryCheckPage on its own: the text each named control carries and the padding after
 * the two legend headings. It also checks the needle's rest position and where BatteryModule
 * leaves the needle and the mode line for sample voltages. Controls are found by object name, and
 * group boxes are compared by their title.
 */
#include "BatteryCheckPage.h"
#include "Needle.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <cmath>

namespace {

// Group boxes keep their caption as a title. Other widgets are read through a text property, and a
// widget without one yields an empty string.
QString textOf(const QWidget *widget)
{
    if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
        return box->title();
    }
    return widget->property("text").toString();
}

// The two texts txtOverload can show: the check mode, and the notice shown once a reading is above
// 1.8 V.
const QString CheckMode = QStringLiteral("メーター：　電池チェックモード");
const QString NotAVoltmeter = QStringLiteral("このメーターは電池チェック専用です。");

} // namespace

class TestBatteryCheckPage : public QObject
{
    Q_OBJECT

private slots:
    void controlsCarryTheirDesignedTexts_data();
    void controlsCarryTheirDesignedTexts();
    void legendHeadingsAreFollowedByFullWidthSpaces();
    void needleIsNamedAndRestsAtE();
    void batteryModule_data();
    void batteryModule();
};

void TestBatteryCheckPage::controlsCarryTheirDesignedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QList<QPair<QString, QString>> controls = {
        {"fraBatteryCheck", "電池チェック"},
        {"lblScaleE", "E"},
        {"lblScaleG", "G"},
        {"Label3", "S字特性目盛"},
        {"txtOverload", "メーター：　電池チェックモード"},
        {"lblLoadNote", "測定電圧は、各電池タイプに標準負荷を接続したときの値を示しています。"},
        {"lblRechargeableGreen", "緑色ゾーン"},
        {"lblRechargeableGreenMeaning", "充分使用できます"},
        {"lblRechargeableYellow", "黄色ゾーンYellow Zone"},
        {"lblRechargeableYellowMeaning", "満充電状態ではありません"},
        {"lblRechargeableRed", "赤色ゾーン"},
        {"lblRechargeableRedMeaning", "すぐに充電が必要です"},
        {"lblDryGreen", "緑色ゾーン"},
        {"lblDryGreenMeaning", "充分使用できます"},
        {"lblDryYellow", "黄色ゾーン"},
        {"lblDryYellowMeaning", "容量が減っています"},
        {"lblDryRed", "赤色ゾーン"},
        {"lblDryRedMeaning", "交換が必要です"},
        {"lblButtonHeading", "内周内側目盛：　1.5V/3.0Vのボタン、コイン型電池"},
        {"lblButtonNote", "各ゾーンは中段目盛と同じ"},
        {"lblNote1", "［註１］　電池を消耗させないために、測定は５秒以内で行ってください。"},
        {"lblNote2", "［註２］　この表示は目安です。実際に使用可能な状態は、電池を使用する"
                     "　　　　　　機器によって異なることがあります。"},
    };
    // Each row is named after its control, so a failure names the widget.
    for (const auto &[name, text] : controls) {
        QTest::newRow(qPrintable(name)) << name << text;
    }
}

void TestBatteryCheckPage::controlsCarryTheirDesignedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    BatteryCheckPage page;
    const auto *widget = page.findChild<QWidget *>(name);
    QVERIFY2(widget != nullptr, qPrintable(name));
    QCOMPARE(textOf(widget), text);
}

void TestBatteryCheckPage::legendHeadingsAreFollowedByFullWidthSpaces()
{
    BatteryCheckPage page;
    const QList<QPair<const char *, QString>> headings = {
        {"lblRechargeableHeading", QStringLiteral("外周目盛：　充電式電池用")},
        {"lblDryHeading", QStringLiteral("内周外側目盛：　乾電池用")},
    };
    for (const auto &[name, start] : headings) {
        const QString text = page.findChild<QLabel *>(name)->text();
        QVERIFY2(text.startsWith(start), name);
        const QString rest = text.mid(start.size());
        // Whatever follows the heading must be one or more ideographic spaces (U+3000), so the
        // padding may change in length but not in kind.
        QVERIFY(!rest.isEmpty());
        QCOMPARE(rest, QString(rest.size(), QChar(0x3000)));
    }
}

void TestBatteryCheckPage::needleIsNamedAndRestsAtE()
{
    BatteryCheckPage page;
    const auto *needle = page.findChild<Needle *>("BatteryNeedle");
    QVERIFY(needle != nullptr);
    // At rest the needle lies flat from its pivot (1510, 1644) out to the E end (516, 1644), a
    // length of 994.
    QCOMPARE(needle->property("X1").toFloat(), 516.0f);
    QCOMPARE(needle->property("Y1").toFloat(), 1644.0f);
    QCOMPARE(needle->property("X2").toFloat(), 1510.0f);
    QCOMPARE(needle->property("Y2").toFloat(), 1644.0f);
}

void TestBatteryCheckPage::batteryModule_data()
{
    QTest::addColumn<QList<double>>("volts");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("modeLine");
    // Every expected end lies 994 from the pivot. 1.2 V lands just left of straight up and 1.8 V
    // almost at the right end. Anything above 1.8 V returns the needle to rest with the other mode
    // text. Rows with two voltages show that the last reading decides, so dropping back to 1.5 V
    // restores the check mode.
    QTest::newRow("1.2 V") << QList<double>{1.2} << 1456 << 652 << CheckMode;
    QTest::newRow("1.8 V") << QList<double>{1.8} << 2504 << 1622 << CheckMode;
    QTest::newRow("1.81 V") << QList<double>{1.5, 1.81} << 516 << 1644 << NotAVoltmeter;
    QTest::newRow("back below 1.8 V") << QList<double>{1.81, 1.5} << 2419 << 1241 << CheckMode;
}

void TestBatteryCheckPage::batteryModule()
{
    QFETCH(QList<double>, volts);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, modeLine);
    BatteryCheckPage page;
    for (double v : volts) {
        page.BatteryModule(v);
    }
    const auto *needle = page.findChild<Needle *>("BatteryNeedle");
    // Needle ends to the nearest twip.
    QVERIFY(std::abs(needle->X1() - static_cast<float>(x)) <= 0.55f);
    QVERIFY(std::abs(needle->Y1() - static_cast<float>(y)) <= 0.55f);
    QCOMPARE(page.findChild<QLabel *>("txtOverload")->text(), modeLine);
}

QTEST_MAIN(TestBatteryCheckPage)
#include "tst_batterycheckpage.moc"
