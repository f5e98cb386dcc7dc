/*
 * Drives the fuel gauge feature end to end. A World bundles the device state, a bus, the gauge
 * library, scripted prompts, the GaugeSession and the FuelGaugePage. The bus is either the
 * simulator's SimulatedBus or an EepromBus whose stored and shadow bytes the test sets directly.
 * Tests call choose() first, then refresh() to read every register, let the session compute a
 * GaugeReading and show it on the page; dialog actions go through a short-lived frmFuelGauge whose
 * confirmations are answered from prompts.confirmAnswers. Results are checked on the reading, the
 * page's labels, the prompts shown and the EEPROM read back through a recall, while some cases
 * hand a GaugeReading built by hand to a bare page to test only its display.
 */
#include "CopyBytestoEEPROM.h"
#include "DeviceState.h"
#include "EepromBus.h"
#include "FuelGaugePage.h"
#include "GaugeLibrary.h"
#include "GaugeSession.h"
#include "Read_Write.h"
#include "ScriptedPrompts.h"
#include "SimulatedBus.h"
#include "frmFuelGauge.h"
#include "rvlink32_sim.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Finds the gauge library file in the folder named by PELGRIN_TEST_BIN, falling back to the test
// executable's own folder when that variable is unset or empty.
QString gaugeLibraryPath()
{
    QString folder = qEnvironmentVariable("PELGRIN_TEST_BIN");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(GaugeLibrary::defaultFileName());
}

// Loads a simulator scenario with noise off and zero offset plus the given monitor settings, e.g.
// "cell=rest" becomes "port serial 1\nmonitor noise=off offset=0 cell=rest\n". Returns an empty
// string on success and the simulator's error text otherwise, so a QCOMPARE against QString()
// prints the reason when loading fails.
QString loadScenario(const QByteArray &monitor)
{
    char error[256] = {};
    const QByteArray text = "port serial 1\nmonitor noise=off offset=0 " + monitor + "\n";
    // Only a return of 1 counts as loaded; any other result hands back whatever text the call put
    // in error, whose size is passed so the call knows its limit.
    if (RvSimLoadScenarioText(text.constData(), "test", error, sizeof error) == 1)
        return {};
    return QString::fromUtf8(error);
}

// The bytes the device keeps for itself: what a gauge write must never change.
constexpr std::array<int, 3> OtherFeatureBytes{0x31, 0x33, 0x34};

