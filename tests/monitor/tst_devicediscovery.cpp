#include "DeviceDiscovery.h"
#include "DeviceIndexError.h"
#include "DeviceSelectPage.h"
#include "DeviceState.h"
#include "ManualClock.h"
#include "PeriodicTimer.h"
#include "Read_Write.h"
#include "ScriptedAdapter.h"
#include "ScriptedPrompts.h"
#include "USB.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kHeading = QStringLiteral("デバイスを選択してください");
const QString kUnidentified = QStringLiteral("不明のネット・アドレス");
const QString kNoMonitor = QStringLiteral("KR-7400が見つかりません。");

const QString kMonitorA = QStringLiteral("51 11 22 33 44 55 66 C7");
const QString kMonitorB = QStringLiteral("D1 01 02 03 04 05 06 9A");
const QString kForeign = QStringLiteral("28 AA BB CC DD EE FF 10");
const QString kMonitorAText = QStringLiteral("C766554433221151");
const QString kMonitorBText = QStringLiteral("9A060504030201D1");

// "51 11 ..." (bus order, family code first) as the adapter hands it over.
std::array<std::int16_t, 8> romBytes(const QString &spaced)
{
    std::array<std::int16_t, 8> rom{};
    const QStringList parts = spaced.split(QLatin1Char(' '));
    for (std::size_t i = 0; i < rom.size(); ++i)
        rom[i] = static_cast<std::int16_t>(parts.at(static_cast<int>(i)).toInt(nullptr, 16));
    return rom;
}

QString monitorRom(int n)
{
    return QStringLiteral("51 %1 00 00 00 00 00 00").arg(n, 2, 16, QLatin1Char('0')).toUpper();
}

QString monitorRomText(int n)
{
    return QStringLiteral("000000000000%1").arg(n, 2, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("51");
}

// The adapter call that matches this ROM.
QString matchCall(const QString &spaced)
{
    return QStringLiteral("RvRom(set %1)=1").arg(spaced);
}

// A clock whose event pumping can run code, as a user click would during a search.
class PumpingClock : public ManualClock
{
public:
    std::function<void()> onPump;
    void processEvents() override
    {
        ManualClock::processEvents();
        if (onPump)
            onPump();
    }
};

struct World
{
    ScriptedAdapter adapter;
    ScriptedPrompts prompts;
    PumpingClock clock;
    USB usb{adapter, prompts, clock};
    DeviceState state;
    PeriodicTimer readTimer;
    DeviceSelectPage page;
    int refreshes = 0;
    bool timerActiveAtRefresh = true;
    bool waitCursorAtRefresh = false;
    std::function<void()> refreshAction;
    DeviceDiscovery discovery{page, usb, state, readTimer, clock, [this] { refreshed(); }};

    explicit World(const QStringList &roms = {})
    {
        readTimer.setInterval(1000);
        setRoms(roms);
    }

    void setRoms(const QStringList &roms)
    {
        adapter.roms.clear();
        for (const QString &rom : roms)
            adapter.roms.push_back(romBytes(rom));
    }

    void refreshed()
    {
        ++refreshes;
        timerActiveAtRefresh = readTimer.isActive();
        const QCursor *cursor = QApplication::overrideCursor();
        waitCursorAtRefresh = cursor && cursor->shape() == Qt::WaitCursor;
        if (refreshAction)
            refreshAction();
    }

    QStringList listTexts() const
    {
        QStringList texts;
        for (int row = 0; row < page.foundROMCount(); ++row)
            texts << page.foundROMText(row);
        return texts;
    }

    QList<int> romIndex() const
    {
        QList<int> entries;
        for (auto entry : state.DeviceROMIndex)
            entries << entry;
        return entries;
    }

    QListWidget *list() const
    {
        return page.findChild<QListWidget *>(QStringLiteral("発見したROM"));
    }

    void clickRow(int row)
    {
        QListWidget *box = list();
        box->scrollToItem(box->item(row));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                          box->visualItemRect(box->item(row)).center());
    }

    // The selection step of the next transaction.
    QString selectionOfNextTransaction()
    {
        adapter.calls.clear();
        if (!Read_Write::ReadAllRegisters(state, usb))
            return QStringLiteral("no presence");
        // Reset, then the selection call.
        return adapter.calls.value(1);
    }
};

