#include "DeviceSetupPage.h"
#include "DeviceState.h"
#include "MemoryBus.h"
#include "PeriodicTimer.h"
#include "ScriptedPrompts.h"
#include "TrafficBus.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

const QStringList ActiveInactive = {"稼働", "非稼働"};
const QStringList Opcodes = {"39h", "33h"};

struct World
{
    DeviceState state;
    TrafficBus bus;
    ScriptedPrompts prompts;
    PeriodicTimer readTimer;
    DeviceSetupPage page{state, bus, prompts, readTimer};

    QString text(const char *name) const
    {
        return page.findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
    QStringList values() const
    {
        return {text("lblPMOD"), text("lblRNAOP"), text("lblUVEN"), text("lblPIO")};
    }
    QStringList choices() const
    {
        return {page.cmbPMOD()->currentText(), page.cmbRNAOP()->currentText(),
                page.cmbUVEN()->currentText()};
    }
    // The selectors' items, as start-up fills them.
    void fill()
    {
        page.cmbPMOD()->addItems(ActiveInactive);
        page.cmbRNAOP()->addItems(Opcodes);
        page.cmbUVEN()->addItems(ActiveInactive);
    }
    // 0x01 .. 0x08 with the status and special feature bytes, then 0x31 and 0x32.
    void answer(int status, int special, int powerOn)
    {
        bus.answer({status, 0, 0, 0, 0, 0, 0, special, powerOn, 0x5A});
    }
};

} // namespace

class tst_DeviceSetupPage : public QObject
{
    Q_OBJECT

private slots:
    void designTexts()
    {
        World w;
        QStringList captions;
        for (QLabel *label : w.page.lblSetup() + w.page.lblSetup1()) {
            captions << label->text();
            QCOMPARE(label->toolTip(), QStringLiteral("Click To Edit"));
        }
        QCOMPARE(captions,
                 QStringList({"電圧低下スリープのイネーブルは：",
                              "ネット・アドレス・オプコード読み取りアドレスは：",
                              "スリープ・モードは：", "UVEN", "RNAOP", "PMOD", "PIOは：", "PIO"}));
        QCOMPARE(w.values(), QStringList({"xx", "xx", "xx", "xx"}));
        QVERIFY(w.page.cmbPMOD()->isEditable());
        QCOMPARE(w.page.cmbPMOD()->objectName(), QStringLiteral("cmbPMOD"));
    }

    void updateSetupShows_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("powerOn");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("choices");

