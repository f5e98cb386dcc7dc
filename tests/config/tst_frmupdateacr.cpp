#include "DeviceState.h"
#include "MemoryBus.h"
#include "PeriodicTimer.h"
#include "ScriptedPrompts.h"
#include "frmUpdateACR.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>

namespace {

struct World
{
    DeviceState state;
    MemoryBus bus;
    ScriptedPrompts prompts;
    PeriodicTimer readTimer;
    float ratedCapacity = 520.0f;

    World()
    {
        state.SenseResistance = 0.025f;
        state.AccumulatedCharge = 312.6f;
        bus.setWord(0x10, 0x12, 0x34);
        readTimer.start(1000);
    }
    // Opens the dialog through the button's handler; `script` plays the user.
    void open(const std::function<void(frmUpdateACR &)> &script)
    {
        prompts.dialogScripts.push_back(
            [script](QDialog &dialog) { script(static_cast<frmUpdateACR &>(dialog)); });
        cmdSetICA_Click(state, bus, prompts, readTimer, ratedCapacity, nullptr);
    }
    int registerValue() const
    {
        return static_cast<std::int16_t>(bus.memory.at(0x10) << 8 | bus.memory.at(0x11));
    }
};

void enter(frmUpdateACR &dialog, const QString &charge, const QString &capacity)
{
    dialog.txtNewICA()->setText(charge);
    dialog.txtBatteryCapacity()->setText(capacity);
}

} // namespace

class tst_frmUpdateACR : public QObject
{
    Q_OBJECT

private slots:
    void designTexts()
    {
        World w;
        frmUpdateACR dialog(w.state, w.bus, w.prompts, w.ratedCapacity);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("積算電流レジスタの設定"));
        QVERIFY(dialog.isModal());
        const QList<std::pair<const char *, const char *>> texts = {{"Label1", "新しい積算容量値"},
                                                                    {"Label3", "定格電池容量"},
                                                                    {"Label2", "mAhrs"},
                                                                    {"Label4", "mAhrs"},
                                                                    {"cmdOK", "OK"},
                                                                    {"cmdCancel", "取り消し"}};
        for (const auto &[name, text] : texts) {
            auto *widget = dialog.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(widget, name);
            const QString shown = widget->property("text").toString();
            QCOMPARE(shown, QString::fromUtf8(text));
        }
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("Frame1")));
        // The boxes start from the present charge and capacity, in whole mAh.
        QCOMPARE(dialog.txtNewICA()->text(), QStringLiteral("313"));
        QCOMPARE(dialog.txtBatteryCapacity()->text(), QStringLiteral("520"));
    }

    void limitsAndWritesTheCharge_data()
    {
        QTest::addColumn<float>("ohms");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("registerValue");

        QTest::newRow("above L") << 0.025f << "9000"
                                 << "8191.75" << 32767;
        QTest::newRow("below -L") << 0.025f << "-9000"
                                  << "-8191.75" << -32767;
        QTest::newRow("exactly L") << 0.025f << "8191.75"
                                   << "8191.75" << 32767;
        QTest::newRow("within") << 0.025f << " 1 000 mAh"
                                << " 1 000 mAh" << 4000;
        QTest::newRow("10 mOhm: above L") << 0.01f << "1e9"
                                          << "20479.375" << 32767;
        QTest::newRow("10 mOhm: exactly -L") << 0.01f << "-20479.375"
                                             << "-20479.375" << -32767;
        QTest::newRow("zero") << 0.025f << "0"
                              << "0" << 0;
        QTest::newRow("no number") << 0.025f << "abc"
                                   << "abc" << 0;
        QTest::newRow("resistor not yet read") << 0.0f << "9000"
                                               << "8191.75" << 32767;
    }
    void limitsAndWritesTheCharge()
    {
        QFETCH(float, ohms);
        QFETCH(QString, entered);
        QFETCH(QString, shown);
        QFETCH(int, registerValue);
        World w;
        w.state.SenseResistance = ohms;
        QString shownOnClose;
        w.open([&](frmUpdateACR &dialog) {
            enter(dialog, entered, QStringLiteral("0"));
            dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            shownOnClose = dialog.txtNewICA()->text();
        });
        QCOMPARE(shownOnClose, shown);
        QCOMPARE(w.registerValue(), registerValue);
        QCOMPARE(w.bus.log.filter(QStringLiteral("write")), QStringList{"write 10"});
        QVERIFY(w.prompts.messages.isEmpty());
    }

    void keepsTheCapacityOnlyWhenNotZero_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<float>("capacity");

        QTest::newRow("1200") << "1200" << 1200.0f;
        QTest::newRow("0 keeps it") << "0" << 520.0f;
        QTest::newRow("no number keeps it") << "viel" << 520.0f;
        QTest::newRow("fraction") << "1500.5" << 1500.5f;
    }
    void keepsTheCapacityOnlyWhenNotZero()
    {
        QFETCH(QString, entered);
        QFETCH(float, capacity);
        World w;
        w.open([&](frmUpdateACR &dialog) {
            enter(dialog, QStringLiteral("1000"), entered);
            dialog.cmdOK_Click();
        });
        QCOMPARE(w.ratedCapacity, capacity);
        QCOMPARE(w.registerValue(), 4000);
    }

    void cancelAndTheWindowFrameChangeNothing_data()
    {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("取り消し") << false;
        QTest::newRow("window frame") << true;
    }
    void cancelAndTheWindowFrameChangeNothing()
    {
        QFETCH(bool, byFrame);
        World w;
        w.open([&](frmUpdateACR &dialog) {
            enter(dialog, QStringLiteral("1000"), QStringLiteral("1200"));
            if (byFrame)
                dialog.close();
            else
                dialog.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        QCOMPARE(w.ratedCapacity, 520.0f);
        QCOMPARE(w.registerValue(), 0x1234);
        QVERIFY(w.bus.log.isEmpty());
    }

    void refreshStopsWhileOpen()
    {
        World w;
        bool activeWhileOpen = true;
        w.open([&](frmUpdateACR &dialog) {
            activeWhileOpen = w.readTimer.isActive();
            dialog.cmdCancel_Click();
        });
        QVERIFY(!activeWhileOpen);
        QVERIFY(w.readTimer.isActive());
        QCOMPARE(w.prompts.dialogsShown, QStringList{"frmUpdateACR"});
    }
};

QTEST_MAIN(tst_frmUpdateACR)
#include "tst_frmupdateacr.moc"