QList<int> indexTable(std::initializer_list<int> firstEntries)
{
    QList<int> table{0};
    table << QList<int>(firstEntries);
    while (table.size() < 9)
        table << 0;
    return table;
}

} // namespace

class tst_DeviceDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void pageCarriesItsDesignedTexts();
    void searchResults_data();
    void searchResults();
    void foundMonitorIsAddressedByItsPosition_data();
    void foundMonitorIsAddressedByItsPosition();
    void choosingAnEntrySelectsThatDevice_data();
    void choosingAnEntrySelectsThatDevice();
    void keyboardChoosesToo();
    void rowsThatNameNoMonitorSelectNothing_data();
    void rowsThatNameNoMonitorSelectNothing();
    void staleListNeverAddressesAnotherDevice();
    void silentBusKeepsTheLastSelection();
    void searchButtonRunsDiscovery();
    void failureInsideStillRestartsTheRefresh();
    void secondSearchDuringOneIsIgnored();
    void stoppedDiscoveryLeavesTheRefreshStopped();
};

void tst_DeviceDiscovery::pageCarriesItsDesignedTexts()
{
    DeviceSelectPage page;
    QVERIFY(page.findChild<QListWidget *>(QStringLiteral("発見したROM")));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblROM"))->text(),
             QStringLiteral("選択されたKR-7400のネット・アドレス"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblSelectedDevice"))->text(), QString());
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("cmdFindKIV"))->text(),
             QStringLiteral("KR-7400のネット・アドレス探す"));
    QStringList labels;
    for (const QLabel *label : page.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("KR-7400のネット・アドレス")));
    QCOMPARE(page.foundROMCount(), 0);
}

void tst_DeviceDiscovery::searchResults_data()
{
    QTest::addColumn<QStringList>("roms");
    QTest::addColumn<int>("resetAnswer");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("selectedDevice");
    QTest::addColumn<QList<int>>("romIndex");

    // Before each run: SelectedDevice 3 and the label "前回" from an earlier search.
    QTest::newRow("one monitor") << QStringList{kMonitorA} << 1
                                 << QStringList{kHeading, kMonitorAText, kUnidentified} << 1
                                 << kMonitorAText << 1 << indexTable({1});
    QTest::newRow("alternative family code")
        << QStringList{kMonitorB} << 2 << QStringList{kHeading, kMonitorBText, kUnidentified} << 1
        << kMonitorBText << 1 << indexTable({1});
    QTest::newRow("foreign device first")
        << QStringList{kForeign, kMonitorA, kForeign, kMonitorB} << 1
        << QStringList{kHeading, kMonitorAText, kMonitorBText, kUnidentified} << 1 << kMonitorAText
        << 1 << indexTable({2, 4});
    QTest::newRow("byte 0A keeps its zero")
        << QStringList{QStringLiteral("51 0A 00 00 00 00 00 0A")} << 1
        << QStringList{kHeading, QStringLiteral("0A00000000000A51"), kUnidentified} << 1
        << QStringLiteral("0A00000000000A51") << 1 << indexTable({1});
    QTest::newRow("only foreign devices")
        << QStringList{kForeign, QStringLiteral("12 01 02 03 04 05 06 07")} << 1
        << QStringList{kNoMonitor, kUnidentified} << -1 << QString() << 0 << indexTable({});
    QTest::newRow("presence, empty search")
        << QStringList{} << 1 << QStringList{} << -1 << QString() << 0 << indexTable({});
    QTest::newRow("no presence") << QStringList{kMonitorA} << 0 << QStringList{} << -1
                                 << QStringLiteral("前回") << 3 << indexTable({7});
    QTest::newRow("shorted bus") << QStringList{kMonitorA} << 3 << QStringList{} << -1
                                 << QStringLiteral("前回") << 3 << indexTable({7});

    QStringList nine;
    QStringList listed{kHeading};
    for (int n = 1; n <= 9; ++n)
        nine << monitorRom(n);
    for (int n = 1; n <= 8; ++n)
        listed << monitorRomText(n);
    listed << kUnidentified;
    QTest::newRow("nine monitors: eight listed") << nine << 1 << listed << 1 << monitorRomText(1)
                                                 << 1 << indexTable({1, 2, 3, 4, 5, 6, 7, 8});
    QTest::newRow("nine monitors after a foreign device")
        << (QStringList{kForeign} + nine) << 1 << listed << 1 << monitorRomText(1) << 1
        << indexTable({2, 3, 4, 5, 6, 7, 8, 9});
}

