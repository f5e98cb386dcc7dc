#include "DeviceState.h"
#include "EepromBus.h"
#include "MemoryBus.h"
#include "ScriptedPrompts.h"
#include "TrafficBus.h"
#include "frmSpecialFeatureRegister.h"
#include "frmStatusRegister.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString NoAnswer = QStringLiteral("KR-7400が応答しません。");

QComboBox *combo(QDialog &dialog, const char *name)
{
    return dialog.findChild<QComboBox *>(QString::fromLatin1(name));
}

void click(QDialog &dialog, const char *name)
{
    dialog.findChild<QPushButton *>(QString::fromLatin1(name))->click();
}

QString line(QDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("lblMSTR"))->text();
}

QStringList texts(QDialog &dialog, const QStringList &names)
{
    QStringList result;
    for (const QString &name : names)
        result << dialog.findChild<QComboBox *>(name)->currentText();
    return result;
}

void choose(QDialog &dialog, const QStringList &names, const QStringList &choices)
{
    for (int i = 0; i < names.size(); ++i)
        dialog.findChild<QComboBox *>(names.at(i))->setCurrentText(choices.at(i));
}

const QStringList StatusBoxes = {"cmbPMOD", "cmbRNAOP", "cmbUVEN"};
const QStringList SpecialBoxes = {"cmbPOR", "cmbPIO"};

// Block 1 as the recording fake answers it: shadow bytes 0xA0.., EEPROM bytes 0xB0.., with
// the power-on copy at 0x31 given.
QList<int> block(int first, int at31)
{
    QList<int> bytes;
    for (int i = 0; i < 16; ++i)
        bytes << first + i;
    bytes[1] = at31;
    return bytes;
}

// The traffic of storing 0x31 of block 1: the shadow image saved, EEPROM recalled and read,
// the block written with the saved 0x31, copied, and the shadow put back.
Traffic storeTraffic(Traffic traffic, int shadow31)
{
    traffic.read(0x30, 16)
        .recall(0x30)
        .read(0x30, 16)
        .write(0x30, block(0xB0, shadow31))
        .copy(0x30)
        .write(0x30, block(0xA0, shadow31));
    return traffic;
}

struct Dialogs
{
    DeviceState state;
    TrafficBus bus;
    ScriptedPrompts prompts;
    frmStatusRegister status{state, bus, prompts};
    frmSpecialFeatureRegister special{state, bus, prompts};

    // Both opened while the device did not answer, then the device is back.
    Dialogs()
    {
        bus.presence = false;
        status.Form_Load();
        special.Form_Load();
        bus.presence = true;
        bus.traffic.clear();
        bus.waitAtReset.clear();
        bus.resets = 0;
    }
};

