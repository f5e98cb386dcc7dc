#include "CalibrationEvidence.h"
#include "OffsetMath.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<int>)

using namespace OffsetMath;

class tst_OffsetMath : public QObject
{
    Q_OBJECT

private slots:
    void roundsTiesTowardZero_data()
    {
        QTest::addColumn<float>("mean");
        QTest::addColumn<int>("counts");
        QTest::addColumn<int>("byte");

        QTest::newRow("0.5") << 0.5f << 0 << 0x00;
        QTest::newRow("-0.5") << -0.5f << 0 << 0x00;
        QTest::newRow("0.51") << 0.51f << 1 << 0x01;
        QTest::newRow("-0.51") << -0.51f << -1 << 0xFF;
        QTest::newRow("-0.4") << -0.4f << 0 << 0x00;
        QTest::newRow("17 of +1, 15 of 0") << 0.53125f << 1 << 0x01;
        QTest::newRow("-1") << -1.0f << -1 << 0xFF;
        QTest::newRow("2.5") << 2.5f << 2 << 0x02;
        QTest::newRow("-2.5") << -2.5f << -2 << 0xFE;
        QTest::newRow("-2.53125") << -2.53125f << -3 << 0xFD;
        QTest::newRow("largest reading") << 31.0f << 31 << 0x1F;
        QTest::newRow("smallest reading") << -32.0f << -32 << 0xE0;
    }
    void roundsTiesTowardZero()
    {
        QFETCH(float, mean);
        QFETCH(int, counts);
        QFETCH(int, byte);
        QCOMPARE(RoundOffset(mean), counts);
        QCOMPARE(int(OffsetByte(RoundOffset(mean))), byte);
        QCOMPARE(OffsetCounts(OffsetByte(counts)), counts);
    }

    void decodesOneReading_data()
    {
        QTest::addColumn<int>("msb");
        QTest::addColumn<int>("lsb");
        QTest::addColumn<int>("sample");

        QTest::newRow("zero") << 0x00 << 0x00 << 0;
        QTest::newRow("one count") << 0x00 << 0x08 << 1;
        QTest::newRow("low bits dropped") << 0x00 << 0x0F << 1;
        QTest::newRow("minus one") << 0xFF << 0xF8 << -1;
        QTest::newRow("large current: only the low byte") << 0x01 << 0x10 << 2;
        QTest::newRow("largest") << 0x00 << 0xFF << 31;
        QTest::newRow("smallest") << 0xFF << 0x00 << -32;
        QTest::newRow("sign from bit 7 alone") << 0x80 << 0x08 << -31;
    }
    void decodesOneReading()
    {
        QFETCH(int, msb);
        QFETCH(int, lsb);
        QFETCH(int, sample);
        QCOMPARE(OffsetSample(static_cast<std::uint8_t>(msb), static_cast<std::uint8_t>(lsb)),
                 sample);
    }

    void judgesTheSpread_data()
    {
        QTest::addColumn<std::vector<int>>("samples");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<bool>("tooLarge");

        QTest::newRow("steady") << std::vector<int>(32, 3) << 3.0 << 0.0 << false;
        std::vector<int> noise;
        for (int i = 0; i < 32; ++i)
            noise.push_back(i % 2 == 0 ? 1 : 5);
        QTest::newRow("range 4, deviation 2") << noise << 3.0 << 2.0 << false;
        std::vector<int> wide(32, 0);
        wide[0] = -4;
        wide[1] = 5;
        QTest::newRow("range 9") << wide << 1.0 / 32.0 << 1.1315 << true;
        std::vector<int> flowing;
        for (int i = 0; i < 32; ++i)
            flowing.push_back(i % 2 == 0 ? -3 : 3);
        QTest::newRow("deviation 3") << flowing << 0.0 << 3.0 << true;
    }
    void judgesTheSpread()
    {
        QFETCH(std::vector<int>, samples);
        QFETCH(double, mean);
        QFETCH(double, deviation);
        QFETCH(bool, tooLarge);
        const auto statistics = Statistics(samples);
        QVERIFY(statistics);
        QCOMPARE(statistics->mean, mean);
        QVERIFY(qAbs(statistics->standardDeviation - deviation) < 1e-4);
        QCOMPARE(SpreadTooLarge(*statistics), tooLarge);
        QVERIFY(!Statistics({}));
    }

    void evidenceInCountsAndMilliamps_data()
    {
        QTest::addColumn<float>("ohms");
        QTest::addColumn<QString>("newLine");

        QTest::newRow("built-in 25 mOhm")
            << 0.025f << "校正後のオフセット: -3 カウント (-1.875 mA)";
        QTest::newRow("external 10 mOhm") << 0.01f << "校正後のオフセット: -3 カウント (-4.688 mA)";
        QTest::newRow("not yet read") << 0.0f << "校正後のオフセット: -3 カウント (-1.875 mA)";
    }
    void evidenceInCountsAndMilliamps()
    {
        QFETCH(float, ohms);
        QFETCH(QString, newLine);
        CalibrationEvidence evidence;
        evidence.oldOffset = 0;
        evidence.newOffset = -3;
        evidence.samples = {-2.75, 0.5, -4, -2};
        evidence.senseResistance = ohms;
        const QStringList lines = evidence.text().split(QLatin1Char('\n'));
        QVERIFY(lines.contains(newLine));
        QVERIFY(lines.contains(QStringLiteral("校正前のオフセット: 0 カウント (0.000 mA)")));
        QVERIFY(lines.contains(QStringLiteral("32 回の測定値 (オフセット 0 で測定):")));
        QVERIFY(lines.contains(QStringLiteral("平均: -2.75 カウント (%1 mA)")
                                   .arg(ohms == 0.01f ? "-4.297" : "-1.719")));
        QVERIFY(lines.contains(QStringLiteral("標準偏差: 0.50 カウント (%1 mA)")
                                   .arg(ohms == 0.01f ? "0.781" : "0.312")));
        QVERIFY(lines.contains(
            QStringLiteral("最小: -4 カウント (%1 mA)").arg(ohms == 0.01f ? "-6.250" : "-2.500")));
        QVERIFY(lines.contains(
            QStringLiteral("最大: -2 カウント (%1 mA)").arg(ohms == 0.01f ? "-3.125" : "-1.250")));
        QVERIFY(!evidence.text().contains(QStringLiteral("もう一度")));
    }

    void evidenceAdvisesAnotherRun()
    {
        CalibrationEvidence evidence;
        evidence.samples = {0.0, 2.5, -3, 3};
        QVERIFY(evidence.text().contains(QStringLiteral("読み取れませんでした")));
        QVERIFY(evidence.spreadTooLarge());
        QVERIFY(evidence.text().contains(QStringLiteral("もう一度校正してください。")));
    }
};

QTEST_GUILESS_MAIN(tst_OffsetMath)
#include "tst_offsetmath.moc"