void tst_DeviceDiscovery::searchResults()
{
    QFETCH(QStringList, roms);
    QFETCH(int, resetAnswer);
    World world(roms);
    world.adapter.resetAnswer = static_cast<std::int16_t>(resetAnswer);
    world.state.SelectedDevice = 3;
    world.state.DeviceROMIndex(1) = 7;
    world.page.setSelectedDeviceText(QStringLiteral("前回"));

    world.discovery.Run();

    QTEST(world.listTexts(), "list");
    QTEST(world.page.highlightedFoundROM(), "highlighted");
    QTEST(world.page.selectedDeviceText(), "label");
    QTEST(static_cast<int>(world.state.SelectedDevice), "selectedDevice");
    QTEST(world.romIndex(), "romIndex");
    // Every run ends the same way: defaults refreshed while the refresh timer is still off
    // and the wait pointer up, then the timer running and the pointer back.
    QCOMPARE(world.refreshes, 1);
    QVERIFY(!world.timerActiveAtRefresh);
    QVERIFY(world.waitCursorAtRefresh);
    QVERIFY(world.readTimer.isActive());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(world.prompts.messages.isEmpty());
}

void tst_DeviceDiscovery::foundMonitorIsAddressedByItsPosition_data()
{
    QTest::addColumn<QStringList>("roms");
    QTest::addColumn<QString>("selection");
    QTest::newRow("monitor alone") << QStringList{kMonitorA} << matchCall(kMonitorA);
    QTest::newRow("foreign device first")
        << QStringList{kForeign, kMonitorA} << matchCall(kMonitorA);
    QTest::newRow("only foreign devices: Skip ROM")
        << QStringList{kForeign} << QStringLiteral("RvTouchByte(CC)");
}

void tst_DeviceDiscovery::foundMonitorIsAddressedByItsPosition()
{
    QFETCH(QStringList, roms);
    World world(roms);
    world.discovery.Run();
    QTEST(world.selectionOfNextTransaction(), "selection");
}

void tst_DeviceDiscovery::choosingAnEntrySelectsThatDevice_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("selectedDevice");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("highlighted");
    QTest::addColumn<QString>("selection");

    const QString allOnes = QStringLiteral("FF FF FF FF FF FF FF FF");
    QTest::newRow("second monitor")
        << QList<int>{2} << 2 << kMonitorBText << 2 << matchCall(kMonitorB);
    QTest::newRow("back to the first")
        << QList<int>{2, 1} << 1 << kMonitorAText << 1 << matchCall(kMonitorA);
    QTest::newRow("heading means the first monitor")
        << QList<int>{2, 0} << 1 << kMonitorAText << 1 << matchCall(kMonitorA);
    QTest::newRow("unidentified address")
        << QList<int>{3} << 10 << QStringLiteral("0000000000000000") << 3 << matchCall(allOnes);
    QTest::newRow("unidentified, then a monitor")
        << QList<int>{3, 2} << 2 << kMonitorBText << 2 << matchCall(kMonitorB);
}

