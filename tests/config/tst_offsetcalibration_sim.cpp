#include "DeviceState.h"
#include "ManualClock.h"
#include "OffsetCalibration.h"
#include "PeriodicTimer.h"
#include "Read_Write.h"
#include "ScriptedPrompts.h"
#include "SimulatedBus.h"
#include "rvlink32_sim.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

namespace {

QString loadScenario(const QByteArray &monitor)
{
    char error[256] = {};
    const QByteArray text = "port serial 1\nmonitor cell=rest " + monitor + "\n";
    if (RvSimLoadScenarioText(text.constData(), "test", error, sizeof error) == 1)
        return {};
    return QString::fromUtf8(error);
}

struct World
{
    DeviceState state;
    SimulatedBus bus;
    ScriptedPrompts prompts;
    ManualClock clock;
    PeriodicTimer readTimer;
    QTabWidget mainTab;
    QFrame framWaiting;
    QLabel lblWaiting;
    OffsetCalibration calibration{
        state, bus, prompts, clock,
        OffsetCalibration::Links{framWaiting, lblWaiting, mainTab, readTimer, &mainTab}};

    // Current register steps as the refresh reads them.
    int currentSteps()
    {
        if (!Read_Write::ReadMeasurements(state, bus))
            return 9999;
        return (static_cast<std::int16_t>(state.RegCurrentMSB << 8 | state.RegCurrentLSB)) >> 3;
    }
    int offsetRegister()
    {
        if (!Read_Write::ReadMemory(state, bus, 0x33, 1))
            return 9999;
        return static_cast<std::int8_t>(state.ReadBuffer(0x33));
    }
};

} // namespace

class tst_OffsetCalibrationSim : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    void initTestCase() { SimulatedBoard::useManualClock(m_data); }
    void init() { SimulatedBoard::forgetSavedBoards(); }

    void zeroesTheBoardForGood_data()
    {
        QTest::addColumn<QByteArray>("monitor");
        QTest::addColumn<int>("rawOffset");

        QTest::newRow("+3 counts") << QByteArray("offset=3 noise=off") << 3;
        QTest::newRow("-2 counts") << QByteArray("offset=-2 noise=off") << -2;
        QTest::newRow("+3 counts with noise") << QByteArray("offset=3 noise=on") << 3;
    }
    void zeroesTheBoardForGood()
    {
        QFETCH(QByteArray, monitor);
        QFETCH(int, rawOffset);
        const bool noisy = monitor.contains("noise=on");
        QCOMPARE(loadScenario(monitor), QString());
        {
            World w;
            if (!noisy)
                QCOMPARE(w.currentSteps(), rawOffset);
            w.prompts.confirmAnswers = {true};
            w.calibration.cmdCalibrateOffset_Click();
            QCOMPARE(w.offsetRegister(), rawOffset);
            QCOMPARE(w.prompts.messages.size(), 2);
            QVERIFY(w.prompts.messages.last().text.contains(
                QStringLiteral("校正後のオフセット: %1 カウント").arg(rawOffset)));
            QVERIFY(qAbs(w.currentSteps()) <= (noisy ? 2 : 0));
        }
        // Power off and on, then a new start of the library: the offset comes from EEPROM.
        QCOMPARE(RvSimPowerCycle(), 1);
        QCOMPARE(loadScenario(monitor), QString());
        World again;
        QCOMPARE(again.offsetRegister(), rawOffset);
        QVERIFY(qAbs(again.currentSteps()) <= (noisy ? 2 : 0));
    }
};

QTEST_MAIN(tst_OffsetCalibrationSim)
#include "tst_offsetcalibration_sim.moc"