// The gauge on a bus, with the dialog and the page as the program builds them.
template <typename Bus> struct World
{
    // The library path defaults to gaugeLibraryPath(); missingLibraryLeavesOneLine passes one that
    // does not exist.
    explicit World(const QString &library = gaugeLibraryPath()) : library(library) {}

    DeviceState state;
    Bus bus;
    GaugeLibrary library;
    ScriptedPrompts prompts;
    // Declared after state, bus and library, so all three are already constructed when the session
    // is given them.
    GaugeSession session{state, bus, library};
    FuelGaugePage page;

    // What the measurement refresh does each second.
    void refresh(bool fastest = false)
    {
        // QVERIFY returns from refresh only, not from the calling test, so a failed register read
        // is recorded but the test goes on with whatever the state holds.
        QVERIFY(Read_Write::ReadAllRegisters(state, bus));
        // fastest is passed through so fastestModeDoesNotCompute can check that the session leaves
        // the reading stale at that rate.
        session.measured(fastest);
        page.showReading(session.reading());
    }
    void choose()
    {
        // Tells the session a device was chosen and shows the resulting reading at once, so the
        // page reflects the session before the first refresh.
        session.deviceChosen();
        page.showReading(session.reading());
    }
    // The EEPROM bytes themselves, not the shadow.
    std::array<std::uint8_t, 32> eeprom()
    {
        std::array<std::uint8_t, 32> bytes{};
        // Two 16-byte blocks, 0x20 and 0x30, fill the 32 bytes; the byte at address a lands at
        // index a - 0x20, so 0x3F is index 31. Each block is recalled before it is read, so the
        // read sees the stored EEPROM contents rather than whatever the shadow held.
        for (const int block : {0x20, 0x30}) {
            // The lambda lets QVERIFY's bare return leave just the lambda, since eeprom() returns
            // a value and a bare return there would not compile.
            [&] {
                QVERIFY(Read_Write::RecallEEPROM(state, bus, block));
                QVERIFY(Read_Write::ReadMemory(state, bus, block, 16));
            }();
            for (int j = 0; j < 16; ++j)
                bytes.at(static_cast<std::size_t>(block - 0x20 + j)) = state.ReadBuffer(block + j);
        }
        return bytes;
    }
    std::array<std::uint8_t, 3> otherFeatureBytes()
    {
        const auto all = eeprom();
        std::array<std::uint8_t, 3> bytes{};
        // The addresses 0x31, 0x33 and 0x34 map to indices 17, 19 and 20 of the EEPROM copy.
        for (std::size_t i = 0; i < OtherFeatureBytes.size(); ++i)
            bytes.at(i) = all.at(static_cast<std::size_t>(OtherFeatureBytes.at(i) - 0x20));
        return bytes;
    }
    void writeAccumulatedRaw(int raw)
    {
        // Writes the 16-bit raw accumulated value big-endian into 0x10 and 0x11, e.g. 1200 =
        // 0x04B0 goes in as 0x04 then 0xB0, then sends those two bytes to the device.
        state.WriteBuffer(0x10) = (raw >> 8) & 0xFF;
        state.WriteBuffer(0x11) = raw & 0xFF;
        QVERIFY(Read_Write::WriteMemory(state, bus, 0x10, 2));
    }
    // "既定値" and "書き込み" in the dialog, confirmed.
    void writeDefaults(float ratedCapacity)
    {
        // The dialog lives only for this call; cmdDefaults loads the defaults for ratedCapacity
        // before cmdWrite writes them.
        frmFuelGauge dialog(session, prompts, ratedCapacity);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdDefaults"))->click();
        // Queued just before cmdWrite so the write's confirmation takes the yes; an answer nobody
        // asks for stays queued, which tests use to prove no confirmation was shown.
        prompts.confirmAnswers.push_back(true);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdWrite"))->click();
    }
    void clickConfirmed(const char *button, float ratedCapacity = 520.0f)
    {
        frmFuelGauge dialog(session, prompts, ratedCapacity);
        // One yes is queued per click; tests check confirmAnswers afterwards to tell whether the
        // button asked at all.
        prompts.confirmAnswers.push_back(true);
        dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }
    // Messages shown, confirmations left out.
    QStringList shown(Prompts::Icon icon) const
    {
        // Keeps, in the order shown, the texts of messages with the given icon, e.g. an empty
        // shown(Warning) means no warning appeared.
        QStringList texts;
        for (const auto &message : prompts.messages) {
            if (message.icon == icon)
                texts << message.text;
        }
        return texts;
    }
    QString note() const
    {
        // The page's one-line status note, empty while the reading is live, as
        // defaultsGiveTheFormulasValues checks.
        return page.findChild<QLabel *>(QStringLiteral("lblGaugeNote"))->text();
    }
};

using SimWorld = World<SimulatedBus>;

// A device whose EEPROM holds the defaults for 520 mAh, at 1.2 V, 24 degrees, 300 mAh.
void storeConfiguredDevice(EepromBus &bus)
{
    // Encodes the defaults for 520 mAh and stores every encoded byte from 0x20 up, as a configured
    // device holds them.
    const auto encoding = GaugeSettings::Encode(GaugeSettings::Defaults(520, 8191), {});
    for (int i = 0; i < GaugeSettings::Bytes; ++i)
        bus.store(0x20 + i, encoding.bytes.at(static_cast<std::size_t>(i)));
    // Voltage register 0x0C/0x0D = 0x1EC0: (0x1EC0 >> 5) × 0.00488 = 246 × 0.00488 ≈ 1.20 V, the
    // same scaling defaultsGiveTheFormulasValues applies.
    bus.shadow.at(0x0C) = 0x1E;
    bus.shadow.at(0x0D) = 0xC0;
    // Raw accumulated value 1200, which is 1200 × 25 / 100 = 300 mAh.
    bus.shadow.at(0x10) = 1200 >> 8;
    bus.shadow.at(0x11) = 1200 & 0xFF;
    bus.shadow.at(0x18) = 24;
}

} // namespace