        QTest::newRow("PMOD in force")
            << 0x20 << 0x00 << 0x00 << true << QStringList{"組み込み", "33h", "非稼働", "Low"}
            << QStringList{"非稼働", "33h", "非稼働"};
        QTest::newRow("power-on copy 0x18")
            << 0x00 << 0x00 << 0x18 << true << QStringList{"非稼働", "33h", "非稼働", "Low"}
            << QStringList{"非稼働", "39h", "稼働"};
        QTest::newRow("all set, PIO high")
            << 0x38 << 0x45 << 0x38 << true << QStringList{"組み込み", "39h", "稼働", "High"}
            << QStringList{"稼働", "39h", "稼働"};
        QTest::newRow("other bits do not show")
            << 0xC7 << 0xBF << 0xC7 << true << QStringList{"非稼働", "33h", "非稼働", "Low"}
            << QStringList{"非稼働", "33h", "非稼働"};
        // Discovery runs before start-up fills the selectors.
        QTest::newRow("selectors not filled yet")
            << 0x08 << 0x40 << 0x28 << false << QStringList{"非稼働", "33h", "稼働", "High"}
            << QStringList{"稼働", "33h", "稼働"};
    }

    void updateSetupShows()
    {
        QFETCH(int, status);
        QFETCH(int, special);
        QFETCH(int, powerOn);
        QFETCH(bool, filled);
        QFETCH(QStringList, values);
        QFETCH(QStringList, choices);

        World w;
        if (filled)
            w.fill();
        w.answer(status, special, powerOn);
        w.page.UpdateSetup();

        QCOMPARE(w.bus.traffic, Traffic().read(0x01, 8).read(0x31, 2).list);
        QCOMPARE(w.values(), values);
        QCOMPARE(w.choices(), choices);
        QCOMPARE(w.page.cmbPMOD()->count(), filled ? 2 : 0);
        QVERIFY(w.prompts.messages.isEmpty());
    }

    // The pack defaults put back what the device last reported, without asking it again.
    void reportedPowerOnComesBack()
    {
        World w;
        w.fill();
        w.page.ShowReportedPowerOn();
        QCOMPARE(w.choices(), QStringList({"", "", ""}));
        w.answer(0x00, 0x00, 0x18);
        w.page.UpdateSetup();
        w.page.cmbPMOD()->setCurrentText(QStringLiteral("稼働"));
        w.page.cmbRNAOP()->setCurrentText(QStringLiteral("typed"));
        w.page.cmbUVEN()->setCurrentText(QString());
        w.bus.traffic.clear();
        w.page.ShowReportedPowerOn();
        QCOMPARE(w.choices(), QStringList({"非稼働", "39h", "稼働"}));
        QVERIFY(w.bus.traffic.isEmpty());
    }

    // The values last read from those addresses are shown; nothing is said.
    void failedReadsShowTheLastValues()
    {
        World w;
        w.fill();
        w.state.ReadBuffer(0x01) = 0x30;
        w.state.ReadBuffer(0x08) = 0x40;
        w.state.ReadBuffer(0x31) = 0x08;
        w.bus.presence = false;
        w.page.UpdateSetup();
        QCOMPARE(w.bus.traffic, Traffic().unanswered().unanswered().list);
        QCOMPARE(w.values(), QStringList({"組み込み", "39h", "非稼働", "High"}));
        QCOMPARE(w.choices(), QStringList({"非稼働", "33h", "稼働"}));
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void choosingAnItemWritesNothing()
    {
        World w;
        w.fill();
        w.answer(0x28, 0xC0, 0x28);
        w.page.UpdateSetup();
        w.bus.traffic.clear();
        w.page.cmbUVEN()->setCurrentIndex(1);
        w.page.cmbPMOD()->setEditText(QStringLiteral("何か"));
        QTest::keyClicks(w.page.cmbRNAOP(), QStringLiteral("x"));
        QVERIFY(w.bus.traffic.isEmpty());
    }

    void toggles_data()
    {
        QTest::addColumn<int>("copy");
        QTest::addColumn<bool>("pio");
        QTest::addColumn<int>("written");

        QTest::newRow("PIO on 0x45") << 0x45 << true << 0x05;
        QTest::newRow("POR on 0x45") << 0x45 << false << 0xC5;
        QTest::newRow("PIO on 0x00") << 0x00 << true << 0x40;
        QTest::newRow("POR on 0xC0") << 0xC0 << false << 0x40;
    }

    // The copy of the last full refresh is flipped and written; nothing is read back, so a
    // second press before the next refresh writes the same byte again.
    void toggles()
    {
        QFETCH(int, copy);
        QFETCH(bool, pio);
        QFETCH(int, written);

        World w;
        w.state.RegSpecialFeature = static_cast<std::uint8_t>(copy);
        const auto press = [&] { pio ? w.page.cmdTogglePIO_Click() : w.page.cmdTogglePOR_Click(); };
        press();
        press();
        QCOMPARE(w.bus.traffic, Traffic().write(0x08, {written}).write(0x08, {written}).list);
        QCOMPARE(int(w.state.RegSpecialFeature), copy);

        w.bus.traffic.clear();
        w.bus.presence = false;
        press();
        QCOMPARE(w.bus.traffic, Traffic().unanswered().list);
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void labelsOpenTheirDialog_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("shown");

        const QStringList status{"frmStatusRegister"};
        const QStringList special{"frmSpecialFeatureRegister"};
        for (int i = 0; i < 6; ++i)
            QTest::addRow("lblSetup_%d", i) << QStringLiteral("lblSetup_%1").arg(i) << status;
        QTest::newRow("lblSetup1_0") << "lblSetup1_0" << special;
        QTest::newRow("lblSetup1_1") << "lblSetup1_1" << special;
        for (const char *value : {"lblUVEN", "lblRNAOP", "lblPMOD", "lblPIO"})
            QTest::newRow(value) << value << QStringList{};
    }

    void labelsOpenTheirDialog()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, shown);

        World w;
        w.page.show();
        QTest::mouseClick(w.page.findChild<QLabel *>(label), Qt::LeftButton);
        QCOMPARE(w.prompts.dialogsShown, shown);
    }

    // However the dialog ends, the refresh runs again afterwards if it ran before.
    void refreshPausedWhileOpen_data()
    {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<bool>("running");

        for (const bool status : {true, false}) {
            const char *name = status ? "status" : "special";
            const QString done = status ? "cmdCancel" : "cmdDone";
            QTest::addRow("%s, its done button", name) << status << done << true;
            QTest::addRow("%s, window frame", name) << status << "frame" << true;
            QTest::addRow("%s, Escape", name) << status << "escape" << true;
            QTest::addRow("%s, refresh was stopped", name) << status << done << false;
        }
    }

    void refreshPausedWhileOpen()
    {
        QFETCH(bool, status);
        QFETCH(QString, closeBy);
        QFETCH(bool, running);

        World w;
        if (running)
            w.readTimer.start(1000);
        bool pausedWhileOpen = false;
        bool visibleAfterClose = true;
        w.prompts.dialogScripts.push_back([&](QDialog &dialog) {
            pausedWhileOpen = !w.readTimer.isActive();
            dialog.show();
            if (closeBy == QStringLiteral("frame"))
                dialog.close();
            else if (closeBy == QStringLiteral("escape"))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.findChild<QPushButton *>(closeBy)->click();
            visibleAfterClose = dialog.isVisible();
        });
        status ? w.page.ShowStatusRegister() : w.page.ShowSpecialFeatureRegister();

        QVERIFY(pausedWhileOpen);
        QVERIFY(!visibleAfterClose);
        QCOMPARE(w.readTimer.isActive(), running);
        QCOMPARE(w.prompts.dialogsShown.size(), 1);
    }

    // Every opening loads the dialog afresh and reads the device again.
    void eachOpeningStartsAfresh()
    {
        World w;
        w.bus.answer({0x28, 0x28});
        QStringList seen;
        const auto script = [&](QDialog &dialog) {
            auto *pmod = dialog.findChild<QComboBox *>(QStringLiteral("cmbPMOD"));
            seen << QStringLiteral("%1 %2").arg(pmod->currentText()).arg(pmod->count());
            pmod->setEditText(QStringLiteral("変更"));
        };
        w.prompts.dialogScripts = {script, script};
        w.page.ShowStatusRegister();
        w.page.ShowStatusRegister();
        QCOMPARE(seen, QStringList({"稼働 2", "稼働 2"}));
        QCOMPARE(w.bus.traffic, Traffic().read(0x01, 1).read(0x01, 1).list);
    }

    void internalErrorIsShown()
    {
        World w;
        w.readTimer.start(1000);
        w.state.SelectedDevice = 4;
        w.page.ShowSpecialFeatureRegister();
        w.page.UpdateSetup();
        w.page.cmdTogglePOR_Click();
        QCOMPARE(w.prompts.messages.size(), 3);
        QVERIFY(w.readTimer.isActive());
    }
};

QTEST_MAIN(tst_DeviceSetupPage)
#include "tst_devicesetuppage.moc"