void tst_DeviceDiscovery::choosingAnEntrySelectsThatDevice()
{
    QFETCH(QList<int>, clicks);
    World world({kMonitorA, kForeign, kMonitorB});
    world.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.page));
    world.discovery.Run();

    for (int row : clicks)
        world.clickRow(row);

    QTEST(static_cast<int>(world.state.SelectedDevice), "selectedDevice");
    QTEST(world.page.selectedDeviceText(), "label");
    QTEST(world.page.highlightedFoundROM(), "highlighted");
    QTEST(world.selectionOfNextTransaction(), "selection");
    QCOMPARE(world.romIndex(), indexTable({1, 3}));
}

void tst_DeviceDiscovery::keyboardChoosesToo()
{
    World world({kMonitorA, kMonitorB});
    world.discovery.Run();
    world.list()->setFocus();
    QTest::keyClick(world.list(), Qt::Key_Down);
    QCOMPARE(world.state.SelectedDevice, 2);
    QCOMPARE(world.page.selectedDeviceText(), kMonitorBText);
}

void tst_DeviceDiscovery::rowsThatNameNoMonitorSelectNothing_data()
{
    QTest::addColumn<QStringList>("roms");
    QTest::addColumn<int>("resetAnswer");
    QTest::addColumn<int>("row");

    QTest::newRow("not found: its line") << QStringList{kForeign} << 1 << 0;
    QTest::newRow("not found: unidentified line") << QStringList{kForeign} << 1 << 1;
    QTest::newRow("empty search") << QStringList{} << 1 << 0;
    QTest::newRow("silent bus") << QStringList{kMonitorA} << 0 << 1;
    QTest::newRow("before the heading") << QStringList{kMonitorA, kMonitorB} << 1 << -1;
    QTest::newRow("past the unidentified line") << QStringList{kMonitorA, kMonitorB} << 1 << 4;
    QTest::newRow("far past the table") << QStringList{kMonitorA, kMonitorB} << 1 << 100;
}

void tst_DeviceDiscovery::rowsThatNameNoMonitorSelectNothing()
{
    QFETCH(QStringList, roms);
    QFETCH(int, resetAnswer);
    QFETCH(int, row);
    World world(roms);
    world.adapter.resetAnswer = static_cast<std::int16_t>(resetAnswer);
    world.discovery.Run();
    const auto selectedBefore = world.state.SelectedDevice;
    const QString labelBefore = world.page.selectedDeviceText();
    const QString selectionBefore = world.selectionOfNextTransaction();

    if (row >= 0 && row < world.page.foundROMCount()) {
        world.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&world.page));
        world.clickRow(row);
    } else {
        world.discovery.SelectListEntry(row);
    }

    QCOMPARE(world.state.SelectedDevice, selectedBefore);
    QCOMPARE(world.page.selectedDeviceText(), labelBefore);
    QCOMPARE(world.selectionOfNextTransaction(), selectionBefore);
    QVERIFY(world.prompts.messages.isEmpty());
}

void tst_DeviceDiscovery::staleListNeverAddressesAnotherDevice()
{
    World world({kMonitorA, kMonitorB});
    world.discovery.Run();
    // Another search (a reconnection, say) replaced the found list behind the page's back.
    world.setRoms({kForeign, kMonitorA});
    world.usb.SearchROM();

    world.discovery.SelectListEntry(2);

    QCOMPARE(world.state.SelectedDevice, 1);
    QCOMPARE(world.page.selectedDeviceText(), kMonitorAText);
    QCOMPARE(world.prompts.messages.size(), 1);
    QVERIFY(world.prompts.messages.first().text.startsWith(
        QStringLiteral("選択したKR-7400は見つかりません。")));
}

