#include "DeviceState.h"
#include "EepromBus.h"
#include "PeriodicTimer.h"
#include "ScriptedPrompts.h"
#include "SenseResistorPage.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdint>

namespace {

const QString ReadError = QStringLiteral("デバイスの読み取りエラー");
const QString WriteError = QStringLiteral("デバイス書き込みエラー");
const QString StoreError = QStringLiteral("センス抵抗値の格納エラー");
const QString Invalid = QStringLiteral("入力したセンス抵抗値は有効ではありません。");
const QString FinderWarning = QStringLiteral("外部センス抵抗を使用しているときのみ実行可能です。");

struct World
{
    DeviceState state;
    EepromBus bus;
    ScriptedPrompts prompts;
    PeriodicTimer readTimer;
    SenseResistorPage page{state, bus, prompts, readTimer};

    // The device holds this code and the page has read it, as after start-up.
    explicit World(std::uint8_t stored)
    {
        bus.store(0x34, stored);
        bus.store(0x35, 0x5A);
        page.cmdReadRSense_Click();
        forget();
    }
    void forget()
    {
        bus.log.clear();
        bus.resets = 0;
        prompts.messages.clear();
    }
    QString text() const { return page.senseResistorText()->text(); }
    bool external() const { return page.externalOption()->isChecked(); }
    // The four controls follow the option together: "shown", "hidden" or "mixed".
    QString controls() const
    {
        const QList<QWidget *> widgets{page.senseResistorText(), page.findButton(),
                                       page.readButton(), page.writeButton()};
        int shown = 0;
        for (const QWidget *widget : widgets)
            shown += widget->isHidden() ? 0 : 1;
        if (shown == widgets.size())
            return QStringLiteral("shown");
        return shown == 0 ? QStringLiteral("hidden") : QStringLiteral("mixed");
    }
};

} // namespace

class tst_SenseResistorPage : public QObject
{
    Q_OBJECT

private slots:
    void readsTheStoredCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<float>("ohms");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("external");

