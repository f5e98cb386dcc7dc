#include "DeviceState.h"
#include "EepromBus.h"
#include "ScriptedPrompts.h"
#include "frmFindSenseResistor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>

namespace {

struct World
{
    DeviceState state;
    EepromBus bus;
    ScriptedPrompts prompts;
    frmFindSenseResistor dialog{state, bus, prompts};

    World()
    {
        // 50 milliohms before any calculation.
        state.SenseResistance = 0.05f;
        dialog.Form_Load();
    }
    QString text(const char *name) const
    {
        if (auto *label = dialog.findChild<QLabel *>(name))
            return label->text();
        return dialog.findChild<QLineEdit *>(name)->text();
    }
    void setForcedCurrent(const QString &milliamps)
    {
        dialog.findChild<QLineEdit *>("txtForcedCurrent")->setText(milliamps);
    }
    void setCurrentRegister(std::uint8_t msb, std::uint8_t lsb)
    {
        bus.shadow.at(0x0E) = msb;
        bus.shadow.at(0x0F) = lsb;
    }
    void calculate() { dialog.findChild<QPushButton *>("cmdCalculateResistor")->click(); }
};

const QString NoCurrent = QStringLiteral("電流は検出されませんでした。");
const QString ZeroCurrent = QStringLiteral("電流を0に出来ません。");

} // namespace

class tst_frmFindSenseResistor : public QObject
{
    Q_OBJECT

private slots:
    void opensFromTheCurrentValue()
    {
        World world;
        QCOMPARE(world.dialog.windowTitle(), QStringLiteral("センス抵抗の検査"));
        QCOMPARE(world.dialog.OResistor, 0.05f);
        QCOMPARE(world.text("lblResistor"), QStringLiteral("50.00"));
        QCOMPARE(world.text("txtForcedCurrent"), QStringLiteral("1000"));
        QCOMPARE(world.text("lblCurrentRegister"), QStringLiteral("0.00"));
    }

    void calculate_data()
    {
        QTest::addColumn<int>("msb");
        QTest::addColumn<int>("lsb");
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("millivolts");
        QTest::addColumn<QString>("resistor");
        QTest::addColumn<QString>("forcedAfter");
        QTest::addColumn<float>("ohms");

        const QStringList none;
        // 800 steps of 15.625 uV = 12.5 mV.
        QTest::newRow("12.5 mV at 1 A") << 0x19 << 0x00 << "1000" << none << "12.500"
                                        << "12.50"
                                        << "1000" << 0.0125f;
        QTest::newRow("low three bits ignored") << 0x19 << 0x07 << "1000" << none << "12.500"
                                                << "12.50"
                                                << "1000" << 0.0125f;
        QTest::newRow("discharge keeps its sign") << 0xE7 << 0x00 << "1000" << none << "-12.500"
                                                  << "-12.50"
                                                  << "1000" << -0.0125f;
        QTest::newRow("discharge entered negative") << 0xE7 << 0x00 << "-1000" << none << "-12.500"
                                                    << "12.50"
                                                    << "-1000" << 0.0125f;
        QTest::newRow("7 steps is a current") << 0x00 << 0x38 << "1" << none << "0.109"
                                              << "109.38"
                                              << "1" << 0.109375f;
        QTest::newRow("6 steps is none")
            << 0x00 << 0x30 << "1000" << QStringList{NoCurrent} << "0.094"
            << "50.00"
            << "1000" << 0.05f;
        QTest::newRow("-6 steps is none")
            << 0xFF << 0xD0 << "1000" << QStringList{NoCurrent} << "-0.094"
            << "50.00"
            << "1000" << 0.05f;
        QTest::newRow("zero register")
            << 0x00 << 0x00 << "1000" << QStringList{NoCurrent} << "0.000"
            << "50.00"
            << "1000" << 0.05f;
        QTest::newRow("text without a number")
            << 0x19 << 0x00 << "abc" << QStringList{ZeroCurrent} << "12.500"
            << "50.00"
            << "100" << 0.05f;
        QTest::newRow("zero current") << 0x19 << 0x00 << "0" << QStringList{ZeroCurrent} << "12.500"
                                      << "50.00"
                                      << "100" << 0.05f;
        // Too small for single precision: zero, never a division by it.
        QTest::newRow("vanishing current")
            << 0x19 << 0x00 << "1e-300" << QStringList{ZeroCurrent} << "12.500"
            << "50.00"
            << "100" << 0.05f;
        QTest::newRow("enormous current") << 0x19 << 0x00 << "1e300" << none << "12.500"
                                          << "0.00"
                                          << "1e300" << 0.0f;
    }

    void calculate()
    {
        QFETCH(int, msb);
        QFETCH(int, lsb);
        QFETCH(QString, forced);
        QFETCH(QStringList, messages);
        QFETCH(QString, millivolts);
        QFETCH(QString, resistor);
        QFETCH(QString, forcedAfter);
        QFETCH(float, ohms);

        World world;
        world.setCurrentRegister(static_cast<std::uint8_t>(msb), static_cast<std::uint8_t>(lsb));
        world.setForcedCurrent(forced);
        world.calculate();

        QCOMPARE(world.prompts.messageTexts(), messages);
        QCOMPARE(world.text("lblCurrentRegister"), millivolts);
        QCOMPARE(world.text("lblResistor"), resistor);
        QCOMPARE(world.text("txtForcedCurrent"), forcedAfter);
        QVERIFY(qAbs(world.dialog.OResistor - ohms) <= 1e-7f);
    }

    void failedReadUsesTheLastRegisterCopies()
    {
        World world;
        world.state.RegCurrentMSB = 0x19;
        world.state.RegCurrentLSB = 0x00;
        world.bus.failingResets = {1};
        world.calculate();
        QVERIFY(world.prompts.messages.isEmpty());
        QCOMPARE(world.text("lblResistor"), QStringLiteral("12.50"));
    }

    void reopeningStartsAfresh()
    {
        World world;
        world.setCurrentRegister(0x19, 0x00);
        world.setForcedCurrent("500");
        world.calculate();
        QCOMPARE(world.text("lblResistor"), QStringLiteral("25.00"));

        world.state.SenseResistance = 0.02f;
        world.dialog.Form_Load();
        QCOMPARE(world.dialog.OResistor, 0.02f);
        QCOMPARE(world.text("lblResistor"), QStringLiteral("20.00"));
        QCOMPARE(world.text("txtForcedCurrent"), QStringLiteral("1000"));
        QCOMPARE(world.text("lblCurrentRegister"), QStringLiteral("0.00"));
    }

    void updatedFollowsHowItClosed()
    {
        World world;
        world.dialog.findChild<QPushButton *>("cmdOK")->click();
        QVERIFY(world.dialog.Updated);
        world.dialog.findChild<QPushButton *>("cmdCancel")->click();
        QVERIFY(!world.dialog.Updated);
        world.dialog.findChild<QPushButton *>("cmdOK")->click();
        // The window frame's close box is a cancel, not a stale OK.
        world.dialog.reject();
        QVERIFY(!world.dialog.Updated);
    }
};

QTEST_MAIN(tst_frmFindSenseResistor)
#include "tst_frmfindsenseresistor.moc"