void tst_DeviceDiscovery::silentBusKeepsTheLastSelection()
{
    World world({kMonitorA, kMonitorB});
    world.discovery.Run();
    world.discovery.SelectListEntry(2);

    world.adapter.resetAnswer = 0;
    world.discovery.Run();
    QCOMPARE(world.listTexts(), QStringList());
    QCOMPARE(world.state.SelectedDevice, 2);
    QCOMPARE(world.page.selectedDeviceText(), kMonitorBText);
    QVERIFY(world.readTimer.isActive());

    // The device answers again: transactions go on to the device chosen before.
    world.adapter.resetAnswer = 1;
    QCOMPARE(world.selectionOfNextTransaction(), matchCall(kMonitorB));
}

void tst_DeviceDiscovery::searchButtonRunsDiscovery()
{
    World world({kMonitorA});
    // The main window's wiring: the button only asks for a search.
    QObject::connect(&world.page, &DeviceSelectPage::findRequested, &world.discovery,
                     &DeviceDiscovery::Run);
    QSignalSpy requests(&world.page, &DeviceSelectPage::findRequested);
    world.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.page));

    for (int press = 1; press <= 2; ++press) {
        world.readTimer.stop();
        QTest::mouseClick(world.page.findChild<QPushButton *>(QStringLiteral("cmdFindKIV")),
                          Qt::LeftButton);
        QCOMPARE(requests.size(), press);
        QCOMPARE(world.adapter.callsStartingWith(QStringLiteral("RvFirst")).size(), press);
        QCOMPARE(world.listTexts(), (QStringList{kHeading, kMonitorAText, kUnidentified}));
        QVERIFY(world.readTimer.isActive());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
}

void tst_DeviceDiscovery::failureInsideStillRestartsTheRefresh()
{
    World world({kMonitorA});
    world.refreshAction = [] { throw DeviceIndexError("DeviceROMIndex", 12, 8); };
    // While the message is open no tick may start another search (and another message).
    bool timerActiveDuringMessage = true;
    world.prompts.onMessage = [&](const ScriptedPrompts::Shown &) {
        timerActiveDuringMessage = world.readTimer.isActive();
    };

    world.discovery.Run();

    QVERIFY(!timerActiveDuringMessage);
    QVERIFY(world.readTimer.isActive());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(!world.discovery.running());
    QCOMPARE(world.prompts.messages.size(), 1);
    QVERIFY(world.prompts.messages.first().text.startsWith(
        QStringLiteral("KR-7400のネット・アドレスを探せませんでした。")));
    // The search itself had finished and the next one works as usual.
    QCOMPARE(world.state.SelectedDevice, 1);
    world.refreshAction = nullptr;
    world.discovery.Run();
    QCOMPARE(world.prompts.messages.size(), 1);
    QCOMPARE(world.refreshes, 2);
}

void tst_DeviceDiscovery::secondSearchDuringOneIsIgnored()
{
    World world({kMonitorA});
    int nested = 0;
    world.clock.onPump = [&] {
        if (nested++ == 0) {
            world.discovery.Run();
            world.discovery.SelectListEntry(1);
        }
    };

    world.discovery.Run();

    QCOMPARE(nested, 1);
    QCOMPARE(world.adapter.callsStartingWith(QStringLiteral("RvFirst")).size(), 1);
    QCOMPARE(world.refreshes, 1);
    QCOMPARE(world.listTexts(), (QStringList{kHeading, kMonitorAText, kUnidentified}));
    QVERIFY(world.readTimer.isActive());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void tst_DeviceDiscovery::stoppedDiscoveryLeavesTheRefreshStopped()
{
    World world({kMonitorA});
    // The window closes while a search lets events run.
    world.clock.onPump = [&] { world.discovery.Stop(); };
    world.discovery.Run();
    QVERIFY(!world.readTimer.isActive());
    QVERIFY(world.adapter.callsStartingWith(QStringLiteral("RvFirst")).isEmpty());
    QCOMPARE(world.refreshes, 0);
    world.discovery.Run();
    QVERIFY(!world.readTimer.isActive());
}

QTEST_MAIN(tst_DeviceDiscovery)
#include "tst_devicediscovery.moc"