        QTest::newRow("0 is the built-in resistor") << 0 << 0.025f << "25.00" << false;
        QTest::newRow("1") << 1 << 0.00025f << "0.25" << true;
        QTest::newRow("50") << 50 << 0.0125f << "12.50" << true;
        QTest::newRow("100 is an external 25") << 100 << 0.025f << "25.00" << true;
        QTest::newRow("200") << 200 << 0.05f << "50.00" << true;
        QTest::newRow("255") << 255 << 0.06375f << "63.75" << true;
    }

    void readsTheStoredCode()
    {
        QFETCH(int, code);
        QFETCH(float, ohms);
        QFETCH(QString, text);
        QFETCH(bool, external);

        World world(static_cast<std::uint8_t>(code));
        QCOMPARE(world.state.SenseResistance, ohms);
        QCOMPARE(world.text(), text);
        QCOMPARE(world.external(), external);
        QCOMPARE(world.page.internalOption()->isChecked(), !external);
        QCOMPARE(world.controls(), external ? "shown" : "hidden");
        QVERIFY(!QApplication::overrideCursor());
    }

    void readRecallsTheBlockFirst()
    {
        World world(50);
        // A change of the shadow that was never stored is dropped by the read.
        world.bus.shadow.at(0x34) = 80;
        world.page.readButton()->click();
        QCOMPARE(world.bus.log, QStringList({"recall 30", "read 34"}));
        QCOMPARE(world.text(), QStringLiteral("12.50"));
        QVERIFY(world.prompts.messages.isEmpty());
    }

    void failedReadChangesNothing()
    {
        World world(50);
        world.bus.failingResets = {1, 2};
        world.page.cmdReadRSense_Click();
        QCOMPARE(world.prompts.messageTexts(), QStringList{ReadError});
        QCOMPARE(world.state.SenseResistance, 0.0125f);
        QCOMPARE(world.text(), QStringLiteral("12.50"));
        QVERIFY(world.external());
        QVERIFY(!QApplication::overrideCursor());
    }

    void readWithoutAnyDeviceAtStartUp()
    {
        DeviceState state;
        EepromBus bus;
        bus.failingResets = {1, 2};
        ScriptedPrompts prompts;
        PeriodicTimer timer;
        SenseResistorPage page(state, bus, prompts, timer);
        page.cmdReadRSense_Click();
        QCOMPARE(prompts.messageTexts(), QStringList{ReadError});
        QCOMPARE(state.SenseResistance, 0.0f);
        QCOMPARE(page.senseResistorText()->text(), QStringLiteral("0"));
        QVERIFY(page.internalOption()->isChecked());
    }

    // The page starts from an external 12.50 (code 50) read from the device.
    void writeExternal_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("textAfter");

        QTest::newRow("10.1 is stored as 10.10 x 4") << "10.1" << true << 40 << "10.00";
        QTest::newRow("0.2") << "0.2" << true << 1 << "0.25";
        QTest::newRow("0.13 rounds to one step") << "0.13" << true << 1 << "0.25";
        QTest::newRow("upper limit") << "63.75" << true << 255 << "63.75";
        QTest::newRow("blanks ignored") << " 2 0 " << true << 80 << "20.00";
        QTest::newRow("same value stored again") << "12.5" << true << 50 << "12.50";
        QTest::newRow("above the limit") << "63.76" << false << 50 << "12.50";
        QTest::newRow("below the limit") << "0.009" << false << 50 << "12.50";
        // Would store code 0, which reads back as the built-in 25 milliohms.
        QTest::newRow("lower limit rounds to nothing") << "0.01" << false << 50 << "12.50";
        QTest::newRow("0.1 rounds to nothing") << "0.1" << false << 50 << "12.50";
        QTest::newRow("no number") << "abc" << false << 50 << "12.50";
        QTest::newRow("negative") << "-5" << false << 50 << "12.50";
        QTest::newRow("enormous") << "1e300" << false << 50 << "12.50";
    }

    void writeExternal()
    {
        QFETCH(QString, entered);
        QFETCH(bool, accepted);
        QFETCH(int, stored);
        QFETCH(QString, textAfter);

        World world(50);
        bool waitShown = true;
        world.prompts.onMessage = [&](const ScriptedPrompts::Shown &) {
            waitShown = QApplication::overrideCursor() &&
                        QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        world.page.senseResistorText()->setText(entered);
        world.page.writeButton()->click();

        QCOMPARE(world.prompts.messageTexts(), accepted ? QStringList{} : QStringList{Invalid});
        QVERIFY(waitShown);
        QCOMPARE(world.bus.log.contains(QStringLiteral("write 34")), accepted);
        QCOMPARE(world.bus.log.contains(QStringLiteral("copy 30")), accepted);
        QCOMPARE(int(world.bus.eeprom.at(0x34)), stored);
        QCOMPARE(world.bus.eeprom.at(0x35), std::uint8_t{0x5A});
        QCOMPARE(world.text(), textAfter);
        QCOMPARE(world.state.SenseResistance, stored / 4000.0f);
        QVERIFY(world.external());
        QVERIFY(!QApplication::overrideCursor());
    }

    // The built-in option stores the text's value as it stands, provided it fits one byte.
    void writeBuiltIn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("zero") << "0" << 0 << QStringList{};
        QTest::newRow("a value fitting one byte") << "30" << 120 << QStringList{};
        QTest::newRow("too large for one byte") << "1000" << 7 << QStringList{Invalid};
        QTest::newRow("negative") << "-1" << 7 << QStringList{Invalid};
    }

    void writeBuiltIn()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QStringList, messages);

        World world(0);
        world.bus.store(0x34, 7);
        world.page.senseResistorText()->setText(text);
        world.page.cmdWriteRSense_Click();
        QCOMPARE(world.prompts.messageTexts(), messages);
        QCOMPARE(int(world.bus.eeprom.at(0x34)), stored);
        QVERIFY(!QApplication::overrideCursor());
    }

    void failedWriteSkipsTheStore()
    {
        World world(50);
        world.bus.failingResets = {1};
        world.page.senseResistorText()->setText("20");
        world.page.cmdWriteRSense_Click();
        QCOMPARE(world.prompts.messageTexts(), QStringList{WriteError});
        QCOMPARE(world.bus.log, QStringList({"recall 30", "read 34"}));
        // The read that follows shows what the device holds.
        QCOMPARE(world.state.SenseResistance, 0.0125f);
        QCOMPARE(world.text(), QStringLiteral("12.50"));
    }

    void failedStoreShowsTheStoredValue()
    {
        World world(50);
        // 1 write 34, 2 the store's first read.
        world.bus.failingResets = {2};
        world.page.senseResistorText()->setText("20");
        world.page.cmdWriteRSense_Click();
        QCOMPARE(world.prompts.messageTexts(), QStringList{StoreError});
        QCOMPARE(world.bus.eeprom.at(0x34), std::uint8_t{50});
        QCOMPARE(world.text(), QStringLiteral("12.50"));
        QCOMPARE(world.state.SenseResistance, 0.0125f);
    }

    void choosingBuiltInStoresZero()
    {
        World world(50);
        world.page.internalOption()->click();
        QCOMPARE(world.bus.eeprom.at(0x34), std::uint8_t{0});
        QCOMPARE(world.state.SenseResistance, 0.025f);
        QCOMPARE(world.text(), QStringLiteral("25.00"));
        QCOMPARE(world.controls(), "hidden");
        QVERIFY(world.prompts.messages.isEmpty());
    }

    void choosingExternal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("textAfter");

        // A zero (failed read, zero from a pack file) becomes an external 25 milliohms.
        QTest::newRow("zero becomes 25") << "0" << 100 << "25.00";
        QTest::newRow("no number becomes 25") << "abc" << 100 << "25.00";
        // A value already there is shown for the user to write.
        QTest::newRow("a value is kept") << "25.00" << 0 << "25.00";
    }

    void choosingExternal()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, textAfter);

        World world(0);
        world.page.senseResistorText()->setText(text);
        world.page.externalOption()->click();
        QCOMPARE(int(world.bus.eeprom.at(0x34)), stored);
        QCOMPARE(world.text(), textAfter);
        QVERIFY(world.external());
        QCOMPARE(world.controls(), "shown");
    }

    void finderDeclinedDoesNothing()
    {
        World world(100);
        world.readTimer.start(1000);
        world.page.findButton()->click();
        QCOMPARE(world.prompts.messageTexts(), QStringList{FinderWarning});
        QVERIFY(world.prompts.dialogsShown.isEmpty());
        QVERIFY(world.bus.log.isEmpty());
        QVERIFY(world.readTimer.isActive());
    }

    void finderResultIsStored_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("stored");

        QTest::newRow("OK stores the result") << true << 50;
        QTest::newRow("cancel stores nothing") << false << 100;
    }

    void finderResultIsStored()
    {
        QFETCH(bool, ok);
        QFETCH(int, stored);

        World world(100);
        world.readTimer.start(1000);
        // 12.5 mV across the resistor.
        world.bus.shadow.at(0x0E) = 0x19;
        world.bus.shadow.at(0x0F) = 0x00;
        world.prompts.confirmAnswers = {true};
        bool timerStoppedWhileOpen = false;
        world.prompts.dialogScripts.push_back([&](QDialog &dialog) {
            timerStoppedWhileOpen = !world.readTimer.isActive();
            dialog.findChild<QLineEdit *>("txtForcedCurrent")->setText("1000");
            dialog.findChild<QPushButton *>("cmdCalculateResistor")->click();
            dialog.findChild<QPushButton *>(ok ? "cmdOK" : "cmdCancel")->click();
        });
        world.page.findButton()->click();

        QCOMPARE(world.prompts.dialogsShown, QStringList{"frmFindSenseResistor"});
        QVERIFY(timerStoppedWhileOpen);
        QVERIFY(world.readTimer.isActive());
        QCOMPARE(int(world.bus.eeprom.at(0x34)), stored);
        QCOMPARE(world.state.SenseResistance, stored / 4000.0f);
        QCOMPARE(world.prompts.messageTexts(), QStringList{FinderWarning});
    }

    void finderClosedByFrameAfterAnEarlierOK()
    {
        World world(100);
        world.prompts.confirmAnswers = {true, true};
        world.prompts.dialogScripts.push_back(
            [](QDialog &dialog) { dialog.findChild<QPushButton *>("cmdOK")->click(); });
        world.page.cmdFindSenseResistor_Click();
        world.forget();
        // Nothing done in the dialog: it is closed as with its close box.
        world.page.cmdFindSenseResistor_Click();
        QVERIFY(!world.bus.log.contains(QStringLiteral("write 34")));
        QVERIFY(!world.readTimer.isActive());
    }
};

QTEST_MAIN(tst_SenseResistorPage)
#include "tst_senseresistorpage.moc"