using Step = std::function<void(Dialogs &)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class tst_RegisterDialogs : public QObject
{
    Q_OBJECT

private slots:
    void statusShowsBits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("0x38 all set") << 0x38 << QStringList{"稼働", "39h", "稼働"};
        QTest::newRow("0x00 none set") << 0x00 << QStringList{"非稼働", "33h", "非稼働"};
        QTest::newRow("other bits do not show") << 0xC7 << QStringList{"非稼働", "33h", "非稼働"};
        QTest::newRow("PMOD") << 0x20 << QStringList{"稼働", "33h", "非稼働"};
        QTest::newRow("RNAOP") << 0x10 << QStringList{"非稼働", "39h", "非稼働"};
        QTest::newRow("UVEN") << 0x08 << QStringList{"非稼働", "33h", "稼働"};
    }

    void statusShowsBits()
    {
        QFETCH(int, value);
        QFETCH(QStringList, shown);

        DeviceState state;
        TrafficBus bus;
        ScriptedPrompts prompts;
        bus.answer({value});
        frmStatusRegister dialog(state, bus, prompts);
        dialog.Form_Load();

        QCOMPARE(bus.traffic, Traffic().read(0x01, 1).list);
        QCOMPARE(texts(dialog, StatusBoxes), shown);
        QCOMPARE(int(dialog.RegisterValue), value);
        QCOMPARE(line(dialog), QString());
        QCOMPARE(combo(dialog, "cmbPMOD")->count(), 2);
        QCOMPARE(combo(dialog, "cmbPMOD")->itemText(0), QStringLiteral("稼働"));
        QCOMPARE(combo(dialog, "cmbRNAOP")->itemText(1), QStringLiteral("33h"));
        QCOMPARE(combo(dialog, "cmbUVEN")->itemText(1), QStringLiteral("非稼働"));
    }

    void specialShowsBits_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("0xC0 both set") << 0xC0 << QStringList{"設定", "High"};
        QTest::newRow("0x3F other bits do not show") << 0x3F << QStringList{"クリア", "Low"};
        QTest::newRow("POR") << 0x80 << QStringList{"設定", "Low"};
        QTest::newRow("PIO") << 0x40 << QStringList{"クリア", "High"};
    }

    void specialShowsBits()
    {
        QFETCH(int, value);
        QFETCH(QStringList, shown);

        DeviceState state;
        TrafficBus bus;
        ScriptedPrompts prompts;
        bus.answer({value});
        frmSpecialFeatureRegister dialog(state, bus, prompts);
        dialog.Form_Load();

        QCOMPARE(bus.traffic, Traffic().read(0x08, 1).list);
        QCOMPARE(texts(dialog, SpecialBoxes), shown);
        QCOMPARE(line(dialog), QString());
        QCOMPARE(combo(dialog, "cmbPOR")->itemText(0), QStringLiteral("設定"));
        QCOMPARE(combo(dialog, "cmbPIO")->itemText(1), QStringLiteral("Low"));
    }

    // The power-on copy is built on the byte the device holds; only an exact 1-text sets a bit.
    void statusWriteAndCopy_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("written");

        QTest::newRow("all set on 0x41") << 0x41 << QStringList{"稼働", "39h", "稼働"} << 0x79;
        QTest::newRow("all cleared on 0xFF")
            << 0xFF << QStringList{"非稼働", "33h", "非稼働"} << 0xC7;
        QTest::newRow("typed text not in the list")
            << 0x38 << QStringList{"ON", "39h", "稼働"} << 0x18;
        QTest::newRow("case counts") << 0x00 << QStringList{"稼働", "39H", "稼働"} << 0x28;
        QTest::newRow("a trailing blank counts")
            << 0x00 << QStringList{"稼働 ", "39h", "非稼働"} << 0x10;
        QTest::newRow("empty texts") << 0x38 << QStringList{"", "", ""} << 0x00;
    }

    void statusWriteAndCopy()
    {
        QFETCH(int, stored);
        QFETCH(QStringList, chosen);
        QFETCH(int, written);

        DeviceState state;
        EepromBus bus;
        ScriptedPrompts prompts;
        for (int address = 0x30; address < 0x40; ++address)
            bus.store(address, static_cast<std::uint8_t>(address - 0x20));
        bus.store(0x31, static_cast<std::uint8_t>(stored));
        bus.shadow.at(0x3A) = 0xEE; // changed, never stored
        frmStatusRegister dialog(state, bus, prompts);
        dialog.Form_Load();
        bus.log.clear();

        choose(dialog, StatusBoxes, chosen);
        click(dialog, "cmdCopy");

        QCOMPARE(int(bus.eeprom.at(0x31)), written);
        QCOMPARE(int(bus.shadow.at(0x31)), written);
        for (int address = 0x30; address < 0x40; ++address) {
            if (address != 0x31)
                QCOMPARE(int(bus.eeprom.at(address)), address - 0x20);
        }
        QCOMPARE(int(bus.shadow.at(0x3A)), 0xEE);
        QCOMPARE(bus.log, QStringList({"read 31", "write 31", "read 30", "recall 30", "read 30",
                                       "write 30", "copy 30", "write 30"}));
        // Nothing is read back: the chosen texts stay.
        QCOMPARE(texts(dialog, StatusBoxes), chosen);
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void specialWrite_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("written");

        QTest::newRow("set and High on 0xC5") << 0xC5 << QStringList{"設定", "High"} << 0xC5;
        QTest::newRow("clear and Low on 0xC5") << 0xC5 << QStringList{"クリア", "Low"} << 0x05;
        QTest::newRow("set and Low on 0x05") << 0x05 << QStringList{"設定", "Low"} << 0x85;
        QTest::newRow("lower case high counts as Low")
            << 0x3F << QStringList{"設定", "high"} << 0xBF;
        QTest::newRow("empty texts") << 0xFF << QStringList{"", ""} << 0x3F;
    }

    void specialWrite()
    {
        QFETCH(int, held);
        QFETCH(QStringList, chosen);
        QFETCH(int, written);

        DeviceState state;
        MemoryBus bus;
        ScriptedPrompts prompts;
        bus.memory.at(0x08) = static_cast<std::uint8_t>(held);
        frmSpecialFeatureRegister dialog(state, bus, prompts);
        dialog.Form_Load();
        bus.log.clear();

        choose(dialog, SpecialBoxes, chosen);
        click(dialog, "cmdWrite");

        QCOMPARE(int(bus.memory.at(0x08)), written);
        QCOMPARE(int(dialog.RegisterValue), written);
        // Read again: the selectors show what the device now holds.
        QCOMPARE(texts(dialog, SpecialBoxes), QStringList({(written & 0x80) ? "設定" : "クリア",
                                                           (written & 0x40) ? "High" : "Low"}));
        QCOMPARE(bus.log.filter(QStringLiteral(" ")),
                 QStringList({"read 08", "write 08", "read 08"}));
        QVERIFY(!QApplication::overrideCursor());
    }

    void buttonTraffic_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<QStringList>("traffic");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QString>("lineAfter");

        QTest::newRow("status read") << Step([](Dialogs &d) {
            d.bus.answer({0x28});
            click(d.status, "cmdRead1");
        }) << Traffic().read(0x01, 1).list
                                     << false << QString();

        QTest::newRow("status write and copy") << Step([](Dialogs &d) {
            d.bus.answer({0x41});
            d.bus.answer(block(0xA0, 0x79));
            d.bus.answer(block(0xB0, 0x41));
            choose(d.status, StatusBoxes, {"稼働", "39h", "稼働"});
            click(d.status, "cmdCopy");
        }) << storeTraffic(Traffic().read(0x31, 1).write(0x31, {0x79}), 0x79).list
                                               << true << QString();

        // The read fails: the byte last read from 0x31 is the base.
        QTest::newRow("status write and copy, base not read") << Step([](Dialogs &d) {
            d.state.ReadBuffer(0x31) = 0x58;
            d.bus.failingResets = {1};
            d.bus.answer(block(0xA0, 0x50));
            d.bus.answer(block(0xB0, 0x58));
            choose(d.status, StatusBoxes, {"非稼働", "39h", "非稼働"});
            click(d.status, "cmdCopy");
        }) << storeTraffic(Traffic().unanswered().write(0x31, {0x50}), 0x50).list
                                                              << true << NoAnswer;

        QTest::newRow("status recall and read") << Step([](Dialogs &d) {
            d.bus.answer(block(0xA0, 0x18));
            d.bus.answer(block(0xB0, 0x28));
            d.bus.answer({0x18});
            click(d.status, "cmdRecall");
        }) << storeTraffic(Traffic(), 0x18).read(0x31, 1).list
                                                << true << QString();

        QTest::newRow("special read") << Step([](Dialogs &d) {
            d.bus.answer({0xC0});
            click(d.special, "cmdRead");
        }) << Traffic().read(0x08, 1).list
                                      << false << QString();

        QTest::newRow("special write") << Step([](Dialogs &d) {
            d.bus.answer({0xC5, 0xC5});
            choose(d.special, SpecialBoxes, {"設定", "High"});
            click(d.special, "cmdWrite");
        }) << Traffic().read(0x08, 1).write(0x08, {0xC5}).read(0x08, 1).list
                                       << true << QString();

        QTest::newRow("special write, base not read") << Step([](Dialogs &d) {
            d.state.ReadBuffer(0x08) = 0x85;
            d.bus.failingResets = {1};
            d.bus.answer({0x45});
            choose(d.special, SpecialBoxes, {"クリア", "High"});
            click(d.special, "cmdWrite");
        }) << Traffic().unanswered().write(0x08, {0x45}).read(0x08, 1).list
                                                      << true << QString();
    }

    void buttonTraffic()
    {
        QFETCH(Step, step);
        QFETCH(QStringList, traffic);
        QFETCH(bool, wait);
        QFETCH(QString, lineAfter);

        Dialogs d;
        step(d);
        QCOMPARE(d.bus.traffic, traffic);
        QVERIFY(!d.bus.waitAtReset.isEmpty());
        QCOMPARE(d.bus.waitAtReset.count(wait), d.bus.waitAtReset.size());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(d.bus.script.empty());
        const bool status = d.bus.traffic.contains(QStringLiteral("send 01")) ||
                            d.bus.traffic.contains(QStringLiteral("send 31"));
        QCOMPARE(line(status ? static_cast<QDialog &>(d.status) : d.special), lineAfter);
        QVERIFY(d.prompts.messages.isEmpty());
    }

    void recallShowsTheValueJustWritten()
    {
        DeviceState state;
        EepromBus bus;
        ScriptedPrompts prompts;
        bus.store(0x31, 0x28);
        frmStatusRegister dialog(state, bus, prompts);
        dialog.Form_Load();

        choose(dialog, StatusBoxes, {"非稼働", "39h", "稼働"});
        click(dialog, "cmdCopy");
        choose(dialog, StatusBoxes, {"x", "y", "z"});
        click(dialog, "cmdRecall");

        QCOMPARE(texts(dialog, StatusBoxes), QStringList({"非稼働", "39h", "稼働"}));
        QCOMPARE(int(bus.eeprom.at(0x31)), 0x18);
        QCOMPARE(int(dialog.RegisterValue), 0x18);
    }

    // Opened while no device answers, a dialog shows what the buffer holds and says why.
    void noAnswerLine_data()
    {
        QTest::addColumn<bool>("status");
        QTest::newRow("status register") << true;
        QTest::newRow("special feature register") << false;
    }

    void noAnswerLine()
    {
        QFETCH(bool, status);

        DeviceState state;
        TrafficBus bus;
        ScriptedPrompts prompts;
        frmStatusRegister statusDialog(state, bus, prompts);
        frmSpecialFeatureRegister specialDialog(state, bus, prompts);
        QDialog &dialog = status ? static_cast<QDialog &>(statusDialog) : specialDialog;
        const QStringList boxes = status ? StatusBoxes : SpecialBoxes;
        state.ReadBuffer(status ? 0x01 : 0x08) = status ? 0x38 : 0xC0;

        bus.presence = false;
        status ? statusDialog.Form_Load() : specialDialog.Form_Load();
        QCOMPARE(line(dialog), NoAnswer);
        QCOMPARE(texts(dialog, boxes),
                 status ? QStringList({"稼働", "39h", "稼働"}) : QStringList({"設定", "High"}));

        bus.presence = true;
        bus.answer({0x00});
        click(dialog, status ? "cmdRead1" : "cmdRead");
        QCOMPARE(line(dialog), QString());
        QCOMPARE(texts(dialog, boxes), status ? QStringList({"非稼働", "33h", "非稼働"})
                                              : QStringList({"クリア", "Low"}));
        QVERIFY(prompts.messages.isEmpty());
    }

    // As on the page's selectors, typing and Enter pick nothing and add nothing.
    void typedTextAddsNoItem_data()
    {
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("box");
        for (const QString &box : StatusBoxes)
            QTest::newRow(qPrintable(QStringLiteral("status ") + box)) << true << box;
        for (const QString &box : SpecialBoxes)
            QTest::newRow(qPrintable(QStringLiteral("special ") + box)) << false << box;
    }
    void typedTextAddsNoItem()
    {
        QFETCH(bool, status);
        QFETCH(QString, box);
        Dialogs d;
        QDialog &dialog = status ? static_cast<QDialog &>(d.status) : d.special;
        QComboBox *combo = dialog.findChild<QComboBox *>(box);
        const int items = combo->count();
        QVERIFY(items > 0);
        QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("xyz"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->count(), items);
        QCOMPARE(combo->findText(QStringLiteral("xyz")), -1);
    }

    void internalErrorIsShownAndTheDialogGoesOn()
    {
        DeviceState state;
        TrafficBus bus;
        ScriptedPrompts prompts;
        frmStatusRegister dialog(state, bus, prompts);
        // A selection with no found device behind it is refused by the access layer.
        state.SelectedDevice = 5;
        click(dialog, "cmdRead1");
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().icon, Prompts::Icon::Critical);

        state.SelectedDevice = 0;
        bus.answer({0x20});
        click(dialog, "cmdRead1");
        QCOMPARE(texts(dialog, StatusBoxes).first(), QStringLiteral("稼働"));
    }
};

QTEST_MAIN(tst_RegisterDialogs)
#include "tst_registerdialogs.moc"