// Each private slot is a test; QTest runs init() before every one, and a slot with a _data twin
// runs once per row.
class tst_FuelGauge : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private slots:
    // The manual clock is handed the temporary folder, which lives as long as the test object;
    // tests move time with RvSimAdvanceClock.
    void initTestCase() { SimulatedBoard::useManualClock(m_data); }
    void init()
    {
        // Every test starts from a board never seen before: blank gauge bytes in EEPROM.
        SimulatedBoard::forgetSavedBoards();
        // cell=rest is the default; tests needing a charging or discharging cell load their own
        // scenario after this.
        QCOMPARE(loadScenario("cell=rest"), QString());
    }

    // A blank EEPROM must give NotConfigured with no values, a dash in the remaining-charge label
    // and no message box.
    void blankEepromIsNotConfigured()
    {
        SimWorld w;
        w.choose();
        w.refresh();
        QCOMPARE(w.session.reading().status, GaugeReading::Status::NotConfigured);
        QVERIFY(!w.session.reading().hasValues);
        QVERIFY(w.note().contains(QStringLiteral("設定されていません")));
        QCOMPARE(w.page.findChild<QLabel *>(QStringLiteral("lblRemainingB"))->text(),
                 QStringLiteral("—"));
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void defaultsGiveTheFormulasValues()
    {
        SimWorld w;
        w.choose();
        w.writeDefaults(520.0f);
        QCOMPARE(w.shown(Prompts::Icon::Warning), QStringList());
        QVERIFY(w.prompts.messages.last().text.contains(QStringLiteral("20h〜25h")));
        const auto stored = w.eeprom();
        // Bytes 0x20–0x21 must hold the full level 520 big-endian, 0x28–0x29 must read 4096, and
        // 0x3F holds 52, 10 % of 520.
        QCOMPARE(stored.at(0x20 - 0x20) * 256 + stored.at(0x21 - 0x20), 520);
        QCOMPARE(stored.at(0x28 - 0x20) * 256 + stored.at(0x29 - 0x20), 4096);
        QCOMPARE(int(stored.at(0x3F - 0x20)), 52);

        const int raw = 1200; // 300 mAh across the built-in 25 mOhm
        w.writeAccumulatedRaw(raw);
        w.refresh();
        const GaugeReading &r = w.session.reading();
        QCOMPARE(r.status, GaugeReading::Status::Live);

        // Full 520, empty B 0, empty C 52 at every temperature; R = 100 for the built-in
        // resistor (sense resistor byte 0).
        const int q = raw * 25 / 100;
        // With raw 1200: q = 1200 × 25 / 100 = 300, so remainingB = 300 and remainingC = 300 − 52
        // = 248.
        const int remainingB = q - 0;
        const int remainingC = q - 52;
        const int voltageRegister = w.state.ReadBuffer(0x0C) * 256 + w.state.ReadBuffer(0x0D);
        // The voltage is truncated to whole volts before the energy formula: a 1.20 V reading
        // becomes 1, giving energyB = (1 + 3) / 2.0 × 300 × 3.6 = 2160.
        const int volts = static_cast<int>((voltageRegister >> 5) * 0.00488);
        QCOMPARE(r.remainingB, remainingB);
        QCOMPARE(r.remainingC, remainingC);
        // Integer percentages truncate: 300 × 100 / 520 = 57 and 248 × 100 / 468 = 52.
        QCOMPARE(r.percentB, remainingB * 100 / 520);
        QCOMPARE(r.percentC, remainingC * 100 / (520 - 52));
        QCOMPARE(r.energyB, static_cast<int>((volts + 3) / 2.0 * remainingB * 3.6));
        QCOMPARE(r.energyC, static_cast<int>((volts + 3) / 2.0 * remainingC * 3.6));
        QCOMPARE(r.levelA, 520);
        QCOMPARE(r.temperature, static_cast<std::int8_t>(w.state.ReadBuffer(0x18)));
        // 57 is percentB, the same 300 × 100 / 520.
        QCOMPARE(w.page.findChild<QProgressBar *>(QStringLiteral("barPercentB"))->value(), 57);
        QCOMPARE(w.page.findChild<QLabel *>(QStringLiteral("lblRemainingC"))->text(),
                 QStringLiteral("248 mAh"));
        QVERIFY(w.note().isEmpty());
    }

    void setFullThenSetEmpty()
    {
        SimWorld w;
        w.choose();
        w.writeDefaults(520.0f);
        w.writeAccumulatedRaw(1200);
        w.refresh();

        // Setting full loads the counter with the full level, so the next reading is 520 mAh and
        // 100 % on both scales.
        w.clickConfirmed("cmdSetFull");
        QCOMPARE(w.shown(Prompts::Icon::Warning), QStringList());
        // The one queued yes was taken, so exactly one confirmation was asked.
        QVERIFY(w.prompts.confirmAnswers.empty());
        QVERIFY(w.prompts.messages.last().text.contains(QStringLiteral("満充電レベル 520 mAh")));
        w.refresh();
        QCOMPARE(w.session.reading().percentB, 100);
        QCOMPARE(w.session.reading().percentC, 100);
        QCOMPARE(w.session.reading().remainingB, 520);

        // Setting empty must bring B back to 0 mAh and 0 %.
        w.clickConfirmed("cmdSetEmpty");
        w.refresh();
        QCOMPARE(w.session.reading().percentB, 0);
        QCOMPARE(w.session.reading().remainingB, 0);
    }

    void declinedActionWritesNothing()
    {
        SimWorld w;
        w.choose();
        w.writeDefaults(520.0f);
        w.writeAccumulatedRaw(1200);
        w.refresh();
        frmFuelGauge dialog(w.session, w.prompts, 520.0f);
        // A no to the confirmation uses up the answer, yet the counter keeps raw 1200, still 300
        // mAh after refresh.
        w.prompts.confirmAnswers.push_back(false);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdSetFull"))->click();
        QVERIFY(w.prompts.confirmAnswers.empty());
        w.refresh();
        QCOMPARE(w.session.reading().remainingB, 300);
    }

    void learnedScaleMovesTowardTheRealCapacity()
    {
        // A 520 mAh cell, empty, charged at 250 mA; the gauge believes in 400 mAh.
        QCOMPARE(loadScenario("cell=charge charge=0"), QString());
        SimWorld w;
        w.choose();
        // Defaults for 400 mAh, so the learned scale should approach 520 / 400 = 1.3.
        w.writeDefaults(400.0f);
        w.refresh();
        w.clickConfirmed("cmdSetEmpty", 400.0f);
        w.refresh();
        QCOMPARE(w.session.reading().remainingB, 0);

        // 520 mAh / 250 mA = 2.08 hours to full.
        QCOMPARE(RvSimAdvanceClock(7488 * 1000), 1);
        w.refresh();
        w.clickConfirmed("cmdLearn", 400.0f);
        QCOMPARE(w.shown(Prompts::Icon::Warning), QStringList());
        const QStringList shown = w.shown(Prompts::Icon::Information);
        QCOMPARE(shown.size(), 1);
        // The old and new scale, and the full level each means, as stored in the device.
        const QRegularExpression change(
            QStringLiteral("1\\.0000 → 1\\.(29|30)\\d\\d.*400 mAh → 5[12]\\d mAh"),
            QRegularExpression::DotMatchesEverythingOption);
        // The pattern accepts a new scale of 1.29xx or 1.30xx and a new full level from 510 to 529
        // mAh.
        QVERIFY2(change.match(shown.first()).hasMatch(), qPrintable(shown.first()));

        const GaugeSettings::Settings learned = w.session.storedSettings();
        QVERIFY2(std::abs(learned.scale() - 1.3) < 0.01,
                 qPrintable(QString::number(learned.scale())));
        w.refresh();
        const int full = w.session.reading().levelA;
        // The learned full level must be both nearer 520 than the old 400 was and within 5 mAh of
        // it.
        QVERIFY2(std::abs(full - 520) < std::abs(400 - 520) && std::abs(full - 520) <= 5,
                 qPrintable(QString::number(full)));
    }

    void unencodableLevelsAreRefused_data()
    {
        // Each row names a spin box, a value it cannot encode, and two fragments the refusal must
        // contain: which level at which temperature, and the range that would fit. The box suffix
        // n pairs with n × 10 ℃ in the expected text, e.g. spnFull_3 with 30 ℃.
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("fits");

        QTest::newRow("C at 40 beyond a byte")
            << "spnEmptyC_4" << 300 << "空レベル C の 40 ℃ の値 300 mAh"
            << "0〜255 mAh";
        // With these defaults, B at 40 ℃ only fits 0.
        QTest::newRow("B at 40 not zero") << "spnEmptyB_4" << 10 << "空レベル B の 40 ℃ の値 10 mAh"
                                          << "0〜0 mAh";
        // The fitting range for A is 520 to 520 + 255 = 775, so 500 lies below it and 800 above.
        QTest::newRow("A falls with warmth")
            << "spnFull_3" << 500 << "満充電レベル A の 30 ℃ の値 500 mAh"
            << "520〜775 mAh";
        QTest::newRow("A step beyond a byte")
            << "spnFull_1" << 800 << "満充電レベル A の 10 ℃ の値 800 mAh"
            << "520〜775 mAh";
        // C's range is 52 to 52 + 255 = 307, so 40 lies below it.
        QTest::newRow("C falls toward 0") << "spnEmptyC_0" << 40 << "空レベル C の 0 ℃ の値 40 mAh"
                                          << "52〜307 mAh";
        // 10000 mAh would fit the table's 16 bits, but not the accumulated current register
        // that "満充電に設定" loads with it (it would read back as -6384 mAh).
        QTest::newRow("A beyond the counter")
            << "spnFull_0" << 10000 << "満充電レベル A の 0 ℃ の値 10000 mAh"
            << "8191 mAh まで";
    }
    void unencodableLevelsAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(int, value);
        QFETCH(QString, named);
        QFETCH(QString, fits);
        SimWorld w;
        w.choose();
        const auto before = w.eeprom();
        frmFuelGauge dialog(w.session, w.prompts, 520.0f);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdDefaults"))->click();
        // Set after cmdDefaults so only this one box differs from the defaults.
        dialog.findChild<QSpinBox *>(box)->setValue(value);
        w.prompts.confirmAnswers.push_back(true);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdWrite"))->click();

        QCOMPARE(w.prompts.messages.size(), 1); // not even asked to confirm
        const QString text = w.prompts.messages.first().text;
        QVERIFY2(text.contains(named) && text.contains(fits), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("何も書き込んでいません")));
        // The queued yes stays unused.
        QCOMPARE(w.prompts.confirmAnswers.size(), 1u);
        // The EEPROM read back must equal the copy taken before the dialog opened.
        QCOMPARE(w.eeprom(), before);
    }

    // The rated capacity and the full level it must store; 12000 is capped at 8191.
    void defaultsAreAlwaysWritable_data()
    {
        QTest::addColumn<float>("rated");
        QTest::addColumn<int>("full");
        QTest::newRow("5110 mAh") << 5110.0f << 5110;
        QTest::newRow("12000 mAh, beyond the counter") << 12000.0f << 8191;
    }
    void defaultsAreAlwaysWritable()
    {
        QFETCH(float, rated);
        QFETCH(int, full);
        SimWorld w;
        w.choose();
        w.writeDefaults(rated);
        QCOMPARE(w.shown(Prompts::Icon::Warning), QStringList());
        const auto stored = w.eeprom();
        QCOMPARE(stored.at(0x20 - 0x20) * 256 + stored.at(0x21 - 0x20), full);
        QCOMPARE(int(stored.at(0x3F - 0x20)), 255); // C: 10 %, at most 255 mAh
        w.refresh();
        QCOMPARE(w.session.reading().status, GaugeReading::Status::Live);
        QCOMPARE(w.session.reading().levelA, full);
        // levelC reads back the capped 255 even though 10 % of 5110 or 12000 is larger.
        QCOMPARE(w.session.reading().levelC, 255);
    }

    void setFullRefusesALevelBeyondTheCounter()
    {
        // Another program stored a full level of 10000 mAh.
        World<EepromBus> w;
        storeConfiguredDevice(w.bus);
        w.bus.store(0x20, 10000 >> 8);
        w.bus.store(0x21, 10000 & 0xFF);
        w.choose();
        w.refresh();
        // The session shows the stored 10000 as it is; only setting full refuses it.
        QCOMPARE(w.session.reading().levelA, 10000);
        w.clickConfirmed("cmdSetFull");
        QCOMPARE(w.prompts.confirmAnswers.size(), 1u); // not even asked
        const QStringList warnings = w.shown(Prompts::Icon::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("8191 mAh")),
                 qPrintable(warnings.first()));
        // The counter still holds the raw 1200 from storeConfiguredDevice.
        QCOMPARE(w.bus.shadow.at(0x10) * 256 + w.bus.shadow.at(0x11), 1200);
        // The session refuses it as well, should anyone ask it directly.
        QVERIFY(!w.session.setFull().ok);
        QCOMPARE(w.bus.shadow.at(0x10) * 256 + w.bus.shadow.at(0x11), 1200);
    }

    void lifetimeDischargeKeepsCounting()
    {
        // A discharge current of 200 mA.
        QCOMPARE(loadScenario("current=-200 charge=90"), QString());
        SimWorld w;
        w.choose();
        w.writeDefaults(520.0f);
        w.refresh();
        w.clickConfirmed("cmdSetFull");
        w.refresh();
        const int stored = w.session.reading().accumulatedDischarge;
        // An hour at 200 mA.
        QCOMPARE(RvSimAdvanceClock(3600 * 1000), 1);
        w.refresh();
        const int counted = w.session.reading().accumulatedDischarge;
        // An hour at 200 mA must add 200 mAh, within 5 mAh.
        QVERIFY2(std::abs(counted - stored - 200) <= 5, qPrintable(QString::number(counted)));
        // Each check refreshes and demands that the lifetime total has not dropped below counted
        // after the named step.
        const auto keeps = [&](const char *what) {
            w.refresh();
            QVERIFY2(w.session.reading().accumulatedDischarge >= counted,
                     qPrintable(QStringLiteral("%1: %2 mAh")
                                    .arg(QLatin1String(what))
                                    .arg(w.session.reading().accumulatedDischarge)));
        };
        // reload must succeed before its effect is checked.
        QVERIFY(w.session.reload().ok);
        keeps("reload");
        w.writeDefaults(520.0f);
        keeps("settings written");
        w.choose();
        keeps("device chosen again");
    }

    void remainingEnergyIsChargeTimesVoltage()
    {
        SimWorld w;
        w.choose();
        w.writeDefaults(520.0f);
        w.writeAccumulatedRaw(1200);
        w.refresh();
        const GaugeReading &r = w.session.reading();
        // The reading carries the measured voltage unchanged, so the labels can be checked against
        // it.
        QCOMPARE(r.voltage, w.state.MeasuredVoltage);
        const auto label = [&](const char *name) {
            return w.page.findChild<QLabel *>(QString::fromLatin1(name))->text();
        };
        // Energy in mWh is mAh × V rounded to nearest, e.g. 300 mAh at 1.2 V gives 360 mWh.
        QCOMPARE(label("lblEnergyB"),
                 QStringLiteral("%1 mWh").arg(std::lround(r.remainingB * r.voltage)));
        QCOMPARE(label("lblEnergyC"),
                 QStringLiteral("%1 mWh").arg(std::lround(r.remainingC * r.voltage)));
        // The library's own figure stays beside it, under its own name.
        QCOMPARE(label("lblLibraryEnergyB"), QStringLiteral("%1 J").arg(r.energyB));
        QCOMPARE(label("lblLibraryEnergyC"), QStringLiteral("%1 J").arg(r.energyC));
    }

    void energyTexts_data()
    {
        QTest::addColumn<int>("remaining");
        QTest::addColumn<double>("volts");
        QTest::addColumn<QString>("text");
        // A 1.2 V cell with 506 mAh left holds about 0.61 Wh, not the library's 3643 J.
        QTest::newRow("NiMH cell") << 506 << 1.2 << "607 mWh";
        // 2600 × 7.4 = 19240 mWh, which the page writes in Wh with two decimals.
        QTest::newRow("a larger pack") << 2600 << 7.4 << "19.24 Wh";
        QTest::newRow("empty") << 0 << 1.0 << "0 mWh";
    }
    void energyTexts()
    {
        QFETCH(int, remaining);
        QFETCH(double, volts);
        QFETCH(QString, text);
        // Only status, hasValues, remainingB and voltage are set, and no bus or session is
        // involved, so only the page's formatting is under test.
        GaugeReading reading;
        reading.status = GaugeReading::Status::Live;
        reading.hasValues = true;
        reading.remainingB = remaining;
        reading.voltage = volts;
        FuelGaugePage page;
        page.showReading(reading);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblEnergyB"))->text(), text);
    }

    void otherFeaturesBytesSurviveEveryGaugeWrite()
    {
        QCOMPARE(loadScenario("cell=charge charge=0"), QString());
        SimWorld w;
        // A calibrated offset and a sense resistor code of 25 mOhm, stored as their pages do.
        w.state.WriteBuffer(0x33) = 0x02;
        w.state.WriteBuffer(0x34) = 100;
        // The two bytes go to the shadow first, then CopyBytestoEEPROM stores just 0x33 and 0x34
        // of block 0x30.
        QVERIFY(Read_Write::WriteMemory(w.state, w.bus, 0x33, 2));
        QVERIFY(CopyBytestoEEPROM(w.state, w.bus, 0x30, {0x33, 0x34}, CopyPolicy::Continue()));
        // kept holds 0x31, 0x33 and 0x34 in that order, so index 1 is the offset and index 2 the
        // resistor code.
        const auto kept = w.otherFeatureBytes();
        QCOMPARE(kept.at(1), std::uint8_t{0x02});
        QCOMPARE(kept.at(2), std::uint8_t{100});

        // Every gauge action that writes to the device follows, each checked against kept:
        // defaults, set empty, an hour of charging, set full and learn.
        w.choose();
        w.writeDefaults(400.0f);
        QCOMPARE(w.otherFeatureBytes(), kept);
        w.clickConfirmed("cmdSetEmpty", 400.0f);
        QCOMPARE(w.otherFeatureBytes(), kept);
        QCOMPARE(RvSimAdvanceClock(3600 * 1000), 1);
        w.clickConfirmed("cmdSetFull", 400.0f);
        QCOMPARE(w.otherFeatureBytes(), kept);
        w.clickConfirmed("cmdLearn", 400.0f);
        QCOMPARE(w.otherFeatureBytes(), kept);
        // Learn ran to the end and left a live reading.
        QCOMPARE(w.session.reading().status, GaugeReading::Status::Live);
    }

    void voltageOutOfRangeKeepsStaleValues()
    {
        World<EepromBus> w;
        storeConfiguredDevice(w.bus);
        w.choose();
        w.refresh();
        QCOMPARE(w.session.reading().status, GaugeReading::Status::Live);
        QCOMPARE(w.session.reading().remainingB, 300);

        // Changing only the voltage register's high byte puts the voltage out of range.
        w.bus.shadow.at(0x0C) = 0x80;
        w.refresh();
        // The reading is flagged stale with NoVoltage but keeps the last 300 mAh, which the label
        // still shows.
        QCOMPARE(w.session.reading().status, GaugeReading::Status::NoVoltage);
        QVERIFY(w.session.reading().stale);
        QCOMPARE(w.session.reading().remainingB, 300);
        QVERIFY(w.note().contains(QStringLiteral("電圧が範囲外")));
        QCOMPARE(w.page.findChild<QLabel *>(QStringLiteral("lblRemainingB"))->text(),
                 QStringLiteral("300 mAh"));

        // Restoring 0x1E brings the status back to Live and clears stale.
        w.bus.shadow.at(0x0C) = 0x1E;
        w.refresh();
        QCOMPARE(w.session.reading().status, GaugeReading::Status::Live);
        QVERIFY(!w.session.reading().stale);
    }

    void fastestModeDoesNotCompute()
    {
        World<EepromBus> w;
        storeConfiguredDevice(w.bus);
        w.choose();
        // 0x04B4 = 1204 raw, and 1204 × 25 / 100 = 301 mAh.
        w.bus.shadow.at(0x11) = 0xB4; // one more mAh, unseen at the fastest rate
        w.refresh(true);
        // At the fastest rate the session reports NotRefreshed and keeps the earlier 300 mAh.
        QCOMPARE(w.session.reading().status, GaugeReading::Status::NotRefreshed);
        QVERIFY(w.session.reading().stale);
        QCOMPARE(w.session.reading().remainingB, 300);
        w.refresh(false);
        QCOMPARE(w.session.reading().remainingB, 301);
    }

    void missingLibraryLeavesOneLine()
    {
        // A path that cannot exist, so the library fails to load.
        World<EepromBus> w(QStringLiteral("/nonexistent/") + GaugeLibrary::defaultFileName());
        storeConfiguredDevice(w.bus);
        w.choose();
        w.refresh();
        QCOMPARE(w.session.reading().status, GaugeReading::Status::NoLibrary);
        // The note names the library and must stay on a single line.
        QVERIFY(w.note().contains(QStringLiteral("tarnell2_1 を読み込めない")));
        QVERIFY(!w.note().contains(QLatin1Char('\n')));
        // No message box: the problem is reported only in the note.
        QVERIFY(w.prompts.messages.isEmpty());
        frmFuelGauge dialog(w.session, w.prompts, 520.0f);
        // The dialog disables writing and setting full while no library is loaded.
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdWrite"))->isEnabled());
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cmdSetFull"))->isEnabled());
    }

    void timeToEmptyAndFull_data()
    {
        QTest::addColumn<double>("currentMa");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("charge");
        QTest::addColumn<QString>("timeB");

        // 300 mAh above B, 220 mAh below the full 520 mAh.
        QTest::newRow("discharging") << -200.0 << "空までの時間" << 300 << "1 時間 30 分";
        // Charging: (520 − 300) / 250 = 0.88 h = 52.8 min, shown as 53 分.
        QTest::newRow("charging") << 250.0 << "満充電までの時間" << 300 << "0 時間 53 分";
        // A charge of 530 is already past the 520 full level.
        QTest::newRow("charging past full") << 250.0 << "満充電までの時間" << 530 << "満充電";
        // A positive 2 mA counts as rest: the empty caption stays and the time is a dash.
        QTest::newRow("at rest") << 2.0 << "空までの時間" << 300 << "—";
    }
    void timeToEmptyAndFull()
    {
        QFETCH(double, currentMa);
        QFETCH(QString, caption);
        QFETCH(int, charge);
        QFETCH(QString, timeB);
        // remainingB gives the time to empty, and charge against levelA the time to full.
        GaugeReading reading;
        reading.status = GaugeReading::Status::Live;
        reading.hasValues = true;
        reading.remainingB = 300;
        reading.charge = charge;
        reading.levelA = 520;
        reading.currentMa = currentMa;
        FuelGaugePage page;
        page.showReading(reading);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblTimeCaption"))->text(), caption);
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblTimeB"))->text(), timeB);
    }
};

// Creates the application object the widgets need and runs each private slot as a test.
QTEST_MAIN(tst_FuelGauge)
#include "tst_fuelgauge.moc"
